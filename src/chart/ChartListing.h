// The chart listing of the command line: each chart's points (sign, degree, minute, retrograde),
// cusps and aspects, as a text table or as JSON.
#pragma once

#include "chart/ChartSet.h"

#include <QByteArray>
#include <QString>

// Each chart of the set with the aspects the set found within it.
QString ChartListingText(const ChartSet &charts);
QByteArray ChartListingJson(const ChartSet &charts);
