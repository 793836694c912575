// The vector back end against the pixels: the SVG and the PDF of a design, rasterised by Debian's
// own tools (rsvg-convert, pdftoppm) at the PNG's size, ink the same pixels as the PNG within a
// one-pixel band; their texts are there as text; Thin Printer Lines changes the PDF's lines and
// nothing of the PNG.
#include "chart/ChartFile.h"
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ChartFileCharts.h"
#include "render/ColorTables.h"
#include "render/WheelCharts.h"
#include "render/DesignPicture.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "render/LayoutMap.h"
#include "render/PageLayout.h"
#include "render/PictureExport.h"
#include "render/VectorDrawing.h"
#include "render/ZodiacRing.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

WheelDesign DefaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

constexpr int Side = 421;

// Three charts from birth data: computed by the Swiss Ephemeris when the file is read.
constexpr char ThreeCharts[] = R"({"charts": [
  {"name": "Ada Example", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
   "latitude": 52.52, "longitude": 13.405, "houses": "koch"},
  {"name": "Second", "date": "2001-09-11", "time": "08:46", "zone": "America/New_York",
   "latitude": 40.71, "longitude": -74.0},
  {"name": "Third", "date": "1969-07-20", "time": "20:17", "zone": "UTC",
   "latitude": 0.67, "longitude": 23.47}]})";

// Circles and signs filled, the background filled, every chart's zodiac with sign fills.
WheelDesign HeavyDesign()
{
    WheelDesign design = DefaultDesign();
    design.FillBackground = FlagTrue;
    design.BackgroundColor = 0xC0E0F0;
    for (int n = 1; n <= design.NumCircles; ++n) {
        design.CircleFill(n) = FlagTrue;
        design.CircleFillColor(n) = n % 2 ? 0xF0F0F0 : 0xE0FFE0;
        design.CircleLineWidth(n) = static_cast<Int16>(1 + n % 3);
    }
    for (int s = 1; s <= SlotsPerChart; ++s) {
        ZodiacSettings &zodiac = design.Zodiac(1, s);
        if (zodiac.InnerCircle >= 1)
            zodiac.FillSigns = FlagTrue;
    }
    return design;
}

WheelDesign ThreeChartDesign()
{
    WheelDesign design = DefaultDesign();
    design.NumCharts = 3;
    return design;
}

// Each colour channel as ink where it is darker than half.
std::array<std::vector<bool>, 3> InkMasks(const QImage &image)
{
    std::array<std::vector<bool>, 3> masks;
    for (auto &mask : masks)
        mask.assign(static_cast<std::size_t>(image.width() * image.height()), false);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            const std::size_t at = static_cast<std::size_t>(y * image.width() + x);
            masks[0][at] = qRed(rgb) < 128;
            masks[1][at] = qGreen(rgb) < 128;
            masks[2][at] = qBlue(rgb) < 128;
        }
    }
    return masks;
}

// The pixels inked in one picture with no pixel inked alike within one pixel in the other, in
// either direction and any channel.
int Disagreements(const QImage &a, const QImage &b)
{
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size())
        return a.width() * a.height();
    const auto masksA = InkMasks(a);
    const auto masksB = InkMasks(b);
    const int w = a.width(), h = a.height();
    const auto near = [&](const std::vector<bool> &mask, int x, int y, bool inked) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, 0, h - 1);
                if (mask[static_cast<std::size_t>(ny * w + nx)] == inked)
                    return true;
            }
        return false;
    };
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t at = static_cast<std::size_t>(y * w + x);
                if (masksA[c][at] != masksB[c][at] && (!near(masksB[c], x, y, masksA[c][at]) ||
                                                       !near(masksA[c], x, y, masksB[c][at]))) {
                    ++count;
                    break;
                }
            }
    return count;
}

class VectorExportTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return directory.filePath(name); }

    QByteArray make(const WheelDesign &design,
                    const ChartSet &charts,
                    PictureFormat format,
                    PageOptions page = {},
                    const PageContents &contents = {},
                    LayoutMap *map = nullptr)
    {
        PictureRequest request;
        request.format = format;
        request.size = QSize(Side, Side);
        request.page = page;
        return MakePicture(design, colours, charts, contents, request, map);
    }

    // The file rasterised by the tool, at 96 dpi the PNG's own size.
    QImage rasterised(const QByteArray &bytes, PictureFormat format, int dpi = 96)
    {
        const QString input = path(format == PictureFormat::Svg ? "in.svg" : "in.pdf");
        QFile file(input);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QProcess process;
        if (format == PictureFormat::Svg)
            process.start("rsvg-convert", {input, "-o", path("out.png")});
        else
            process.start(
                "pdftoppm",
                QStringList{"-r", QString::number(dpi), "-singlefile", "-png", input, path("out")} +
                    (dpi == 96 ? QStringList{"-scale-to-x",
                                             QString::number(Side),
                                             "-scale-to-y",
                                             QString::number(Side)}
                               : QStringList{}));
        EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QImage(path("out.png")).convertToFormat(QImage::Format_RGB32);
    }

    QString pdfTextOf(const QByteArray &pdf)
    {
        QFile file(path("text.pdf"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        file.close();
        QProcess process;
        process.start("pdftotext", {path("text.pdf"), "-"});
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The SVG drawn by headless Chromium at the PNG's size, as a page shows it in an <img>.
    QImage chromiumShot(const QByteArray &svg, int side)
    {
        return chromiumShot(svg, QSize(side, side));
    }

    QImage chromiumShot(const QByteArray &svg, QSize size)
    {
        QFile file(path("shown.svg"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(svg);
        file.close();
        QFile html(path("page.html"));
        EXPECT_TRUE(html.open(QIODevice::WriteOnly));
        html.write("<!DOCTYPE html><html><body style=\"margin:0;background:#fff\">"
                   "<img src=\"shown.svg\" style=\"display:block\"></body></html>");
        html.close();
        QProcess process;
        process.setWorkingDirectory(directory.path());
        process.start("chromium",
                      {"--headless=new",
                       "--no-sandbox",
                       "--disable-gpu",
                       "--hide-scrollbars",
                       "--force-device-scale-factor=1",
                       "--user-data-dir=" + path("profile"),
                       "--screenshot=" + path("shot.png"),
                       QStringLiteral("--window-size=%1,%2").arg(size.width()).arg(size.height()),
                       "file://" + path("page.html")});
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "chromium did not finish within a minute";
        }
        return QImage(path("shot.png")).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir directory;
    HostColorTables colours;
};

// An SVG's elements with the attributes of each and of the groups around it.
struct SvgElement
{
    QString name;
    std::map<QString, QString>
        attributes; // its own and, where it has none of that name, its groups'
    QString text;   // of a <text>
};

struct ReadSvg
{
    std::vector<SvgElement> elements;
    QString error;
};

ReadSvg ReadSvgElements(const QByteArray &svg)
{
    ReadSvg read;
    QXmlStreamReader reader(svg);
    std::vector<std::map<QString, QString>> inherited{{}};
    std::vector<std::size_t> open; // the elements read and not yet ended
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            std::map<QString, QString> attributes = inherited.back();
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                attributes[attribute.qualifiedName().toString()] = attribute.value().toString();
            inherited.push_back(attributes);
            open.push_back(read.elements.size());
            read.elements.push_back({reader.name().toString(), attributes, {}});
        } else if (reader.isEndElement()) {
            inherited.pop_back();
            open.pop_back();
        } else if (reader.isCharacters() && !open.empty()) {
            read.elements[open.back()].text += reader.text();
        }
    }
    if (reader.hasError())
        read.error = reader.errorString();
    return read;
}

constexpr char PlanetsAndSigns[] = R"({"charts": [
  {"name": "<Tom & \"Jerry\">", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
   "latitude": 52.52, "longitude": 13.405, "houses": "placidus"},
  {"name": "Second", "date": "2001-09-11", "time": "08:46", "zone": "America/New_York",
   "latitude": 40.71, "longitude": -74.0}]})";

TEST_F(VectorExportTest, SvgAndPdfInkThePixelsOfThePng)
{
    const ChartSet three = ChartsOfFile(ReadChartFile(ThreeCharts));
    ASSERT_FALSE(ChartOf(three, 3).IsSample);
    const struct
    {
        const char *name;
        WheelDesign design;
        const ChartSet &charts;
    } cases[] = {
        {"default", DefaultDesign(), SampleCharts()},
        {"heavy", HeavyDesign(), SampleCharts()},
        {"three charts", ThreeChartDesign(), three},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage png = DrawDesignPicture(c.design, QSize(Side, Side), colours, c.charts)
                               .convertToFormat(QImage::Format_RGB32);
        for (const PictureFormat format : {PictureFormat::Svg, PictureFormat::Pdf}) {
            SCOPED_TRACE(PictureSuffix(format).toStdString());
            const QImage vector = rasterised(make(c.design, c.charts, format), format);
            ASSERT_EQ(vector.size(), png.size());
            // Another rasteriser's antialiasing and hinting may ink a few pixels otherwise where
            // many aspect lines cross and at glyph edges: at most one pixel in 500.
            EXPECT_LE(Disagreements(png, vector), Side * Side / 500);
        }
    }
}

// Every text the wheel draws is text in the SVG and in the PDF's text layer.
TEST_F(VectorExportTest, EveryTextOfTheLayoutMapIsText)
{
    const WheelDesign design = DefaultDesign();
    LayoutMap map;
    const QByteArray svg = make(design, SampleCharts(), PictureFormat::Svg, {}, {}, &map);
    ASSERT_GT(map.items().size(), 50u);
    const QString svgText = QString::fromUtf8(svg);
    const QString pdfText = pdfTextOf(make(design, SampleCharts(), PictureFormat::Pdf));
    QString pdfCompact = pdfText;
    pdfCompact.remove(QRegularExpression(QStringLiteral("\\s")));
    std::set<QString> texts;
    for (const LayoutItem &item : map.items())
        texts.insert(item.text);
    for (const QString &text : texts) {
        EXPECT_TRUE(svgText.contains(QStringLiteral(">") + text + QStringLiteral("</text>")))
            << text.toStdString();
        EXPECT_TRUE(pdfCompact.contains(text)) << text.toStdString();
    }
}

// Thin Printer Lines draws the PDF's lines at 0.1 mm a pixel of their width; the PNG never
// reads it.
TEST_F(VectorExportTest, ThinPrinterLinesThinTheVectorLinesOnly)
{
    WheelDesign wide = DefaultDesign();
    for (int n = 1; n <= wide.NumCircles; ++n)
        wide.CircleLineWidth(n) = 3;
    WheelDesign thin = wide;
    thin.ThinPrinterLines = FlagTrue;
    EXPECT_EQ(DrawDesignPicture(thin, QSize(Side, Side), colours),
              DrawDesignPicture(wide, QSize(Side, Side), colours));
    const auto inked = [this](const QByteArray &pdf) {
        const QImage image = rasterised(pdf, PictureFormat::Pdf, 300);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return count;
    };
    const int wideInk = inked(make(wide, SampleCharts(), PictureFormat::Pdf));
    const int thinInk = inked(make(thin, SampleCharts(), PictureFormat::Pdf));
    // A 3-pixel pen on a 421-pixel wheel in 315.75 points is 2.25 points wide; thin, 0.85.
    EXPECT_LT(thinInk, wideInk * 3 / 4);
    EXPECT_GT(thinInk, wideInk / 4);
}

// Every text and line of the layout map is found in the SVG by its data attributes, in the ring
// the map names, with the text it shows and, for a line, at the ends the map gives.
TEST_F(VectorExportTest, SvgGroupsEveryItemOfTheLayoutMap)
{
    const ChartFileContents file = ReadChartFile(ThreeCharts);
    const ChartSet three = ChartsOfFile(file);
    const WheelDesign design = ThreeChartDesign();
    LayoutMap map;
    const QByteArray svg = make(design, three, PictureFormat::Svg, {}, {}, &map);
    const ReadSvg read = ReadSvgElements(svg);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();

    struct Found
    {
        QString ring;
        QString chart;
        QString kind;
        QString number;
        bool operator<(const Found &other) const
        {
            return std::tie(ring, chart, kind, number) <
                   std::tie(other.ring, other.chart, other.kind, other.number);
        }
    };
    std::map<Found, std::set<QString>> texts;
    std::vector<const SvgElement *> lines;
    for (const SvgElement &element : read.elements) {
        const auto &a = element.attributes;
        if (element.name == "text") {
            for (const char *kind : {"data-point", "data-sign", "data-cusp", "data-house"}) {
                if (a.count(kind))
                    texts[{a.count("class") ? a.at("class") : QString(),
                           a.count("data-chart") ? a.at("data-chart") : QString(),
                           kind,
                           a.at(kind)}]
                        .insert(element.text);
            }
        }
        if (element.name == "line" && a.count("data-from"))
            lines.push_back(&element);
    }
    const std::map<LayoutRing, std::pair<QString, QString>> rings = {
        {LayoutRing::Planets, {"planets", "data-point"}},
        {LayoutRing::ExtraRing, {"extra", "data-point"}},
        {LayoutRing::Zodiac, {"zodiac", "data-sign"}},
        {LayoutRing::Cusps, {"cusps", "data-cusp"}},
        {LayoutRing::Houses, {"house-numbers", "data-house"}},
    };
    std::set<LayoutRing> seen;
    for (const LayoutItem &item : map.items()) {
        const auto &[ring, kind] = rings.at(item.ring);
        seen.insert(item.ring);
        const auto found =
            texts.find({ring, QString::number(item.chart), kind, QString::number(item.number)});
        ASSERT_NE(found, texts.end()) << ring.toStdString() << " chart " << item.chart << " "
                                      << kind.toStdString() << " " << item.number;
        EXPECT_TRUE(found->second.count(item.text)) << item.text.toStdString();
    }
    for (const LayoutRing ring :
         {LayoutRing::Planets, LayoutRing::Zodiac, LayoutRing::Cusps, LayoutRing::Houses})
        EXPECT_TRUE(seen.count(ring)) << static_cast<int>(ring);

    int aspectLines = 0;
    for (const LayoutLine &line : map.lines()) {
        if (line.ring != LayoutRing::Aspects)
            continue;
        ++aspectLines;
        const QString from = QStringLiteral("%1.%2").arg(line.chart).arg(line.point);
        const QString to = QStringLiteral("%1.%2").arg(line.toChart).arg(line.toPoint);
        const auto match = std::find_if(lines.begin(), lines.end(), [&](const SvgElement *e) {
            const auto &a = e->attributes;
            return a.at("data-from") == from && a.at("data-to") == to &&
                   std::fabs(a.at("data-aspect").toDouble() - line.aspect) < 1e-9 &&
                   a.at("class") == "aspects" &&
                   std::fabs(a.at("x1").toDouble() - 0.5 - line.line.x1()) < 1 &&
                   std::fabs(a.at("y2").toDouble() - 0.5 - line.line.y2()) < 1;
        });
        EXPECT_NE(match, lines.end()) << from.toStdString() << " " << to.toStdString();
    }
    EXPECT_GT(aspectLines, 5);
    EXPECT_EQ(static_cast<int>(lines.size()), aspectLines);
}

// SVG (as PDF, through the same vector items) dashes the lines of the minor aspects of real charts
// and draws the Ptolemaic ones solid.
TEST_F(VectorExportTest, SvgDashesTheMinorAspectsLines)
{
    const ChartSet three = ChartsOfFile(ReadChartFile(ThreeCharts));
    const ReadSvg read = ReadSvgElements(make(ThreeChartDesign(), three, PictureFormat::Svg));
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    int dashed = 0;
    int solid = 0;
    for (const SvgElement &element : read.elements) {
        const auto &a = element.attributes;
        if (element.name != "line" || !a.count("data-aspect"))
            continue;
        const double angle = a.at("data-aspect").toDouble();
        const bool ptolemaic =
            angle == 0 || angle == 60 || angle == 90 || angle == 120 || angle == 180;
        EXPECT_EQ(a.count("stroke-dasharray"), ptolemaic ? 0u : 1u) << angle;
        (ptolemaic ? solid : dashed) += 1;
    }
    EXPECT_GT(dashed, 0);
    EXPECT_GT(solid, 0);
}

// The picture names its charts, scales to its box, escapes what the names hold, keeps its ids
// its own and needs nothing a page or another renderer would read otherwise.
TEST_F(VectorExportTest, SvgIsSelfContainedAndEscaped)
{
    const ChartFileContents file = ReadChartFile(PlanetsAndSigns);
    ASSERT_TRUE(file.ok());
    const ChartSet charts = ChartsOfFile(file);
    WheelDesign design = DefaultDesign();
    design.NumCharts = 2;
    PageOptions page;
    page.header = true;
    const PageContents contents = PageContentsFor(design, charts);
    const QByteArray svg = make(design, charts, PictureFormat::Svg, page, contents);
    const ReadSvg read = ReadSvgElements(svg);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_FALSE(read.elements.empty());
    const SvgElement &root = read.elements.front();
    EXPECT_EQ(root.name, "svg");
    EXPECT_EQ(root.attributes.at("version"), "1.1");
    EXPECT_EQ(
        root.attributes.at("viewBox"),
        QStringLiteral("0 0 %1 %2").arg(root.attributes.at("width"), root.attributes.at("height")));
    const auto title = std::find_if(read.elements.begin(), read.elements.end(), [](const auto &e) {
        return e.name == "title";
    });
    ASSERT_NE(title, read.elements.end());
    EXPECT_EQ(title->text, QStringLiteral("<Tom & \"Jerry\">, Second"));
    // The header's name is drawn and kept as text, escaped like the title.
    EXPECT_TRUE(std::any_of(read.elements.begin(), read.elements.end(), [](const auto &e) {
        return e.name == "text" && e.text == QStringLiteral("<Tom & \"Jerry\">");
    }));

    std::set<QString> ids;
    QString prefix;
    for (const SvgElement &element : read.elements) {
        if (element.name == "path" && element.attributes.count("id")) {
            const QString id = element.attributes.at("id");
            ids.insert(id);
            if (prefix.isEmpty())
                prefix = id.left(id.indexOf('-') + 1);
            EXPECT_TRUE(id.startsWith(prefix)) << id.toStdString();
        }
    }
    ASSERT_FALSE(prefix.isEmpty());
    int uses = 0;
    for (const SvgElement &element : read.elements) {
        if (element.name != "use")
            continue;
        ++uses;
        const QString target = element.attributes.at("xlink:href");
        EXPECT_TRUE(target.startsWith('#') && ids.count(target.mid(1))) << target.toStdString();
    }
    EXPECT_GT(uses, static_cast<int>(ids.size()));
    // Another picture's ids differ, so that both can stand inline on one page.
    const QByteArray other = make(DefaultDesign(), SampleCharts(), PictureFormat::Svg);
    EXPECT_FALSE(other.contains("id=\"" + prefix.toUtf8()));

    const QString text = QString::fromUtf8(svg);
    EXPECT_FALSE(text.contains("var(")) << "CSS variables";
    EXPECT_FALSE(text.contains('%')) << "percentages";
    EXPECT_FALSE(text.contains("font-family")) << "the outlines need no font";
}

// The default design at 800 pixels weighs no more than a comparable web chart's SVG.
TEST_F(VectorExportTest, DefaultSvgAtEightHundredPixelsIsSmall)
{
    PictureRequest request;
    request.format = PictureFormat::Svg;
    request.size = QSize(800, 800);
    const QByteArray svg = MakePicture(DefaultDesign(), colours, SampleCharts(), {}, request);
    EXPECT_LE(svg.size(), 53000);
    EXPECT_GT(svg.size(), 10000);
}

// A browser draws the SVG as the PNG is drawn.
TEST_F(VectorExportTest, ChromiumDrawsTheSvgAsThePng)
{
    const ChartSet three = ChartsOfFile(ReadChartFile(ThreeCharts));
    const QImage png = DrawDesignPicture(ThreeChartDesign(), QSize(Side, Side), colours, three)
                           .convertToFormat(QImage::Format_RGB32);
    const QImage shown = chromiumShot(make(ThreeChartDesign(), three, PictureFormat::Svg), Side);
    ASSERT_EQ(shown.size(), png.size());
    EXPECT_LE(Disagreements(png, shown), Side * Side / 500);
}

// The page's legend and grid, with the symbols of the aspects (some of them Symbola's, which the
// page's own face lacks), drawn by a browser as the PNG draws them: the SVG carries their outlines,
// so no face of the browser's is needed; each symbol is also there as text.
TEST_F(VectorExportTest, ChromiumDrawsThePagesSymbolsAsThePng)
{
    const ChartSet charts = ChartsOfFile(ReadChartFile(ThreeCharts));
    const WheelDesign design = DefaultDesign();
    const PageContents contents = PageContentsFor(design, charts);
    ASSERT_GE(contents.legend.size(), 5u);
    ASSERT_FALSE(contents.grid.cells.empty());
    const PageOptions page{false, true, true};
    const QImage png = QImage::fromData(make(design, charts, PictureFormat::Png, page, contents))
                           .convertToFormat(QImage::Format_RGB32);
    const QByteArray svg = make(design, charts, PictureFormat::Svg, page, contents);
    const QImage shown = chromiumShot(svg, png.size());
    ASSERT_EQ(shown.size(), png.size());
    EXPECT_LE(Disagreements(png, shown), png.width() * png.height() / 500);
    // Each symbol of the legend inked alike, none missing: where it stands on the page.
    const PageBoxes boxes =
        LayOutPage(QSizeF(png.size()), QSizeF(Side, Side), page, contents, 4.0 / 3);
    const QFontMetricsF metrics(PageFont(boxes.lineHeight * 0.7));
    const auto ink = [](const QImage &image, const QRect &box) {
        int inked = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                inked += qGray(image.pixel(x, y)) < 160;
        return inked;
    };
    for (std::size_t i = 0; i < contents.legend.size(); ++i) {
        const QPointF at = boxes.legend.topLeft() +
                           QPointF(boxes.lineHeight * 2, static_cast<double>(i) * boxes.lineHeight);
        const QRect box =
            QRectF(at,
                   QSizeF(metrics.horizontalAdvance(contents.legend[i].symbol), boxes.lineHeight))
                .toAlignedRect()
                .intersected(png.rect());
        const int drawn = ink(png, box);
        const int shownInk = ink(shown, box);
        EXPECT_GT(drawn, 3) << contents.legend[i].name.toStdString();
        EXPECT_GT(shownInk, drawn / 2) << contents.legend[i].name.toStdString();
        EXPECT_LT(shownInk, drawn * 2) << contents.legend[i].name.toStdString();
    }
    for (const LegendEntry &entry : contents.legend)
        EXPECT_TRUE(QString::fromUtf8(svg).contains(entry.symbol + ' ' + entry.name))
            << entry.name.toStdString();
}

// The vector back end draws no pixels, and still knows from its own items where the floods go:
// the background and the sign fills of a design that fills them.
TEST_F(VectorExportTest, VectorSurfaceDrawsNoPixelsAndStillFills)
{
    const WheelDesign design = HeavyDesign();
    VectorDrawing drawing;
    DrawingSurface surface(Side, Side, &drawing);
    surface.CentreOrigin();
    DrawWheel(design, surface, colours, SampleCharts());
    EXPECT_TRUE(surface.Image().isNull());
    const QByteArray svg = make(design, SampleCharts(), PictureFormat::Svg);
    // The background outside the wheel and each sign's colour fill a shape of their own.
    const auto filled = [&](Colour colour) {
        const QString hex = QColor(ToQRgb(colour)).name();
        return svg.contains(" fill-rule=\"evenodd\" fill=\"" + hex.toUtf8() + "\"");
    };
    EXPECT_TRUE(filled(design.BackgroundColor));
    for (int sign = 1; sign <= 12; ++sign)
        EXPECT_TRUE(filled(colours.SignColors(sign))) << sign;
}

} // namespace
