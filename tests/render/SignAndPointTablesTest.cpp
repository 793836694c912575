#include "render/PointTables.h"
#include "render/SignTables.h"

#include <gtest/gtest.h>

namespace {

struct SignRow
{
    int sign;
    std::string_view abbrev;
    int glyphCode;
};

constexpr SignRow SignRows[] = {
    {1, "Ar", 220},
    {2, "Ta", 221},
    {3, "Ge", 130},
    {4, "Cn", 131},
    {5, "Le", 132},
    {6, "Vi", 133},
    {7, "Li", 134},
    {8, "Sc", 135},
    {9, "Sg", 136},
    {10, "Cp", 137},
    {11, "Aq", 138},
    {12, "Pi", 139},
};

TEST(SignTables, EverySignHasItsAbbreviationAndGlyphCode)
{
    for (const SignRow &row : SignRows) {
        SCOPED_TRACE(row.sign);
        EXPECT_EQ(SignAbbrev(row.sign), row.abbrev);
        EXPECT_EQ(SignGlyphChar(row.sign).size(), 1u);
        EXPECT_EQ(SignGlyphCode(row.sign), row.glyphCode);
    }
}

TEST(SignTables, AreUsableAtCompileTime)
{
    static_assert(SignAbbrev(12) == "Pi");
    static_assert(SignGlyphCode(1) == 220);
}

TEST(SignTables, SignOutsideOneToTwelveIsARunTimeError)
{
    for (int sign : {0, 13, -1, 1000}) {
        EXPECT_THROW(SignAbbrev(sign), RunTimeError);
        EXPECT_THROW(SignGlyphChar(sign), RunTimeError);
    }
}

struct PointRow
{
    int point;
    std::string_view abbrev;
};

constexpr PointRow PointRows[] = {
    {0, "Non"},
    {1, "Mon"},
    {2, "Ear"},
    {3, "Sun"},
    {13, "Chi"},
    {20, "Nod"},
    {21, "SNo"},
    {23, "MC "},
    {24, "Vx "},
    {25, "Ep "},
    {26, "PF "},
    {33, "Vus"},
    {35, "TPl"},
};

TEST(PointTables, FixedAbbreviationsAndBlankPaddedShortOnes)
{
    for (const PointRow &row : PointRows) {
        SCOPED_TRACE(row.point);
        EXPECT_EQ(PointAbbrev(row.point), row.abbrev);
    }
}

TEST(PointTables, EveryAbbreviationHasThreeCharacters)
{
    for (int point = 0; point <= MaxPointNumber; ++point)
        EXPECT_EQ(PointAbbrev(point).size(), 3u) << point;
}

TEST(PointTables, PointOutsideZeroToThirtyFiveIsARunTimeError)
{
    EXPECT_THROW(PointAbbrev(-1), RunTimeError);
    EXPECT_THROW(PointAbbrev(36), RunTimeError);
}

} // namespace
