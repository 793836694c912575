// The search for aspects within orb on small charts whose separations are known.
#include "chart/OrbSearch.h"

#include "chart/ChartFile.h"
#include "chart/ChartSet.h"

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
    // Each found with its line: the minor aspects dashed.
    EXPECT_EQ(find(3, 6)->Line, AspectLine::Dashed);
    EXPECT_EQ(find(3, 1)->Line, AspectLine::Solid);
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
    table[0].OrbBetween = 1; // conjunctions between charts within 1 degree only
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

namespace {

// A natal chart and its transits as ready positions: natal Sun 10 and Moon 103 (a square, 3 from
// exact); transit Mars 97, 87 from the natal Sun (a square, 3 from exact) and 6 from the Moon (a
// conjunction, 6 from exact); the planet rings draw these three alone, no extra ring is placed.
// Each pair of one chart takes the orbs within a chart, each pair of the two charts the orbs
// between charts.
QByteArray NatalAndTransits(const char *aspects)
{
    return QByteArray(R"({"planets": [1, 3, 7], "charts": [
      {"name": "Natal", "points": [{"number": 3, "longitude": 10}, {"number": 1, "longitude": 103}],
       "cusps": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330]},
      {"name": "Transits", "points": [{"number": 7, "longitude": 97}],
       "cusps": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330]}])") +
           aspects + "}";
}

TEST(OrbSearch, WithinAChartTheOrbWithinBetweenChartsTheOrbBetween)
{
    const struct
    {
        const char *what;
        const char *aspects;                       // the file's own settings
        std::vector<std::pair<int, int>> natal;    // the natal chart's squares
        std::vector<std::pair<int, int>> transits; // transit to natal squares
    } cases[] = {
        {"the defaults: 8 within, 2 between", "", {{3, 1}}, {}},
        {"the square's orb between widened to 4",
         R"(, "aspects": [{"aspect": 90, "orbBetween": 4}])",
         {{3, 1}},
         {{7, 3}}},
        {"within narrowed to 2, between widened to 3",
         R"(, "aspects": [{"aspect": 90, "orb": 2, "orbBetween": 3}])",
         {},
         {{7, 3}}},
        {"the conjunction's orb within widened: no conjunction between charts",
         R"(, "aspects": [{"aspect": 0, "orb": 15}])",
         {{3, 1}},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ChartFileContents contents = ReadChartFile(NatalAndTransits(c.aspects));
        ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
        ChartsDrawn drawn;
        drawn.aspectPairs = {{1, 1}, {2, 1}};
        drawn.rings[0].extra = drawn.rings[1].extra = false;
        const ChartSet charts(
            contents.Value, {}, OrbChoices{contents->Aspects, contents->AspectGroups}, drawn);
        const auto pairs = [](const std::vector<ChartAspect> &aspects) {
            std::vector<std::pair<int, int>> found;
            for (const ChartAspect &aspect : aspects) {
                EXPECT_EQ(aspect.Angle, 90) << aspect.FromPoint << " " << aspect.ToPoint;
                EXPECT_NEAR(aspect.Orb, 3, 1e-9);
                found.emplace_back(aspect.FromPoint, aspect.ToPoint);
            }
            return found;
        };
        EXPECT_EQ(pairs(charts.OwnChart(1)->Aspects), c.natal);
        EXPECT_EQ(pairs(charts.AspectsBetween(2, 1)), c.transits);
    }
}

// The searches on their own: the orb within for a list's pairs, the orb between for two lists.
TEST(OrbSearch, EachSearchTakesItsOwnOrb)
{
    const std::vector<ChartPoint> natal = {{3, 10, 1, false}, {1, 103, 13, false}};
    const std::vector<ChartPoint> transits = {{7, 97, 0.5, false}};
    AspectTable table = DefaultAspectKinds;
    EXPECT_EQ(FindAspectsAmong(natal, table).size(), 1u);
    EXPECT_TRUE(FindAspectsBetween(transits, natal, table).empty());
    table[2].OrbBetween = 3;
    table[2].Orb = 2.5;
    EXPECT_TRUE(FindAspectsAmong(natal, table).empty());
    ASSERT_EQ(FindAspectsBetween(transits, natal, table).size(), 1u);
    EXPECT_EQ(FindAspectsBetween(transits, natal, table)[0].ToPoint, 3);
}

} // namespace
