// The search for aspects within orb on small charts whose separations are known.
#include "chart/OrbSearch.h"

#include <gtest/gtest.h>

namespace {

ChartRecord ChartWith(std::vector<ChartPoint> points)
{
    ChartRecord chart;
    chart.Points = std::move(points);
    return chart;
}

TEST(OrbSearch, FindsTheClosestAspectWithinItsOrbAcrossZeroAries)
{
    // The Sun at 355, the Moon at 88 (93 apart: a square, orb 3), Mars at 175.5 (179.5 from the
    // Sun: an opposition, orb 0.5), Venus at 40 (45 from the Sun: a semi-square, exact).
    const ChartRecord chart = ChartWith(
        {{3, 355, 1, false}, {1, 88, 13, false}, {7, 175.5, 0.5, false}, {6, 40, 1.2, false}});
    const std::vector<ChartAspect> aspects = FindAspectsWithin(chart);
    auto find = [&](int from, int to) -> const ChartAspect * {
        for (const ChartAspect &a : aspects)
            if (a.FromPoint == from && a.ToPoint == to)
                return &a;
        return nullptr;
    };
    ASSERT_NE(find(3, 1), nullptr);
    EXPECT_EQ(find(3, 1)->Angle, 90);
    EXPECT_NEAR(find(3, 1)->Orb, 3, 1e-9);
    EXPECT_EQ(find(3, 1)->Colour, AspectRed);
    ASSERT_NE(find(3, 7), nullptr);
    EXPECT_EQ(find(3, 7)->Angle, 180);
    EXPECT_NEAR(find(3, 7)->Orb, 0.5, 1e-9);
    ASSERT_NE(find(3, 6), nullptr);
    EXPECT_EQ(find(3, 6)->Angle, 45);
    // The Moon and Mars 87.5 apart: a square too. The Moon and Venus 48 apart: beyond the
    // semi-square's orb of 2.
    ASSERT_NE(find(1, 7), nullptr);
    EXPECT_EQ(find(1, 6), nullptr);
    for (const ChartAspect &a : aspects)
        EXPECT_NE(a.FromPoint, a.ToPoint);
}

TEST(OrbSearch, LeavesOutTheNodesOppositionAndPointsOffTheRings)
{
    ChartRecord chart = ChartWith(
        {{20, 100, -0.05, true}, {21, 280, -0.05, true}, {3, 100.5, 1, false}, {5, 280, 1, false}});
    chart.PlanetRingPoints = {20, 3};
    chart.ExtraRingPoints = {21};
    const std::vector<ChartAspect> aspects = FindAspectsWithin(chart);
    // Node-Sun conjunction, Sun-South Node opposition; Mercury is on no ring.
    ASSERT_EQ(aspects.size(), 2u);
    for (const ChartAspect &a : aspects) {
        EXPECT_NE(a.FromPoint, 5);
        EXPECT_NE(a.ToPoint, 5);
        EXPECT_FALSE(a.FromPoint == 20 && a.ToPoint == 21);
    }
}

TEST(OrbSearch, BetweenChartsPairsEveryPointWithEveryPointOfTheOther)
{
    const ChartRecord natal = ChartWith({{3, 10, 1, false}, {1, 205, 13, false}});
    const ChartRecord transits = ChartWith({{3, 12, 1, false}, {9, 130, 0.03, false}});
    AspectTable table = DefaultAspectKinds;
    table[0].Orb = 1; // conjunctions within 1 degree only
    const std::vector<ChartAspect> aspects = FindAspectsBetween(transits, natal, table);
    // Transit Saturn trines the natal Sun (120 exactly from 10); the transit Sun is 2 from the
    // natal Sun, beyond the narrowed orb; Saturn and the Moon are 75 apart: nothing.
    ASSERT_EQ(aspects.size(), 1u);
    EXPECT_EQ(aspects[0].FromPoint, 9);
    EXPECT_EQ(aspects[0].ToPoint, 3);
    EXPECT_EQ(aspects[0].Angle, 120);
    EXPECT_EQ(aspects[0].Colour, AspectBlue);
    // The same point number in both charts is a real pair between charts.
    EXPECT_EQ(FindAspectsBetween(transits, natal).size(), 2u);
}

} // namespace

namespace {

// An aspect hidden in the table is neither found within a chart nor between two, and does not
// stand in the way of a shown aspect whose orb also reaches.
TEST(OrbSearch, LeavesOutAspectsNotShown)
{
    const ChartRecord chart = ChartWith({{3, 0, 1, false}, {1, 89, 13, false}});
    AspectTable table = DefaultAspectKinds;
    ASSERT_EQ(FindAspectsWithin(chart, table).size(), 1u);
    for (AspectKind &kind : table)
        if (kind.Angle == 90)
            kind.Show = false;
    EXPECT_TRUE(FindAspectsWithin(chart, table).empty());
    EXPECT_TRUE(FindAspectsBetween(chart, chart, table).size() == 2u); // the two conjunctions

    // 87 degrees apart: a square (orb 3) hidden, the quintile at 72 too far; with the square's
    // orb widened and shown again it is found.
    const ChartRecord wide = ChartWith({{3, 0, 1, false}, {1, 87, 13, false}});
    EXPECT_TRUE(FindAspectsWithin(wide, table).empty());
    for (AspectKind &kind : table)
        if (kind.Angle == 90)
            kind.Show = true;
    ASSERT_EQ(FindAspectsWithin(wide, table).size(), 1u);
    EXPECT_EQ(FindAspectsWithin(wide, table)[0].Angle, 90);
}

} // namespace
