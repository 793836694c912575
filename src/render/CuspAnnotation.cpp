#include "render/CuspAnnotation.h"

#include "design/WheelDesign.h"
#include "render/AnnotationTexts.h"
#include "render/CheckedMath.h"
#include "render/DrawingGroup.h"
#include "render/HouseRings.h"
#include "render/LayoutMap.h"
#include "render/SignTables.h"
#include "render/SurfaceRoutines.h"
#include "render/WheelRenderContext.h"

#include <array>
#include <cmath>
#include <string>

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
constexpr double CrystalTipHalfWidth = 3; // degrees at the crystal's outer shoulder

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

    // The labels of cusp k and, mirrored through the centre, of its opposite cusp.
    void drawLabels(int k)
    {
        const float lon = cuspAt(k);
        const PointXY signPoint = at(lon, m_rSign);
        const PointXY degreesPoint = at(static_cast<double>(lon) - m_places.offset, m_rDegrees);
        const PointXY minutesPoint = at(static_cast<double>(lon) + m_places.offset, m_rMinutes);
        const int sign = SignOfLongitude(lon);
        for (const float side : {1.0f, -1.0f}) {
            const Label label{side > 0 ? k : k + HalfTheCusps, lon, side > 0 ? 0.0 : 180.0};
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

    // What a label stands for: the cusp, the cusp's longitude, and the turn through the centre
    // that brings the cusp's place to where the label is drawn (180 for the opposite cusp).
    struct Label
    {
        int cusp;
        float lon;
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
        const double angle = std::fmod(longitude + direction * m_places.offset + 360.0, 360.0);
        m_context.layoutMap->addUpright(m_surface,
                                        LayoutRing::Cusps,
                                        {label.cusp, kind, text, longitude, angle},
                                        topLeft.x,
                                        topLeft.y);
    }

    void drawSignLabel(const Label &label, int sign, PointXY point)
    {
        std::string text;
        if (m_ring.GlyphsVisible == SignGlyphsShown)
            text = SignGlyphChar(sign);
        else if (m_ring.GlyphsVisible == SignAbbreviationsShown)
            text = SignAbbrev(sign);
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
