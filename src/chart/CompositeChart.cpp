#include "chart/CompositeChart.h"

#include "chart/ComputeChart.h"
#include "chart/Longitude.h"
#include "chart/OrbSearch.h"

#include <algorithm>
#include <cmath>

namespace {

// The arc from `first` to `second`, -180 (not included) to 180.
double ArcBetween(double first, double second)
{
    const double ahead = NormalisedLongitude(second - first);
    return ahead > 180.0 ? ahead - 360.0 : ahead;
}

const ChartPoint *PointIn(const ChartRecord &chart, int number)
{
    const auto found = std::find_if(chart.Points.begin(),
                                    chart.Points.end(),
                                    [&](const ChartPoint &p) { return p.Number == number; });
    return found == chart.Points.end() ? nullptr : &*found;
}

std::array<double, ChartCuspCount> CompositeCusps(const ChartRecord &first,
                                                  const ChartRecord &second)
{
    constexpr std::size_t Tenth = 9;
    std::array<double, ChartCuspCount> cusps{};
    cusps[Tenth] = NearerMidpoint(first.Cusps[Tenth], second.Cusps[Tenth]);
    for (std::size_t step = 1; step < ChartCuspCount; ++step) {
        const std::size_t k = (Tenth + step) % ChartCuspCount;
        const std::size_t before = (k + ChartCuspCount - 1) % ChartCuspCount;
        const double midpoint = NearerMidpoint(first.Cusps[k], second.Cusps[k]);
        const bool ahead = NormalisedLongitude(midpoint - cusps[before]) < 180.0;
        cusps[k] = ahead ? midpoint : NormalisedLongitude(midpoint + 180.0);
    }
    return cusps;
}

} // namespace

double NearerMidpoint(double first, double second)
{
    return NormalisedLongitude(first + ArcBetween(first, second) / 2.0);
}

ChartRecord CompositeChart(const ChartRecord &first,
                           const ChartRecord &second,
                           const std::vector<int> &planets,
                           const std::vector<int> &extra)
{
    ChartRecord composite;
    for (const ChartPoint &a : first.Points)
        if (const ChartPoint *b = PointIn(second, a.Number)) {
            const double speed = (a.Speed + b->Speed) / 2.0;
            composite.Points.push_back(
                {a.Number, NearerMidpoint(a.Longitude, b->Longitude), speed, speed < 0});
        }
    composite.Ascendant = NearerMidpoint(first.Ascendant, second.Ascendant);
    composite.Midheaven = NearerMidpoint(first.Midheaven, second.Midheaven);
    composite.Cusps = CompositeCusps(first, second);
    composite.Ayanamsa = (first.Ayanamsa + second.Ayanamsa) / 2.0;
    ShowRingPoints(composite, planets, extra);
    composite.HasHouses = first.HasHouses && second.HasHouses;
    return composite;
}

QDateTime DavisonMoment(const QDateTime &first, const QDateTime &second)
{
    return first.toUTC().addMSecs(first.msecsTo(second) / 2);
}

GeographicPlace DavisonPlace(const GeographicPlace &first, const GeographicPlace &second)
{
    const double longitude = first.Longitude + ArcBetween(first.Longitude, second.Longitude) / 2.0;
    return {(first.Latitude + second.Latitude) / 2.0,
            longitude > 180.0 ? longitude - 360.0
                              : (longitude <= -180.0 ? longitude + 360.0 : longitude)};
}
