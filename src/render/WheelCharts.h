// What the renderers take of the chart set: chart c of the design (1..5) draws its own chart
// record when the set has one and the sample otherwise. Real charts share one zodiac frame, set by
// the house anchor chart's ascendant; sample charts keep their turn.
#pragma once

#include "chart/ChartSet.h"

struct WheelDesign;

// Chart c's own record; the sample for a chart without one and for c outside 1..5.
const ChartRecord &ChartOf(const ChartSet &charts, int c);

// The chart's point of that number, or null when it has none.
const ChartPoint *FindChartPoint(const ChartRecord &chart, int number);

// Every chart the sample: what the preview shows by default.
const ChartSet &SampleCharts();

// The longitude drawn at nine o'clock for the zodiac, the aspect lines and every real chart: the
// design's AnchorDegrees with FixedAnchor set, otherwise the ascendant of the house anchor chart
// (12.75 for the sample).
float BaseAscendantOf(const WheelDesign &design, const ChartSet &charts);

// The ascendant chart c is drawn with: a real chart stands in the shared frame of the base
// ascendant; a sample chart is turned 35 degrees for every chart away from the anchor chart.
float ChartAscendantOf(const WheelDesign &design, const ChartSet &charts, float baseAscendant, int c);
