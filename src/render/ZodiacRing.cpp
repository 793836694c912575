/*
 * Draws one zodiac ring in two walks over the dial's degrees: first the divisions, ticks and
 * degree numbers, then the labels in the middle of the divisions. Both read the ascendant, radii,
 * tick lengths and font that setUp works out, so it has to run before them. The walks keep their
 * order because filling a sign floods up to lines already drawn, and because ruler labels read the
 * rulership set the first walk leaves selected. Texts go to the surface and, when the context has
 * a layout map, to that map too.
 */
#include "render/ZodiacRing.h"

#include "design/WheelDesign.h"
#include "render/AnnotationTexts.h"
#include "render/CheckedMath.h"
#include "render/Constellations.h"
#include "render/DrawingGroup.h"
#include "render/GlyphFaces.h"
#include "render/PointTables.h"
#include "render/Rulerships.h"
#include "render/SignTables.h"
#include "render/SurfaceRoutines.h"
#include "render/WheelRenderContext.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr double FullCircle = 360.0;
constexpr int TwentySevenParts = 27;
constexpr int PreviewRulershipSet = 1;

// The glyph types labelled in the middle of each division, after the ticks; degree numbers
// stand on the divisions themselves.
bool HasLabelPass(Int16 glyphType)
{
    switch (glyphType) {
    case GlyphTypeVertical:
    case GlyphTypeRotated:
    case GlyphTypeVerticalTextAbbr:
    case GlyphTypeRotatedTextAbbr:
    case GlyphTypeRulerVertical:
    case GlyphTypeRulerRotated:
    case GlyphTypeRulerAbbrVertical:
    case GlyphTypeRulerAbbrRotated:
        return true;
    default:
        return false;
    }
}

bool IsRulerLabel(Int16 glyphType)
{
    // A range test: it holds only while the ruler types keep consecutive values with RulerVertical
    // first and RulerAbbrRotated last.
    return glyphType >= GlyphTypeRulerVertical && glyphType <= GlyphTypeRulerAbbrRotated;
}

bool IsTurnedLabel(Int16 glyphType)
{
    return glyphType == GlyphTypeRotated || glyphType == GlyphTypeRotatedTextAbbr ||
           glyphType == GlyphTypeRulerRotated || glyphType == GlyphTypeRulerAbbrRotated;
}

// Selects a created font for the lifetime of the guard, then selects the previous one back and
// releases the created one, also when drawing with it fails.
class SelectedFont
{
public:
    // The members are initialised in the order they are declared, so the font exists before it is
    // selected; reordering the fields would select an unset handle.
    SelectedFont(DrawingSurface &surface, const LogicalFont &description)
        : m_surface(surface)
        , m_created(surface.CreateFontIndirect(description))
        , m_previous(surface.SelectObject(m_created))
    {}
    ~SelectedFont()
    {
        // The previous font goes back first, so the surface never has a deleted font selected.
        m_surface.SelectObject(m_previous);
        m_surface.DeleteObject(m_created);
    }
    SelectedFont(const SelectedFont &) = delete;
    SelectedFont &operator=(const SelectedFont &) = delete;

private:
    DrawingSurface &m_surface;
    FontHandle m_created;
    FontHandle m_previous;
};

// Draws one ring once. It keeps references to the context and both settings, which must outlive
// it, and setUp overwrites m_asc, so a second draw() on the same object would turn a sidereal ring
// twice.
class ZodiacRingDrawing
{
public:
    ZodiacRingDrawing(const WheelRenderContext &context,
                      const ZodiacSettings &ring,
                      const HouseLinesSettings &dialLines,
                      double siderealTurn,
                      float asc)
        : m_context(context)
        , m_ring(ring)
        , m_dialLines(dialLines)
        , m_surface(context.surface)
        , m_siderealTurn(siderealTurn)
        , m_asc(asc)
    {}

    void draw()
    {
        // A circle number below 1 switches the ring off; it also has to be caught here because
        // CircleRadiusPixels raises IndexOutOfRange for it.
        if (m_ring.InnerCircle < 1 || m_ring.OuterCircle < 1)
            return;
        setUp();
        if (m_ring.ZodiacType == ZodiacConstellations)
            drawConstellationBoundaries();
        divisionPass();
        if (HasLabelPass(m_ring.GlyphType))
            labelPass();
    }

private:
    void setUp()
    {
        const float tropicalAsc = m_asc;
        // The ring is turned by moving its ascendant, not its longitudes. With an ascendant of 100
        // and a sidereal turn of 24, m_asc becomes 76 and m_ringTurn 24, so the ring's 0 degrees
        // stands at 24 in the chart's zodiac.
        if (m_ring.ZodiacType == ZodiacSidereal || m_ring.ZodiacType == ZodiacConstellations)
            m_asc = ToSingle(Modulo(static_cast<double>(m_asc) - m_siderealTurn, FullCircle));
        m_ringTurn = static_cast<double>(tropicalAsc) - m_asc;
        m_dialDegrees = m_context.design.DialDegrees;
        // The walks take one step per dial degree, counted from 0: a 360 degree dial ends at 359,
        // a 90 degree dial at 89.
        m_lastDegree = LoopEnd(m_dialDegrees - 1.0);
        // The tiny ticks multiply the work, so their number is checked before anything is drawn:
        // 360 degrees with a fraction of 10 make 360 * 9 = 3240 ticks.
        if (m_ring.TinyTickRatio > 0 && m_ring.TinyTickFraction > 1)
            RequireBoundedWork((m_lastDegree + 1.0) * (m_ring.TinyTickFraction - 1.0));

        m_surface.DrawWidth = 1;
        m_surface.DrawStyle = DrawStyleSolid;

        const float rIn = m_context.CircleRadiusPixels(m_ring.InnerCircle);
        const float rOut = m_context.CircleRadiusPixels(m_ring.OuterCircle);
        const float span = rOut - rIn;
        // A position of 0 puts the glyphs on the inner circle and 1 on the outer. The tick ratios
        // below are shares of the same span: 0.25 of a 40 pixel ring is a 10 pixel tick.
        m_rGlyph = rIn + span * m_ring.GlyphsPosition;
        m_rMid = rIn + span * 0.5f;
        m_divisionTick = span * m_ring.DivisionTickRatio;
        m_largeTick = span * m_ring.LargeTickRatio;
        m_smallTick = span * m_ring.SmallTickRatio;
        m_tinyTick = span * m_ring.TinyTickRatio;

        // Dial lines belong to dials other than 360 degrees and need both circles. Otherwise both
        // radii stay 0, which drawDivision takes as no line.
        if (m_context.design.DialDegrees != 360.0f && m_dialLines.InnerCircle != 0 &&
            m_dialLines.OuterCircle != 0) {
            m_dialLineFrom = m_context.CircleRadiusPixels(m_dialLines.InnerCircle);
            m_dialLineTo = m_context.CircleRadiusPixels(m_dialLines.OuterCircle);
        }

        // Ticks grow from the base circle into the ring: outwards from the inner circle, or
        // inwards, with a direction of -1, from the outer one.
        m_base = isSet(m_ring.TickOnInner) ? rIn : rOut;
        m_direction = isSet(m_ring.TickOnInner) ? 1.0f : -1.0f;

        // The font has to be complete before the Aries glyph is measured below, since the half
        // extents hold for this face, size and style only.
        m_surface.FontBold = isSet(m_ring.GlyphsBold);
        m_surface.FontItalic = isSet(m_ring.GlyphsItalic);
        m_surface.FontSize = m_context.ScaledFontSize(m_ring.GlyphsFontSize);
        // Every upright label is centred by the extent of the Aries glyph.
        m_halfWidth = m_surface.TextWidth(SignGlyphChar(1)) / 2;
        m_halfHeight = m_surface.TextHeight(SignGlyphChar(1)) / 2;

        m_surface.ForeColor = m_ring.TickColor;
    }

    // Uses the ring's own ascendant, so it gives chart positions on a tropical ring only; call it
    // after setUp.
    PointXY at(double lon, float r) const { return PolarToXY(ToSingle(lon), m_asc, r); }

    // A tick is a line between two points of one longitude: the points PolarToXY gives, with the
    // angle's cosine and sine taken once for both (the ring draws thousands of ticks).
    void tick(double lon, float from, float to)
    {
        // The angle runs from the ascendant: at lon equal to m_asc it is 0 and a radius of 100
        // gives (-100, 0), nine o'clock; 90 degrees further on it gives (0, 100).
        const double theta =
            RequireFinite((static_cast<double>(ToSingle(lon)) - m_asc) * DegToRad, "angle");
        const double cosine = std::cos(theta);
        const double sine = std::sin(theta);
        const auto point = [&](float r) {
            RequireFinite(r, "radius");
            return PointXY{ToSingle(-static_cast<double>(r) * cosine),
                           ToSingle(static_cast<double>(r) * sine)};
        };
        const PointXY a = point(from);
        const PointXY b = point(to);
        m_surface.Line(a.x, a.y, b.x, b.y);
    }

    // A division tick starts one pixel beyond the base circle.
    void divisionTick(double lon)
    {
        // The far end is lengthened by a pixel as well. With a base of 200 and a tick of 10 the
        // line runs from 199 to 211 when growing outwards, and from 201 to 189 when growing
        // inwards.
        tick(lon, m_base - m_direction, m_base + m_direction * (m_divisionTick + 1));
    }

    // Spreads the dial's degrees over the full circle: on a 90 degree dial u = 10 stands at 10 *
    // 360 / 90 = 40 degrees. Multiplying by the double FullCircle first keeps the fraction.
    double dialLongitude(int u) const { return CheckedDivide(u * FullCircle, m_dialDegrees); }

    void drawConstellationBoundaries()
    {
        // Constellation boundaries come from a table instead of the division interval, so they are
        // drawn apart and drawDivision leaves its own tick out for this zodiac.
        for (int k = 1; k <= ConstellationCount; ++k)
            divisionTick(ConstellationStart(k));
    }

    void divisionPass()
    {
        // The number of the next 27th to be reached; it moves on only when that division has been
        // drawn.
        int part = 1;
        for (int u = 0; u <= m_lastDegree; ++u) {
            double lambda = dialLongitude(u);
            bool division = false;
            if (m_ring.DivisionInterval == TwentySevenPartsInterval) {
                // The selected set is state shared outside this class: rulerAt reads it in the
                // label pass, and it stays selected after the ring is done.
                SetCurrentRulershipSet(TwentySevenPartsRulershipSet);
                // Zero is a multiple of everything, so without its own case u = 0 would count as
                // the first 27th and put every later division one part off.
                if (u == 0) {
                    division = true;
                } else if (Modulo(u, std::floor(part * FullCircle / TwentySevenParts)) == 0) {
                    division = true;
                    // A 27th is 13.33 degrees wide and rarely falls on a whole degree. The step
                    // that reaches its rounded-down start draws it at the exact place: u = 13
                    // draws at 13.33, u = 26 at 26.67 and u = 40 at 40. The tiny ticks of that
                    // step start there too.
                    lambda = part * FullCircle / TwentySevenParts;
                    ++part;
                }
            } else {
                SetCurrentRulershipSet(PreviewRulershipSet);
                // The interval counts dial degrees, not longitude: with 30 on a 90 degree dial, u
                // = 0, 30 and 60 are divisions, at longitudes 0, 120 and 240.
                division = Modulo(u, m_ring.DivisionInterval) == 0;
            }
            if (division)
                drawDivision(u, lambda);
            else
                drawLargeOrSmallTick(u, lambda);
            drawTinyTicks(lambda);
        }
    }

    void drawDivision(int u, double lambda)
    {
        if (m_ring.ZodiacType != ZodiacConstellations)
            divisionTick(lambda);
        if (m_dialLineFrom > 0 || m_dialLineTo > 0)
            tick(lambda, m_dialLineFrom, m_dialLineTo);
        if (m_ring.GlyphType == GlyphTypeDegrees) {
            const PointXY point = at(lambda, m_rGlyph);
            m_surface.ForeColor = m_ring.TickColor;
            // The number shown is the dial degree: u = 30 on a 90 degree dial prints 30 although
            // it stands at longitude 120.
            const std::string text = std::to_string(u);
            {
                const SurfaceGroup group(m_surface, signGroup(SignOfLongitude(lambda)));
                PrintCentred(m_surface, text, point);
            }
            // Tested here as well as in reportUpright, so that the text is not measured when no
            // map is wanted. The map takes the top left corner, hence the half extents.
            if (m_context.layoutMap)
                reportUpright(text,
                              LayoutKind::Label,
                              SignOfLongitude(lambda),
                              lambda,
                              point.x - m_surface.TextWidth(text) / 2,
                              point.y - m_surface.TextHeight(text) / 2);
        } else if (m_ring.GlyphType == GlyphTypeRotatedDegrees) {
            m_surface.ForeColor = m_ring.TickColor;
            printTurned(std::to_string(u),
                        at(lambda, m_rGlyph),
                        lambda,
                        LayoutKind::Label,
                        SignOfLongitude(lambda));
        }
    }

    void drawLargeOrSmallTick(int u, double lambda)
    {
        // A degree due for a large tick never falls back to a small one, even when large ticks
        // have no length. With intervals 10 and 5, u = 20 is large, 15 small and 7 bare.
        if (Modulo(u, m_ring.LargeTickInterval) == 0) {
            if (m_largeTick != 0)
                tick(lambda, m_base, m_base + m_direction * m_largeTick);
        } else if (Modulo(u, m_ring.SmallTickInterval) == 0 && m_smallTick != 0) {
            tick(lambda, m_base, m_base + m_direction * m_smallTick);
        }
    }

    void drawTinyTicks(double lambda)
    {
        if (!(m_ring.TinyTickRatio > 0))
            return;
        const int fraction = m_ring.TinyTickFraction;
        const double degreeArc = CheckedDivide(FullCircle, m_dialDegrees);
        // Starts at 1 because the place of j = 0 belongs to the degree's own tick. A fraction of 4
        // adds ticks at 0.25, 0.5 and 0.75 of a dial degree; a fraction of 1 or less adds none.
        for (int j = 1; j <= fraction - 1; ++j)
            tick(lambda + (static_cast<double>(j) / fraction) * degreeArc,
                 m_base,
                 m_base + m_direction * m_tinyTick);
    }

    void labelPass()
    {
        const float partArc = static_cast<float>(FullCircle / TwentySevenParts);
        // Whole degrees from a 27th's rounded-down start to its label: 13.33 / 2 rounds down to 6,
        // plus 1 gives 7.
        const int halfPart = static_cast<int>(std::floor(partArc / 2)) + 1;
        int part = 0;
        for (int u = 0; u <= m_lastDegree; ++u) {
            double lambda = dialLongitude(u);
            bool due = false;
            if (m_ring.DivisionInterval == TwentySevenPartsInterval) {
                // The labels fall on u = 7, 20, 33 and so on: 0 + 7, 13 + 7, 26 + 7. Zero is shut
                // out as a multiple of every number. Since part is raised before the label is
                // drawn, drawLabel gets 1 for the first 27th.
                if (u > 0 &&
                    Modulo(u, std::floor(static_cast<float>(part) * partArc) + halfPart) == 0) {
                    ++part;
                    due = true;
                }
            } else {
                const double interval = m_ring.DivisionInterval;
                // Shifting by half an interval makes the middles the multiples: with 30, longitude
                // 15 gives 30 and 45 gives 60, so both are due. Unlike the division test this one
                // works on longitude.
                due = Modulo(lambda + interval / 2, interval) == 0;
            }
            if (due)
                drawLabel(lambda, part);
        }
    }

    // The point ruling the label at lambda, read from the set the division pass chose, or from
    // set 1 when the host's rulerships file holds no such set.
    int rulerAt(double lambda, int sign, int part) const
    {
        const int set = ReadableRulershipSet(CurrentRulershipSet());
        // Decans are numbered from 1 around the whole circle, not within a sign: longitude 45
        // gives 4 + 1 = 5.
        if (m_ring.DivisionInterval == DecanInterval)
            return DecanRuler(set, FloorToInt32(lambda / 10) + 1);
        if (m_ring.DivisionInterval == TwentySevenPartsInterval)
            return DecanRuler(set, part);
        return RulerOfSign(set, sign);
    }

    void drawLabel(double lambda, int part)
    {
        int sign = SignOfLongitude(lambda);
        // Taken before the constellation case below changes lambda and sign, so the ruler is that
        // of the division the walk stopped at.
        const int ruler = IsRulerLabel(m_ring.GlyphType) ? rulerAt(lambda, sign, part) : 0;
        if (m_ring.ZodiacType == ZodiacConstellations) {
            // Signs 8 and up move on by one, so constellation 8 gets boundaries but no label. The
            // label then goes midway between its constellation's two boundaries, the last one
            // ending where the first begins.
            const int constellation = sign >= 8 ? sign + 1 : sign;
            lambda = MidAngle(ConstellationStart(constellation),
                              ConstellationStart(constellation % ConstellationCount + 1));
            // The glyph and colour are those of the following sign: 3 becomes 4, and the last sign
            // wraps to 1.
            sign = sign % SignCount + 1;
        }
        const PointXY point = at(lambda, m_rGlyph);
        if (isSet(m_ring.FillSigns)) {
            // The fill comes before the text so that the label lies on top and does not stop the
            // flood. It takes the sign's colour, in which the label itself would then be
            // invisible, so the label gets a colour of its own.
            fillSign(lambda, sign);
            m_surface.ForeColor = 0;
        } else {
            m_surface.ForeColor = IsRulerLabel(m_ring.GlyphType)
                                      ? m_context.colors.PointColors(ruler)
                                      : m_context.colors.SignColors(sign);
        }
        const std::string text = labelText(sign, ruler);
        const LayoutKind kind =
            IsRulerLabel(m_ring.GlyphType) ? LayoutKind::Label : LayoutKind::Sign;
        if (IsTurnedLabel(m_ring.GlyphType)) {
            printTurned(text, point, lambda, kind, sign);
        } else {
            // The Aries half extents are used whatever the text, so longer abbreviations are not
            // centred on their own width.
            const float x = point.x - m_halfWidth;
            const float y = point.y - m_halfHeight;
            m_surface.CurrentX = x;
            m_surface.CurrentY = y;
            {
                const SurfaceGroup group(m_surface, signGroup(sign));
                m_surface.Print(text);
            }
            reportUpright(text, kind, sign, lambda, x, y);
        }
    }

    static DrawingGroup signGroup(int sign) { return {DrawingGroup::Kind::Sign, "", 0, sign}; }

    // A label of this ring as the map gives it: it stands at the chart's longitude lambda plus
    // the ring's turn.
    PrintedItem printedItem(const std::string &text, LayoutKind kind, int sign, double lambda) const
    {
        // Carries both longitudes: on a ring turned by 24 degrees a label at 15 is given as 15 in
        // the ring and 39 in the chart.
        return {sign, kind, text, lambda, Modulo(lambda + m_ringTurn, FullCircle)};
    }

    void reportUpright(
        const std::string &text, LayoutKind kind, int sign, double lambda, float x, float y)
    {
        if (m_context.layoutMap)
            m_context.layoutMap->addUpright(
                m_surface, LayoutRing::Zodiac, printedItem(text, kind, sign, lambda), x, y);
    }

    std::string labelText(int sign, int ruler) const
    {
        switch (m_ring.GlyphType) {
        case GlyphTypeVertical:
        case GlyphTypeRotated:
            return std::string(SignGlyphChar(sign));
        case GlyphTypeVerticalTextAbbr:
        case GlyphTypeRotatedTextAbbr:
            return std::string(SignAbbrev(sign));
        case GlyphTypeRulerVertical:
        case GlyphTypeRulerRotated:
            return PointGlyphText(ruler);
        // Only the two abbreviated ruler types get here, as the label pass runs for no types but
        // those in HasLabelPass.
        default:
            return std::string(PointAbbrev(ruler));
        }
    }

    // Floods the division around the label's mid-ring point with the sign's colour: every
    // connected pixel of the colour found there.
    void fillSign(double lambda, int sign)
    {
        const Colour fill = m_context.colors.SignColors(sign);
        const PointXY mid = at(lambda, m_rMid);
        const PointXYLong seed = m_surface.ToDevice(mid.x, mid.y);
        m_surface.FillColor = fill;
        m_surface.FillStyle = FillStyleSolid;
        // The flood spreads over the colour it starts on, so that colour is read at the seed
        // itself, in device pixels as the flood uses them. It need not be the background: an
        // earlier fill may lie there.
        const Colour found = m_surface.GetPixel(seed.x, seed.y);
        // On paper the flood is the division's sector between the ring's circles.
        m_surface.StateFloodRegion(divisionRegion(lambda));
        m_surface.ExtFloodFill(seed.x, seed.y, found, FloodFillSurface);
        // The fill style belongs to the surface and would otherwise also fill closed shapes drawn
        // later.
        m_surface.FillStyle = FillStyleTransparent;
    }

    // The sector of the division labelled at lambda, between the division lines on either side.
    FillRegion divisionRegion(double lambda) const
    {
        double from = 0;
        double to = 0;
        if (m_ring.ZodiacType == ZodiacConstellations) {
            for (int k = 1; k <= ConstellationCount; ++k) {
                from = ConstellationStart(k);
                to = ConstellationStart(k % ConstellationCount + 1);
                // Both distances are measured from the constellation's start around the circle, so
                // one that spans 0 degrees needs no case of its own. The loop leaves from and to
                // at the first match.
                if (Modulo(lambda - from, FullCircle) < Modulo(to - from, FullCircle))
                    break;
            }
        } else if (m_ring.DivisionInterval == TwentySevenPartsInterval) {
            const double part = FullCircle / TwentySevenParts;
            // Rounds down to the 27th holding the label: 20 / 13.33 gives part 1, the sector from
            // 13.33 to 26.67.
            from = std::floor(lambda / part) * part;
            to = from + part;
        } else {
            // The interval is in dial degrees and is turned into longitude first. On a 360 degree
            // dial 30 gives a half of 15, so a label at 45 has the sector from 30 to 60.
            const double half = m_ring.DivisionInterval * FullCircle / m_dialDegrees / 2;
            from = lambda - half;
            to = lambda + half;
        }
        return FillRegion::Sector({0, 0},
                                  m_context.CircleRadiusPixels(m_ring.InnerCircle),
                                  m_context.CircleRadiusPixels(m_ring.OuterCircle),
                                  from - m_asc,
                                  to - m_asc);
    }

    // Text turned to follow the circle, its tops facing away from the centre, its centre on the
    // point. The font's size is the ring's own, not scaled to the preview.
    void
    printTurned(const std::string &text, PointXY point, double lambda, LayoutKind kind, int sign)
    {
        // Degrees counter-clockwise. At the ascendant, nine o'clock, it is 90 and the text reads
        // upwards; at the top of the wheel it is 360 and the text stands upright.
        const double turn = lambda - m_asc + 90;
        LogicalFont description;
        description.FaceName = QString::fromLatin1(SymbolFaceName);
        description.CharSet = SymbolCharSet;
        description.Weight = isSet(m_ring.GlyphsBold) ? FontWeightBold : FontWeightNormal;
        description.Italic = isSet(m_ring.GlyphsItalic);
        // A negative height asks for the size of the characters, not of the line cell. The factor
        // 12 / 9 turns points into pixels at 96 to the inch: 9 points give -12.
        description.Height = ToInt32(-static_cast<double>(m_ring.GlyphsFontSize) * 12 / 9);
        // The height is negative, so the absolute value keeps the width positive; a widening of
        // 0.5 at height -12 gives 6.
        description.Width =
            ToInt32(std::fabs(static_cast<double>(m_ring.GlyphWidening) * description.Height));
        // The escapement is in tenths of a degree, so a turn of 90 is 900.
        description.Escapement = ToInt32(turn * 10);

        // Has to stay in scope through the measuring, the printing and the report to the map, all
        // of which take place with this font selected.
        const SelectedFont selected(m_surface, description);
        const auto [w, h] = turnedHalfExtent(text);
        const double angle = turn * DegToRad;
        // Printing starts at the text's top left corner, so the step from corner to centre is
        // turned with the text and taken off the point. At turn 0 the corner is (x - w, y - h); at
        // turn 90 it is (x - h, y + w).
        const float x = ToSingle(point.x - (w * std::cos(angle) + h * std::sin(angle)));
        const float y = ToSingle(point.y + (w * std::sin(angle) - h * std::cos(angle)));
        m_surface.CurrentX = x;
        m_surface.CurrentY = y;
        {
            const SurfaceGroup group(m_surface, signGroup(sign));
            m_surface.Print(text);
        }
        if (m_context.layoutMap)
            m_context.layoutMap->addTurned(
                m_surface, LayoutRing::Zodiac, printedItem(text, kind, sign, lambda), x, y, turn);
    }

    // Half the extent of a text in the selected turned font. Every turned label of the ring has
    // the same font but for its turn, which does not change the extent, so each text is measured
    // once.
    std::pair<double, double> turnedHalfExtent(const std::string &text)
    {
        // The text alone is the key. Should size, weight or widening ever differ between labels of
        // one ring, they would have to join it.
        const auto known = m_turnedExtents.find(text);
        if (known != m_turnedExtents.end())
            return known->second;
        const std::pair<double, double> extent{m_surface.TextWidth(text) / 2.0,
                                               m_surface.TextHeight(text) / 2.0};
        m_turnedExtents.emplace(text, extent);
        return extent;
    }

    const WheelRenderContext &m_context;
    const ZodiacSettings &m_ring;
    const HouseLinesSettings &m_dialLines;
    DrawingSurface &m_surface;
    double m_siderealTurn;
    // The chart's ascendant until setUp, then the ring's own.
    float m_asc;
    double m_ringTurn = 0; // a sidereal ring's labels stand this far along the chart's zodiac

    double m_dialDegrees = FullCircle;
    // At -1 both walks are empty until setUp has run.
    int m_lastDegree = -1;
    float m_rGlyph = 0;
    float m_rMid = 0;
    float m_divisionTick = 0;
    float m_largeTick = 0;
    float m_smallTick = 0;
    float m_tinyTick = 0;
    float m_dialLineFrom = 0;
    float m_dialLineTo = 0;
    float m_base = 0;
    float m_direction = 1;
    float m_halfWidth = 0;
    float m_halfHeight = 0;
    std::map<std::string, std::pair<double, double>> m_turnedExtents;
};

} // namespace

void DrawZodiacRing(const WheelRenderContext &context,
                    const ZodiacSettings &ring,
                    const HouseLinesSettings &dialLines,
                    const ChartRecord &chart,
                    float asc)
{
    // A fresh object for each ring, so neither the turned ascendant nor the measured texts pass to
    // the next. Of the chart only the ayanamsa is used, and a tropical ring ignores it.
    ZodiacRingDrawing(context, ring, dialLines, chart.Ayanamsa, asc).draw();
}
