/*
 * Checks the two ways of reaching the fields of a design: the walk that passes each top-level
 * field with its name to a callback, and the one-based accessors over flat arrays. Other code
 * relies on both orders.
 */
#include "design/FieldWalk.h"
#include "design/WheelDesign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FieldWalk, VisitsTheTopLevelFieldsInStoredOrder)
{
    WheelDesign design;
    std::vector<std::string> names;
    // The callback is generic because the fields have different types.
    forEachField(design, [&](const char *name, auto &) { names.emplace_back(name); });
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(names.front(), "Version");
    EXPECT_EQ(names[11], "CircleRadius");
    EXPECT_EQ(names[22], "ExtraRingPoints");
    EXPECT_EQ(names.back(), "Spare");
}

TEST(OneBasedIndexing, ChartRunsFastestAndOutOfRangeIndexesRaise)
{
    WheelDesign design;
    design.Zodiac(2, 1).GlyphType = 7;
    design.HouseLines(1, 2).InnerCircle = 4;
    // The flat index is (chart - 1) + 5 * (slot - 1): (2, 1) gives 1 and (1, 2) gives 5.
    EXPECT_EQ(design.Zodiac.items[1].GlyphType, 7);
    EXPECT_EQ(design.HouseLines.items[5].InnerCircle, 4);
    design.CircleRadius(20) = 0.5f;
    EXPECT_EQ(design.CircleRadius.items[19], 0.5f);

    // Indexes just outside either end raise an error instead of reaching a neighbouring element.
    EXPECT_THROW(design.CircleRadius(0), RunTimeError);
    EXPECT_THROW(design.CircleRadius(21), RunTimeError);
    EXPECT_THROW(design.Planets(6), RunTimeError);
    EXPECT_THROW(design.Zodiac(1, 3), RunTimeError);
    EXPECT_THROW(design.Zodiac(0, 1), RunTimeError);
}
