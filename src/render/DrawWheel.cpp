#include "render/DrawWheel.h"

#include "design/UserDialogs.h"
#include "design/WheelDesign.h"
#include "render/CheckedMath.h"
#include "render/CuspAnnotation.h"
#include "render/DrawingSurface.h"
#include "render/Geometry.h"
#include "render/HouseRings.h"
#include "render/PlanetRing.h"
#include "render/SampleChart.h"
#include "render/SkipOnError.h"
#include "render/WheelRenderContext.h"
#include "render/ZodiacRing.h"

#include <algorithm>

namespace {

constexpr double WheelRadiusFactor = 0.49; // the wheel spans 98 % of the smaller side

// Shows the busy pointer for the lifetime of the object.
class BusyPointer
{
public:
    explicit BusyPointer(UserDialogs *dialogs)
        : m_dialogs(dialogs)
    {
        if (m_dialogs)
            m_dialogs->setBusyPointer(true);
    }
    ~BusyPointer()
    {
        if (m_dialogs)
            m_dialogs->setBusyPointer(false);
    }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    UserDialogs *m_dialogs;
};

// Circles and charts beyond the record's tables would each fail with an index error; they are
// skipped without trying.
int CountInTable(int count, int capacity)
{
    return std::min(count, capacity);
}

} // namespace

void DrawWheel(WheelDesign &design,
               DrawingSurface &surface,
               const HostColorTables &colors,
               UserDialogs *dialogs)
{
    const BusyPointer busy(dialogs);
    const SampleChart sample = BuildSampleChart(design);

    surface.Cls();
    surface.CurrentX = surface.ScaleLeft;
    surface.CurrentY = surface.ScaleTop;
    surface.FontSize = 9;
    surface.FontBold = false;
    surface.FontItalic = false;
    surface.ForeColor = 0;

    const float size = std::min(surface.ScaleWidth(), surface.ScaleHeight());
    design.WheelRadius = ToInt16(size * WheelRadiusFactor);
    const WheelRenderContext wheel{design, surface, sample, colors, FontScaleFor(size)};

    // From here on a failing ring or statement is skipped and the rest still drawn.
    SkipOnError([&] { DrawCircles(wheel); });

    const int charts = CountInTable(design.NumCharts, MaxCharts);
    // Every chart's zodiac turns with the base ascendant; a dial's division lines cross the
    // first house-lines ring of chart 1.
    for (int c = 1; c <= charts; ++c) {
        for (int s = 1; s <= SlotsPerChart; ++s) {
            SkipOnError([&] {
                DrawZodiacRing(
                    wheel, design.Zodiac(c, s), design.HouseLines(1, 1), sample.BaseAscendant);
            });
        }
    }

    if (design.DialDegrees == 360.0f) {
        float chartAscendant = 0;
        for (int c = 1; c <= charts; ++c) {
            SkipOnError([&] { chartAscendant = ChartAscendant(design, sample.BaseAscendant, c); });
            for (int s = 1; s <= SlotsPerChart; ++s) {
                SkipOnError([&] {
                    DrawHouseLines(wheel, design.HouseLines(c, s), sample.Cusps, chartAscendant);
                });
                SkipOnError([&] {
                    DrawCuspAnnotation(wheel,
                                       design.CuspAnnotation(c, s),
                                       design.HouseLines(1, 1),
                                       sample.Cusps,
                                       chartAscendant);
                });
                SkipOnError([&] {
                    DrawHouseNumbers(
                        wheel, design.HouseNumbers(c, s), sample.Cusps, chartAscendant);
                });
            }
        }
        SkipOnError([&] { DrawAspectLines(wheel, sample.BaseAscendant); });
    }

    // The points lie on top of everything, chart by chart.
    float chartAscendant = 0;
    for (int c = 1; c <= charts; ++c) {
        SkipOnError([&] { chartAscendant = ChartAscendant(design, sample.BaseAscendant, c); });
        SkipOnError([&] {
            DrawPlanetRing(wheel, design.Planets(c), chartAscendant, PointRingKind::Planets);
        });
        SkipOnError([&] {
            DrawPlanetRing(
                wheel, design.ExtraRingPoints(c), chartAscendant, PointRingKind::ExtraRingPoints);
        });
    }
}

void DrawCircles(const WheelRenderContext &wheel)
{
    const WheelDesign &design = wheel.design;
    DrawingSurface &surface = wheel.surface;
    // A failing circle is skipped alone; later circles and the background are still drawn.
    const int circles = CountInTable(design.NumCircles, MaxCircles);
    for (int n = 1; n <= circles; ++n)
        SkipOnError([&] { DrawCircle(wheel, n); });

    if (isSet(design.FillBackground)) {
        // Every background pixel connected to the top-left corner takes the background colour.
        surface.FillColor = design.BackgroundColor;
        surface.FillStyle = FillStyleSolid;
        surface.ExtFloodFill(1, 1, surface.BackColor, FloodFillSurface);
        surface.FillStyle = FillStyleTransparent;
    }
}

void DrawCircle(const WheelRenderContext &wheel, int n)
{
    const WheelDesign &design = wheel.design;
    DrawingSurface &surface = wheel.surface;
    if (!isSet(design.CircleVisible(n)))
        return;
    surface.ForeColor = design.CircleLineColor(n);
    surface.DrawStyle = design.CircleLineStyle(n);
    surface.DrawWidth = design.CircleLineWidth(n);
    // A circle that fails must not leave the fill on for whatever is drawn next.
    struct FillOffAfterwards
    {
        DrawingSurface &surface;
        bool filled;
        ~FillOffAfterwards()
        {
            if (filled)
                surface.FillStyle = FillStyleTransparent;
        }
    } fillOff{surface, isSet(design.CircleFill(n))};
    if (fillOff.filled) {
        surface.FillColor = design.CircleFillColor(n);
        surface.FillStyle = FillStyleSolid;
    }
    surface.Circle(0, 0, wheel.CircleRadiusPixels(n));
}

void DrawAspectLines(const WheelRenderContext &wheel, float asc)
{
    const WheelDesign &design = wheel.design;
    const AspectLinesSettings &aspects = design.AspectLines;
    const SampleChart &sample = wheel.sample;
    DrawingSurface &surface = wheel.surface;
    if (aspects.FromCircle < 1)
        return;
    const float r1 = wheel.CircleRadiusPixels(aspects.FromCircle);
    const float rEnd = aspects.ToCircle != 0 ? wheel.CircleRadiusPixels(aspects.ToCircle) : r1;

    float rStart = r1;
    if (aspects.FromTickRatio > 0) {
        // Ticks at every point, inward from the From circle by a fraction of the whole wheel.
        surface.DrawWidth = aspects.FromTickWidth;
        const float r2 =
            ToSingle(r1 - static_cast<double>(design.WheelRadius) * aspects.FromTickRatio);
        for (int i = 1; i <= sample.PointCount; ++i) {
            surface.ForeColor = wheel.colors.PointColors(sample.PointNumbers(i));
            surface.DrawStyle = DrawStyleSolid;
            const PointXY from = PolarToXY(sample.Longitudes(i), asc, r1);
            const PointXY to = PolarToXY(sample.Longitudes(i), asc, r2);
            surface.Line(from.x, from.y, to.x, to.y);
        }
        rStart = r2;
    }
    surface.DrawWidth = 1;
    for (int k = 1; k <= SampleAspectCount; ++k) {
        const SampleAspect &aspect = sample.Aspects(k);
        surface.ForeColor = aspect.LineColor;
        const PointXY from = PolarToXY(sample.Longitudes(aspect.FromEntry), asc, rStart);
        const PointXY to = PolarToXY(sample.Longitudes(aspect.ToEntry), asc, rEnd);
        surface.Line(from.x, from.y, to.x, to.y);
    }
    surface.ForeColor = 0;
}
