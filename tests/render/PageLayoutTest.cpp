// The page around the wheel: its parts inside the margins without overlapping, the wheel as large
// as the room left, and what the header, the legend and the grid say about the charts drawn.
#include "render/PageLayout.h"
#include "chart/ChartFile.h"
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ChartFileCharts.h"
#include "render/WheelCharts.h"

#include <gtest/gtest.h>

namespace {

WheelDesign DefaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

constexpr double Margin = 12 * 72 / 25.4; // points

PageContents Furnished()
{
    PageContents contents;
    contents.headings = {{"Ada", "1990-05-04 13:20 Europe/Berlin", "UT 1990-05-04 11:20"},
                         {"Bea", "now"}};
    contents.legend = {{"Square 90°", Qt::red}, {"Trine 120°", Qt::blue}};
    contents.grid.rows = {"a", "b", "c"};
    contents.grid.columns = {"a", "b", "c"};
    contents.grid.triangle = true;
    return contents;
}

TEST(PageLayoutTest, ThePartsStayApartWithinTheMargins)
{
    PageOptions options{true, true, true, PaperSize::A4, false};
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape);
        options.landscape = landscape;
        const QSizeF page = PageSizeFor(options, QSizeF(421, 421));
        EXPECT_EQ(page, landscape ? QSizeF(842, 595) : QSizeF(595, 842));
        const PageBoxes boxes = LayOutPage(page, QSizeF(421, 421), options, Furnished(), 1.0);
        const QRectF inside = boxes.page.adjusted(Margin, Margin, -Margin, -Margin);
        const QRectF parts[] = {boxes.header, boxes.legend, boxes.grid, boxes.wheel};
        for (const QRectF &part : parts) {
            EXPECT_FALSE(part.isEmpty());
            EXPECT_TRUE(inside.adjusted(-0.01, -0.01, 0.01, 0.01).contains(part));
        }
        for (std::size_t i = 0; i < std::size(parts); ++i)
            for (std::size_t j = i + 1; j < std::size(parts); ++j)
                EXPECT_FALSE(parts[i].intersects(parts[j])) << i << " " << j;
        // The header holds the longest heading; the wheel keeps the picture's proportions and
        // takes most of the page.
        EXPECT_DOUBLE_EQ(boxes.header.height(), 3 * boxes.lineHeight);
        EXPECT_DOUBLE_EQ(boxes.wheel.width(), boxes.wheel.height());
        EXPECT_GT(boxes.wheel.width(), std::min(inside.width(), inside.height()) * 0.6);
        // The legend and the grid go beside the wheel on a wide page, below it on a high one.
        if (landscape)
            EXPECT_GE(boxes.grid.left(), boxes.wheel.right());
        else
            EXPECT_GE(boxes.grid.top(), boxes.wheel.bottom());
    }
}

TEST(PageLayoutTest, APictureWithoutFurnitureIsThePictureAlone)
{
    const PageOptions options;
    const QSizeF page = PageSizeFor(options, QSizeF(800, 421));
    EXPECT_EQ(page, QSizeF(800, 421));
    const PageBoxes boxes = LayOutPage(page, QSizeF(800, 421), options, Furnished(), 4.0 / 3);
    EXPECT_EQ(boxes.wheel, QRectF(0, 0, 800, 421));
    EXPECT_TRUE(boxes.header.isEmpty());
    EXPECT_TRUE(boxes.legend.isEmpty());
}

TEST(PageLayoutTest, TheContentsSayWhatIsDrawn)
{
    const WheelDesign design = DefaultDesign();
    const PageContents sample = PageContentsFor(design, SampleCharts());
    ASSERT_EQ(sample.headings.size(), 1u);
    EXPECT_EQ(sample.headings[0], QStringList{"Sample chart"});
    // The sample's aspects: each kind and colour once.
    ASSERT_FALSE(sample.legend.empty());
    for (std::size_t i = 1; i < sample.legend.size(); ++i)
        EXPECT_NE(sample.legend[i].name, sample.legend[i - 1].name);
    EXPECT_TRUE(sample.grid.triangle);
    EXPECT_FALSE(sample.grid.cells.empty());
    for (const AspectGrid::Cell &cell : sample.grid.cells)
        EXPECT_LE(cell.column, cell.row);

    const ChartFileContents file = ReadChartFile(R"({"charts": [
        {"name": "Ada Example", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
         "latitude": -33.87, "longitude": 151.21, "houses": "regiomontanus"}]})");
    ASSERT_TRUE(file.ok()) << file.Error.toStdString();
    const PageContents real = PageContentsFor(design, ChartsOfFile(file));
    ASSERT_EQ(real.headings.size(), 1u);
    EXPECT_EQ(real.headings[0],
              (QStringList{"Ada Example",
                           "1990-05-04 13:20 Europe/Berlin",
                           "UT 1990-05-04 11:20",
                           "33°52'S 151°13'E",
                           "Regiomontanus houses"}));

    // A birth of unknown time: no house system, and the time said to be unknown.
    const ChartFileContents untimed = ReadChartFile(R"({"charts": [
        {"name": "Untimed", "date": "1990-05-04", "time": "unknown", "zone": "UTC",
         "latitude": -33.87, "longitude": 151.21}]})");
    ASSERT_TRUE(untimed.ok()) << untimed.Error.toStdString();
    EXPECT_EQ(
        PageContentsFor(design, ChartsOfFile(untimed)).headings.at(0),
        (QStringList{
            "Untimed", "1990-05-04 time unknown UTC", "UT 1990-05-04 12:00", "33°52'S 151°13'E"}));
}

} // namespace
