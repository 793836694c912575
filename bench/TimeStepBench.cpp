// Stepping through time: one step of the transits of a natal + transits bi-wheel, as holding
// Ctrl+Right does (the charts computed again with their aspects, and the wheel redrawn at 800
// pixels), which must follow a held key with room to spare (2 ms); and the search for a solar
// and a lunar return (5 ms each).
#include "chart/ChartFileData.h"
#include "chart/ComputeChart.h"
#include "chart/Ephemeris.h"
#include "chart/ReturnMoment.h"
#include "design/WheelDesign.h"
#include "editor/ChartSelection.h"
#include "render/ColorTables.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "structure/DesignTemplates.h"

#include "BenchApplication.h"
#include "SilentDialogs.h"

#include <benchmark/benchmark.h>

namespace {

constexpr char NatalAndTransits[] = R"({"charts": [
  {"name": "Example", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
   "latitude": 52.52, "longitude": 13.405, "houses": "placidus"},
  {"name": "Transits", "kind": "transits", "of": 1, "date": "2026-12-18", "time": "10:00"}]})";

void BM_StepTransitsBiWheel(benchmark::State &state)
{
    EnsureGuiApplication();
    SilentDialogs dialogs;
    WheelDesign design;
    MakeTemplateDesign(design, DesignTemplate::BiWheel, dialogs);
    ChartSelection selection;
    const ParsedChartFile parsed = ParseChartFile(NatalAndTransits);
    if (!parsed.ok() || !selection.UseEntered(parsed.Value).isEmpty()) {
        state.SkipWithError("the charts cannot be computed");
        return;
    }
    const HostColorTables colors;
    const int size = static_cast<int>(state.range(0));
    DrawingSurface surface(size, size);
    surface.CentreOrigin();
    for (auto _ : state) {
        if (!selection.Step(TimeStep::Day, +1).isEmpty()) {
            state.SkipWithError("the step failed");
            return;
        }
        DrawWheel(design, surface, colors, selection.Charts());
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(BM_StepTransitsBiWheel)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_ReturnSearch(benchmark::State &state)
{
    const bool solar = state.range(0) == 0;
    // The natal Sun and Moon of 1990-05-04 11:20 UT, near enough: a return is searched from
    // successive days so that no two searches are alike.
    ReturnQuery query;
    query.Body = solar ? ReturnBody::Sun : ReturnBody::Moon;
    query.Longitude = solar ? 43.9 : 242.5;
    query.EphemerisFolder = QString::fromLatin1(DefaultEphemerisFolder);
    QDateTime from(QDate(2026, 5, 4), QTime(11, 20), Qt::UTC);
    for (auto _ : state) {
        query.From = from;
        benchmark::DoNotOptimize(ReturnMoment(query));
        from = solar ? from.addYears(1) : from.addDays(1);
    }
}
BENCHMARK(BM_ReturnSearch)->ArgName("solar0_lunar1")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
