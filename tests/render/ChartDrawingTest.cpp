// Real charts drawn with a design: the shared zodiac frame, unequal houses and aspects between
// two charts, from charts of ready positions.
#include "render/DrawWheel.h"
#include "render/HouseRings.h"
#include "render/WheelCharts.h"

#include "support/RingFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The colours tell where a drawn line came from: Violet marks a chart's own aspects, Orange those
// set between two charts.
constexpr Colour Orange = 0x0080FF;
constexpr Colour Violet = 0x800080;

// Placidus-like houses: unequal, opposite cusps 180 degrees apart.
constexpr std::array<double, 12> UnequalCusps = {
    100, 125, 152, 185, 220, 252, 280, 305, 332, 5, 40, 72};

// Builds a chart with Sun (3) and Moon (1) where the caller puts them and point 9 fixed at 290.5,
// so two such charts share one longitude and differ in the others.
ChartRecord RealChart(double ascendant, double sun, double moon)
{
    ChartRecord chart;
    chart.Name = "Real";
    chart.IsSample = false;
    chart.Points = {{1, moon, 13.1, false}, {3, sun, 0.98, false}, {9, 290.5, -0.03, true}};
    // The order differs from that of Points, so the tests can tell that ticks follow this list:
    // Sun, Moon, then 9.
    chart.PlanetRingPoints = {3, 1, 9};
    chart.Cusps = UnequalCusps;
    // Turns all the cusps together so that the first falls on the ascendant. With ascendant 250,
    // cusp 2 becomes 125 - 100 + 250 = 275. Adding 360 keeps the dividend positive for these
    // cusps, as std::fmod would otherwise return a negative angle.
    for (double &cusp : chart.Cusps)
        cusp = std::fmod(cusp - UnequalCusps[0] + ascendant + 360, 360);
    chart.Ascendant = ascendant;
    chart.Midheaven = chart.Cusps[9];
    chart.Ayanamsa = 24.1;
    // The aspect is given, not searched: Sun 40 and Moon 200 are 160 degrees apart, yet it says
    // 120. Drawing tests thus depend only on the two point numbers and the colour.
    chart.Aspects = {{3, 1, 120, 1.5, Violet}};
    return chart;
}

class ChartDrawing : public RingFixture
{
protected:
    // The inner ticks of a point ring, which stand exactly at each point's longitude.
    std::vector<double>
    tickLongitudes(const std::vector<RecordedLine> &lines, float radius, double asc) const
    {
        std::vector<double> longitudes;
        for (const RecordedLine &line : lines) {
            // A line counts only if its first end lies on the circle of this radius, so other
            // lines starting there would be taken for ticks too. The results keep the order of
            // drawing.
            if (std::abs(DistanceOf(line.from) - radius) < 0.01)
                longitudes.push_back(LongitudeOf(line.from, asc));
        }
        return longitudes;
    }

    static double DistanceOf(PointXY p) { return std::hypot(p.x, p.y); }

    // The lists must agree in order as well as in values. The sizes are asserted first, so that a
    // shorter list is not read past its end.
    static void ExpectNear(const std::vector<double> &actual, const std::vector<double> &expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(AngleBetween(actual[i], expected[i]), 0, 1e-3) << i;
    }
};

TEST_F(ChartDrawing, RealChartsShareTheAnchorChartsFrameAndSampleChartsKeepTheirTurn)
{
    struct Case
    {
        const char *name;
        bool fixedAnchor;
        float anchorDegrees;
        Int16 anchor;
        bool chart1Real, chart2Real;
        float base, asc1, asc2;
    };
    // Real charts stand in the base frame itself, while a sample as chart 2 is turned 35 degrees
    // further: 12.75 gives 47.75, and 100 gives 135. A fixed anchor replaces the anchor chart's
    // ascendant, so two real charts both stand at 30 although chart 2 is the anchor.
    constexpr Case cases[] = {
        {"sample only", false, 0, 1, false, false, 12.75f, 12.75f, 47.75f},
        {"sample with a fixed anchor", true, 0, 1, false, false, 0, 0, 35},
        {"two real charts on chart 2", false, 0, 2, true, true, 250, 250, 250},
        {"two real charts on chart 1", false, 0, 1, true, true, 100, 100, 100},
        {"real charts with a fixed anchor", true, 30, 2, true, true, 30, 30, 30},
        {"a sample beside a real anchor", false, 0, 1, true, false, 100, 100, 135},
        {"a real chart beside a sample anchor", false, 0, 1, false, true, 12.75f, 12.75f, 12.75f},
    };
    for (const Case &c : cases) {
        design.NumCharts = 2;
        design.FixedAnchor = c.fixedAnchor ? FlagTrue : FlagFalse;
        design.AnchorDegrees = c.anchorDegrees;
        design.HouseAnchorChart = c.anchor;
        // A chart that is not set here counts as the sample.
        ChartSet given;
        if (c.chart1Real)
            given.SetChart(1, RealChart(100, 40, 200));
        if (c.chart2Real)
            given.SetChart(2, RealChart(250, 41, 300));
        // The base is found once for the design and then handed to the lookup for each chart,
        // which is how both come to share one frame.
        const float base = BaseAscendantOf(design, given);
        EXPECT_FLOAT_EQ(base, c.base) << c.name;
        EXPECT_FLOAT_EQ(ChartAscendantOf(design, given, base, 1), c.asc1) << c.name;
        EXPECT_FLOAT_EQ(ChartAscendantOf(design, given, base, 2), c.asc2) << c.name;
    }
}

TEST_F(ChartDrawing, EveryChartsPointsStandAtTheirOwnLongitudesInOneFrame)
{
    design.NumCharts = 2;
    design.HouseAnchorChart = 2;
    // Chart 2 gets the same ring settings on other circles, so the radius of a tick tells whose
    // point it marks.
    design.Planets(2) = design.Planets(1);
    design.Planets(2).InnerCircle = 2;
    design.Planets(2).OuterCircle = 1;
    // House lines, zodiac and aspect lines are put on circle 0 to keep their lines from being
    // counted among the ticks.
    design.HouseLines(1, 1).InnerCircle = 0;
    design.Zodiac(1, 1).InnerCircle = 0;
    design.AspectLines.FromCircle = 0;
    charts.SetChart(1, RealChart(100, 40, 200));
    charts.SetChart(2, RealChart(250, 41, 300));
    DrawWheel(design, surface, colors, charts);

    const double frame = 250; // chart 2's ascendant at nine o'clock
    // Chart 1's ticks are read back with chart 2's ascendant. Had they been drawn in chart 1's own
    // frame of 100, each would be 150 degrees off.
    ExpectNear(tickLongitudes(recorder.lines, radiusOf(design.Planets(1).InnerCircle), frame),
               {40, 200, 290.5});
    ExpectNear(tickLongitudes(recorder.lines, radiusOf(design.Planets(2).InnerCircle), frame),
               {41, 300, 290.5});
}

TEST_F(ChartDrawing, UnequalHousesAreDrawnAtEachCusp)
{
    const ChartRecord chart = RealChart(100, 40, 200);
    HouseLinesSettings lines = design.HouseLines(1, 1);
    const float asc = 100;
    DrawHouseLines(context(), lines, chart, asc);
    std::vector<double> drawn;
    for (const RecordedLine &line : recorder.lines)
        drawn.push_back(LongitudeOf(line.from, asc));
    // The cusps need no shift here, because an ascendant of 100 equals the first of them.
    ExpectNear(drawn, {UnequalCusps.begin(), UnequalCusps.end()});

    // The house lines are dropped before the numbers are drawn, so the recorder holds the second
    // drawing alone.
    recorder.clear();
    HouseNumbersSettings numbers = design.HouseNumbers(1, 1);
    DrawHouseNumbers(context(), numbers, chart, asc);
    // The numbers come in opposite pairs, so house 2 at index 2 is followed by house 8, not 3.
    ASSERT_EQ(recorder.texts.size(), 12u);
    // House 2 runs from 125 to 152 degrees, house 8 opposite it.
    EXPECT_EQ(recorder.texts[2].text, "2");
    // Each number stands in the middle of its house: (125 + 152) / 2 = 138.5, and for house 8 (305
    // + 332) / 2 = 318.5.
    EXPECT_NEAR(AngleBetween(LongitudeOf(recorder.texts[2].centre(), asc), 138.5), 0, 0.5);
    EXPECT_EQ(recorder.texts[3].text, "8");
    EXPECT_NEAR(AngleBetween(LongitudeOf(recorder.texts[3].centre(), asc), 318.5), 0, 0.5);
}

TEST_F(ChartDrawing, AspectLinesJoinTheFromAndToChartsWhenBothAreReal)
{
    design.NumCharts = 2;
    design.Planets(2) = design.Planets(1); // chart 2's points are drawn, and so may be joined
    design.Planets(2).InnerCircle = 3;
    design.Planets(2).OuterCircle = 2;
    // The two ends lie on different circles, so a line drawn from the wrong end shows in its
    // distances.
    design.AspectLines.FromCircle = 3;
    design.AspectLines.ToCircle = 2;
    // Without ticks, the recorder holds only the lines that join points, and their number can be
    // compared exactly.
    design.AspectLines.FromTickRatio = 0;
    const float rFrom = radiusOf(3);
    const float rTo = radiusOf(2);
    const float asc = 100;

    struct Case
    {
        const char *name;
        Int16 fromChart, toChart;
        bool chart2Real;
        // The expected lines: from longitude, to longitude, colour.
        std::vector<std::tuple<double, double, Colour>> lines;
    };
    // Aspects between charts are used only when both are real and differ. If To is 0, a sample or
    // the From chart itself, the From chart's own aspects are drawn, so chart 1 gives 40 to 200 in
    // Violet and chart 2 gives 41 to 300.
    const Case cases[] = {
        {"transits to natal", 1, 2, true, {{40, 300, Orange}}},
        {"natal to transits", 2, 1, true, {}}, // none were found that way
        {"within the From chart", 1, 1, true, {{40, 200, Violet}}},
        {"To chart 0", 1, 0, true, {{40, 200, Violet}}},
        {"To chart a sample", 1, 2, false, {{40, 200, Violet}}},
        {"From chart 2", 2, 2, true, {{41, 300, Violet}}},
    };
    for (const Case &c : cases) {
        design.AspectLines.FromChart = c.fromChart;
        design.AspectLines.ToChart = c.toChart;
        // Starting from a new set removes chart 2 left by the case before, which the sample case
        // relies on.
        charts = ChartSet();
        charts.SetChart(1, RealChart(100, 40, 200));
        if (c.chart2Real)
            charts.SetChart(2, RealChart(250, 41, 300));
        // The Sun of chart 1 to the Moon of chart 2, and one to a point chart 2 lacks.
        charts.SetAspectsBetween(1, 2, {{3, 1, 120, 0.5, Orange}, {3, 14, 60, 1, Orange}});
        recorder.clear();
        DrawAspectLines(context(), asc);
        // The aspect to point 14 yields no line, so "transits to natal" expects one line from two
        // aspects.
        ASSERT_EQ(recorder.lines.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const auto &[from, to, colour] = c.lines[i];
            const RecordedLine &line = recorder.lines[i];
            EXPECT_NEAR(DistanceOf(line.from), rFrom, 0.01) << c.name;
            EXPECT_NEAR(DistanceOf(line.to), rTo, 0.01) << c.name;
            EXPECT_NEAR(AngleBetween(LongitudeOf(line.from, asc), from), 0, 1e-3) << c.name;
            EXPECT_NEAR(AngleBetween(LongitudeOf(line.to, asc), to), 0, 1e-3) << c.name;
            EXPECT_EQ(line.colour, colour) << c.name;
        }
    }
}

TEST_F(ChartDrawing, AspectTicksMarkThePlanetsOfTheFromChart)
{
    design.AspectLines.FromCircle = 3;
    design.AspectLines.FromTickRatio = 0.05f;
    ChartRecord chart = RealChart(100, 40, 200);
    // With no aspects left, the three lines recorded can only be ticks, one for each point of the
    // planets ring.
    chart.Aspects.clear();
    charts.SetChart(1, chart);
    DrawAspectLines(context(), 100);
    ASSERT_EQ(recorder.lines.size(), 3u);
    // This is the order of PlanetRingPoints. The ticks take the colour of their planet, not that
    // of an aspect.
    const int order[] = {3, 1, 9};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(recorder.lines[i].colour, PointColor(order[i])) << i;
    ExpectNear(tickLongitudes(recorder.lines, radiusOf(3), 100), {40, 200, 290.5});
}

} // namespace
