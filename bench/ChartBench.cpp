// Computing one real chart: every point of the point table the ephemeris gives, the houses, the
// angles, the ayanamsa and the aspects. A chart is computed for each chart of a file and again
// for "now" whenever the transits are redrawn.
#include "chart/ChartFile.h"
#include "chart/ChartFileData.h"
#include "chart/ComputeChart.h"

#include <benchmark/benchmark.h>

namespace {

BirthData Example()
{
    BirthData birth;
    birth.Name = QStringLiteral("Example");
    birth.Date = QDate(1990, 5, 4);
    birth.Time = QTime(13, 20);
    birth.Zone = QStringLiteral("Europe/Berlin");
    birth.Latitude = 52.52;
    birth.Longitude = 13.405;
    return birth;
}

void ComputeOneChart(benchmark::State &state)
{
    ChartRequest request;
    request.Birth = Example();
    for (auto _ : state) {
        ChartComputation computed = ComputeChart(request);
        benchmark::DoNotOptimize(computed);
    }
}
BENCHMARK(ComputeOneChart)->Unit(benchmark::kMicrosecond);

// The same with the moment moving a day each time, so that the ephemeris cannot answer from
// the positions it computed last.
void ComputeChartsOfSuccessiveDays(benchmark::State &state)
{
    ChartRequest request;
    request.Birth = Example();
    int day = 0;
    for (auto _ : state) {
        request.Birth.Date = QDate(1990, 5, 4).addDays(day++ % 3650);
        ChartComputation computed = ComputeChart(request);
        benchmark::DoNotOptimize(computed);
    }
}
BENCHMARK(ComputeChartsOfSuccessiveDays)->Unit(benchmark::kMicrosecond);

// With every point of the point table on the rings: the Uranian and other hypothetical points,
// which the library computes from a file of orbital elements each time, and Hygeia and Astraea,
// whose files the basic data lacks.
void ComputeChartWithEveryPoint(benchmark::State &state)
{
    ChartRequest request;
    request.Birth = Example();
    for (int number = 1; number <= 35; ++number)
        request.ExtraRingPoints.push_back(number);
    int day = 0;
    for (auto _ : state) {
        request.Birth.Date = QDate(1990, 5, 4).addDays(day++ % 3650);
        ChartComputation computed = ComputeChart(request);
        benchmark::DoNotOptimize(computed);
    }
}
BENCHMARK(ComputeChartWithEveryPoint)->Unit(benchmark::kMicrosecond);

void ReadChartFileOfTwoCharts(benchmark::State &state)
{
    const QByteArray json = R"({"charts": [
        {"name": "Example", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
         "latitude": 52.52, "longitude": 13.405},
        {"name": "Transits", "date": "now", "latitude": 52.52, "longitude": 13.405}]})";
    for (auto _ : state) {
        ChartFileContents contents = ReadChartFile(json);
        benchmark::DoNotOptimize(contents);
    }
}
BENCHMARK(ReadChartFileOfTwoCharts)->Unit(benchmark::kMicrosecond);

// Reading a chart file without computing it, as the editor does when it opens one to show its
// entries: five charts, ready positions among them, ring lists and aspect settings.
void ParseChartFileOfFiveCharts(benchmark::State &state)
{
    const QByteArray json = R"({"planets": [1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 13],
        "aspects": [{"aspect": 90, "orb": 6.5, "colour": "#ff0000"}, {"aspect": 150, "show": false}],
        "aspectGroups": ["planets", "angles", "nodes"],
        "charts": [
        {"name": "Example", "place": "Berlin, Land Berlin, DE", "date": "1990-05-04",
         "time": "13:20", "zone": "Europe/Berlin", "latitude": 52.52, "longitude": 13.405},
        {"name": "Transits", "date": "now", "latitude": 52.52, "longitude": 13.405},
        {"name": "Julian", "date": "1412-01-06", "time": "22:15:30", "calendar": "julian",
         "zone": "LMT", "latitude": 48.4437, "longitude": 5.6751, "houses": "regiomontanus"},
        {"name": "Sydney", "date": "1973-10-20", "time": "08:00", "zone": "Australia/Sydney",
         "latitude": -33.87, "longitude": 151.21, "node": "mean", "ayanamsa": "raman"},
        {"name": "From elsewhere", "points": [
          {"number": 1, "longitude": 12.5, "speed": 13.1}, {"number": 3, "longitude": 43.9, "speed": 0.97},
          {"number": 5, "longitude": 40.5, "speed": -0.5}, {"number": 6, "longitude": 80.25, "speed": 1.2},
          {"number": 7, "longitude": 120, "speed": 0.6}, {"number": 8, "longitude": 200.75, "speed": 0.1},
          {"number": 9, "longitude": 280, "speed": -0.02}, {"number": 20, "longitude": 300, "retrograde": true}],
         "cusps": [10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340]}]})";
    for (auto _ : state) {
        ParsedChartFile parsed = ParseChartFile(json);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}
BENCHMARK(ParseChartFileOfFiveCharts)->Unit(benchmark::kMicrosecond);

} // namespace
