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
#include "render/LayoutMap.h"
#include "render/PictureExport.h"
#include "render/ZodiacRing.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

    QTemporaryDir directory;
    HostColorTables colours;
};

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

} // namespace
