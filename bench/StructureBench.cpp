// The structure operations at the table's limits: adding and deleting a circle with all
// references of five charts renumbered. Each runs once per click or key, well below what the
// user could notice.
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "structure/CircleOperations.h"

#include "SilentDialogs.h"

#include <benchmark/benchmark.h>

namespace {

// Twenty circles and five charts, every ring of every chart placed.
WheelDesign FullDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    design.NumCircles = MaxCircles;
    for (int n = 1; n <= MaxCircles; ++n)
        design.CircleRadius(n) = 1.0f - 0.045f * static_cast<float>(n - 1);
    design.NumCharts = MaxCharts;
    for (int chart = 1; chart <= MaxCharts; ++chart) {
        const auto inner = static_cast<Int16>(4 * chart);
        const auto outer = static_cast<Int16>(4 * chart - 3);
        for (int slot = 1; slot <= SlotsPerChart; ++slot) {
            design.HouseLines(chart, slot).InnerCircle = inner;
            design.HouseLines(chart, slot).OuterCircle = outer;
            design.CuspAnnotation(chart, slot).InnerCircle = inner;
            design.CuspAnnotation(chart, slot).OuterCircle = outer;
            design.HouseNumbers(chart, slot).InnerCircle = inner;
            design.HouseNumbers(chart, slot).OuterCircle = outer;
            design.Zodiac(chart, slot).InnerCircle = inner;
            design.Zodiac(chart, slot).OuterCircle = outer;
        }
        design.Planets(chart).InnerCircle = inner;
        design.Planets(chart).OuterCircle = outer;
        design.ExtraRingPoints(chart).InnerCircle = inner;
        design.ExtraRingPoints(chart).OuterCircle = outer;
    }
    design.AspectLines.FromCircle = 20;
    design.AspectLines.ToCircle = 20;
    return design;
}

// Copying the record alone, to read the two figures below against.
void BM_CopyDesign(benchmark::State &state)
{
    const WheelDesign full = FullDesign();
    for (auto _ : state) {
        WheelDesign design = full;
        benchmark::DoNotOptimize(design);
    }
}
BENCHMARK(BM_CopyDesign);

// Circle 2 of 20 deleted: nineteen circles move and every reference is renumbered.
void BM_DeleteCircle(benchmark::State &state)
{
    const WheelDesign full = FullDesign();
    SilentDialogs dialogs;
    for (auto _ : state) {
        WheelDesign design = full;
        benchmark::DoNotOptimize(DeleteCircle(design, 2, dialogs));
        benchmark::DoNotOptimize(design);
    }
}
BENCHMARK(BM_DeleteCircle);

// A circle added at 19 circles, just inside circle 1: it becomes circle 2, the others move.
void BM_AddCircleAt(benchmark::State &state)
{
    WheelDesign nineteen = FullDesign();
    SilentDialogs dialogs;
    DeleteCircle(nineteen, 2, dialogs);
    const float d = 0.99f * static_cast<float>(nineteen.WheelRadius);
    for (auto _ : state) {
        WheelDesign design = nineteen;
        benchmark::DoNotOptimize(AddCircleAt(design, d));
        benchmark::DoNotOptimize(design);
    }
}
BENCHMARK(BM_AddCircleAt);

} // namespace
