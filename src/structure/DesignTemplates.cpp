#include "structure/DesignTemplates.h"

#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "structure/ChartOperations.h"
#include "structure/CircleOperations.h"

#include <algorithm>
#include <cmath>

namespace {

// Where one chart's point texts stand: the ring between two circles (radius ratios), the texts'
// places across it (0 inner, 1 outer; 0 leaves a text out) and their sizes in points.
struct PointRingShape
{
    float inner;
    float outer;
    float glyph;
    float degrees;
    float sign;
    float minutes;
    float retro;
    float glyphSize;
    float degreesSize;
    float signSize;
    float minutesSize;
};

// A ring between two circles, as radius ratios; {0, 0} leaves the ring out.
struct Band
{
    float inner;
    float outer;
};

// Sizes in points at which a picture of 800 pixels still holds every text of a crowded chart
// apart: the smallest a redraw scales (6.75) for the figures, a little more for the glyphs.
constexpr float FigureSize = 6.75f;
constexpr float ZodiacGlyphSize = 7.5f;

struct TemplateShape
{
    const char *description;
    std::array<float, 10> circles; // radius ratios inside circle 1; 0 ends them
    Band zodiac;
    Band cusps; // sign, degree and minute of each cusp, in figure size
    Band houseLines;
    Band houseNumbers;
    float aspects;                        // the circle the aspect lines end on
    std::array<PointRingShape, 3> charts; // chart 1 innermost
    int chartCount;
    std::optional<PointRingShape> angles; // chart 1's extra ring points
};

// Glyph, degree, sign and minute stacked across the ring, the retrograde mark innermost: the
// natal wheel's planets.
constexpr PointRingShape AllTexts(float inner, float outer)
{
    return {
        inner, outer, 0.88f, 0.655f, 0.46f, 0.275f, 0.09f, 9, FigureSize, FigureSize, FigureSize};
}

// Glyph, degree and minute with the retrograde mark: each chart of the bi-wheel, beside the
// zodiac that tells the signs.
constexpr PointRingShape BesideTheZodiac(float inner, float outer)
{
    return {
        inner, outer, 0.865f, 0.61f, 0, 0.342f, 0.12f, 8.25f, FigureSize, FigureSize, FigureSize};
}

// Glyph and degree with the retrograde mark: the tri-wheel's narrower rings, which leave no room
// for the house numbers.
constexpr PointRingShape GlyphAndDegree(float inner, float outer)
{
    return {inner, outer, 0.82f, 0.475f, 0, 0, 0.16f, 8.25f, FigureSize, FigureSize, FigureSize};
}

// The Ascendant's and Midheaven's degree and minute on a ring of their own.
constexpr PointRingShape AngleFigures(float inner, float outer)
{
    return {inner, outer, 0, 0.745f, 0, 0.25f, 0, FigureSize, FigureSize, FigureSize, FigureSize};
}

constexpr TemplateShape NatalShape{
    "Natal Wheel",
    {0.925f, 0.825f, 0.645f, 0.245f, 0.165f},
    {0.925f, 1.0f},
    {0.825f, 0.925f},
    {0.165f, 0.825f},
    {0.165f, 0.245f},
    0.165f,
    {AllTexts(0.245f, 0.645f)},
    1,
    AngleFigures(0.645f, 0.825f),
};

constexpr TemplateShape BiWheelShape{
    "Bi-Wheel",
    {0.67f, 0.59f, 0.25f, 0.17f},
    {0.59f, 0.67f},
    {0, 0},
    {0.17f, 0.59f},
    {0.17f, 0.25f},
    0.17f,
    {BesideTheZodiac(0.25f, 0.59f), BesideTheZodiac(0.67f, 1.0f)},
    2,
    std::nullopt,
};

constexpr TemplateShape TriWheelShape{
    "Tri-Wheel",
    {0.755f, 0.51f, 0.43f, 0.185f},
    {0.43f, 0.51f},
    {0, 0},
    {0.185f, 0.43f},
    {0, 0},
    0.185f,
    {GlyphAndDegree(0.185f, 0.43f), GlyphAndDegree(0.51f, 0.755f), GlyphAndDegree(0.755f, 1.0f)},
    3,
    std::nullopt,
};

const TemplateShape &ShapeOf(DesignTemplate kind)
{
    switch (kind) {
    case DesignTemplate::BiWheel:
        return BiWheelShape;
    case DesignTemplate::TriWheel:
        return TriWheelShape;
    case DesignTemplate::Natal:
        break;
    }
    return NatalShape;
}

// The circle of that radius ratio; circle 1 is the whole wheel.
Int16 CircleOf(const WheelDesign &design, float ratio)
{
    for (int n = 1; n <= design.NumCircles; ++n)
        if (std::fabs(design.CircleRadius(n) - ratio) < 0.0005f)
            return static_cast<Int16>(n);
    return 0;
}

bool HasCircle(const TemplateShape &shape, float ratio)
{
    return std::any_of(shape.circles.begin(), shape.circles.end(), [ratio](float r) {
        return std::fabs(r - ratio) < 0.0005f;
    });
}

// Circle 1 and the shape's circles inside it: the default design's inner circles deleted (the
// last two kept only when the shape has them) and the shape's added.
void MakeCircles(WheelDesign &design, const TemplateShape &shape, UserDialogs &dialogs)
{
    while (design.NumCircles > 2)
        DeleteCircle(design, design.NumCircles, dialogs);
    for (const float ratio : shape.circles)
        if (ratio > 0 && CircleOf(design, ratio) == 0)
            AddCircle(design, ratio);
    for (int n = design.NumCircles; n >= 2; --n)
        if (!HasCircle(shape, design.CircleRadius(n)))
            DeleteCircle(design, n, dialogs);
}

void PlacePoints(const WheelDesign &design, PlanetRingSettings &ring, const PointRingShape &shape)
{
    ring.InnerCircle = CircleOf(design, shape.inner);
    ring.OuterCircle = CircleOf(design, shape.outer);
    ring.GlyphPosition = shape.glyph;
    ring.DegreesPosition = shape.degrees;
    ring.SignPosition = shape.sign;
    ring.MinutesPosition = shape.minutes;
    ring.RetroPosition = shape.retro;
    ring.GlyphsFontSize = shape.glyphSize;
    ring.DegreesFontSize = shape.degreesSize;
    ring.SignsFontSize = shape.signSize;
    ring.MinutesFontSize = shape.minutesSize;
    ring.InnerTickLength = 0.02f;
    ring.OuterTickLength = 0;
}

} // namespace

std::optional<DesignTemplate> DesignTemplateNamed(const QString &option)
{
    for (const DesignTemplateName &name : DesignTemplateNames)
        if (option == QLatin1StringView(name.option.data(), name.option.size()))
            return name.kind;
    return std::nullopt;
}

void MakeTemplateDesign(WheelDesign &design, DesignTemplate kind, UserDialogs &dialogs)
{
    const TemplateShape &shape = ShapeOf(kind);
    MakeDefaultDesign(design);
    design.Description.assign(shape.description, ' ');
    MakeCircles(design, shape, dialogs);
    // Chart 1 placed first, each chart added outside the last: already in order.
    PlacePoints(design, design.Planets(1), shape.charts[0]);
    for (int c = 2; c <= shape.chartCount; ++c) {
        const PointRingShape &ring = shape.charts[static_cast<std::size_t>(c - 1)];
        AddChart(design, CircleOf(design, ring.inner), CircleOf(design, ring.outer), dialogs);
        PlacePoints(design, design.Planets(c), ring);
    }
    if (shape.angles)
        PlacePoints(design, design.ExtraRingPoints(1), *shape.angles);

    const auto place = [&design](auto &ring, Band band) {
        ring.InnerCircle = band.inner > 0 ? CircleOf(design, band.inner) : Int16(0);
        ring.OuterCircle = band.outer > 0 ? CircleOf(design, band.outer) : Int16(0);
    };
    place(design.Zodiac(1, 1), shape.zodiac);
    design.Zodiac(1, 1).GlyphsFontSize = ZodiacGlyphSize;
    design.Zodiac(1, 1).GlyphsPosition = 0.5f; // the signs in the middle of a narrow ring
    CuspAnnotationSettings &cusps = design.CuspAnnotation(1, 1);
    place(cusps, shape.cusps);
    cusps.GlyphsFontSize = FigureSize;
    cusps.DegreesFontSize = FigureSize;
    cusps.MinutesFontSize = FigureSize;
    place(design.HouseLines(1, 1), shape.houseLines);
    place(design.HouseNumbers(1, 1), shape.houseNumbers);
    design.HouseNumbers(1, 1).NumbersFontSize = FigureSize;
    design.AspectLines.FromCircle = CircleOf(design, shape.aspects);
    design.AspectLines.ToCircle = design.AspectLines.FromCircle;
    design.AspectLines.FromChart = 1;
    design.AspectLines.ToChart = static_cast<Int16>(shape.chartCount > 1 ? 2 : 0);
}
