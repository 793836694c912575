#include "chart/ChartSet.h"

#include "chart/DrawnPointFilter.h"
#include "chart/OrbSearch.h"

#include <algorithm>

namespace {

std::size_t IndexOf(int c)
{
    return static_cast<std::size_t>(c - 1);
}

// The points of the chart drawn that take part in aspects, in the chart's order.
std::vector<ChartPoint> AspectingPoints(const ChartRecord &chart,
                                        const std::vector<int> &drawn,
                                        const AspectPointGroups &groups)
{
    std::vector<ChartPoint> points;
    for (const ChartPoint &point : chart.Points)
        if (std::count(drawn.begin(), drawn.end(), point.Number) &&
            TakesPart(point.Number, groups))
            points.push_back(point);
    return points;
}

} // namespace

ChartsDrawn ChartsDrawn::EachChartWithin(int count)
{
    ChartsDrawn drawn;
    for (int c = 1; c <= std::min(count, MaxChartsDrawn); ++c)
        drawn.aspectPairs.emplace_back(c, c);
    return drawn;
}

ChartSet::ChartSet(const ComputedCharts &charts,
                   QStringList notes,
                   const OrbChoices &choices,
                   const ChartsDrawn &drawn)
    : m_notes(std::move(notes))
    , m_choices(choices)
    , m_drawn(drawn)
{
    const std::size_t count = std::min<std::size_t>(charts.Charts.size(), MaxChartsDrawn);
    for (std::size_t k = 0; k < count; ++k)
        m_charts[k] = charts.Charts[k];
    FindAspects();
}

const ChartRecord *ChartSet::OwnChart(int c) const
{
    const LoadedChart *loaded = Loaded(c);
    return loaded ? &loaded->Chart : nullptr;
}

const LoadedChart *ChartSet::Loaded(int c) const
{
    if (!IsChartNumber(c) || !m_charts[IndexOf(c)])
        return nullptr;
    return &*m_charts[IndexOf(c)];
}

bool ChartSet::AllSample() const
{
    return std::none_of(m_charts.begin(), m_charts.end(), [](const auto &loaded) {
        return loaded.has_value() && !loaded->Chart.IsSample;
    });
}

int ChartSet::Count() const
{
    int count = 0;
    while (count < MaxChartsDrawn && m_charts[IndexOf(count + 1)])
        ++count;
    return count;
}

void ChartSet::SetChart(int c, ChartRecord chart)
{
    if (!IsChartNumber(c))
        return;
    LoadedChart loaded;
    loaded.Chart = std::move(chart);
    m_charts[IndexOf(c)] = std::move(loaded);
    m_drawn.reset();
}

const std::vector<ChartAspect> &ChartSet::AspectsBetween(int from, int to) const
{
    static const std::vector<ChartAspect> none;
    const auto found = m_between.find({from, to});
    return found == m_between.end() ? none : found->second;
}

void ChartSet::SetAspectsBetween(int from, int to, std::vector<ChartAspect> aspects)
{
    m_between[{from, to}] = std::move(aspects);
    m_drawn.reset();
}

QStringList ChartSet::NotesOfCharts(int count) const
{
    QStringList notes;
    for (int c = 1; c <= std::min(count, MaxChartsDrawn); ++c)
        if (const LoadedChart *loaded = Loaded(c))
            notes << loaded->Notes;
    return notes;
}

const std::vector<int> &ChartSet::PointsDrawn(int c) const
{
    static const std::vector<int> none;
    return IsChartNumber(c) ? m_pointsDrawn[IndexOf(c)] : none;
}

ChartSet ChartSet::For(const ChartsDrawn &drawn) const
{
    if (!m_drawn || *m_drawn == drawn)
        return *this;
    ChartSet set = *this;
    set.m_drawn = drawn;
    set.FindAspects();
    return set;
}

void ChartSet::FindAspects()
{
    const ChartsDrawn &drawn = *m_drawn;
    for (int c = 1; c <= MaxChartsDrawn; ++c) {
        std::vector<int> &points = m_pointsDrawn[IndexOf(c)];
        points.clear();
        if (std::optional<LoadedChart> &loaded = m_charts[IndexOf(c)]) {
            const ChartsDrawn::Rings &rings = drawn.rings[IndexOf(c)];
            points = DrawnPoints(loaded->Chart, rings.planets, rings.extra);
            loaded->Chart.Aspects.clear();
        }
    }
    m_between.clear();
    const AspectTable &table = m_choices.Aspects;
    const AspectPointGroups &groups = m_choices.Groups;
    for (const auto &[from, to] : drawn.aspectPairs) {
        const ChartRecord *fromChart = OwnChart(from);
        const ChartRecord *toChart = OwnChart(to);
        if (!fromChart || !toChart)
            continue;
        const std::vector<int> &fromDrawn = PointsDrawn(from);
        const std::vector<int> &toDrawn = PointsDrawn(to);
        const std::vector<ChartPoint> fromPoints = AspectingPoints(*fromChart, fromDrawn, groups);
        // Angles with angles and a node with its partner are no aspects a wheel draws.
        if (from == to) {
            m_charts[IndexOf(from)]->Chart.Aspects = AspectsBetweenDrawnPoints(
                FindAspectsAmong(fromPoints, table), fromDrawn, fromDrawn, true, groups);
        } else {
            m_between[{from, to}] = AspectsBetweenDrawnPoints(
                FindAspectsBetween(fromPoints, AspectingPoints(*toChart, toDrawn, groups), table),
                fromDrawn,
                toDrawn,
                false,
                groups);
        }
    }
}
