// The chart listing of the command line: each chart's points (sign, degree, minute, retrograde),
// cusps and aspects, as a text table or as JSON.
#pragma once

#include "chart/ChartFile.h"

#include <QByteArray>
#include <QString>

QString ChartListingText(const ComputedCharts &contents);
QByteArray ChartListingJson(const ComputedCharts &contents);
