// Redrawing the whole preview, as every edit does once the deferred-redraw timer fires and every
// resize does at once: the default design at the reference size and at a large window, a design
// heavy in house rings, and the heaviest design the record can hold at a very large size. The
// default must redraw well within a frame, the heaviest still within one 60 Hz frame so that even
// it follows edits live. The second argument is the device pixel ratio in percent: a screen of
// two device pixels to the pixel draws four times the pixels.
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ColorTables.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "render/WheelCharts.h"

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

namespace {

// Sign colours by element and distinct point colours, as the host's colour files give them.
HostColorTables HostColours()
{
    constexpr Colour Elements[] = {0x0000FF, 0x008000, 0x00A0A0, 0xFF0000};
    HostColorTables colors;
    for (int sign = 1; sign <= SignColorCount; ++sign)
        colors.SignColors(sign) = Elements[(sign - 1) % 4];
    for (int point = 1; point <= PointColorCount; ++point)
        colors.PointColors(point) = 0x101010u * static_cast<Colour>(point % 12);
    return colors;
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

// Twenty circles and five charts, each chart in a band of four circles: its zodiac ring
// outermost, then cusp annotation, then planets and extra ring points with house numbers, with
// house lines across; both slots of every ring kind on, and the aspect lines. Every zodiac has
// 1-degree divisions across the ring, every tick kind with tiny ticks in tenths, sign fills and
// turned labels (which 1-degree divisions, being odd, never show).
WheelDesign HeaviestDesign(int labelledInterval = 1)
{
    WheelDesign design = DefaultDesign();
    design.NumCircles = MaxCircles;
    design.NumCharts = MaxCharts;
    for (int n = 1; n <= MaxCircles; ++n) {
        design.CircleRadius(n) = 1.0f - 0.045f * static_cast<float>(n - 1);
        design.CircleVisible(n) = FlagTrue;
        design.CircleLineWidth(n) = 1;
        design.CircleLineColor(n) = 0;
        design.CircleFill(n) = FlagFalse;
    }
    for (int c = 1; c <= MaxCharts; ++c) {
        const Int16 first = static_cast<Int16>(4 * (c - 1) + 1);
        for (int s = 1; s <= SlotsPerChart; ++s) {
            ZodiacSettings &zodiac = design.Zodiac(c, s);
            zodiac.InnerCircle = first + 1;
            zodiac.OuterCircle = first;
            zodiac.GlyphType = 3; // sign glyphs, turned
            zodiac.FillSigns = FlagTrue;
            zodiac.DivisionInterval = static_cast<Int16>(s == 1 ? 1 : labelledInterval);
            zodiac.DivisionTickRatio = 1.0f;
            zodiac.TickColor = 0x800000;
            zodiac.LargeTickInterval = 10;
            zodiac.SmallTickInterval = 5;
            zodiac.TinyTickFraction = 10;
            zodiac.TinyTickRatio = 0.1f;

            CuspAnnotationSettings &cusps = design.CuspAnnotation(c, s);
            cusps.InnerCircle = first + 2;
            cusps.OuterCircle = first + 1;
            cusps.CuspStyle = static_cast<Int16>(s == 1 ? 4 : 2); // "Lotus" and "Crystal"
            cusps.InnerTickLength = 0.01f;
            cusps.OuterTickLength = 0.01f;

            design.HouseLines(c, s).InnerCircle = first + 3;
            design.HouseLines(c, s).OuterCircle = first + 1;
            design.HouseLines(c, s).ArrowOn1st = FlagTrue;
            design.HouseLines(c, s).ArrowOn10th = FlagTrue;
            design.HouseNumbers(c, s).InnerCircle = first + 3;
            design.HouseNumbers(c, s).OuterCircle = first + 2;
        }
        design.Planets(c) = design.Planets(1);
        design.Planets(c).InnerCircle = first + 3;
        design.Planets(c).OuterCircle = first + 2;
        design.Planets(c).OuterTickLength = 0.05f;
        design.ExtraRingPoints(c) = design.Planets(c);
    }
    design.AspectLines.FromCircle = MaxCircles;
    design.AspectLines.ToCircle = MaxCircles;
    return design;
}

double RatioArgument(const benchmark::State &state)
{
    return state.range(1) / 100.0;
}

void RedrawLoop(benchmark::State &state,
                WheelDesign design,
                const ChartSet &charts = SampleCharts())
{
    EnsureGuiApplication();
    const HostColorTables colors = HostColours();
    const int size = static_cast<int>(state.range(0));
    DrawingSurface surface(size, size);
    surface.SetDevicePixelRatio(RatioArgument(state));
    surface.CentreOrigin();
    for (auto _ : state) {
        DrawWheel(design, surface, colors, charts);
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}

// The natal stellium of 2000-02-26 12:00 UT at 51.5 N 0 E (Swiss Ephemeris positions): twelve
// points, seven of them within 43 degrees, on every chart's planets and extra ring points.
ChartSet CrowdedCharts()
{
    ChartRecord chart;
    chart.IsSample = false;
    chart.Points = {{1, 239.9172, 12.05, false},
                    {3, 337.1916, 1.01, false},
                    {5, 345.1998, -0.75, true},
                    {6, 310.2505, 1.24, false},
                    {7, 10.9630, 0.75, false},
                    {8, 32.0168, 0.18, false},
                    {9, 42.1274, 0.08, false},
                    {10, 317.9569, 0.06, false},
                    {11, 305.2513, 0.03, false},
                    {12, 252.8095, 0.01, false},
                    {20, 122.0753, -0.05, true},
                    {21, 302.0753, -0.05, true}};
    chart.PlanetRingPoints = {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21};
    chart.ExtraRingPoints = chart.PlanetRingPoints;
    chart.Cusps = {97.6151,
                   113.4734,
                   130.9715,
                   153.7479,
                   187.5200,
                   235.1543,
                   277.6151,
                   293.4734,
                   310.9715,
                   333.7479,
                   7.5200,
                   55.1543};
    chart.Ascendant = chart.Cusps[0];
    chart.Midheaven = chart.Cusps[9];
    ChartSet charts;
    for (int c = 1; c <= MaxChartsDrawn; ++c)
        charts.SetChart(c, chart);
    return charts;
}

void BM_DrawWheelDefault(benchmark::State &state)
{
    RedrawLoop(state, DefaultDesign());
}
BENCHMARK(BM_DrawWheelDefault)
    ->Args({421, 100})
    ->Args({800, 100})
    ->Args({800, 200})
    ->Unit(benchmark::kMicrosecond);

void BM_DrawWheelHeavy(benchmark::State &state)
{
    RedrawLoop(state, HeavyDesign());
}
BENCHMARK(BM_DrawWheelHeavy)->Args({421, 100})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

void BM_RedrawHeaviestDesign(benchmark::State &state)
{
    RedrawLoop(state, HeaviestDesign());
}
BENCHMARK(BM_RedrawHeaviestDesign)->Args({1000, 100})->Unit(benchmark::kMillisecond);

// The heaviest design with a crowded real chart on every chart: every point ring spread. Target:
// within half a millisecond of the sample's redraw above.
void BM_RedrawHeaviestDesignCrowded(benchmark::State &state)
{
    RedrawLoop(state, HeaviestDesign(), CrowdedCharts());
}
BENCHMARK(BM_RedrawHeaviestDesignCrowded)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same with 2-degree divisions in every slot (2): 900 turned and filled sign labels.
void BM_RedrawHeaviestLabelledDesign(benchmark::State &state)
{
    RedrawLoop(state, HeaviestDesign(2));
}
BENCHMARK(BM_RedrawHeaviestLabelledDesign)
    ->Args({1000, 100})
    ->Args({1000, 200})
    ->Unit(benchmark::kMillisecond);

// The same while the window is being resized: every redraw at another size, so that no label
// lies where it lay before.
void BM_RedrawHeaviestLabelledDesignWhileResizing(benchmark::State &state)
{
    EnsureGuiApplication();
    const HostColorTables colors = HostColours();
    WheelDesign design = HeaviestDesign(2);
    const int size = static_cast<int>(state.range(0));
    DrawingSurface surface(size, size);
    surface.SetDevicePixelRatio(RatioArgument(state));
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        step = (step + 1) % 500;
        surface.Resize(size + step, size + step);
        surface.CentreOrigin();
        state.ResumeTiming();
        DrawWheel(design, surface, colors);
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(BM_RedrawHeaviestLabelledDesignWhileResizing)
    ->Args({1000, 100})
    ->Args({1000, 200})
    ->Unit(benchmark::kMillisecond);

} // namespace
