#include "structure/SortCharts.h"

#include "design/UserDialogs.h"
#include "design/WheelDesign.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// An unplaced circle (0) counts as the centre. So does a circle number beyond the table or a
// radius that is not a number, so that every chart has a key that orders like any other.
double RadiusForOrdering(const WheelDesign &design, int circle)
{
    if (!OneBasedArray<Real, MaxCircles>::contains(circle))
        return 0.0;
    const double radius = design.CircleRadius(circle);
    return std::isnan(radius) ? 0.0 : radius;
}

// The mean radius of the chart's planet ring.
double ChartKey(const WheelDesign &design, int chart)
{
    const PlanetRingSettings &planets = design.Planets(chart);
    return (RadiusForOrdering(design, planets.InnerCircle) +
            RadiusForOrdering(design, planets.OuterCircle)) /
           2;
}

void TellChartsSorted(UserDialogs &dialogs)
{
    dialogs.setBusyPointer(false);
    dialogs.messageBox(QStringLiteral("Charts have been sorted into order, so that the innermost "
                                      "planets belong to the first chart for this wheel, and the "
                                      "outermost planets to the last chart."),
                       MessageFlags::IconInformation,
                       QStringLiteral("Charts Sorted"));
}

} // namespace

void SortCharts(WheelDesign &design, UserDialogs &dialogs)
{
    // Charts beyond the table cannot exist; a count read from a file is not trusted further.
    const int chartCount = std::min<int>(design.NumCharts, MaxCharts);
    bool told = false;
    for (int a = 1; a <= chartCount; ++a) {
        double key = ChartKey(design, a);
        for (int i = a + 1; i <= chartCount; ++i) {
            if (!(ChartKey(design, i) < key))
                continue;
            std::swap(design.Planets(a), design.Planets(i));
            key = ChartKey(design, a);
            if (!told) {
                TellChartsSorted(dialogs);
                told = true;
            }
        }
    }
}
