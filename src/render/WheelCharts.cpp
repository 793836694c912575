/*
 * Resolves a chart number to its own record or the sample through ChartOf, which the ascendant
 * functions use to tell real charts from sample ones.
 */
#include "render/WheelCharts.h"

#include "design/WheelDesign.h"
#include "render/CheckedMath.h"
#include "render/SampleChart.h"

#include <algorithm>

const ChartRecord &ChartOf(const ChartSet &charts, int c)
{
    const ChartRecord *own = charts.OwnChart(c);
    return own ? *own : SampleChartRecord();
}

const ChartPoint *FindChartPoint(const ChartRecord &chart, int number)
{
    const auto found =
        std::find_if(chart.Points.begin(), chart.Points.end(), [number](const ChartPoint &point) {
            return point.Number == number;
        });
    // When two points share a number the first wins. The pointer leads into the chart's own Points
    // and must not outlive them.
    return found == chart.Points.end() ? nullptr : &*found;
}

const ChartSet &SampleCharts()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const ChartSet charts;
    return charts;
}

float BaseAscendantOf(const WheelDesign &design, const ChartSet &charts)
{
    if (isSet(design.FixedAnchor))
        return design.AnchorDegrees;
    const ChartRecord &anchor = ChartOf(charts, design.HouseAnchorChart);
    if (anchor.IsSample)
        return SampleAscendant;
    return ToSingle(anchor.Ascendant);
}

float ChartAscendantOf(const WheelDesign &design, const ChartSet &charts, float baseAscendant, int c)
{
    if (!ChartOf(charts, c).IsSample)
        return baseAscendant;
    return ChartAscendant(design, baseAscendant, c);
}
