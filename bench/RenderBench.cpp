// Drawing the whole wheel: the preview is redrawn from scratch after every edit and every resize,
// so a redraw must stay well below what the user could notice.
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ColorTables.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Text needs the graphical application; the benchmarks draw off-screen.
void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "gyrelle_bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication application(argc, argv);
    }
}

WheelDesign DefaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

// Five charts on twenty circles, house lines (with both arrows) and house numbers on in every
// chart and slot, and the aspect lines with ticks; the new design's zodiac and planets stay.
WheelDesign HeavyDesign()
{
    WheelDesign design = DefaultDesign();
    design.NumCircles = MaxCircles;
    for (int n = 1; n <= MaxCircles; ++n) {
        design.CircleRadius(n) = 1.0f - 0.045f * (n - 1);
        design.CircleVisible(n) = FlagTrue;
        design.CircleLineWidth(n) = 1;
        design.CircleLineColor(n) = 0;
    }
    design.NumCharts = MaxCharts;
    const HouseLinesSettings lines = design.HouseLines(1, 1);
    const HouseNumbersSettings numbers = design.HouseNumbers(1, 1);
    for (int c = 1; c <= MaxCharts; ++c) {
        for (int s = 1; s <= SlotsPerChart; ++s) {
            const auto outer = static_cast<Int16>(2 + 3 * (c - 1) + (s - 1));
            HouseLinesSettings &ringLines = design.HouseLines(c, s);
            ringLines = lines;
            ringLines.OuterCircle = outer;
            ringLines.InnerCircle = static_cast<Int16>(outer + 2);
            ringLines.ArrowOn1st = FlagTrue;
            ringLines.ArrowOn10th = FlagTrue;
            HouseNumbersSettings &ringNumbers = design.HouseNumbers(c, s);
            ringNumbers = numbers;
            ringNumbers.OuterCircle = outer;
            ringNumbers.InnerCircle = static_cast<Int16>(outer + 1);
        }
    }
    design.AspectLines.FromCircle = 18;
    design.AspectLines.ToCircle = 0;
    design.AspectLines.FromTickRatio = 0.03f;
    design.AspectLines.FromTickWidth = 2;
    return design;
}

void DrawDesign(benchmark::State &state, WheelDesign design)
{
    EnsureGuiApplication();
    const int size = static_cast<int>(state.range(0));
    DrawingSurface surface(size, size);
    surface.CentreOrigin();
    const HostColorTables colors;
    for (auto _ : state) {
        DrawWheel(design, surface, colors);
        benchmark::DoNotOptimize(surface.GetPixel(size / 2, size / 2));
    }
}

void BM_DrawWheelDefault(benchmark::State &state)
{
    DrawDesign(state, DefaultDesign());
}
BENCHMARK(BM_DrawWheelDefault)->Arg(421)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_DrawWheelHeavy(benchmark::State &state)
{
    DrawDesign(state, HeavyDesign());
}
BENCHMARK(BM_DrawWheelHeavy)->Arg(421)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
