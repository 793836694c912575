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

// Sizes in points: the smallest a redraw scales with the picture (6.75) for the figures, a
// little more for the planets' glyphs. Below that a text keeps one size at every picture size.
constexpr float FigureSize = 6.75f;
constexpr float PlanetGlyphSize = 8.25f;
constexpr float ZodiacGlyphSize = 7.5f;

struct TemplateShape
{
    const char *description;
    std::array<float, 10> circles; // radius ratios inside circle 1; 0 ends them
    Band zodiac;
    Band cusps; // sign, degree and minute of each cusp on one line beside it, in figure size
    Band houseLines;
    Band houseNumbers;
    float aspects;                        // the circle the aspect lines end on
    std::array<PointRingShape, 3> charts; // chart 1 innermost
    int chartCount;
    std::optional<PointRingShape> extra; // chart 1's extra ring: the angles, nodes, asteroids
};

// The point's glyph towards the ring's outer edge and, across the middle, its degree, sign and
// minute at one place, and the retrograde mark there too when retro: a real chart shows them as
// one line ("12♌34℞"), the design's sample prints them at that place.
constexpr PointRingShape
GlyphOverLine(float inner, float outer, float glyph, float line, bool retro, float glyphSize)
{
    return {inner,
            outer,
            glyph,
            line,
            line,
            line,
            retro ? line : 0,
            glyphSize,
            FigureSize,
            FigureSize,
            FigureSize};
}

// A chart's planets: the glyph and the line with the retrograde mark across 108 pixels of a
// wheel of radius 400.
constexpr PointRingShape Planets(float inner, float outer)
{
    return GlyphOverLine(inner, outer, 0.852f, 0.366f, true, PlanetGlyphSize);
}

// Circles, as ratios of the wheel's radius, chosen from what the texts need at any picture
// size (measured at 800 pixels, radius 400): the zodiac's signs 30 pixels across the ring, a
// cusp's one-line label 38, a house number 30, a chart's planets 108, the extra ring's points
// 124 (the Ascendant's glyph is "Asc" where no astrological face is installed, and stands off
// its centre as every glyph is centred by the Sun's width). Texts stand upright, so a text
// below another in its column clears it at every angle of the column only by the half diagonals
// of both boxes. The cusp labels stand beside their cusp by a fixed angle, which keeps them
// apart only near the rim: their ring is outside the charts'.
constexpr TemplateShape NatalShape{
    "Natal Wheel",
    {0.925f, 0.83f, 0.56f, 0.25f, 0.175f},
    {0.925f, 1.0f},
    {0.83f, 0.925f},
    {0.175f, 0.83f},
    {0.175f, 0.25f},
    0.175f,
    {Planets(0.56f, 0.83f)},
    1,
    GlyphOverLine(0.25f, 0.56f, 0.758f, 0.262f, false, FigureSize),
};

constexpr TemplateShape BiWheelShape{
    "Bi-Wheel",
    {0.925f, 0.83f, 0.56f, 0.29f, 0.215f},
    {0.925f, 1.0f},
    {0.83f, 0.925f},
    {0.215f, 0.83f},
    {0.215f, 0.29f},
    0.215f,
    {Planets(0.29f, 0.56f), Planets(0.56f, 0.83f)},
    2,
    std::nullopt,
};

// Glyph and degree with the retrograde mark: the tri-wheel's narrower rings. Its three charts,
// a zodiac, a cusp ring and house numbers do not fit a wheel with the texts at the smallest size
// that scales: it keeps the rings it has always had.
constexpr PointRingShape GlyphAndDegree(float inner, float outer)
{
    return {inner, outer, 0.82f, 0.475f, 0, 0, 0.16f, 8.25f, FigureSize, FigureSize, FigureSize};
}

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
    if (shape.extra)
        PlacePoints(design, design.ExtraRingPoints(1), *shape.extra);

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
