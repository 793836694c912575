// Opening a design from its bytes and the unsaved-changes comparison: both run on every Open
// and every New, Open or close, and must stay far below what the user could notice.
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/DesignsDiffer.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"

#include "SilentDialogs.h"

#include <benchmark/benchmark.h>

namespace {

WheelDesign defaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

// Five charts with their planet rings in reverse order, so that opening sorts them.
WheelDesign fiveChartDesign()
{
    WheelDesign design = defaultDesign();
    design.NumCircles = 11;
    for (int n = 1; n <= design.NumCircles; ++n)
        design.CircleRadius(n) = 1.0f - 0.08f * static_cast<float>(n - 1);
    design.NumCharts = 5;
    for (int chart = 1; chart <= 5; ++chart) {
        design.Planets(chart) = design.Planets(1);
        design.Planets(chart).OuterCircle = static_cast<Int16>(2 * chart - 1);
        design.Planets(chart).InnerCircle = static_cast<Int16>(2 * chart);
        design.ExtraRingPoints(chart) = design.Planets(chart);
        for (int slot = 1; slot <= 2; ++slot) {
            design.Zodiac(chart, slot) = design.Zodiac(1, 1);
            design.HouseLines(chart, slot) = design.HouseLines(1, 1);
        }
    }
    return design;
}

void openDesign(benchmark::State &state, const WheelDesign &source)
{
    const QByteArray bytes = EncodeDesignBytes(source);
    SilentDialogs dialogs;
    for (auto _ : state) {
        WheelDesign design;
        benchmark::DoNotOptimize(OpenDesignBytes(bytes, design, dialogs));
        benchmark::DoNotOptimize(design);
    }
}

void BM_DecodeDesign(benchmark::State &state)
{
    const QByteArray bytes = EncodeDesignBytes(defaultDesign());
    for (auto _ : state) {
        WheelDesign design;
        benchmark::DoNotOptimize(DecodeDesign(bytes, design));
        benchmark::DoNotOptimize(design);
    }
}

void BM_OpenDefaultDesign(benchmark::State &state)
{
    openDesign(state, defaultDesign());
}

void BM_OpenFiveChartDesign(benchmark::State &state)
{
    openDesign(state, fiveChartDesign());
}

void BM_DesignsDiffer(benchmark::State &state)
{
    const WheelDesign a = fiveChartDesign();
    const WheelDesign b = a; // equal designs: every byte is compared
    for (auto _ : state)
        benchmark::DoNotOptimize(DesignsDiffer(a, b));
}

} // namespace

BENCHMARK(BM_DecodeDesign);
BENCHMARK(BM_OpenDefaultDesign);
BENCHMARK(BM_OpenFiveChartDesign);
BENCHMARK(BM_DesignsDiffer);
