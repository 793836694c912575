// The charts of a chart file as a drawing shows them: chart k of the file as chart k of the
// design, each chart's own aspects and those between every two of them found with an aspect
// table. Which points an aspect may join is settled here, once, from each chart's ring lists and
// the kinds of point taking part; the wheel then draws those whose points its rings place.
#pragma once

#include "chart/ChartFile.h"
#include "chart/OrbChoices.h"
#include "render/WheelCharts.h"


// With the file's own aspect table, every kind of point taking part.
WheelCharts ChartsOfFile(const ChartFileContents &contents);
// With the aspects chosen instead of the file's.
WheelCharts ChartsOfFile(const ChartFileContents &contents, const OrbChoices &choices);
