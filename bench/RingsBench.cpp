// Redrawing the whole preview, as every edit does once the deferred-redraw timer fires: the
// default design at the reference size and at a large window, and the heaviest design the record
// can hold at a very large one. The default must redraw well within a frame, the heaviest still
// within one 60 Hz frame so that even it follows edits live.
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ColorTables.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Text needs a running application for its fonts; one for the whole benchmark program.
void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gyrelle_bench";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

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

// Twenty circles and five charts, each chart in a band of four circles: its zodiac ring
// outermost, then cusp annotation, then planets and extra ring points with house numbers, with
// house lines across; both slots of every ring kind on, and the aspect lines. Every zodiac has
// 1-degree divisions across the ring, every tick kind with tiny ticks in tenths, sign fills and
// turned labels (which 1-degree divisions, being odd, never show).
WheelDesign HeaviestDesign(int labelledInterval = 1)
{
    WheelDesign design = DefaultDesign();
    design.NumCircles = 20;
    design.NumCharts = 5;
    for (int n = 1; n <= 20; ++n) {
        design.CircleRadius(n) = 1.0f - 0.045f * static_cast<float>(n - 1);
        design.CircleVisible(n) = FlagTrue;
        design.CircleLineWidth(n) = 1;
        design.CircleLineColor(n) = 0;
        design.CircleFill(n) = FlagFalse;
    }
    for (int c = 1; c <= 5; ++c) {
        const Int16 first = static_cast<Int16>(4 * (c - 1) + 1);
        for (int s = 1; s <= 2; ++s) {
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
    design.AspectLines.FromCircle = 20;
    design.AspectLines.ToCircle = 20;
    return design;
}

void RedrawLoop(benchmark::State &state, WheelDesign design)
{
    EnsureGuiApplication();
    const HostColorTables colors = HostColours();
    const int size = static_cast<int>(state.range(0));
    DrawingSurface surface(size, size);
    surface.CentreOrigin();
    for (auto _ : state) {
        DrawWheel(design, surface, colors);
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}

void BM_RedrawDefaultDesign(benchmark::State &state)
{
    RedrawLoop(state, DefaultDesign());
}
BENCHMARK(BM_RedrawDefaultDesign)->Arg(421)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_RedrawHeaviestDesign(benchmark::State &state)
{
    RedrawLoop(state, HeaviestDesign());
}
BENCHMARK(BM_RedrawHeaviestDesign)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same with 2-degree divisions in every slot (2): 900 turned and filled sign labels.
void BM_RedrawHeaviestLabelledDesign(benchmark::State &state)
{
    RedrawLoop(state, HeaviestDesign(2));
}
BENCHMARK(BM_RedrawHeaviestLabelledDesign)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
