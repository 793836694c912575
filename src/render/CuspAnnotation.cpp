#include "render/CuspAnnotation.h"

#include "design/WheelDesign.h"
#include "render/AnnotationTexts.h"
#include "render/CheckedMath.h"
#include "render/DrawingGroup.h"
#include "render/HouseRings.h"
#include "render/LayoutMap.h"
#include "render/PointSpreading.h"
#include "render/SignTables.h"
#include "render/SurfaceRoutines.h"
#include "render/WheelRenderContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The label places of the styles "Normal", "Crystal", "Teardrop" and "Lotus".
constexpr std::array<CuspLabelPlaces, 4> StylePlaces = {{
    {0.5f, 0.5f, 0.5f, 5},
    {0.5f, 0.75f, 0.25f, 0},
    {0.4f, 0.65f, 0.15f, 0},
    {0.2f, 0.2f, 0.2f, 5},
}};

constexpr int HalfTheCusps = ChartCuspCount / 2;
constexpr Int16 SignGlyphsShown = -1;
constexpr Int16 SignAbbreviationsShown = 1;
constexpr double CrystalTipHalfWidth = 3;   // degrees at the crystal's outer shoulder
constexpr float LabelGap = 2;               // pixels between neighbouring cusps' labels
constexpr double ConnectorThreshold = 0.01; // degrees a label may stand off without a connector

// One label of a cusp: the radius of its point, its angle off the cusp (degrees, towards higher
// longitudes), and the half extents of a box about its point that holds it for every cusp.
struct CuspLabelText
{
    ColumnText box;
    double offset = 0;
};

// The least angle between the label points of two cusps at which no label of one meets a label
// of the other: each pair of labels needs its column separation plus how far their offsets turn
// them towards each other.
double CuspLabelSeparation(const std::vector<CuspLabelText> &texts, double gap)
{
    double separation = 0;
    for (const CuspLabelText &a : texts) {
        for (const CuspLabelText &b : texts) {
            const std::array<ColumnText, 2> pair = {a.box, b.box};
            separation = std::max(separation, ColumnSeparation(pair, gap) + a.offset - b.offset);
        }
    }
    return separation;
}

double Degrees(double radians)
{
    return radians / DegToRad;
}

PointXY Mirrored(PointXY point, float side)
{
    return {point.x * side, point.y * side};
}

class CuspAnnotationDrawing
{
public:
    CuspAnnotationDrawing(const WheelRenderContext &context,
                          const CuspAnnotationSettings &ring,
                          const HouseLinesSettings &houseLines,
                          const ChartRecord &chart,
                          float asc)
        : m_context(context)
        , m_ring(ring)
        , m_houseLines(houseLines)
        , m_surface(context.surface)
        , m_chart(chart)
        , m_asc(asc)
    {}

    void draw()
    {
        if (m_ring.InnerCircle < 1 || m_ring.OuterCircle < 1)
            return;
        m_rIn = m_context.CircleRadiusPixels(m_ring.InnerCircle);
        m_rOut = m_context.CircleRadiusPixels(m_ring.OuterCircle);
        m_places = CuspLabelPlacesFor(m_ring);
        const float band = m_rOut - m_rIn;
        m_rSign = m_rIn + band * m_places.sign;
        m_rDegrees = m_rIn + band * m_places.degrees;
        m_rMinutes = m_rIn + band * m_places.minutes;
        placeLabels();

        for (int k = 1; k <= HalfTheCusps; ++k) {
            drawLabels(k);
            if (m_ring.CuspStyle == CuspStyleLotus)
                drawLotus(cuspAt(k));
            else if (m_ring.CuspStyle == CuspStyleTeardrop)
                drawTeardrops(k);
        }
        if (m_ring.CuspStyle == CuspStyleCrystal)
            drawCrystals();
        drawTicks(m_ring.InnerTickLength, m_rIn, 1);
        drawTicks(m_ring.OuterTickLength, m_rOut, -1);
        drawConnectors();
    }

private:
    float cuspAt(int k) const { return CuspLongitude(m_chart, k); }

    PointXY at(double lon, float r) const { return PolarToXY(ToSingle(lon), m_asc, r); }

    // A point at an angle already measured from the ascendant.
    static PointXY fromAscendant(double theta, double r)
    {
        return PolarToXY(ToSingle(theta), 0, ToSingle(r));
    }

    // The device position of a surface point, unrounded.
    PointXY device(PointXY point) const { return m_surface.DevicePosition(point.x, point.y); }

    // A length in surface units in device pixels.
    double deviceLength(double length) const { return length * m_surface.DevicePixelRatio(); }

    static PointXYLong rounded(PointXY point) { return {ToInt32(point.x), ToInt32(point.y)}; }

    // The longitude at which cusp k's labels are drawn.
    double labelAt(int k) const { return m_labelAt[static_cast<std::size_t>(k - 1)]; }

    bool labelMoved(int k) const
    {
        return std::fabs(labelAt(k) - static_cast<double>(cuspAt(k))) > ConnectorThreshold;
    }

    // Each cusp's labels stand on the cusp. A real chart's crowded cusps (narrow houses near the
    // poles) have their labels spread apart like points, each cusp's labels moved as a whole and
    // their order kept; the sample is drawn as it always was.
    void placeLabels()
    {
        for (int k = 1; k <= HalfTheCusps; ++k)
            m_labelAt[static_cast<std::size_t>(k - 1)] = cuspAt(k);
        if (m_chart.IsSample)
            return;
        std::vector<CuspLabelText> texts;
        try {
            texts = labelTexts();
        } catch (const RunTimeError &) {
            return; // a label that cannot be measured fails where it is drawn, unspread
        }
        const double separation =
            CuspLabelSeparation(texts, LabelGap * static_cast<double>(m_context.FontScale));
        // Opposite cusps' labels mirror each other through the centre, so the six are spread on
        // the half circle, doubled to make it whole.
        std::vector<double> doubled;
        for (int k = 1; k <= HalfTheCusps; ++k)
            doubled.push_back(std::fmod(2.0 * cuspAt(k), 360.0));
        const std::vector<double> drawn = SpreadLongitudes(doubled, 2 * separation);
        for (int k = 1; k <= HalfTheCusps; ++k) {
            const double cusp = cuspAt(k);
            const double half = drawn[static_cast<std::size_t>(k - 1)] / 2;
            m_labelAt[static_cast<std::size_t>(k - 1)] =
                cusp + std::remainder(half - std::fmod(cusp, 180.0), 180.0);
        }
    }

    // The labels the ring shows, each with the largest box its six cusps' texts need.
    std::vector<CuspLabelText> labelTexts()
    {
        const TextState kept(m_surface);
        std::vector<CuspLabelText> texts;
        const auto measure = [&](float r, double offset, const auto &textOf) {
            CuspLabelText label{{r, 0, 0}, offset};
            for (int k = 1; k <= ChartCuspCount; ++k) {
                const std::string text = textOf(k);
                label.box.halfWidth =
                    std::max<double>(label.box.halfWidth, m_surface.TextWidth(text) / 2);
                label.box.halfHeight =
                    std::max<double>(label.box.halfHeight, m_surface.TextHeight(text) / 2);
            }
            texts.push_back(label);
        };
        if (m_ring.GlyphsVisible == SignGlyphsShown ||
            m_ring.GlyphsVisible == SignAbbreviationsShown) {
            m_surface.FontBold = isSet(m_ring.GlyphsBold);
            m_surface.FontItalic = isSet(m_ring.GlyphsItalic);
            m_surface.FontSize = m_context.ScaledFontSize(m_ring.GlyphsFontSize);
            measure(m_rSign, 0, [&](int k) { return signText(SignOfLongitude(cuspAt(k))); });
        }
        m_surface.FontItalic = false;
        if (isSet(m_ring.DegreesVisible)) {
            m_surface.FontBold = isSet(m_ring.DegreesBold);
            m_surface.FontSize = m_context.ScaledFontSize(m_ring.DegreesFontSize);
            measure(m_rDegrees, -m_places.offset, [&](int k) { return DegreeText(cuspAt(k)); });
        }
        if (isSet(m_ring.MinutesVisible)) {
            m_surface.FontBold = isSet(m_ring.MinutesBold);
            m_surface.FontSize = m_context.ScaledFontSize(m_ring.MinutesFontSize);
            measure(m_rMinutes, m_places.offset, [&](int k) { return MinuteText(cuspAt(k)); });
        }
        return texts;
    }

    // A thin line from each moved label's cusp, at the edge of the band away from the labels, to
    // the labels, and its mirror for the opposite cusp.
    void drawConnectors()
    {
        bool any = false;
        for (int k = 1; k <= HalfTheCusps; ++k)
            any = any || labelMoved(k);
        if (!any)
            return;
        const float nearest = std::min({m_rSign, m_rDegrees, m_rMinutes});
        const float farthest = std::max({m_rSign, m_rDegrees, m_rMinutes});
        const bool fromInner = nearest - m_rIn >= m_rOut - farthest;
        const float start = fromInner ? m_rIn : m_rOut;
        const float reach = m_context.ScaledFontSize(m_ring.GlyphsFontSize) / 2;
        const float end =
            fromInner ? std::max(m_rIn, nearest - reach) : std::min(m_rOut, farthest + reach);
        const Int16 width = m_surface.DrawWidth;
        const Int16 style = m_surface.DrawStyle;
        m_surface.DrawWidth = 1;
        m_surface.DrawStyle = DrawStyleSolid;
        m_surface.ForeColor = 0;
        for (int k = 1; k <= HalfTheCusps; ++k) {
            if (!labelMoved(k))
                continue;
            const PointXY a = at(cuspAt(k), start);
            const PointXY b = at(labelAt(k), end);
            m_surface.Line(a.x, a.y, b.x, b.y);
            m_surface.Line(-a.x, -a.y, -b.x, -b.y);
        }
        m_surface.DrawWidth = width;
        m_surface.DrawStyle = style;
    }

    std::string signText(int sign) const
    {
        if (m_ring.GlyphsVisible == SignGlyphsShown)
            return std::string(SignGlyphChar(sign));
        if (m_ring.GlyphsVisible == SignAbbreviationsShown)
            return std::string(SignAbbrev(sign));
        return {};
    }

    // The labels of cusp k and, mirrored through the centre, of its opposite cusp.
    void drawLabels(int k)
    {
        const float lon = cuspAt(k);
        const double drawnAt = labelAt(k);
        const PointXY signPoint = at(drawnAt, m_rSign);
        const PointXY degreesPoint = at(drawnAt - m_places.offset, m_rDegrees);
        const PointXY minutesPoint = at(drawnAt + m_places.offset, m_rMinutes);
        const int sign = SignOfLongitude(lon);
        for (const float side : {1.0f, -1.0f}) {
            const Label label{
                side > 0 ? k : k + HalfTheCusps, lon, drawnAt, side > 0 ? 0.0 : 180.0};
            const SurfaceGroup group(m_surface, {DrawingGroup::Kind::Cusp, "", 0, label.cusp});
            if (m_ring.GlyphsVisible != 0)
                drawSignLabel(
                    label, side > 0 ? sign : OppositeSign(sign), Mirrored(signPoint, side));
            m_surface.FontItalic = false;
            m_surface.ForeColor = 0;
            if (isSet(m_ring.DegreesVisible)) {
                m_surface.FontBold = isSet(m_ring.DegreesBold);
                m_surface.FontSize = m_context.ScaledFontSize(m_ring.DegreesFontSize);
                print(
                    label, LayoutKind::Degrees, DegreeText(lon), Mirrored(degreesPoint, side), -1);
            }
            if (isSet(m_ring.MinutesVisible)) {
                m_surface.FontBold = isSet(m_ring.MinutesBold);
                m_surface.FontSize = m_context.ScaledFontSize(m_ring.MinutesFontSize);
                print(label, LayoutKind::Minutes, MinuteText(lon), Mirrored(minutesPoint, side), 1);
            }
        }
    }

    // What a label stands for: the cusp, the cusp's longitude, the longitude its labels are
    // drawn at, and the turn through the centre that brings the cusp's place to where the label
    // is drawn (180 for the opposite cusp).
    struct Label
    {
        int cusp;
        float lon;
        double drawnAt;
        double turn;
    };

    // Prints a label centred on the point and reports it to the layout map; the degree label
    // stands off the cusp clockwise (direction -1), the minute counter-clockwise (+1).
    void print(const Label &label,
               LayoutKind kind,
               const std::string &text,
               PointXY point,
               double direction)
    {
        const PointXY topLeft = PrintCentred(m_surface, text, point);
        if (!m_context.layoutMap)
            return;
        const double longitude = std::fmod(label.lon + label.turn, 360.0);
        const double drawnAt = std::fmod(label.drawnAt + label.turn, 360.0);
        const double angle = std::fmod(drawnAt + direction * m_places.offset + 360.0, 360.0);
        m_context.layoutMap->addUpright(m_surface,
                                        LayoutRing::Cusps,
                                        {label.cusp, kind, text, longitude, angle},
                                        topLeft.x,
                                        topLeft.y);
    }

    void drawSignLabel(const Label &label, int sign, PointXY point)
    {
        const std::string text = signText(sign);
        m_surface.ForeColor = m_context.colors.SignColors(sign);
        m_surface.FontBold = isSet(m_ring.GlyphsBold);
        m_surface.FontItalic = isSet(m_ring.GlyphsItalic);
        m_surface.FontSize = m_context.ScaledFontSize(m_ring.GlyphsFontSize);
        print(label, LayoutKind::Sign, text, point, 0);
    }

    // An arc of radius r (in surface units) counter-clockwise from angle 'from' to angle 'to'
    // (degrees from the ascendant) around a device point.
    void arcAround(PointXY centre, double r, double from, double to)
    {
        DrawArc(m_surface,
                centre.x,
                centre.y,
                ToSingle(deviceLength(r)),
                ToSingle(from * DegToRad),
                ToSingle(to * DegToRad));
    }

    // Two circles on each side ray of the cusp, one touching the inner and one the outer
    // circle, touching each other; their arcs outline a lotus petal around the cusp line.
    void drawLotus(float lon)
    {
        const double rIn = m_rIn, rOut = m_rOut;
        const double q = CheckedDivide(rOut - rIn, rOut + rIn);
        const double rS = rIn * q;
        const double rT = rOut * q;
        const double phi = Degrees(ArcSin(CheckedDivide(rT, rOut)));
        const double h = phi / 2;
        const double cusp = static_cast<double>(lon) - m_asc;
        for (const double theta : {cusp, cusp + 180}) {
            const PointXY innerBefore = device(fromAscendant(theta - phi, rIn));
            const PointXY outerBefore = device(fromAscendant(theta - phi, rOut));
            const PointXY innerAfter = device(fromAscendant(theta + phi, rIn));
            const PointXY outerAfter = device(fromAscendant(theta + phi, rOut));
            arcAround(innerBefore, rS, theta - phi - 90 - h, theta - phi);
            arcAround(outerBefore, rT, theta + 90 - h, theta - phi - 180);
            arcAround(innerAfter, rS, theta + phi, theta + phi + 90 + h);
            arcAround(outerAfter, rT, theta + phi - 180, theta - 90 - h);
        }
    }

    // A teardrop on the cusp and its opposite: a round end of a third of the band touching the
    // inner circle, two sides meeting in a tip on the outer circle; arcs join it to the next.
    void drawTeardrops(int k)
    {
        const double rIn = m_rIn, band = static_cast<double>(m_rOut) - m_rIn;
        const double rho = band / 3;
        const double psi1 = Degrees(ArcSin(CheckedDivide(rho, rho + rIn)));
        const double side = CheckedSqrt(band * band - rho * rho);
        const double psi2 = Degrees(ArcSin(CheckedDivide(rho, side)));
        const double cusp = static_cast<double>(cuspAt(k)) - m_asc;
        for (const double theta : {cusp, cusp + 180}) {
            const PointXY centre = device(fromAscendant(theta, rIn + rho));
            arcAround(centre, rho, theta + 90 - psi2, theta - 90 + psi2);
            const PointXY towardsStart = fromAscendant(theta - 90 + psi2, deviceLength(rho));
            const PointXY towardsEnd = fromAscendant(theta + 90 - psi2, deviceLength(rho));
            const PointXYLong first =
                rounded({centre.x + towardsStart.x, centre.y + towardsStart.y});
            const PointXYLong tip = rounded(device(fromAscendant(theta, m_rOut)));
            const PointXYLong second = rounded({centre.x + towardsEnd.x, centre.y + towardsEnd.y});
            m_surface.MoveToEx(first.x, first.y);
            m_surface.LineTo(tip.x, tip.y);
            m_surface.LineTo(second.x, second.y);
        }
        const PointXY wheelCentre = device({0, 0});
        const int opposite = k + HalfTheCusps;
        const int afterOpposite = opposite % ChartCuspCount + 1;
        arcAround(wheelCentre, rIn + rho, fromCusp(k) + psi1, fromCusp(k + 1) - psi1);
        arcAround(
            wheelCentre, rIn + rho, fromCusp(opposite) + psi1, fromCusp(afterOpposite) - psi1);
    }

    double fromCusp(int k) const { return static_cast<double>(cuspAt(k)) - m_asc; }

    PointXYLong devicePixel(double lon, float r) const
    {
        const PointXYLong point = PolarToXYLong(ToSingle(lon), m_asc, r);
        return m_surface.ToDevice(point.x, point.y);
    }

    // A six-sided crystal on every cusp, its sides parallel, joined to the next crystal by two
    // chords.
    void drawCrystals()
    {
        const float band = m_rOut - m_rIn;
        const float rA = m_rIn + 0.2f * band;
        const float rB = m_rIn + 0.8f * band;
        const double d = CheckedDivide(CrystalTipHalfWidth * rB, rA);
        const double last = cuspAt(ChartCuspCount);
        PointXYLong previousInner = devicePixel(last + d, rA);
        PointXYLong previousOuter = devicePixel(last + CrystalTipHalfWidth, rB);
        for (int k = 1; k <= ChartCuspCount; ++k) {
            const double lon = cuspAt(k);
            const std::array<PointXYLong, 6> crystal = {
                devicePixel(lon, m_rIn),
                devicePixel(lon - d, rA),
                devicePixel(lon - CrystalTipHalfWidth, rB),
                devicePixel(lon, m_rOut),
                devicePixel(lon + CrystalTipHalfWidth, rB),
                devicePixel(lon + d, rA),
            };
            m_surface.Polygon(crystal);
            m_surface.MoveToEx(crystal[1].x, crystal[1].y);
            m_surface.LineTo(previousInner.x, previousInner.y);
            m_surface.MoveToEx(crystal[2].x, crystal[2].y);
            m_surface.LineTo(previousOuter.x, previousOuter.y);
            previousInner = crystal[5];
            previousOuter = crystal[4];
        }
    }

    // Ticks on the cusps from the band's edge inwards into the band (direction +1 from the
    // inner circle, -1 from the outer), a length given as a fraction of the wheel radius.
    void drawTicks(float length, float edge, float direction)
    {
        if (!(length > 0))
            return;
        const float end = edge + direction * static_cast<float>(m_context.WheelRadius) * length;
        for (int k = 1; k <= HalfTheCusps; ++k) {
            UseHouseLinePen(m_surface, m_houseLines, k);
            const PointXY a = at(cuspAt(k), edge);
            const PointXY b = at(cuspAt(k), end);
            m_surface.Line(a.x, a.y, b.x, b.y);
            m_surface.Line(-a.x, -a.y, -b.x, -b.y);
        }
    }

    const WheelRenderContext &m_context;
    const CuspAnnotationSettings &m_ring;
    const HouseLinesSettings &m_houseLines;
    DrawingSurface &m_surface;
    const ChartRecord &m_chart;
    float m_asc;

    CuspLabelPlaces m_places;
    float m_rIn = 0;
    float m_rOut = 0;
    float m_rSign = 0;
    float m_rDegrees = 0;
    float m_rMinutes = 0;
    std::array<double, HalfTheCusps> m_labelAt{};
};

} // namespace

CuspLabelPlaces CuspLabelPlacesFor(const CuspAnnotationSettings &ring)
{
    const bool known = ring.CuspStyle >= CuspStyleNormal && ring.CuspStyle <= CuspStyleLotus;
    CuspLabelPlaces places = StylePlaces[known ? ring.CuspStyle - 1 : 0];
    if (ring.GlyphsVisible == 0) {
        places.offset /= 2;
        if (!(isSet(ring.DegreesVisible) && isSet(ring.MinutesVisible)))
            places.offset = 0;
    }
    return places;
}

void DrawCuspAnnotation(const WheelRenderContext &context,
                        const CuspAnnotationSettings &ring,
                        const HouseLinesSettings &houseLines,
                        const ChartRecord &chart,
                        float asc)
{
    CuspAnnotationDrawing(context, ring, houseLines, chart, asc).draw();
}
