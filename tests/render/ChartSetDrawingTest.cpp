// The chart set feeds a whole render: the aspects are searched once for each pair of charts the
// design draws (never for charts or pairs it does not draw), and the page, the picture and a second
// drawing read them without searching again.
#include "chart/ChartFile.h"
#include "chart/ChartSet.h"
#include "chart/DrawnPointFilter.h"
#include "chart/OrbSearch.h"
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ColorTables.h"
#include "render/DrawWheel.h"
#include "render/PageLayout.h"
#include "render/PictureExport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Three charts of ready positions: no ephemeris needed.
constexpr char ThreeReadyCharts[] = R"({"charts": [
  {"name": "One", "points": [{"number": 1, "longitude": 10}, {"number": 3, "longitude": 100},
     {"number": 5, "longitude": 190}], "cusps": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330]},
  {"name": "Two", "points": [{"number": 1, "longitude": 130}, {"number": 3, "longitude": 280}],
     "cusps": [5, 35, 65, 95, 125, 155, 185, 215, 245, 275, 305, 335]},
  {"name": "Three", "points": [{"number": 1, "longitude": 70}, {"number": 3, "longitude": 250}],
     "cusps": [9, 39, 69, 99, 129, 159, 189, 219, 249, 279, 309, 339]}]})";

TEST(ChartSetDrawing, AspectsAreSearchedOncePerPairOfChartsDrawn)
{
    const struct
    {
        const char *name;
        Int16 fromChart;
        Int16 toChart;
        Int16 fromCircle;
        long searches;
    } cases[] = {
        {"between charts 1 and 2", 1, 2, 3, 1},
        {"chart 3 within itself", 3, 3, 3, 1},
        {"no aspect lines", 1, 2, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WheelDesign design;
        MakeDefaultDesign(design);
        design.NumCharts = 3;
        design.AspectLines.FromChart = c.fromChart;
        design.AspectLines.ToChart = c.toChart;
        design.AspectLines.FromCircle = c.fromCircle;

        const long before = AspectSearchCount();
        const ChartFileContents contents = ReadChartFile(ThreeReadyCharts);
        ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
        const ChartSet charts(contents.Value,
                              contents.Notes,
                              OrbChoices{contents->Aspects, contents->AspectGroups},
                              ChartsDrawnBy(design, int(contents->Charts.size())));
        PictureRequest request;
        request.format = PictureFormat::Pdf;
        request.page.header = request.page.legend = request.page.grid = true;
        const QByteArray pdf =
            MakePicture(design, HostColorTables{}, charts, PageContentsFor(design, charts), request);
        EXPECT_FALSE(pdf.isEmpty());
        EXPECT_EQ(AspectSearchCount() - before, c.searches);

        // Drawn again as it is, or for a design drawing other points: searched only for the new.
        const long drawn = AspectSearchCount();
        (void)AspectsDrawnFor(design, charts);
        EXPECT_EQ(AspectSearchCount(), drawn);
        // The From chart's planets ring taken away, or placed where there was none.
        PlanetRingSettings &ring = design.Planets(c.fromChart);
        if (ring.InnerCircle > 0 && ring.OuterCircle > 0) {
            ring.InnerCircle = 0;
        } else {
            ring.InnerCircle = 1;
            ring.OuterCircle = 2;
        }
        (void)AspectsDrawnFor(design, charts);
        EXPECT_EQ(AspectSearchCount() - drawn, c.searches);
    }
}

// The set searches only the points drawn, yet finds what a search of every point of the rings'
// lists, kept to the points drawn, finds.
TEST(ChartSetDrawing, TheAspectsFoundAreThoseOfThePointsDrawn)
{
    const ChartFileContents contents = ReadChartFile(ThreeReadyCharts);
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const auto keys = [](const std::vector<ChartAspect> &aspects) {
        std::vector<std::tuple<int, int, double, double>> found;
        for (const ChartAspect &aspect : aspects)
            found.emplace_back(aspect.FromPoint, aspect.ToPoint, aspect.Angle, aspect.Orb);
        return found;
    };
    const ChartRecord &one = contents->Charts[0].Chart;
    const ChartRecord &two = contents->Charts[1].Chart;
    const std::vector<int> oneDrawn = DrawnPoints(one, true, false); // its planets ring alone
    const std::vector<int> twoDrawn = DrawnPoints(two, true, true);

    ChartsDrawn drawn;
    drawn.rings[0].extra = false;
    drawn.aspectPairs = {{1, 2}, {1, 1}};
    const ChartSet charts(contents.Value, {}, OrbChoices{}, drawn);
    const auto between = keys(AspectsBetweenDrawnPoints(
        FindAspectsBetween(one, two), oneDrawn, twoDrawn, false));
    const auto within =
        keys(AspectsBetweenDrawnPoints(FindAspectsWithin(one), oneDrawn, oneDrawn, true));
    ASSERT_FALSE(between.empty());
    ASSERT_FALSE(within.empty());
    EXPECT_EQ(keys(charts.AspectsBetween(1, 2)), between);
    EXPECT_EQ(keys(charts.OwnChart(1)->Aspects), within);
    EXPECT_TRUE(charts.AspectsBetween(2, 3).empty()); // a pair not drawn: never searched
    EXPECT_TRUE(charts.OwnChart(2)->Aspects.empty());

    drawn.rings[0].planets = false; // chart 1 draws no points
    const ChartSet none = charts.For(drawn);
    EXPECT_TRUE(none.AspectsBetween(1, 2).empty());
    EXPECT_TRUE(none.OwnChart(1)->Aspects.empty());
}

} // namespace
