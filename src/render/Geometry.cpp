/*
 * Turns chart angles into normalised degrees and screen points, and holds the small text-size and
 * palette lookups. Modulo carries the angle work: MidAngle and IsRightHalf reduce their angles
 * through it, while PolarToXYLong only rounds what PolarToXY returns. The functions keep no state,
 * so they can be called in any order.
 */
#include "render/Geometry.h"

#include "render/CheckedMath.h"

#include <cmath>
#include <string>

double Modulo(double a, double b)
{
    if (b == 0.0)
        throw RunTimeError(RunTimeErrorKind::DivisionByZero, "modulo by zero");
    RequireFinite(a, "dividend");
    RequireFinite(b, "divisor");
    // Floor rounds towards minus infinity, so a negative angle lands in range: -30 modulo 360 is
    // -30 - 360 * -1 = 330.
    const double result = a - b * std::floor(a / b);
    // A tiny negative a rounds to exactly b; the result must stay below b.
    if (b > 0 && result >= b)
        return 0.0;
    return RequireFinite(result, "modulo");
}

double MidAngle(double a, double b)
{
    double m = Modulo((a + b) * 0.5, 360.0);
    // The plain average may lie on the longer arc. For 350 and 10 it is 180, d is 170, and the
    // half turn gives 0; for 0 and 180 d is exactly 90 and m stays 90.
    const double d = Modulo(std::fabs(a - m), 360.0);
    if (d > 90.0)
        m = Modulo(m + 180.0, 360.0);
    return m;
}

float Clamp(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

double ArcTan2(double x, double y)
{
    RequireFinite(x, "arctangent argument");
    RequireFinite(y, "arctangent argument");
    constexpr double HalfPi = 1.5707963267949;
    if (x == 0.0) {
        if (y > 0.0)
            return HalfPi;
        if (y < 0.0)
            return -HalfPi;
        return 0.0;
    }
    return std::atan2(y, x);
}

double ArcSin(double v)
{
    RequireFinite(v, "arcsine argument");
    return ArcTan2(CheckedSqrt(1.0 - v * v), v);
}

bool IsRightHalf(float lon, float asc)
{
    // A difference of 90 is straight down and becomes 0 (true); 270 is straight up and becomes 180
    // (false).
    return Modulo(static_cast<double>(lon) - asc - 90.0, 360.0) < 180.0;
}

PointXY PolarToXY(float lon, float asc, float r)
{
    const double theta = RequireFinite((static_cast<double>(lon) - asc) * DegToRad, "angle");
    RequireFinite(r, "radius");
    return {ToSingle(-static_cast<double>(r) * std::cos(theta)),
            ToSingle(static_cast<double>(r) * std::sin(theta))};
}

PointXYLong PolarToXYLong(float lon, float asc, float r)
{
    const PointXY point = PolarToXY(lon, asc, r);
    return {ToInt32(point.x), ToInt32(point.y)};
}

float ScaledFontSize(float size, float FontScale)
{
    if (size < MinimumFontSize)
        return MinimumFontSize;
    return size * FontScale;
}

Colour Palette16(int index)
{
    if (index < 0 || index >= PaletteSize)
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           "palette index " + std::to_string(index) + " outside 0..15");
    return Palette16Colours[static_cast<std::size_t>(index)];
}

Int16 ColorIndexOf(Colour colour)
{
    for (int i = 0; i < PaletteSize; ++i) {
        if (Palette16Colours[static_cast<std::size_t>(i)] == colour)
            return static_cast<Int16>(i);
    }
    return PaletteSize;
}
