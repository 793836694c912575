// The line under the chart's fields that shows what a birth's date, time and zone come to before
// the chart is drawn: the moment in universal time and the zone's offset then, or why there is no
// such moment (a time the clocks skipped), with a repeated time said to be read as the first.
#pragma once

#include "chart/BirthData.h"

#include <QString>

struct MomentSummary
{
    QString Text; // "UT 1985-03-14 05:45:00 · zone +01:00 (standard time)", or the reason
    bool Ok = false;
};

// The birth's date and time must already have been read; the zone is read here.
MomentSummary SummariseMoment(const BirthData &birth);
