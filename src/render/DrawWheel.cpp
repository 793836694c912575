#include "render/DrawWheel.h"

#include "chart/DrawnPointFilter.h"
#include "design/UserDialogs.h"
#include "design/WheelDesign.h"
#include "render/CheckedMath.h"
#include "render/CuspAnnotation.h"
#include "render/DrawingGroup.h"
#include "render/DrawingSurface.h"
#include "render/Geometry.h"
#include "render/HouseRings.h"
#include "render/PlanetRing.h"
#include "render/SampleChart.h"
#include "render/SkipOnError.h"
#include "render/WheelCharts.h"
#include "render/WheelRenderContext.h"
#include "render/ZodiacRing.h"

#include <algorithm>
#include <array>
#include <iterator>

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

bool IsPlaced(const PlanetRingSettings &ring)
{
    return ring.InnerCircle > 0 && ring.OuterCircle > 0;
}

// Draws one ring of a chart as a group of its own, named as a page's style sheet may address it;
// a ring that fails is skipped.
template<class Draw>
void DrawRing(DrawingSurface &surface, const char *name, int chart, Draw draw)
{
    SkipOnError([&] {
        const SurfaceGroup group(surface, {DrawingGroup::Kind::Ring, name, chart});
        draw();
    });
}

// The From and To charts of the design's aspect lines: a chart number outside the design's
// charts means chart 1 for From and the From chart itself for To.
std::pair<int, int> AspectChartsOf(const WheelDesign &design)
{
    const int chartCount = CountInTable(design.NumCharts, MaxChartsDrawn);
    const auto inDesign = [chartCount](int c) { return c >= 1 && c <= chartCount; };
    const int from = inDesign(design.AspectLines.FromChart) ? design.AspectLines.FromChart : 1;
    const int to = inDesign(design.AspectLines.ToChart) ? design.AspectLines.ToChart : from;
    return {from, to};
}

bool DrawsAspectLines(const WheelDesign &design)
{
    return design.AspectLines.FromCircle >= 1 && design.DialDegrees == 360.0f;
}

} // namespace

ChartsDrawn ChartsDrawnBy(const WheelDesign &design, int ownCharts)
{
    ChartsDrawn drawn;
    const auto [from, to] = AspectChartsOf(design);
    // The sample's aspects are its own; a real From chart with a sample To chart draws its own.
    if (!DrawsAspectLines(design) || from > ownCharts)
        return drawn;
    const int paired = to <= ownCharts ? to : from;
    drawn.aspectPairs = {{from, paired}};
    for (const int c : {from, paired})
        drawn.rings[static_cast<std::size_t>(c - 1)] = {IsPlaced(design.Planets(c)),
                                                        IsPlaced(design.ExtraRingPoints(c))};
    return drawn;
}

int ChartsShownBy(const WheelDesign &design)
{
    return std::max(1, CountInTable(design.NumCharts, MaxChartsDrawn));
}

std::vector<int> DrawnPointsOf(const WheelDesign &design, const ChartRecord &chart, int c)
{
    return DrawnPoints(chart, IsPlaced(design.Planets(c)), IsPlaced(design.ExtraRingPoints(c)));
}

AspectsDrawn AspectsDrawnFor(const WheelDesign &design, const ChartSet &charts)
{
    const auto [from, to] = AspectChartsOf(design);
    const ChartRecord &fromChart = ChartOf(charts, from);
    const ChartRecord &toChart = ChartOf(charts, to);
    if (fromChart.IsSample)
        return {fromChart, fromChart, from, from, fromChart.Aspects};
    const bool between = to != from && !toChart.IsSample;
    if (const std::optional<ChartsDrawn> &madeFor = charts.MadeFor()) {
        // The set's aspects are those of the points drawn; a set made for another drawing is
        // searched again for this one.
        const ChartsDrawn wanted = ChartsDrawnBy(design, charts.Count());
        std::optional<ChartSet> remade;
        if (!(*madeFor == wanted))
            remade = charts.For(wanted);
        const ChartSet &found = remade ? *remade : charts;
        if (!between)
            return {fromChart, fromChart, from, from, ChartOf(found, from).Aspects};
        return {fromChart, toChart, from, to, found.AspectsBetween(from, to)};
    }
    // Charts given one by one carry aspects of any points: those drawn are kept.
    const std::vector<int> fromDrawn = DrawnPointsOf(design, fromChart, from);
    if (!between)
        return {fromChart,
                fromChart,
                from,
                from,
                AspectsBetweenDrawnPoints(fromChart.Aspects, fromDrawn, fromDrawn, true)};
    return {
        fromChart,
        toChart,
        from,
        to,
        AspectsBetweenDrawnPoints(
            charts.AspectsBetween(from, to), fromDrawn, DrawnPointsOf(design, toChart, to), false)};
}

namespace {

// A real chart's aspect line takes the host's colour for its aspect when the host gives a table
// and the chart keeps the aspect's default colour; the sample's colours are its own.
Colour AspectLineColour(const HostColorTables &colors, const ChartAspect &aspect, bool sample)
{
    if (sample || !colors.AspectColorsGiven)
        return aspect.Colour;
    for (std::size_t k = 0; k < DefaultAspectKinds.size(); ++k) {
        const AspectKind &kind = DefaultAspectKinds[k];
        if (kind.Angle == aspect.Angle && kind.Colour == aspect.Colour)
            return colors.AspectColors(static_cast<int>(k) + 1);
    }
    return aspect.Colour;
}

// The pen style of each line style, in the order of AspectLine.
constexpr std::array<Int16, 5> AspectLineStyles = {
    DrawStyleSolid, DrawStyleDash, DrawStyleDot, DrawStyleDashDot, DrawStyleDashDotDot};
static_assert(std::size(AspectLineNames) == AspectLineStyles.size());

// A real chart's aspect line takes its aspect's style; the sample's lines keep the pen as the
// rings before them left it.
Int16 AspectLineStyle(const ChartAspect &aspect, bool sample, Int16 penStyle)
{
    return sample ? penStyle : AspectLineStyles[static_cast<std::size_t>(aspect.Line)];
}

} // namespace

WheelLayout DrawWheel(const WheelDesign &design,
                      DrawingSurface &surface,
                      const HostColorTables &colors,
                      UserDialogs *dialogs)
{
    return DrawWheel(design, surface, colors, SampleCharts(), dialogs);
}

WheelLayout DrawWheel(const WheelDesign &design,
                      DrawingSurface &surface,
                      const HostColorTables &colors,
                      const ChartSet &charts,
                      UserDialogs *dialogs,
                      LayoutMap *layoutMap)
{
    const BusyPointer busy(dialogs);
    const float baseAscendant = BaseAscendantOf(design, charts);

    surface.Cls();
    surface.CurrentX = surface.ScaleLeft;
    surface.CurrentY = surface.ScaleTop;
    surface.FontSize = 9;
    surface.FontBold = false;
    surface.FontItalic = false;
    surface.ForeColor = 0;

    const float size = std::min(surface.ScaleWidth(), surface.ScaleHeight());
    WheelLayout layout;
    layout.WheelRadius = ToInt16(size * WheelRadiusFactor);
    layout.Centre = {-surface.ScaleLeft, -surface.ScaleTop};
    layout.FontScale = FontScaleFor(size);
    const WheelRenderContext wheel{
        design, surface, charts, colors, layout.FontScale, layout.WheelRadius, layoutMap};
    const auto mapChart = [layoutMap](int c) {
        if (layoutMap)
            layoutMap->setChart(c);
    };

    // From here on a failing ring or statement is skipped and the rest still drawn.
    DrawRing(surface, "circles", 0, [&] { DrawCircles(wheel); });

    const int chartCount = CountInTable(design.NumCharts, MaxCharts);
    // Every chart's zodiac turns with the base ascendant; a dial's division lines cross the
    // first house-lines ring of chart 1.
    for (int c = 1; c <= chartCount; ++c) {
        mapChart(c);
        for (int s = 1; s <= SlotsPerChart; ++s) {
            DrawRing(surface, "zodiac", c, [&] {
                DrawZodiacRing(wheel,
                               design.Zodiac(c, s),
                               design.HouseLines(1, 1),
                               ChartOf(charts, c),
                               baseAscendant);
            });
        }
    }

    if (design.DialDegrees == 360.0f) {
        float chartAscendant = 0;
        for (int c = 1; c <= chartCount; ++c) {
            const ChartRecord &chart = ChartOf(charts, c);
            mapChart(c);
            SkipOnError(
                [&] { chartAscendant = ChartAscendantOf(design, charts, baseAscendant, c); });
            // A birth of unknown time has no houses to draw.
            for (int s = 1; chart.HasHouses && s <= SlotsPerChart; ++s) {
                DrawRing(surface, "houses", c, [&] {
                    DrawHouseLines(wheel, design.HouseLines(c, s), chart, chartAscendant);
                });
                DrawRing(surface, "axes", c, [&] {
                    DrawTrueAxes(wheel, design.HouseLines(c, s), chart, chartAscendant);
                });
                DrawRing(surface, "cusps", c, [&] {
                    DrawCuspAnnotation(wheel,
                                       design.CuspAnnotation(c, s),
                                       design.HouseLines(1, 1),
                                       chart,
                                       chartAscendant);
                });
                DrawRing(surface, "house-numbers", c, [&] {
                    DrawHouseNumbers(wheel, design.HouseNumbers(c, s), chart, chartAscendant);
                });
            }
        }
        SkipOnError([&] { DrawAspectLines(wheel, baseAscendant); });
    }

    // The points lie on top of everything, chart by chart.
    float chartAscendant = 0;
    for (int c = 1; c <= chartCount; ++c) {
        const ChartRecord &chart = ChartOf(charts, c);
        mapChart(c);
        SkipOnError([&] { chartAscendant = ChartAscendantOf(design, charts, baseAscendant, c); });
        DrawRing(surface, "planets", c, [&] {
            DrawPlanetRing(wheel, design.Planets(c), chart, chartAscendant, PointRingKind::Planets);
        });
        DrawRing(surface, "extra", c, [&] {
            DrawPlanetRing(wheel,
                           design.ExtraRingPoints(c),
                           chart,
                           chartAscendant,
                           PointRingKind::ExtraRingPoints);
        });
    }
    return layout;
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
        const PointXYLong corner = surface.ToDevice(surface.ScaleLeft + 1, surface.ScaleTop + 1);
        // On paper the flood is the picture outside the outermost circle drawn.
        float outermost = 0;
        for (int n = 1; n <= circles; ++n) {
            if (isSet(design.CircleVisible(n)))
                outermost = std::max(outermost, wheel.CircleRadiusPixels(n));
        }
        surface.StateFloodRegion(FillRegion::OutsideCircle({0, 0}, outermost));
        surface.ExtFloodFill(corner.x, corner.y, surface.BackColor, FloodFillSurface);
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
    const AspectLinesSettings &lines = design.AspectLines;
    DrawingSurface &surface = wheel.surface;
    if (lines.FromCircle < 1)
        return;
    const float r1 = wheel.CircleRadiusPixels(lines.FromCircle);
    const float rEnd = lines.ToCircle != 0 ? wheel.CircleRadiusPixels(lines.ToCircle) : r1;
    const AspectsDrawn drawn = AspectsDrawnFor(design, wheel.charts);
    const SurfaceGroup ring(surface, {DrawingGroup::Kind::Ring, "aspects", drawn.fromNumber});

    float rStart = r1;
    if (lines.FromTickRatio > 0) {
        // Ticks at every point, inward from the From circle by a fraction of the whole wheel.
        surface.DrawWidth = lines.FromTickWidth;
        const float r2 =
            ToSingle(r1 - static_cast<double>(wheel.WheelRadius) * lines.FromTickRatio);
        for (const ChartPoint &point : PointsShown(drawn.from, PointRingKind::Planets)) {
            surface.ForeColor = wheel.colors.PointColors(point.Number);
            surface.DrawStyle = DrawStyleSolid;
            const PointXY from = PolarToXY(ToSingle(point.Longitude), asc, r1);
            const PointXY to = PolarToXY(ToSingle(point.Longitude), asc, r2);
            surface.Line(from.x, from.y, to.x, to.y);
        }
        rStart = r2;
    }
    surface.DrawWidth = 1;
    const Int16 penStyle = surface.DrawStyle;
    for (const ChartAspect &aspect : drawn.aspects) {
        const ChartPoint *a = FindChartPoint(drawn.from, aspect.FromPoint);
        const ChartPoint *b = FindChartPoint(drawn.to, aspect.ToPoint);
        if (!a || !b)
            continue;
        surface.ForeColor = AspectLineColour(wheel.colors, aspect, drawn.from.IsSample);
        surface.DrawStyle = AspectLineStyle(aspect, drawn.from.IsSample, penStyle);
        const PointXY from = PolarToXY(ToSingle(a->Longitude), asc, rStart);
        const PointXY to = PolarToXY(ToSingle(b->Longitude), asc, rEnd);
        const SurfaceGroup line(surface,
                                {DrawingGroup::Kind::Aspect,
                                 "",
                                 drawn.fromNumber,
                                 aspect.FromPoint,
                                 drawn.toNumber,
                                 aspect.ToPoint,
                                 aspect.Angle});
        surface.Line(from.x, from.y, to.x, to.y);
        if (wheel.layoutMap) {
            LayoutLine line;
            line.chart = drawn.fromNumber;
            line.point = aspect.FromPoint;
            line.toChart = drawn.toNumber;
            line.toPoint = aspect.ToPoint;
            line.aspect = aspect.Angle;
            wheel.layoutMap->addLine(surface, line, from, to);
        }
    }
    surface.ForeColor = 0;
    surface.DrawStyle = penStyle;
}
