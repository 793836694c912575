#include "chart/OrbSearch.h"

#include "chart/ChartPointNames.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <optional>

namespace {

std::atomic<long> Searches{0};

bool IsNodePair(int a, int b)
{
    return std::min(a, b) == NumberOf(PointNumber::NorthNode) &&
           std::max(a, b) == NumberOf(PointNumber::SouthNode);
}

// The separation of two longitudes, 0..180 degrees.
double Separation(double a, double b)
{
    const double difference = std::fmod(std::fabs(a - b), 360.0);
    return difference > 180.0 ? 360.0 - difference : difference;
}

// Which of an aspect's orbs a search takes: within one chart or between two.
using OrbOf = double AspectKind::*;

// The closest aspect within its orb, if any.
std::optional<ChartAspect>
AspectOf(const ChartPoint &from, const ChartPoint &to, const AspectTable &table, OrbOf orbOf)
{
    const double separation = Separation(from.Longitude, to.Longitude);
    std::optional<ChartAspect> best;
    for (const AspectKind &kind : table) {
        if (!kind.Show)
            continue;
        const double orb = std::fabs(separation - kind.Angle);
        if (orb <= kind.*orbOf && (!best || orb < best->Orb))
            best = ChartAspect{from.Number, to.Number, kind.Angle, orb, kind.Colour, kind.Line};
    }
    return best;
}

bool Shows(const std::vector<int> &list, int number)
{
    return std::find(list.begin(), list.end(), number) != list.end();
}

} // namespace

std::vector<ChartPoint> AspectPointsOf(const ChartRecord &chart)
{
    if (chart.PlanetRingPoints.empty() && chart.ExtraRingPoints.empty())
        return chart.Points;
    std::vector<ChartPoint> points;
    for (const ChartPoint &point : chart.Points)
        if (Shows(chart.PlanetRingPoints, point.Number) ||
            Shows(chart.ExtraRingPoints, point.Number))
            points.push_back(point);
    return points;
}

std::vector<ChartAspect> FindAspectsWithin(const ChartRecord &chart, const AspectTable &table)
{
    return FindAspectsAmong(AspectPointsOf(chart), table);
}

std::vector<ChartAspect>
FindAspectsBetween(const ChartRecord &from, const ChartRecord &to, const AspectTable &table)
{
    return FindAspectsBetween(AspectPointsOf(from), AspectPointsOf(to), table);
}

long AspectSearchCount()
{
    return Searches.load();
}

std::vector<ChartAspect> FindAspectsAmong(const std::vector<ChartPoint> &points,
                                          const AspectTable &table)
{
    ++Searches;
    std::vector<ChartAspect> aspects;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            if (points[i].Number == points[j].Number ||
                IsNodePair(points[i].Number, points[j].Number))
                continue;
            if (auto aspect = AspectOf(points[i], points[j], table, &AspectKind::Orb))
                aspects.push_back(*aspect);
        }
    return aspects;
}

std::vector<ChartAspect> FindAspectsBetween(const std::vector<ChartPoint> &fromPoints,
                                            const std::vector<ChartPoint> &toPoints,
                                            const AspectTable &table)
{
    ++Searches;
    std::vector<ChartAspect> aspects;
    for (const ChartPoint &a : fromPoints)
        for (const ChartPoint &b : toPoints)
            if (auto aspect = AspectOf(a, b, table, &AspectKind::OrbBetween))
                aspects.push_back(*aspect);
    return aspects;
}
