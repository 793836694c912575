// The ready-made natal wheel and bi-wheel drawn at 800 pixels with real charts of a crowded sky
// (Reykjavik, where the houses about the Midheaven are narrow, and the transits around it): the
// points spread apart, their lines of degree, sign and minute, the cusp labels and house numbers
// spread where they crowd. Each redraw must take less than 2 ms.
#include "chart/ChartFileData.h"
#include "design/WheelDesign.h"
#include "editor/ChartSelection.h"
#include "render/ColorTables.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "render/LayoutMap.h"
#include "structure/DesignTemplates.h"

#include "BenchApplication.h"
#include "SilentDialogs.h"

#include <benchmark/benchmark.h>

namespace {

constexpr char ReykjavikAndTransits[] = R"({"charts": [
  {"name": "Reykjavik", "date": "1985-03-14", "time": "06:45", "zone": "Atlantic/Reykjavik",
   "latitude": 64.15, "longitude": -21.94, "houses": "placidus"},
  {"name": "Transits", "kind": "transits", "of": 1, "date": "2026-12-18", "time": "10:00"}]})";

void BM_DrawTemplateWithRealCharts(benchmark::State &state)
{
    EnsureGuiApplication();
    SilentDialogs dialogs;
    WheelDesign design;
    MakeTemplateDesign(
        design, state.range(0) == 0 ? DesignTemplate::Natal : DesignTemplate::BiWheel, dialogs);
    ChartSelection selection;
    const ParsedChartFile parsed = ParseChartFile(ReykjavikAndTransits);
    if (!parsed.ok() || !selection.UseEntered(parsed.Value).isEmpty()) {
        state.SkipWithError("the charts cannot be computed");
        return;
    }
    const HostColorTables colors;
    DrawingSurface surface(800, 800);
    surface.CentreOrigin();
    // What one redraw puts on the picture, to tell the two apart in the report.
    LayoutMap map;
    DrawWheel(design, surface, colors, selection.Charts(), nullptr, &map);
    state.counters["texts"] = static_cast<double>(map.items().size());
    state.counters["lines"] = static_cast<double>(map.lines().size());
    for (auto _ : state) {
        DrawWheel(design, surface, colors, selection.Charts());
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(BM_DrawTemplateWithRealCharts)
    ->ArgName("natal0_biwheel1")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
