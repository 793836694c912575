// The angle convention and numeric functions every ring renderer shares: angle modulo, mid-angle,
// arctangent, polar-to-screen placement, text scaling and the 16-colour palette. All of them
// raise a RunTimeError on an arithmetic fault (division by zero, a root of a negative number, NaN,
// overflow) and never catch one; the wheel renderer decides what a failure skips.
//
// Screen convention: one unit is one pixel, the origin is the centre of the preview, x grows to
// the right and y downward. A point at longitude lon on a chart whose ascendant is asc lies at
// angle theta = (lon - asc) in radians, x = -r cos theta, y = r sin theta: the ascendant at nine
// o'clock and longitude increasing counter-clockwise.
#pragma once

#include "design/FieldTypes.h"

#include <array>

inline constexpr double Pi = 3.141592653589793; // 4 * arctan(1) to the last bit
inline constexpr double DegToRad = Pi / 180.0;

// A point on the drawing surface, in surface units.
struct PointXY
{
    float x = 0;
    float y = 0;
};

// A point in whole pixels, as the device-level operations take it.
struct PointXYLong
{
    Int32 x = 0;
    Int32 y = 0;

    constexpr bool operator==(const PointXYLong &) const = default;
};

// a - b * floor(a / b): in [0, b) for b > 0, also for negative a. b = 0 raises DivisionByZero,
// a NaN or infinite argument InvalidArgument.
double Modulo(double a, double b);

// The longitude half-way along the shorter arc between two longitudes (degrees).
double MidAngle(double a, double b);

// low when value < low, otherwise high when value > high, otherwise value.
float Clamp(float value, float low, float high);

// The angle of the point (x, y) in radians, -pi..pi; x = 0 gives pi/2, 0 or -pi/2 by the sign
// of y.
double ArcTan2(double x, double y);

// The arcsine in radians; |v| > 1 raises InvalidArgument (the root of a negative number).
double ArcSin(double v);

// True when the longitude lies on the right half of the wheel: from straight down (inclusive)
// counter-clockwise to straight up (exclusive).
bool IsRightHalf(float lon, float asc);

// The screen point of a longitude at a radius on a chart turned to asc.
PointXY PolarToXY(float lon, float asc, float r);

// The same point with each coordinate rounded to the nearest integer (ties to even).
PointXYLong PolarToXYLong(float lon, float asc, float r);

// FontScale is the text scale of one redraw: the preview's smaller side over the reference size
// at which text is drawn at its nominal size. The wheel renderer computes it at the start of
// every redraw and hands it to the ring renderers in their WheelRenderContext.
inline constexpr float FontScaleReferenceSize = 421.0f;

constexpr float FontScaleFor(float previewSide)
{
    return previewSide / FontScaleReferenceSize;
}

// The minimum text size, which is not scaled.
inline constexpr float MinimumFontSize = 6.75f;

// 6.75 when size < 6.75; otherwise size * FontScale.
float ScaledFontSize(float size, float FontScale);

// The 16-colour palette as COLORREF values (0x00BBGGRR), index 0..15.
inline constexpr int PaletteSize = 16;
inline constexpr std::array<Colour, PaletteSize> Palette16Colours = {0x000000,
                                                                     0x800000,
                                                                     0x008000,
                                                                     0x808000,
                                                                     0x000080,
                                                                     0x800080,
                                                                     0x008080,
                                                                     0xC0C0C0,
                                                                     0x808080,
                                                                     0xFF0000,
                                                                     0x00FF00,
                                                                     0xFFFF00,
                                                                     0x0000FF,
                                                                     0xFF00FF,
                                                                     0x00FFFF,
                                                                     0xFFFFFF};

// The palette colour of an index 0..15; any other index raises IndexOutOfRange.
Colour Palette16(int index);

// The first palette index whose colour equals the given one; 16 ("Custom") when none does.
Int16 ColorIndexOf(Colour colour);
