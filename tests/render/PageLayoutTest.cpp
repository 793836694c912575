// The page around the wheel: its parts inside the margins without overlapping, the wheel as large
// as the room left, and what the header, the legend and the grid say about the charts drawn.
#include "render/PageLayout.h"
#include "chart/ChartFile.h"
#include "chart/OrbTable.h"
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ChartFileCharts.h"
#include "render/PageFurniture.h"
#include "render/WheelCharts.h"
#include "structure/DesignTemplates.h"
#include "support/ScriptedDialogs.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <map>
#include <set>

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
    contents.legend = {{"□", "Square 90°", Qt::red}, {"△", "Trine 120°", Qt::blue}};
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
    EXPECT_EQ(PictureOwnPageSize(QSizeF(800, 421), options, Furnished(), 4.0 / 3), page);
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
    // The legend in the order of the aspect's angle: conjunction first, opposition last.
    ASSERT_GE(real.legend.size(), 3u);
    const auto angleOf = [](const LegendEntry &entry) {
        return entry.name.section(QLatin1Char(' '), -1).chopped(1).toDouble();
    };
    for (std::size_t i = 1; i < real.legend.size(); ++i)
        EXPECT_LT(angleOf(real.legend[i - 1]), angleOf(real.legend[i]))
            << real.legend[i - 1].name.toStdString() << " before "
            << real.legend[i].name.toStdString();
    ASSERT_EQ(real.headings.size(), 1u);
    EXPECT_EQ(real.headings[0],
              (QStringList{"Ada Example",
                           "1990-05-04 13:20 Europe/Berlin +02:00",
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
            "Untimed", "1990-05-04 time unknown UTC +00:00", "UT 1990-05-04 12:00", "33°52'S 151°13'E"}));

    // The zone's offset at the moment, local mean time's to the second; a place and its
    // coordinates both.
    const ChartFileContents placed = ReadChartFile(R"({"charts": [
        {"name": "Paris", "date": "1990-07-14", "time": "22:00", "zone": "Europe/Paris",
         "place": "Paris, Ile-de-France, FR", "latitude": 48.8566, "longitude": 2.3522},
        {"name": "Mean time", "date": "1850-01-01", "time": "12:00", "zone": "LMT",
         "latitude": 49.6, "longitude": 18.145},
        {"name": "Offset", "date": "1990-05-04", "time": "13:20", "zone": "+05:30",
         "latitude": 19.07, "longitude": 72.88}]})");
    ASSERT_TRUE(placed.ok()) << placed.Error.toStdString();
    WheelDesign three = design;
    three.NumCharts = 3;
    const PageContents page = PageContentsFor(three, ChartsOfFile(placed));
    ASSERT_EQ(page.headings.size(), 3u);
    EXPECT_EQ(page.headings[0].mid(1, 4),
              (QStringList{"1990-07-14 22:00 Europe/Paris +02:00",
                           "UT 1990-07-14 20:00",
                           "Paris, Ile-de-France, FR",
                           "48°51'N 2°21'E"}));
    EXPECT_EQ(page.headings[1].at(1), "1850-01-01 12:00 LMT +01:12:35");
    EXPECT_EQ(page.headings[1].at(2), "UT 1850-01-01 10:47");
    EXPECT_EQ(page.headings[2].at(1), "1990-05-04 13:20 +05:30");
}

// A heading too wide for its column is set smaller, never below 6 pt, and then wraps its long
// lines: every line inside its column, no word lost, the headings that fit left as they are.
TEST(PageLayoutTest, AHeadingTooWideForItsColumnShrinksAndWrapsInsteadOfBeingCut)
{
    const QString usti = "Usti nad Labem, Ustecky kraj, Region of Bohemia, Czech Republic, Europe";
    const QString fort = "Fort Wayne, IN";
    const QString frydlant = "Frýdlant nad Ostravicí, Moravian-Silesian Region, Czech Republic";
    const QString longName = "Anna-Maria Lovelace-Wentworth-Byron, Countess of Lovelace";
    struct Case
    {
        std::vector<QStringList> headings;
        double unitsPerPoint;
    };
    const Case cases[] = {
        {{{"Ada", usti}, {"Bea", "Paris"}, {"Cy", frydlant}}, 1},
        {{{"Ada", usti}, {"Bea", "Paris"}, {"Cy", frydlant}}, 4.0 / 3},
        {{{longName, frydlant}, {"Bea", fort}, {"Cy", frydlant}, {"Di", fort}, {"Ed", usti}}, 1},
        {{{"Ada", "Paris"}, {"Bea", fort}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.headings.size() * 10 + static_cast<int>(c.unitsPerPoint));
        PageContents contents;
        contents.headings = c.headings;
        PageOptions options;
        options.header = true;
        options.paper = PaperSize::A4;
        const QSizeF page = PageSizeFor(options, QSizeF(421, 421)) * c.unitsPerPoint;
        const PageBoxes boxes =
            LayOutPage(page, QSizeF(421, 421), options, contents, c.unitsPerPoint);
        const double column = boxes.header.width() / static_cast<double>(c.headings.size());
        std::vector<QStringList> shown(c.headings.size()); // each column's lines
        std::vector<int> sizes(c.headings.size());
        for (const FurnitureItem &item : FurnitureOf(boxes, options, contents)) {
            ASSERT_TRUE(boxes.header.adjusted(-0.01, -0.01, 0.01, 0.01).contains(item.box));
            const auto index =
                static_cast<std::size_t>((item.box.left() - boxes.header.left()) / column + 0.5);
            ASSERT_LT(index, shown.size());
            EXPECT_LE(item.box.left() + QFontMetricsF(item.font).horizontalAdvance(item.text),
                      boxes.header.left() + (index + 1) * column)
                << item.text.toStdString();
            EXPECT_GE(item.font.pixelSize(), 6 * c.unitsPerPoint) << item.text.toStdString();
            if (!shown[index].isEmpty())
                EXPECT_EQ(item.font.pixelSize(), sizes[index]) << "one size a heading";
            sizes[index] = item.font.pixelSize();
            shown[index] << item.text;
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].join(' '), c.headings[i].join(' '));
            // Only a heading that would not fit is smaller than the header's text.
            const bool fits = shown[i].size() == c.headings[i].size() &&
                              sizes[i] == std::lround(9 * 1.4 * 0.7 * c.unitsPerPoint);
            EXPECT_EQ(fits, c.headings[i].at(1) == "Paris" || c.headings[i].at(1) == fort) << i;
        }
    }
}

TEST(PageLayoutTest, TheGridSaysWhetherEachAspectAppliesOrSeparates)
{
    // The Moon (13°/day) 5° behind Mars (0.5°/day) closes on the conjunction; the Sun, 92° from
    // Saturn and gaining 1°/day on it, on the square; the Moon, 88° ahead of Jupiter and
    // drawing away, leaves the square behind; Venus and Saturn, given no speeds, keep their
    // distance.
    ChartRecord chart;
    chart.IsSample = false;
    chart.Name = "Hand-worked";
    chart.Points = {
        {2, 10, 13}, {3, 282, 1}, {6, 13.5, 0}, {7, 15, 0.5}, {8, 98, 0.2}, {9, 14, 0}};
    chart.PlanetRingPoints = {2, 3, 6, 7, 8, 9};
    chart.Aspects = {{2, 7, 0, 5, 0}, {3, 9, 90, 2, 0}, {2, 8, 90, 2, 0}, {6, 9, 0, 0.5, 0}};
    ChartSet charts;
    charts.SetChart(1, chart);
    const AspectGrid grid = PageContentsFor(DefaultDesign(), charts).grid;
    ASSERT_EQ(grid.cells.size(), 4u);
    const QString expected[] = {"A", "A", "S", ""};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(grid.cells[i].motion, expected[i]) << i;
}

// The grid has rows and columns for the points the wheel draws only: a point the chart holds but
// no ring shows takes no line of its own.
TEST(PageLayoutTest, TheGridHasLinesOnlyForThePointsDrawn)
{
    ChartRecord chart;
    chart.IsSample = false;
    chart.Name = "Three drawn";
    chart.Points = {{2, 10, 13}, {3, 100, 1}, {7, 15, 0.5}, {14, 200, 0}, {15, 220, 0}};
    chart.PlanetRingPoints = {2, 3, 7};
    chart.ExtraRingPoints = {};
    chart.Aspects = {{2, 7, 0, 5, 0}, {2, 3, 90, 0, 0}};
    ChartSet charts;
    charts.SetChart(1, chart);
    const AspectGrid grid = PageContentsFor(DefaultDesign(), charts).grid;
    EXPECT_EQ(grid.rows.size(), 3);
    EXPECT_EQ(grid.columns, grid.rows);
    EXPECT_EQ(grid.cells.size(), 2u);
}

// Each aspect by the symbol astrologers write for it, in the legend and in the grid's cells, each
// drawn by the page's faces (a missing one would show as an empty box); an angle of no kind
// by its angle.
TEST(PageLayoutTest, TheLegendAndTheGridShowEachAspectsSymbol)
{
    const std::map<double, QString> symbols = {{0, "☌"},
                                               {30, "⚺"},
                                               {45, "∠"},
                                               {60, "⚹"},
                                               {72, "Q"},
                                               {90, "□"},
                                               {120, "△"},
                                               {135, "⚼"},
                                               {144, "bQ"},
                                               {150, "⚻"},
                                               {180, "☍"}};
    for (const auto &[angle, symbol] : symbols)
        EXPECT_EQ(AspectSymbol(angle), symbol) << angle;
    EXPECT_EQ(AspectSymbol(20), "20°");

    const ChartFileContents file = ReadChartFile(R"({"charts": [
        {"name": "Ada Example", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
         "latitude": -33.87, "longitude": 151.21}]})");
    ASSERT_TRUE(file.ok()) << file.Error.toStdString();
    const PageContents contents = PageContentsFor(DefaultDesign(), ChartsOfFile(file));
    ASSERT_GE(contents.legend.size(), 3u);
    std::map<double, QString> legend;
    for (const LegendEntry &entry : contents.legend) {
        const double angle = entry.name.section(QLatin1Char(' '), -1).chopped(1).toDouble();
        EXPECT_EQ(entry.symbol, symbols.at(angle)) << entry.name.toStdString();
        legend[angle] = entry.symbol;
    }
    ASSERT_FALSE(contents.grid.cells.empty());
    for (const AspectGrid::Cell &cell : contents.grid.cells)
        EXPECT_EQ(cell.symbol, legend.at(cell.angle)) << cell.angle;

    // On the page: the symbol before the legend's name, and first in each cell.
    PageOptions options{false, true, true, PaperSize::A4, false};
    const PageBoxes boxes = LayOutPage(
        PageSizeFor(options, QSizeF(421, 421)), QSizeF(421, 421), options, contents, 1.0);
    QStringList texts;
    for (const FurnitureItem &item : FurnitureOf(boxes, options, contents))
        texts << item.text;
    for (const LegendEntry &entry : contents.legend)
        EXPECT_TRUE(texts.contains(entry.symbol + ' ' + entry.name)) << entry.name.toStdString();
    // Each legend's sample line in the aspect's style: the five major aspects solid, the minor
    // ones dashed, as their lines are drawn.
    std::vector<bool> dashed;
    for (const FurnitureItem &item : FurnitureOf(boxes, options, contents))
        if (item.shape == FurnitureItem::Shape::Line)
            dashed.push_back(!item.dashes.isEmpty());
    ASSERT_EQ(dashed.size(), contents.legend.size());
    EXPECT_TRUE(std::count(dashed.begin(), dashed.end(), true) > 0);
    const std::set<double> major = {0, 60, 90, 120, 180};
    for (std::size_t i = 0; i < dashed.size(); ++i) {
        const double angle =
            contents.legend[i].name.section(QLatin1Char(' '), -1).chopped(1).toDouble();
        EXPECT_EQ(dashed[i], !major.count(angle)) << angle;
        EXPECT_EQ(contents.legend[i].line,
                  major.count(angle) ? AspectLine::Solid : AspectLine::Dashed);
    }
    for (const AspectGrid::Cell &cell : contents.grid.cells)
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString &text) {
            const QString motion = cell.motion.isEmpty() ? QString() : ' ' + cell.motion;
            return text.startsWith(cell.symbol + motion + '\n');
        })) << cell.angle;
}

WheelDesign TemplateDesign(DesignTemplate kind)
{
    WheelDesign design;
    ScriptedDialogs dialogs;
    MakeTemplateDesign(design, kind, dialogs);
    return design;
}

constexpr const char *NatalAndTransits = R"({"charts": [
    {"name": "Ada Lovelace", "date": "1815-12-10", "time": "13:00", "zone": "LMT",
     "latitude": 51.51, "longitude": -0.13},
    {"name": "Transits", "kind": "transits", "of": 1, "date": "2026-12-18", "time": "14:05",
     "zone": "Europe/Paris"}]})";

// The grid says which chart runs down its rows (From) and which across its columns (To); a grid
// of a chart with itself names that chart once.
TEST(PageLayoutTest, TheGridNamesItsCharts)
{
    const ChartFileContents file = ReadChartFile(NatalAndTransits);
    ASSERT_TRUE(file.ok()) << file.Error.toStdString();
    const ChartSet charts = ChartsOfFile(file);
    WheelDesign bi = TemplateDesign(DesignTemplate::BiWheel);
    ASSERT_EQ(bi.AspectLines.FromChart, 1);
    ASSERT_EQ(bi.AspectLines.ToChart, 2);
    EXPECT_EQ(PageContentsFor(bi, charts).grid.caption,
              (QStringList{"Rows: Ada Lovelace (chart 1)", "Columns: Transits (chart 2)"}));
    std::swap(bi.AspectLines.FromChart, bi.AspectLines.ToChart);
    EXPECT_EQ(PageContentsFor(bi, charts).grid.caption,
              (QStringList{"Rows: Transits (chart 2)", "Columns: Ada Lovelace (chart 1)"}));
    EXPECT_EQ(PageContentsFor(TemplateDesign(DesignTemplate::Natal), charts).grid.caption,
              QStringList{"Ada Lovelace (chart 1)"});

    // On the page, over the grid's cells.
    const PageContents contents = PageContentsFor(TemplateDesign(DesignTemplate::BiWheel), charts);
    const PageOptions options{false, false, true, PaperSize::A4, false};
    const PageBoxes boxes = LayOutPage(
        PageSizeFor(options, QSizeF(421, 421)), QSizeF(421, 421), options, contents, 1.0);
    std::vector<FurnitureItem> captions;
    for (const FurnitureItem &item : FurnitureOf(boxes, options, contents))
        if (item.text.startsWith("Rows: ") || item.text.startsWith("Columns: "))
            captions.push_back(item);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_LT(captions[0].box.bottom(), boxes.grid.top() + 2 * boxes.captionLine + 0.01);
    EXPECT_TRUE(boxes.grid.contains(captions[1].box));
}

// A grid of the largest size there is (every point of both charts) on every paper: its text never
// smaller than 6 pt (8 px on a page of pixels), taking room from the wheel where it must (a
// picture's own page growing instead), and still apart from the legend and inside the page.
TEST(PageLayoutTest, NoTextOfTheGridIsSmallerThanSixPoints)
{
    PageContents contents = Furnished();
    contents.legend.clear();
    for (const AspectKind &kind : DefaultAspectKinds)
        contents.legend.push_back({AspectSymbol(kind.Angle), "Sesquiquadrate 135°", Qt::red});
    contents.grid = {};
    contents.grid.caption = {"Rows: Ada Lovelace (chart 1)", "Columns: Transits (chart 2)"};
    for (int point = 0; point < 22; ++point) {
        contents.grid.rows << QString::fromUtf8("\u2609");
        contents.grid.columns << QString::fromUtf8("\u2609");
        for (int other = 0; other < 22; other += 2)
            contents.grid.cells.push_back({point, other, 150, "⚻", 14.99, Qt::red, "A"});
    }
    struct Case
    {
        PaperSize paper;
        bool landscape;
        double unitsPerPoint;
        QSizeF picture;
    };
    const Case cases[] = {{PaperSize::A4, false, 1, QSizeF(421, 421)},
                          {PaperSize::A4, true, 1, QSizeF(421, 421)},
                          {PaperSize::Letter, false, 1, QSizeF(421, 421)},
                          {PaperSize::Picture, false, 4.0 / 3, QSizeF(1000, 1000)},
                          {PaperSize::Picture, false, 4.0 / 3, QSizeF(421, 421)},
                          {PaperSize::Picture, false, 4.0 / 3, QSizeF(800, 300)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.paper) * 10 + c.landscape);
        PageOptions options{true, true, true, c.paper, c.landscape};
        // A PNG's or SVG's page grows to hold what the paper's page makes room for.
        const QSizeF page = c.paper == PaperSize::Picture
                                ? PictureOwnPageSize(c.picture, options, contents, c.unitsPerPoint)
                                : PageSizeFor(options, c.picture) * c.unitsPerPoint;
        const PageBoxes boxes = LayOutPage(page, c.picture, options, contents, c.unitsPerPoint);
        EXPECT_FALSE(boxes.legend.intersects(boxes.grid));
        EXPECT_FALSE(boxes.wheel.intersects(boxes.grid));
        EXPECT_FALSE(boxes.wheel.intersects(boxes.legend));
        for (const QRectF &part : {boxes.header, boxes.legend, boxes.grid})
            EXPECT_TRUE(boxes.page.adjusted(-0.5, -0.5, 0.5, 0.5).contains(part));
        if (c.paper == PaperSize::Picture)
            EXPECT_GE(boxes.wheel.width(), c.picture.width() * 0.6);
        int texts = 0;
        for (const FurnitureItem &item : FurnitureOf(boxes, options, contents)) {
            if (item.shape != FurnitureItem::Shape::Text)
                continue;
            ++texts;
            EXPECT_GE(item.font.pixelSize(), 6 * c.unitsPerPoint) << item.text.toStdString();
            // Each cell's text fits its cell.
            if (item.text.contains('\n'))
                for (const QString &line : item.text.split('\n'))
                    EXPECT_LE(QFontMetricsF(item.font).horizontalAdvance(line), item.box.width());
        }
        EXPECT_GT(texts, 22 * 11);
    }
}

// Each chart's moment in local time, with its zone and the zone's offset, and in UT: a transit
// chart at its own zone, a chart of now at its place's mean time where it names no zone, a
// progression and a direction at the moment they are for, the progression also at the moment of
// its positions (birth + 36.625 days for 36.625 tropical years of life: 1990-06-10 03:20 UT).
TEST(PageLayoutTest, EachChartGivesItsMomentInLocalTimeAndUniversalTime)
{
    ChartFileOptions options;
    options.Now = QDateTime(QDate(2026, 12, 18), QTime(13, 5), Qt::UTC);
    const ChartFileContents file = ReadChartFile(R"({"charts": [
        {"name": "Ada", "date": "1990-05-04", "time": "13:20", "zone": "Europe/London",
         "latitude": 51.5, "longitude": -0.1276},
        {"name": "Transits", "kind": "transits", "of": 1, "date": "2026-12-18", "time": "14:05",
         "zone": "Europe/Paris"},
        {"name": "Progressed", "kind": "progressed", "of": 1, "date": "2026-12-18",
         "time": "14:05", "zone": "Europe/Paris"},
        {"name": "Now", "date": "now", "latitude": 52.52, "longitude": 13.405},
        {"name": "Directed", "kind": "directed", "of": 1, "date": "2026-12-18", "time": "14:05",
         "zone": "Europe/Paris"}]})",
                                                 options);
    ASSERT_TRUE(file.ok()) << file.Error.toStdString();
    WheelDesign five = DefaultDesign();
    five.NumCharts = 5;
    const PageContents page = PageContentsFor(five, ChartsOfFile(file));
    ASSERT_EQ(page.headings.size(), 5u);
    const QStringList expected[] = {
        {"1990-05-04 13:20 Europe/London +01:00", "UT 1990-05-04 12:20"},
        {"Transits 2026-12-18 14:05 Europe/Paris +01:00", "UT 2026-12-18 13:05"},
        {"Progressed for 2026-12-18 13:05 Europe/London +00:00",
         "UT 2026-12-18 13:05",
         "Progressed moment UT 1990-06-10 03:20"},
        {"Now 2026-12-18 13:58 LMT +00:53:37", "UT 2026-12-18 13:05"},
        {"Directed for 2026-12-18 13:05 Europe/London +00:00", "UT 2026-12-18 13:05"},
    };
    for (std::size_t c = 0; c < 5; ++c)
        EXPECT_EQ(page.headings[c].mid(1, expected[c].size()), expected[c]) << c + 1;
}

} // namespace
