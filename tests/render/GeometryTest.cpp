#include "render/Geometry.h"
#include "render/CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

TEST(Geometry, PiAndDegToRadAreTheArctangentValues)
{
    EXPECT_EQ(Pi, 4 * std::atan(1.0));
    EXPECT_EQ(DegToRad, 4 * std::atan(1.0) / 180);
}

TEST(Geometry, ModuloLiesInTheDivisorRange)
{
    struct Case
    {
        double a, b, expected;
    };
    constexpr Case cases[] = {
        {-30, 360, 330},
        {360, 360, 0},
        {725, 360, 5},
        {0, 360, 0},
        {12.75, 1, 0.75},
        {-720, 360, 0},
        {7, -3, -2},
        {-1e-20, 360, 0}, // rounds to 360 without the guard
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Modulo(c.a, c.b), c.expected) << c.a << " mod " << c.b;
}

TEST(Geometry, ModuloRaisesOnZeroDivisorAndNonNumbers)
{
    EXPECT_THROW(Modulo(5, 0), RunTimeError);
    try {
        Modulo(5, 0);
    } catch (const RunTimeError &error) {
        EXPECT_EQ(error.kind(), RunTimeErrorKind::DivisionByZero);
    }
    EXPECT_THROW(Modulo(Nan, 360), RunTimeError);
    EXPECT_THROW(Modulo(Infinity, 360), RunTimeError);
    EXPECT_THROW(Modulo(5, Nan), RunTimeError);
}

TEST(Geometry, MidAngleTakesTheShorterArc)
{
    struct Case
    {
        double a, b, expected;
    };
    constexpr Case cases[] = {{350, 20, 5},
                              {10, 200, 285},
                              {12.75, 42.75, 27.75},
                              {20, 350, 5},
                              {0, 90, 45},
                              {342.75, 12.75, 357.75}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(MidAngle(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(Geometry, ClampKeepsTheLimits)
{
    EXPECT_EQ(Clamp(5, 1, 3), 3);
    EXPECT_EQ(Clamp(0, 1, 3), 1);
    EXPECT_EQ(Clamp(2, 1, 3), 2);
}

TEST(Geometry, ArcTan2AndArcSin)
{
    EXPECT_EQ(ArcTan2(0, 0), 0);
    EXPECT_EQ(ArcTan2(0, 2), 1.5707963267949);
    EXPECT_EQ(ArcTan2(0, -2), -1.5707963267949);
    EXPECT_DOUBLE_EQ(ArcTan2(1, 1), Pi / 4);
    EXPECT_DOUBLE_EQ(ArcTan2(1, -1), -Pi / 4);
    EXPECT_EQ(ArcSin(1), 1.5707963267949);
    EXPECT_EQ(ArcSin(0), 0);
    EXPECT_EQ(ArcSin(-1), -1.5707963267949);
    EXPECT_DOUBLE_EQ(ArcSin(0.5), Pi / 6);
}

TEST(Geometry, ArcSinOutsideOneIsTheRootOfANegativeNumber)
{
    for (const double v : {1.0000001, -2.0, Nan}) {
        try {
            ArcSin(v);
            ADD_FAILURE() << "no error for " << v;
        } catch (const RunTimeError &error) {
            EXPECT_EQ(error.kind(), RunTimeErrorKind::InvalidArgument);
        }
    }
}

TEST(Geometry, IsRightHalfRunsFromStraightDownToStraightUp)
{
    struct Case
    {
        float lon, asc;
        bool right;
    };
    constexpr Case cases[] = {{100, 10, true},
                              {280, 10, false},
                              {10, 10, false},
                              {190, 10, true},
                              {279.9f, 10, true},
                              {99.9f, 10, false},
                              {35, 300, true}, // 95 degrees past the ascendant, wrapped
                              {295, 300, false}};
    for (const Case &c : cases)
        EXPECT_EQ(IsRightHalf(c.lon, c.asc), c.right) << c.lon << " on " << c.asc;
}

TEST(Geometry, PolarToXYPutsTheAscendantAtNineOClock)
{
    struct Case
    {
        float lon, asc, r, x, y;
    };
    constexpr Case cases[] = {
        {30, 30, 100, -100, 0}, // the ascendant, left of the centre
        {120, 30, 100, 0, 100}, // 90 degrees on: straight down
        {210, 30, 100, 100, 0}, // opposite: three o'clock
        {300, 30, 100, 0, -100} // straight up
    };
    for (const Case &c : cases) {
        const PointXY p = PolarToXY(c.lon, c.asc, c.r);
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.lon;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.lon;
    }
}

TEST(Geometry, PolarToXYLongRoundsToEven)
{
    EXPECT_EQ(PolarToXYLong(0, 0, 100.5f), (PointXYLong{-100, 0}));
    EXPECT_EQ(PolarToXYLong(0, 0, 101.5f), (PointXYLong{-102, 0}));
    EXPECT_EQ(PolarToXYLong(90, 0, 2.5f), (PointXYLong{0, 2}));
}

TEST(Geometry, PolarPlacementRaisesOnNonNumbersAndOverflow)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(PolarToXY(nan, 0, 10), RunTimeError);
    EXPECT_THROW(PolarToXY(0, 0, nan), RunTimeError);
    EXPECT_THROW(PolarToXY(0, std::numeric_limits<float>::infinity(), 10), RunTimeError);
    EXPECT_THROW(PolarToXYLong(0, 0, 3e9f), RunTimeError);
}

TEST(Geometry, ScaledFontSizeKeepsTheMinimumUnscaled)
{
    EXPECT_EQ(ScaledFontSize(6, 0.5f), 6.75f);
    EXPECT_EQ(ScaledFontSize(6, 3), 6.75f);
    EXPECT_EQ(ScaledFontSize(8, 0.5f), 4);
    EXPECT_EQ(ScaledFontSize(6.75f, 2), 13.5f);
    EXPECT_EQ(FontScaleFor(421), 1.0f);
}

TEST(Geometry, PaletteAndColorIndex)
{
    EXPECT_EQ(ColorIndexOf(0x0000FF), 12); // pure red
    EXPECT_EQ(ColorIndexOf(0xFF0000), 9);  // pure blue
    EXPECT_EQ(ColorIndexOf(0), 0);
    EXPECT_EQ(ColorIndexOf(0xFFFFFF), 15);
    EXPECT_EQ(ColorIndexOf(0x123456), 16);
    EXPECT_EQ(ColorIndexOf(0x01000000), 16); // the high byte counts
    for (int i = 0; i < PaletteSize; ++i)
        EXPECT_EQ(ColorIndexOf(Palette16(i)), i);
    EXPECT_THROW(Palette16(16), RunTimeError);
    EXPECT_THROW(Palette16(-1), RunTimeError);
}

TEST(CheckedMath, ConversionsRaiseInsteadOfOverflowing)
{
    EXPECT_EQ(ToInt16(206.29), 206);
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt16(3.5), 4);
    EXPECT_EQ(ToInt16(-32768.4), -32768);
    EXPECT_THROW(ToInt16(32767.5), RunTimeError); // ties to even: 32768
    EXPECT_THROW(ToInt16(Nan), RunTimeError);
    EXPECT_THROW(ToInt32(3e9), RunTimeError);
    EXPECT_THROW(ToSingle(1e300), RunTimeError);
    EXPECT_THROW(CheckedDivide(1, 0), RunTimeError);
    EXPECT_THROW(CheckedSqrt(-1e-9), RunTimeError);
    EXPECT_EQ(CheckedSqrt(0), 0);
    EXPECT_THROW(LoopEnd(40000), RunTimeError);
    EXPECT_THROW(RequireBoundedWork(Nan), RunTimeError);
    EXPECT_NO_THROW(RequireBoundedWork(1000));
}

} // namespace
