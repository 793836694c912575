#include "chart/OrbMotion.h"

#include <algorithm>
#include <cmath>

namespace {

const ChartPoint *PointNumbered(const ChartRecord &chart, int number)
{
    const auto found = std::find_if(chart.Points.begin(),
                                    chart.Points.end(),
                                    [number](const ChartPoint &point) {
                                        return point.Number == number;
                                    });
    return found == chart.Points.end() ? nullptr : &*found;
}

} // namespace

AspectMotion MotionOf(const ChartPoint &from, const ChartPoint &to, double angle)
{
    // The signed distance from `from` to `to` (-180..180), its size the separation: the
    // separation grows at the relative speed in the direction of the distance's sign.
    const double distance = std::remainder(to.Longitude - from.Longitude, 360.0);
    const double separation = std::fabs(distance);
    const double growth = (distance < 0 ? -1.0 : distance > 0 ? 1.0 : 0.0) * (to.Speed - from.Speed);
    const double beyond = separation - angle; // > 0: wider than exact, < 0: narrower
    const double orbChange = beyond * growth;
    if (orbChange < 0)
        return AspectMotion::Applying;
    if (orbChange > 0)
        return AspectMotion::Separating;
    return AspectMotion::Unmoving;
}

AspectMotion MotionOf(const ChartAspect &aspect, const ChartRecord &from, const ChartRecord &to)
{
    const ChartPoint *a = PointNumbered(from, aspect.FromPoint);
    const ChartPoint *b = PointNumbered(to, aspect.ToPoint);
    return a && b ? MotionOf(*a, *b, aspect.Angle) : AspectMotion::Unmoving;
}
