#include "render/PlanetRing.h"

#include "design/RunTimeError.h"
#include "design/WheelDesign.h"
#include "render/AnnotationTexts.h"
#include "render/CheckedMath.h"
#include "render/DrawingGroup.h"
#include "render/LayoutMap.h"
#include "render/MarkCharacters.h"
#include "render/PointSpreading.h"
#include "render/PointTables.h"
#include "render/SignTables.h"
#include "render/SurfaceRoutines.h"
#include "render/WheelCharts.h"
#include "render/WheelRenderContext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr float FontSizeAfterGlyphs = 9;
constexpr int SunGlyphCode = FirstPointGlyphCode + 3; // every glyph is centred by the Sun's size
constexpr int FirstExtraPointLetter = 64;             // point 1 is "A"
constexpr Colour RetrogradeColor = 0x0000FF;          // red
const std::string DegreesMeasure = std::string("00") + DegreeMark;
const std::string MinutesMeasure = "00'";
constexpr float ColumnGap = 2;              // pixels between neighbouring columns' texts
constexpr double ConnectorThreshold = 0.01; // degrees a column may stand off without a connector

class PlanetRingDrawing
{
public:
    PlanetRingDrawing(const WheelRenderContext &context,
                      const PlanetRingSettings &ring,
                      const ChartRecord &chart,
                      float asc,
                      PointRingKind kind)
        : m_context(context)
        , m_ring(ring)
        , m_surface(context.surface)
        , m_points(PointsShown(chart, kind))
        , m_real(!chart.IsSample)
        , m_asc(asc)
        , m_kind(kind)
    {}

    void draw()
    {
        if (m_ring.InnerCircle <= 0 || m_ring.OuterCircle <= 0)
            return;
        m_rIn = m_context.CircleRadiusPixels(m_ring.InnerCircle);
        m_rOut = m_context.CircleRadiusPixels(m_ring.OuterCircle);
        m_rGlyph = radiusAt(m_ring.GlyphPosition);
        m_rDegrees = radiusAt(m_ring.DegreesPosition);
        m_rSign = radiusAt(m_ring.SignPosition);
        m_rMinutes = radiusAt(m_ring.MinutesPosition);
        m_rRetro = radiusAt(m_ring.RetroPosition);
        m_oneLine = m_real && m_ring.DegreesPosition > 0 &&
                    m_ring.SignPosition == m_ring.DegreesPosition &&
                    m_ring.MinutesPosition == m_ring.DegreesPosition;
        m_markOnLine = m_oneLine && m_ring.RetroPosition == m_ring.DegreesPosition;
        placeColumns();

        drawGlyphs();
        if (m_oneLine) {
            drawPositionLines();
        } else {
            drawSigns();
            m_surface.ForeColor = 0;
            m_surface.FontSize = m_context.ScaledFontSize(m_ring.DegreesFontSize);
            drawDegrees();
        }
        m_surface.ForeColor = 0;
        m_surface.FontSize = m_context.ScaledFontSize(m_ring.MinutesFontSize);
        if (!m_oneLine)
            drawMinutes();
        drawRetrogradeMark();
        drawConnectors();
        drawTicks();
    }

private:
    float radiusAt(float position) const { return m_rIn + (m_rOut - m_rIn) * position; }

    int pointCount() const { return static_cast<int>(m_points.size()); }
    const ChartPoint &entry(int i) const { return m_points[static_cast<std::size_t>(i - 1)]; }
    float longitude(int i) const { return ToSingle(entry(i).Longitude); }
    int pointNumber(int i) const { return entry(i).Number; }
    // The longitude at which entry i's texts are drawn.
    float column(int i) const { return m_columns[static_cast<std::size_t>(i - 1)]; }
    bool moved(int i) const
    {
        return std::fabs(static_cast<double>(column(i)) - longitude(i)) > ConnectorThreshold;
    }

    // Entry i's texts stand in its own column, or, when the ring's columns would crowd, spread
    // apart in order (never for the sample, which is drawn as it always was).
    void placeColumns()
    {
        m_columns.clear();
        for (int i = 1; i <= pointCount(); ++i)
            m_columns.push_back(longitude(i));
        if (!m_real || pointCount() < 2)
            return;
        std::vector<double> longitudes;
        for (int i = 1; i <= pointCount(); ++i)
            longitudes.push_back(longitude(i));
        try {
            m_texts = columnTexts();
        } catch (const RunTimeError &) {
            // A text that cannot be measured cannot be drawn either: the ring is drawn unspread
            // and fails where that text is drawn, as the sample's would.
            m_texts.clear();
            return;
        }
        const double separation =
            ColumnSeparation(m_texts, ColumnGap * static_cast<double>(m_context.FontScale));
        const std::vector<double> drawn = SpreadLongitudes(longitudes, separation);
        for (std::size_t k = 0; k < drawn.size(); ++k)
            m_columns[k] = ToSingle(drawn[k]);
    }

    // Every kind of text the ring shows, with the largest extents its texts reach about their
    // column point, measured in the fonts they are drawn in.
    std::vector<ColumnText> columnTexts()
    {
        const TextState kept(m_surface);
        const bool italicAfterGlyphs = m_ring.GlyphPosition > 0 ? false : m_surface.FontItalic;
        std::vector<ColumnText> texts;
        if (m_ring.GlyphPosition > 0) {
            setFont(m_ring.GlyphsFontSize, isSet(m_ring.GlyphsBold), isSet(m_ring.GlyphsItalic));
            texts.push_back(extentsAbout(m_rGlyph, CharacterOfCode(SunGlyphCode), [&](int i) {
                return glyphText(pointNumber(i));
            }));
        }
        if (m_oneLine) {
            texts.push_back(positionLineExtents(italicAfterGlyphs));
        } else if (m_ring.SignPosition > 0) {
            setFont(m_ring.SignsFontSize, false, italicAfterGlyphs);
            texts.push_back(
                extentsAbout(m_rSign, {}, [&](int i) { return signText(longitude(i)); }));
        }
        // With DegreesAlwaysOnLeft degrees and minutes may stand at either's radius.
        const bool swaps = isSet(m_context.design.DegreesAlwaysOnLeft);
        if (m_ring.DegreesPosition > 0 && !m_oneLine) {
            setFont(m_ring.DegreesFontSize, isSet(m_ring.DegreesBold), italicAfterGlyphs);
            const auto text = [&](int i) { return DegreeText(longitude(i)); };
            texts.push_back(extentsAbout(m_rDegrees, DegreesMeasure, text));
            if (swaps && m_rMinutes != 0)
                texts.push_back(extentsAbout(m_rMinutes, DegreesMeasure, text));
        }
        if (m_ring.MinutesPosition > 0 || m_ring.RetroPosition > 0)
            setFont(m_ring.MinutesFontSize, false, italicAfterGlyphs);
        if (m_ring.MinutesPosition > 0 && !m_oneLine) {
            const auto text = [&](int i) { return MinuteText(longitude(i)); };
            texts.push_back(extentsAbout(m_rMinutes, MinutesMeasure, text));
            if (swaps && m_rDegrees != 0)
                texts.push_back(extentsAbout(m_rDegrees, MinutesMeasure, text));
        }
        const bool anyRetrograde = std::any_of(
            m_points.begin(), m_points.end(), [](const auto &p) { return p.Retrograde; });
        m_hasRetrogradeText = m_ring.RetroPosition > 0 && anyRetrograde && !m_markOnLine;
        if (m_hasRetrogradeText) { // always the last
            const std::string mark(1, RetrogradeGlyph);
            texts.push_back(extentsAbout(m_rRetro, {}, [&](int) { return mark; }));
        }
        return texts;
    }

    // One part of a position line: its text and the font and colour it is printed in.
    struct LinePart
    {
        std::string text;
        float size;
        bool bold;
        Colour colour;
    };

    // Entry i's degree, sign and minute as the parts of one line ("12", the sign, "34"), each in
    // the size and colour the ring gives it apart, and the retrograde mark of a retrograde point
    // when the mark's place is the line's.
    std::vector<LinePart> positionLine(int i) const
    {
        const float lon = longitude(i);
        std::vector<LinePart> parts = {
            {TwoDigits(DegreesInSign(lon)),
             m_ring.DegreesFontSize,
             isSet(m_ring.DegreesBold),
             Colour(0)},
            {signText(lon),
             m_ring.SignsFontSize,
             false,
             m_context.colors.SignColors(SignOfLongitude(lon))},
            {TwoDigits(MinutesInDegree(lon)), m_ring.MinutesFontSize, false, Colour(0)}};
        if (m_markOnLine && entry(i).Retrograde)
            parts.push_back(
                {std::string(1, RetrogradeGlyph), m_ring.MinutesFontSize, false, RetrogradeColor});
        return parts;
    }

    // The width of entry i's position line and the height of its tallest part.
    std::pair<float, float> positionLineSize(int i)
    {
        float width = 0;
        float height = 0;
        for (const LinePart &part : positionLine(i)) {
            setFont(part.size, part.bold, m_surface.FontItalic);
            width += m_surface.TextWidth(part.text);
            height = std::max(height, m_surface.TextHeight(part.text));
        }
        return {width, height};
    }

    // The box about the column point that holds every entry's position line, centred there.
    ColumnText positionLineExtents(bool italic)
    {
        m_surface.FontItalic = italic;
        ColumnText column{m_rDegrees, 0, 0};
        for (int i = 1; i <= pointCount(); ++i) {
            const auto [width, height] = positionLineSize(i);
            column.halfWidth = std::max<double>(column.halfWidth, width / 2.0);
            column.halfHeight = std::max<double>(column.halfHeight, height / 2.0);
        }
        return column;
    }

    // A real chart's ring whose degree, sign and minute stand at one place draws them as one
    // line centred there (with the retrograde mark when it stands there too), the parts side by
    // side, each centred on the line's middle height; the layout map holds the line as one text.
    void drawPositionLines()
    {
        for (int i = 1; i <= pointCount(); ++i) {
            const auto [width, height] = positionLineSize(i);
            const PointXY centre = PolarToXY(column(i), m_asc, m_rDegrees);
            float x = centre.x - width / 2;
            const std::vector<LinePart> parts = positionLine(i);
            for (const LinePart &part : parts) {
                setFont(part.size, part.bold, m_surface.FontItalic);
                m_surface.ForeColor = part.colour;
                const float partWidth = m_surface.TextWidth(part.text);
                const float y = centre.y - m_surface.TextHeight(part.text) / 2;
                print(part.text, i, LayoutKind::Position, x, y);
                x += partWidth;
            }
            if (m_context.layoutMap)
                m_context.layoutMap->joinLast(parts.size(), LayoutKind::Position);
        }
        m_surface.FontBold = false;
    }

    void setFont(float size, bool bold, bool italic)
    {
        m_surface.FontSize = m_context.ScaledFontSize(size);
        m_surface.FontBold = bold;
        m_surface.FontItalic = italic;
    }

    // The half extents of a box about the column point that holds the text of every entry, each
    // printed centred by the measuring text's extent (by its own when measure is empty).
    template<typename TextOf>
    ColumnText extentsAbout(float r, const std::string &measure, TextOf textOf)
    {
        ColumnText column{r, 0, 0};
        const float measureWidth = measure.empty() ? 0 : m_surface.TextWidth(measure);
        const float measureHeight = measure.empty() ? 0 : m_surface.TextHeight(measure);
        for (int i = 1; i <= pointCount(); ++i) {
            const std::string text = textOf(i);
            const double width = m_surface.TextWidth(text);
            const double height = m_surface.TextHeight(text);
            const double left = measure.empty() ? width / 2 : measureWidth / 2.0;
            const double top = measure.empty() ? height / 2 : measureHeight / 2.0;
            column.halfWidth = std::max({column.halfWidth, left, width - left});
            column.halfHeight = std::max({column.halfHeight, top, height - top});
        }
        return column;
    }

    // Prints entry i's text of the kind centred in its column at r by the extent of the
    // measuring text, and reports it to the layout map.
    void printCentred(
        const std::string &text, int i, LayoutKind kind, float r, float halfWidth, float halfHeight)
    {
        const PointXY point = PolarToXY(column(i), m_asc, r);
        print(text, i, kind, point.x - halfWidth, point.y - halfHeight);
    }

    // Prints entry i's text with its top-left corner at (x, y) and reports it to the layout map.
    void print(const std::string &text, int i, LayoutKind kind, float x, float y)
    {
        m_surface.CurrentX = x;
        m_surface.CurrentY = y;
        {
            const SurfaceGroup group(m_surface, {DrawingGroup::Kind::Point, "", 0, pointNumber(i)});
            m_surface.Print(text);
        }
        if (m_context.layoutMap) {
            const LayoutRing ring =
                m_kind == PointRingKind::Planets ? LayoutRing::Planets : LayoutRing::ExtraRing;
            m_context.layoutMap->addUpright(
                m_surface, ring, {pointNumber(i), kind, text, entry(i).Longitude, column(i)}, x, y);
        }
    }

    std::string signText(float lon) const
    {
        const int sign = SignOfLongitude(lon);
        return std::string(isSet(m_ring.SignsAsText) ? SignAbbrev(sign) : SignGlyphChar(sign));
    }

    std::string glyphText(int point) const
    {
        // The sample's extra ring letters its points; a real chart's shows their glyphs, so
        // that Ceres is told from the Vertex at a glance.
        if (m_kind == PointRingKind::ExtraRingPoints && !m_real) {
            std::string letter = CharacterOfCode(FirstExtraPointLetter + point);
            return isSet(m_ring.GlyphsAsText) ? letter + "aa" : letter;
        }
        return isSet(m_ring.GlyphsAsText) ? std::string(PointAbbrev(point)) : PointGlyphText(point);
    }

    void drawGlyphs()
    {
        if (!(m_ring.GlyphPosition > 0))
            return;
        m_surface.FontBold = isSet(m_ring.GlyphsBold);
        m_surface.FontItalic = isSet(m_ring.GlyphsItalic);
        m_surface.FontSize = m_context.ScaledFontSize(m_ring.GlyphsFontSize);
        const std::string measure = CharacterOfCode(SunGlyphCode);
        const float halfWidth = m_surface.TextWidth(measure) / 2;
        const float halfHeight = m_surface.TextHeight(measure) / 2;
        for (int i = 1; i <= pointCount(); ++i) {
            const int point = pointNumber(i);
            const std::string text = glyphText(point);
            m_surface.ForeColor = m_context.colors.PointColors(point);
            printCentred(text, i, LayoutKind::Glyph, m_rGlyph, halfWidth, halfHeight);
        }
        m_surface.FontSize = FontSizeAfterGlyphs;
        m_surface.FontItalic = false;
    }

    void drawSigns()
    {
        m_surface.FontSize = m_context.ScaledFontSize(m_ring.SignsFontSize);
        if (!(m_ring.SignPosition > 0))
            return;
        m_surface.FontBold = false;
        for (int i = 1; i <= pointCount(); ++i) {
            const std::string text = signText(longitude(i));
            m_surface.ForeColor = m_context.colors.SignColors(SignOfLongitude(longitude(i)));
            printCentred(text,
                         i,
                         LayoutKind::Sign,
                         m_rSign,
                         m_surface.TextWidth(text) / 2,
                         m_surface.TextHeight(text) / 2);
        }
    }

    // With DegreesAlwaysOnLeft the degrees and minutes of a point on the right half of the wheel
    // change places, unless the other place is the centre itself.
    bool swapsPlaces(float lon, float otherRadius) const
    {
        return isSet(m_context.design.DegreesAlwaysOnLeft) && IsRightHalf(lon, m_asc) &&
               otherRadius != 0;
    }

    void drawDegrees()
    {
        if (!(m_ring.DegreesPosition > 0))
            return;
        m_surface.FontBold = isSet(m_ring.DegreesBold);
        const float halfWidth = m_surface.TextWidth(DegreesMeasure) / 2;
        const float halfHeight = m_surface.TextHeight(DegreesMeasure) / 2;
        for (int i = 1; i <= pointCount(); ++i) {
            const float r = swapsPlaces(column(i), m_rMinutes) ? m_rMinutes : m_rDegrees;
            printCentred(
                DegreeText(longitude(i)), i, LayoutKind::Degrees, r, halfWidth, halfHeight);
        }
    }

    void drawMinutes()
    {
        if (!(m_ring.MinutesPosition > 0))
            return;
        m_surface.FontBold = false;
        const float halfWidth = m_surface.TextWidth(MinutesMeasure) / 2;
        const float halfHeight = m_surface.TextHeight(MinutesMeasure) / 2;
        for (int i = 1; i <= pointCount(); ++i) {
            const float r = swapsPlaces(column(i), m_rDegrees) ? m_rDegrees : m_rMinutes;
            printCentred(
                MinuteText(longitude(i)), i, LayoutKind::Minutes, r, halfWidth, halfHeight);
        }
    }

    // The mark of every retrograde point keeps the minutes' text size.
    void drawRetrogradeMark()
    {
        if (!(m_ring.RetroPosition > 0) || m_markOnLine)
            return;
        m_surface.FontBold = false;
        m_surface.ForeColor = RetrogradeColor;
        const std::string text(1, RetrogradeGlyph);
        for (int i = 1; i <= pointCount(); ++i) {
            if (entry(i).Retrograde)
                printCentred(text,
                             i,
                             LayoutKind::Retrograde,
                             m_rRetro,
                             m_surface.TextWidth(text) / 2,
                             m_surface.TextHeight(text) / 2);
        }
        m_surface.ForeColor = 0;
    }

    // A thin line in the point's colour from its true longitude, at the end of the ring's tick,
    // to its column, just short of the column's nearest text.
    void drawConnectors()
    {
        bool any = false;
        for (int i = 1; i <= pointCount(); ++i)
            any = any || moved(i);
        if (!any)
            return;
        const float span = std::fabs(m_rOut - m_rIn);
        const bool fromOuter = !(m_ring.InnerTickLength > 0) && m_ring.OuterTickLength > 0;
        const float edge = fromOuter ? m_rOut : m_rIn;
        const float inward = fromOuter ? -1.0f : 1.0f; // from the edge into the ring
        const float start =
            edge + inward * span *
                       std::max(0.0f, fromOuter ? m_ring.OuterTickLength : m_ring.InnerTickLength);
        const Int16 width = m_surface.DrawWidth;
        const Int16 style = m_surface.DrawStyle;
        m_surface.DrawWidth = 1;
        m_surface.DrawStyle = DrawStyleSolid;
        for (int i = 1; i <= pointCount(); ++i) {
            if (!moved(i))
                continue;
            const float end = connectorEnd(i, start);
            m_surface.ForeColor = m_context.colors.PointColors(pointNumber(i));
            const PointXY a = PolarToXY(longitude(i), m_asc, start);
            const PointXY b = PolarToXY(column(i), m_asc, end);
            m_surface.Line(a.x, a.y, b.x, b.y);
        }
        m_surface.DrawWidth = width;
        m_surface.DrawStyle = style;
        m_surface.ForeColor = 0;
    }

    // The radius at which entry i's connector ends: before the text of its column nearest to the
    // connector's start, by that text's half height.
    float connectorEnd(int i, float start) const
    {
        float best = start;
        float bestDistance = std::numeric_limits<float>::infinity();
        const auto consider = [&](bool shown, float r, float halfHeight) {
            const float distance = std::fabs(r - start);
            if (shown && distance < bestDistance) {
                bestDistance = distance;
                best = r + (start < r ? -halfHeight : halfHeight);
            }
        };
        for (std::size_t k = 0; k < m_texts.size(); ++k) {
            const bool shown =
                !(m_hasRetrogradeText && k + 1 == m_texts.size()) || entry(i).Retrograde;
            consider(shown,
                     static_cast<float>(m_texts[k].radius),
                     static_cast<float>(m_texts[k].halfHeight));
        }
        return best;
    }

    void drawTicks()
    {
        m_surface.DrawWidth = m_ring.TickWidth;
        const float span = std::fabs(m_rOut - m_rIn);
        if (m_ring.InnerTickLength > 0)
            drawTicksBetween(m_rIn, m_rIn + span * m_ring.InnerTickLength);
        if (m_ring.OuterTickLength > 0)
            drawTicksBetween(m_rOut, m_rOut - span * m_ring.OuterTickLength);
    }

    void drawTicksBetween(float from, float to)
    {
        for (int i = 1; i <= pointCount(); ++i) {
            m_surface.ForeColor = m_context.colors.PointColors(pointNumber(i));
            const PointXY a = PolarToXY(longitude(i), m_asc, from);
            const PointXY b = PolarToXY(longitude(i), m_asc, to);
            m_surface.Line(a.x, a.y, b.x, b.y);
        }
    }

    const WheelRenderContext &m_context;
    const PlanetRingSettings &m_ring;
    DrawingSurface &m_surface;
    const std::vector<ChartPoint> m_points;
    const bool m_real;         // a real chart's ring spreads its columns; the sample's never does
    bool m_oneLine = false;    // degree, sign and minute as one line
    bool m_markOnLine = false; // and the retrograde mark at its end
    std::vector<float> m_columns;    // the longitude each entry's texts are drawn at
    std::vector<ColumnText> m_texts; // the kinds of text in the columns, when spread
    bool m_hasRetrogradeText = false;
    float m_asc;
    PointRingKind m_kind;

    float m_rIn = 0;
    float m_rOut = 0;
    float m_rGlyph = 0;
    float m_rDegrees = 0;
    float m_rSign = 0;
    float m_rMinutes = 0;
    float m_rRetro = 0;
};

} // namespace

std::vector<ChartPoint> PointsShown(const ChartRecord &chart, PointRingKind kind)
{
    const std::vector<int> &listed =
        kind == PointRingKind::Planets ? chart.PlanetRingPoints : chart.ExtraRingPoints;
    std::vector<ChartPoint> shown;
    shown.reserve(listed.size());
    for (const int number : listed) {
        const ChartPoint *point = FindChartPoint(chart, number);
        const auto isNumber = [number](const ChartPoint &other) { return other.Number == number; };
        if (point && std::none_of(shown.begin(), shown.end(), isNumber))
            shown.push_back(*point);
    }
    return shown;
}

void DrawPlanetRing(const WheelRenderContext &context,
                    const PlanetRingSettings &ring,
                    const ChartRecord &chart,
                    float asc,
                    PointRingKind kind)
{
    PlanetRingDrawing(context, ring, chart, asc, kind).draw();
}
