// The structure operations at the table's limits: adding and deleting a circle with all
// references of five charts renumbered. Each runs once per click or key, well below what the
// user could notice. And one step of dragging a circle on a 1000-pixel preview: the rubber band
// drawn on the overlay and the preview's picture composed for the repaint, never the wheel.
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ColorTables.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "render/SurfaceRoutines.h"
#include "structure/CircleOperations.h"
#include "structure/RingPick.h"
#include "structure/StructureEditor.h"
#include "structure/StructureView.h"

#include "BenchApplication.h"
#include "SilentDialogs.h"

#include <QImage>
#include <QPainter>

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
    constexpr Int16 wheelRadius = 207;
    const float d = 0.99f * static_cast<float>(wheelRadius);
    for (auto _ : state) {
        WheelDesign design = nineteen;
        benchmark::DoNotOptimize(AddCircleAt(design, d, wheelRadius));
        benchmark::DoNotOptimize(design);
    }
}
BENCHMARK(BM_AddCircleAt);

// The preview's side of a drag: the marker on the overlay, and the picture the repaint shows.
class DragPreview : public StructureView
{
public:
    DragPreview(DrawingSurface &surface, Int16 wheelRadius)
        : m_surface(surface)
        , m_wheelRadius(wheelRadius)
        , m_screen(surface.Image().size(), QImage::Format_RGB32)
    {}
    void UpdateCaption() override {}
    void RefreshObjectList(bool) override {}
    void DrawWheel() override {}
    void DrawCircle(int) override {}
    void DrawCircleMarker(float &r) override
    {
        ::DrawCircleMarker(m_surface, r, m_wheelRadius);
        QPainter painter(&m_screen);
        m_surface.PaintTo(painter);
    }
    void EraseCircleMarker() override {}
    void SetCrossPointer(bool) override {}
    void SelectCircleInObjectList(int) override {}
    void CirclePageChanged(int) override {}

private:
    DrawingSurface &m_surface;
    Int16 m_wheelRadius;
    QImage m_screen;
};

void BM_DragStep(benchmark::State &state)
{
    EnsureGuiApplication();
    WheelDesign design = FullDesign();
    DrawingSurface surface(1000, 1000);
    surface.CentreOrigin();
    HostColorTables colors;
    const Int16 wheelRadius = DrawWheel(design, surface, colors).WheelRadius;
    SilentDialogs dialogs;
    DragPreview preview(surface, wheelRadius);
    StructureEditor editor(design, dialogs, preview);
    // Circle 10 selected with a press on it, then dragged to and fro between its neighbours.
    const float r10 = CirclePixelRadius(design, 10, wheelRadius);
    editor.PreviewLeftPress(r10, 0, wheelRadius);
    float step = 0;
    for (auto _ : state) {
        step = step > 20 ? -20 : step + 1;
        editor.PreviewLeftDrag(r10 + step * 0.3f, 0, wheelRadius);
    }
    benchmark::DoNotOptimize(design.CircleRadius(10));
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

} // namespace
