#include "chart/DrawnPointFilter.h"

#include <algorithm>
#include <array>

namespace {

constexpr int NorthNode = 20;
constexpr int SouthNode = 21;

struct PointKindRange
{
    int first;
    int last;
    AspectPointKind kind;
};

constexpr std::array<PointKindRange, 3> PointKindRanges = {{
    {14, 19, AspectPointKind::Asteroid}, // Vesta, Pallas, Juno, Ceres, Hygeia, Astraea
    {20, 21, AspectPointKind::Node},
    {22, 25, AspectPointKind::Angle}, // Ascendant, Midheaven, Vertex, East Point
}};

bool Contains(const std::vector<int> &list, int number)
{
    return std::find(list.begin(), list.end(), number) != list.end();
}

void AddOnce(std::vector<int> &points, const std::vector<int> &listed)
{
    for (const int number : listed)
        if (!Contains(points, number))
            points.push_back(number);
}

bool AreAxisPartners(int a, int b)
{
    return std::min(a, b) == NorthNode && std::max(a, b) == SouthNode;
}

} // namespace

AspectPointKind AspectPointKindOf(int point)
{
    for (const PointKindRange &range : PointKindRanges)
        if (point >= range.first && point <= range.last)
            return range.kind;
    return AspectPointKind::Planet;
}

bool TakesPart(int point, const AspectPointGroups &groups)
{
    switch (AspectPointKindOf(point)) {
    case AspectPointKind::Angle:
        return groups.Angles;
    case AspectPointKind::Node:
        return groups.Nodes;
    case AspectPointKind::Asteroid:
        return groups.Asteroids;
    case AspectPointKind::Planet:
        break;
    }
    return groups.Planets;
}

std::vector<int> DrawnPoints(const ChartRecord &chart, bool planetsPlaced, bool extraPlaced)
{
    std::vector<int> drawn;
    if (planetsPlaced)
        AddOnce(drawn, chart.PlanetRingPoints);
    if (extraPlaced)
        AddOnce(drawn, chart.ExtraRingPoints);
    std::erase_if(drawn, [&chart](int number) {
        return std::none_of(chart.Points.begin(), chart.Points.end(), [number](const auto &p) {
            return p.Number == number;
        });
    });
    return drawn;
}

std::vector<ChartAspect> AspectsShown(const std::vector<ChartAspect> &aspects,
                                      const AspectTable &table)
{
    std::vector<ChartAspect> shown;
    for (const ChartAspect &aspect : aspects) {
        const auto kind = std::find_if(table.begin(), table.end(), [&aspect](const AspectKind &k) {
            return k.Angle == aspect.Angle;
        });
        if (kind == table.end() || kind->Show)
            shown.push_back(aspect);
    }
    return shown;
}

std::vector<ChartAspect> AspectsBetweenDrawnPoints(const std::vector<ChartAspect> &aspects,
                                                   const std::vector<int> &fromDrawn,
                                                   const std::vector<int> &toDrawn,
                                                   bool sameChart,
                                                   const AspectPointGroups &groups)
{
    std::vector<ChartAspect> kept;
    for (const ChartAspect &aspect : aspects) {
        const int a = aspect.FromPoint;
        const int b = aspect.ToPoint;
        const bool drawn = Contains(fromDrawn, a) && Contains(toDrawn, b);
        const bool angles = AspectPointKindOf(a) == AspectPointKind::Angle &&
                            AspectPointKindOf(b) == AspectPointKind::Angle;
        const bool partners = sameChart && (a == b || AreAxisPartners(a, b));
        if (drawn && !angles && !partners && TakesPart(a, groups) && TakesPart(b, groups))
            kept.push_back(aspect);
    }
    return kept;
}
