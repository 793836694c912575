#include "structure/SortCharts.h"
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "support/RecordDifference.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

const QString SortedText = QStringLiteral(
    "Charts have been sorted into order, so that the innermost planets belong to the first chart "
    "for this wheel, and the outermost planets to the last chart.");

// A wheel of eight circles (1.0, 0.9, ..., 0.3) with one chart per listed ring; each chart's
// planets carry their own glyph size, so that a moved record can be recognised.
WheelDesign WheelWithCharts(const std::vector<std::pair<int, int>> &rings)
{
    WheelDesign design;
    MakeDefaultDesign(design);
    design.NumCircles = 8;
    for (int n = 1; n <= 8; ++n)
        design.CircleRadius(n) = 1.0f - 0.1f * static_cast<float>(n - 1);
    design.NumCharts = static_cast<Int16>(rings.size());
    for (int c = 1; c <= design.NumCharts; ++c) {
        PlanetRingSettings &planets = design.Planets(c);
        planets.InnerCircle = static_cast<Int16>(rings[c - 1].first);
        planets.OuterCircle = static_cast<Int16>(rings[c - 1].second);
        planets.GlyphsFontSize = 5.0f + static_cast<float>(c);
    }
    return design;
}

std::vector<float> GlyphSizes(const WheelDesign &design)
{
    std::vector<float> sizes;
    for (int c = 1; c <= design.NumCharts; ++c)
        sizes.push_back(design.Planets(c).GlyphsFontSize);
    return sizes;
}

} // namespace

TEST(SortCharts, OrdersPlanetRingsFromTheInsideOutAndSaysSoOnce)
{
    // Chart 1 outermost, chart 3 innermost, chart 2 between: two exchanges.
    WheelDesign design = WheelWithCharts({{3, 2}, {6, 5}, {8, 7}});
    design.Zodiac(1, 1).GlyphType = 9; // other rings stay with their chart number
    design.ExtraRingPoints(3).TickWidth = 4;
    ScriptedDialogs dialogs;
    dialogs.busyPointer = true;

    SortCharts(design, dialogs);

    EXPECT_EQ(design.Planets(1).InnerCircle, 8);
    EXPECT_EQ(design.Planets(1).OuterCircle, 7);
    EXPECT_EQ(design.Planets(2).InnerCircle, 6);
    EXPECT_EQ(design.Planets(3).InnerCircle, 3);
    EXPECT_EQ(GlyphSizes(design), (std::vector<float>{8, 7, 6}));
    EXPECT_EQ(design.Zodiac(1, 1).GlyphType, 9);
    EXPECT_EQ(design.ExtraRingPoints(3).TickWidth, 4);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, SortedText);
    EXPECT_EQ(dialogs.messages[0].flags, 64);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Charts Sorted"));
    EXPECT_FALSE(dialogs.busyPointer);
}

TEST(SortCharts, SortedChartsStayWithoutAMessage)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<int, int>> rings;
    };
    const Case cases[] = {
        {"single wheel", {{4, 3}}},
        {"inside out", {{8, 7}, {5, 6}, {3, 2}}},
        {"equal keys keep their order", {{5, 4}, {4, 5}, {2, 1}}},
        {"unplaced chart first", {{0, 0}, {7, 6}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WheelDesign design = WheelWithCharts(c.rings);
        const WheelDesign before = design;
        ScriptedDialogs dialogs;
        SortCharts(design, dialogs);
        EXPECT_EQ(FirstDifference(design, before), "");
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST(SortCharts, AnUnplacedChartCountsAsTheCentre)
{
    WheelDesign design = WheelWithCharts({{7, 6}, {0, 3}, {0, 0}});
    ScriptedDialogs dialogs;
    SortCharts(design, dialogs);
    // Keys: 0.45, 0.4 (0 and 0.8), 0.
    EXPECT_EQ(GlyphSizes(design), (std::vector<float>{8, 7, 6}));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Values a file may hold must not stop or upset the sort: a circle number beyond the table and
// a radius that is not a number count as the centre, like an unplaced circle.
TEST(SortCharts, UnusableRadiiCountAsTheCentre)
{
    WheelDesign design = WheelWithCharts({{3, 2}, {25, 25}, {5, 4}, {8, 7}});
    design.CircleRadius(7) = std::numeric_limits<float>::quiet_NaN();
    design.CircleRadius(8) = std::numeric_limits<float>::quiet_NaN();
    ScriptedDialogs dialogs;
    SortCharts(design, dialogs);
    // Keys: 0.85, 0, 0.65, 0 -> the two keys of 0 keep their order.
    EXPECT_EQ(GlyphSizes(design), (std::vector<float>{7, 9, 8, 6}));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(SortCharts, ConsidersOnlyTheChartsOfTheTable)
{
    WheelDesign design = WheelWithCharts({{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}});
    design.NumCharts = 7; // as an unchecked file might say
    ScriptedDialogs dialogs;
    SortCharts(design, dialogs);
    EXPECT_EQ(design.Planets(1).InnerCircle, 6);
    EXPECT_EQ(design.Planets(5).InnerCircle, 2);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}
