#include "render/ChartFileCharts.h"

#include "chart/ChartFile.h"
#include "chart/DrawnPointFilter.h"
#include "chart/OrbSearch.h"

WheelCharts ChartsOfFile(const ChartFileContents &contents)
{
    return ChartsOfFile(contents, OrbChoices{contents->Aspects, contents->AspectGroups});
}

WheelCharts ChartsOfFile(const ChartFileContents &contents, const OrbChoices &choices)
{
    WheelCharts charts;
    const int count =
        static_cast<int>(std::min<std::size_t>(contents->Charts.size(), MaxChartsDrawn));
    const auto record = [&contents](int c) -> const ChartRecord & {
        return contents->Charts[static_cast<std::size_t>(c - 1)].Chart;
    };
    // The aspects of the table shown between points the charts' rings list, of kinds taking part.
    const auto kept = [&](const std::vector<ChartAspect> &found, int from, int to) {
        return AspectsBetweenDrawnPoints(AspectsShown(found, choices.Aspects),
                                         DrawnPoints(record(from), true, true),
                                         DrawnPoints(record(to), true, true),
                                         from == to,
                                         choices.Groups);
    };
    for (int c = 1; c <= count; ++c) {
        ChartRecord chart = record(c);
        chart.Aspects = kept(FindAspectsWithin(chart, choices.Aspects), c, c);
        charts.SetChart(c, std::move(chart));
    }
    // Any two charts may be the aspect lines' From and To charts.
    for (int from = 1; from <= count; ++from) {
        for (int to = 1; to <= count; ++to) {
            if (from != to)
                charts.SetAspectsBetween(
                    from,
                    to,
                    kept(FindAspectsBetween(record(from), record(to), choices.Aspects), from, to));
        }
    }
    return charts;
}
