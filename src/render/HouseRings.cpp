#include "render/HouseRings.h"

#include "design/WheelDesign.h"
#include "render/CheckedMath.h"
#include "render/DrawingGroup.h"
#include "render/DrawingSurface.h"
#include "render/Geometry.h"
#include "render/LayoutMap.h"
#include "render/PointSpreading.h"
#include "render/SkipOnError.h"
#include "render/SurfaceRoutines.h"
#include "render/WheelRenderContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

float CuspLongitude(const ChartRecord &chart, int k)
{
    return ToSingle(chart.Cusps.at(static_cast<std::size_t>(k - 1)));
}

void UseHouseLinePen(DrawingSurface &surface, const HouseLinesSettings &ring, int cusp)
{
    const bool angular = (cusp - 1) % 3 == 0;
    surface.DrawStyle = angular ? ring.AngularLineStyle : ring.OtherLineStyle;
    surface.DrawWidth = angular ? ring.AngularLineWidth : ring.OtherLineWidth;
    surface.ForeColor = angular ? ring.AngularLineColor : ring.OtherLineColor;
}

namespace {

constexpr double AngleMatch = 1e-4;      // degrees within which a cusp is the angle itself
constexpr float AxisArrowLength = 0.04f; // of the wheel radius
constexpr float AxisArrowWidth = 1.5f;   // degrees either side of the axis at the barbs
constexpr int AscendantPoint = 22;
constexpr int MidheavenPoint = 23;
constexpr float HouseNumberGap = 2; // pixels between neighbouring house numbers

// The longitudes at which houses 1..6 have their numbers drawn (houses 7..12 opposite), in
// [0, 360): the middle of each house, or for a real chart's narrow houses spread apart like
// points so that neighbouring numbers stand clear, order kept. The sample keeps the middles.
std::vector<double> HouseNumberLongitudes(const WheelRenderContext &wheel,
                                          const ChartRecord &chart,
                                          const std::vector<double> &middles,
                                          float r)
{
    if (chart.IsSample)
        return middles;
    ColumnText box{r, 0, 0};
    for (int house = 1; house <= ChartCuspCount; ++house) {
        const std::string text = std::to_string(house);
        box.halfWidth = std::max<double>(box.halfWidth, wheel.surface.TextWidth(text) / 2);
        box.halfHeight = std::max<double>(box.halfHeight, wheel.surface.TextHeight(text) / 2);
    }
    const double separation =
        ColumnSeparation(std::span(&box, 1), HouseNumberGap * static_cast<double>(wheel.FontScale));
    // Opposite numbers mirror each other, so the six are spread on the half circle, doubled.
    std::vector<double> doubled;
    for (const double m : middles)
        doubled.push_back(std::fmod(2.0 * m, 360.0));
    const std::vector<double> spread = SpreadLongitudes(doubled, 2 * separation);
    std::vector<double> drawn = middles;
    for (std::size_t g = 0; g < drawn.size(); ++g) {
        drawn[g] += std::remainder(spread[g] / 2 - std::fmod(middles[g], 180.0), 180.0);
        drawn[g] = std::fmod(drawn[g] + 360.0, 360.0);
    }
    return drawn;
}

bool IsCuspTheAngle(double cusp, double angle)
{
    const double d = std::fabs(std::remainder(cusp - angle, 360.0));
    return d < AngleMatch;
}

// The axis of an angle across the ring: a line at the angle and one opposite, in the angular
// width, and a short filled arrowhead at the angle's end on the outer circle.
void DrawAxis(const WheelRenderContext &wheel,
              const HouseLinesSettings &ring,
              float angle,
              float asc,
              float rIn,
              float rOut,
              int point)
{
    DrawingSurface &surface = wheel.surface;
    surface.DrawStyle = DrawStyleSolid;
    surface.DrawWidth = std::max<Int16>(ring.AngularLineWidth, 2);
    surface.ForeColor = ring.AngularLineColor;
    const float h = std::floor(surface.DrawWidth / 2.0f);
    const float arrow = static_cast<float>(wheel.WheelRadius) * AxisArrowLength;
    const PointXY from = PolarToXY(angle, asc, rIn + h);
    const PointXY to = PolarToXY(angle, asc, rOut - arrow * 0.8f);
    surface.Line(from.x, from.y, to.x, to.y);
    const PointXY oppositeFrom = PolarToXY(angle + 180, asc, rIn + h);
    const PointXY oppositeTo = PolarToXY(angle + 180, asc, rOut - h);
    surface.Line(oppositeFrom.x, oppositeFrom.y, oppositeTo.x, oppositeTo.y);

    const std::array<PointXY, 3> corners = {PolarToXY(angle, asc, rOut),
                                            PolarToXY(angle + AxisArrowWidth, asc, rOut - arrow),
                                            PolarToXY(angle - AxisArrowWidth, asc, rOut - arrow)};
    std::array<PointXYLong, 3> device{};
    for (std::size_t i = 0; i < corners.size(); ++i)
        device[i] = surface.ToDevice(corners[i].x, corners[i].y);
    surface.DrawWidth = 1;
    surface.FillColor = surface.ForeColor;
    surface.FillStyle = FillStyleSolid;
    surface.Polygon(device);
    surface.FillStyle = FillStyleTransparent;
    if (wheel.layoutMap) {
        LayoutLine axis;
        axis.ring = LayoutRing::Axes;
        axis.chart = wheel.layoutMap->chart();
        axis.point = point;
        axis.longitude = angle;
        wheel.layoutMap->addLine(surface, axis, from, corners[0]);
    }
}

} // namespace

void DrawTrueAxes(const WheelRenderContext &wheel,
                  const HouseLinesSettings &ring,
                  const ChartRecord &chart,
                  float asc)
{
    if (chart.IsSample || ring.InnerCircle <= 0 || ring.OuterCircle <= 0)
        return;
    const bool ascendantHidden = !IsCuspTheAngle(chart.Cusps[0], chart.Ascendant);
    const bool midheavenHidden = !IsCuspTheAngle(chart.Cusps[9], chart.Midheaven);
    if (!ascendantHidden && !midheavenHidden)
        return;
    const float rIn = wheel.CircleRadiusPixels(ring.InnerCircle);
    const float rOut = wheel.CircleRadiusPixels(ring.OuterCircle);
    DrawAxis(wheel, ring, ToSingle(chart.Ascendant), asc, rIn, rOut, AscendantPoint);
    DrawAxis(wheel, ring, ToSingle(chart.Midheaven), asc, rIn, rOut, MidheavenPoint);
    wheel.surface.ForeColor = 0;
}

// Every statement is a step of its own: a failing one is skipped and the next one runs, so a
// bad circle number leaves that radius at 0 and the lines are still drawn.
void DrawHouseLines(const WheelRenderContext &wheel,
                    const HouseLinesSettings &ring,
                    const ChartRecord &chart,
                    float asc)
{
    if (ring.InnerCircle <= 0 || ring.OuterCircle <= 0)
        return;
    DrawingSurface &surface = wheel.surface;
    float rIn = 0;
    float rOut = 0;
    SkipOnError([&] { rIn = wheel.CircleRadiusPixels(ring.InnerCircle); });
    SkipOnError([&] { rOut = wheel.CircleRadiusPixels(ring.OuterCircle); });

    for (int c = 1; c <= ChartCuspCount; ++c) {
        UseHouseLinePen(surface, ring, c);
        // Pulling both ends in by half the pen width keeps a wide line inside the ring.
        const float h = std::floor(surface.DrawWidth / 2.0f);
        const bool arrow =
            (c == 1 && isSet(ring.ArrowOn1st)) || (c == 10 && isSet(ring.ArrowOn10th));
        float e = rOut;
        if (arrow)
            SkipOnError([&] { e = ToSingle(rOut * (1.0 - ring.ArrowLength * 0.5)); });
        SkipOnError([&] {
            const PointXY from = PolarToXY(CuspLongitude(chart, c), asc, rIn + h);
            const PointXY to = PolarToXY(CuspLongitude(chart, c), asc, e - h);
            surface.Line(from.x, from.y, to.x, to.y);
        });
        if (!arrow)
            continue;

        // The arrowhead: tip on the outer circle, two barbs, and a notch between them.
        float a = 0;
        float L = 0;
        float lambda = 0;
        SkipOnError([&] { a = ToSingle(ring.ArrowWidth / DegToRad); });
        SkipOnError(
            [&] { L = ToSingle(static_cast<double>(wheel.WheelRadius) * ring.ArrowLength); });
        SkipOnError([&] { lambda = CuspLongitude(chart, c); });
        std::array<PointXY, 4> corners{};
        SkipOnError([&] { corners[0] = PolarToXY(lambda, asc, rOut); });
        SkipOnError([&] { corners[1] = PolarToXY(lambda + a, asc, rOut - L); });
        SkipOnError([&] { corners[2] = PolarToXY(lambda, asc, rOut - 0.8f * L); });
        SkipOnError([&] { corners[3] = PolarToXY(lambda - a, asc, rOut - L); });
        std::array<PointXYLong, 4> device{};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            SkipOnError([&] { device[i] = surface.ToDevice(corners[i].x, corners[i].y); });
        }
        surface.DrawWidth = 1;
        surface.FillColor = surface.ForeColor;
        surface.FillStyle = FillStyleSolid;
        SkipOnError([&] { surface.Polygon(device); });
        surface.FillStyle = FillStyleTransparent;
    }
    surface.ForeColor = 0;
}

void DrawHouseNumbers(const WheelRenderContext &wheel,
                      const HouseNumbersSettings &ring,
                      const ChartRecord &chart,
                      float asc)
{
    if (ring.OuterCircle <= 0 || ring.InnerCircle <= 0)
        return;
    DrawingSurface &surface = wheel.surface;
    const float rIn = wheel.CircleRadiusPixels(ring.InnerCircle);
    const float rOut = wheel.CircleRadiusPixels(ring.OuterCircle);
    const float r = ToSingle(rIn + (static_cast<double>(rOut) - rIn) * ring.PositionRatio);
    surface.FontBold = isSet(ring.NumbersBold);
    surface.FontSize = wheel.ScaledFontSize(ring.NumbersFontSize);
    const auto print = [&](int house, double middle, double angle, PointXY p) {
        const std::string text = std::to_string(house);
        const PointXY topLeft = [&] {
            const SurfaceGroup group(surface, {DrawingGroup::Kind::House, "", 0, house});
            return PrintCentred(surface, text, p);
        }();
        if (wheel.layoutMap)
            wheel.layoutMap->addUpright(surface,
                                        LayoutRing::Houses,
                                        {house, LayoutKind::Number, text, middle, angle},
                                        topLeft.x,
                                        topLeft.y);
    };
    // Houses 7..12 mirror houses 1..6 through the centre.
    std::vector<double> middles;
    for (int g = 1; g <= 6; ++g)
        middles.push_back(MidAngle(CuspLongitude(chart, g), CuspLongitude(chart, g + 1)));
    const std::vector<double> drawnAt = HouseNumberLongitudes(wheel, chart, middles, r);
    for (std::size_t g = 0; g < middles.size(); ++g) {
        const int house = static_cast<int>(g) + 1;
        const double m = drawnAt[g];
        const PointXY p = PolarToXY(static_cast<float>(m), asc, r);
        print(house, middles[g], m, p);
        print(
            house + 6, std::fmod(middles[g] + 180, 360.0), std::fmod(m + 180, 360.0), {-p.x, -p.y});
    }
}
