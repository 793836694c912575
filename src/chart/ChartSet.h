// The charts in use as one value: the computed charts with their birth data and the notes of
// their computation, the aspects chosen, and what a drawing shows of them (the points its rings
// place and the charts its aspect lines join) with the aspects found for exactly that, each pair
// of charts searched once. The preview, the page around an export, every export and the chart
// listing read the same set, so that nothing is computed twice and a "now" chart is one moment
// everywhere.
#pragma once

#include "chart/ChartFile.h"
#include "chart/ChartRecord.h"
#include "chart/OrbChoices.h"

#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// What a drawing shows of the charts: which point rings of each chart are placed, and the pairs
// of charts whose aspects it draws (a chart with itself, or one chart's points to another's).
struct ChartsDrawn
{
    struct Rings
    {
        bool planets = true;
        bool extra = true;

        bool operator==(const Rings &) const = default;
    };
    std::array<Rings, MaxChartsDrawn> rings; // chart c's at [c - 1]
    std::vector<std::pair<int, int>> aspectPairs;

    bool operator==(const ChartsDrawn &) const = default;

    // Both rings of every chart and each of the first `count` charts with itself: what the
    // chart listing shows.
    static ChartsDrawn EachChartWithin(int count);
};

class ChartSet
{
public:
    // No charts of its own: a drawing shows the sample.
    ChartSet() = default;
    // The computed charts (chart k of the file as chart k, up to five) with the aspects chosen,
    // found for what `drawn` shows.
    ChartSet(const ComputedCharts &charts,
             QStringList notes,
             const OrbChoices &choices,
             const ChartsDrawn &drawn);

    // Chart c's own record, or null for a chart without one (and for c outside 1..5).
    const ChartRecord *OwnChart(int c) const;
    // What chart c was computed from: its moment, place, houses and birth data; null as above.
    const LoadedChart *Loaded(int c) const;
    bool HasOwnChart(int c) const { return OwnChart(c) != nullptr; }
    bool AllSample() const;
    // How many charts of its own the set holds from chart 1 on.
    int Count() const;

    // A chart given as it is, without birth data; its own aspects in chart.Aspects.
    void SetChart(int c, ChartRecord chart);

    // The aspects between a point of chart `from` and a point of chart `to` (FromPoint in the
    // first, ToPoint in the second); with from == to, a chart's aspects within itself. Empty for a
    // pair the set was not made to draw.
    const std::vector<ChartAspect> &AspectsBetween(int from, int to) const;
    void SetAspectsBetween(int from, int to, std::vector<ChartAspect> aspects);

    // The points chart c's placed rings draw, present in the chart, each once.
    const std::vector<int> &PointsDrawn(int c) const;

    // What the set was made to draw; none for a set given chart by chart.
    const std::optional<ChartsDrawn> &MadeFor() const { return m_drawn; }
    // The same charts for another drawing: the aspects found again only when it shows other
    // points or pairs. A set given chart by chart is returned as it is.
    ChartSet For(const ChartsDrawn &drawn) const;

    const QStringList &Notes() const { return m_notes; }
    // The notes of charts 1..count alone: those a drawing of that many charts concerns.
    QStringList NotesOfCharts(int count) const;
    const OrbChoices &Choices() const { return m_choices; }

    static bool IsChartNumber(int c) { return c >= 1 && c <= MaxChartsDrawn; }

private:
    void FindAspects();

    std::array<std::optional<LoadedChart>, MaxChartsDrawn> m_charts;
    std::array<std::vector<int>, MaxChartsDrawn> m_pointsDrawn;
    std::map<std::pair<int, int>, std::vector<ChartAspect>> m_between;
    QStringList m_notes;
    OrbChoices m_choices;
    std::optional<ChartsDrawn> m_drawn;
};
