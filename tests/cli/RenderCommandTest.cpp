/*
 * Drives the render command inside the test process and judges it by its exit code, its messages
 * and the files it leaves behind. A successful picture is compared pixel for pixel with one drawn
 * directly on a DrawingSurface from the same design, so the command has to agree with the preview.
 * Exit code 0 stands for success, 1 for a file that cannot be read or written, 2 for arguments
 * that are refused. PDF pages are read back as text through the external pdftotext. Messages pile
 * up over the runs of one test, so tests that check several failures clear them in between.
 */
#include "chart/ChartFile.h"
#include "cli/CliCommands.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"
#include "render/ChartFileCharts.h"
#include "render/ColorTables.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

class RenderCommandTest : public ::testing::Test
{
protected:
    // Both streams write straight into the fixture's strings and append to what is there. After a
    // second run without a clear, a startsWith check would still look at the first run's message.
    int run(const QStringList &args)
    {
        QTextStream out(&output);
        QTextStream err(&errors);
        const int exitCode = RunCli(args, out, err);
        out.flush();
        err.flush();
        return exitCode;
    }

    QString path(const char *name) const { return directory.filePath(QString::fromUtf8(name)); }

    // What the preview of that interior size shows for the design.
    static QImage previewOf(WheelDesign design, int width, int height, double ratio = 1.0)
    {
        // The design is taken by value, so drawing works on a copy and the caller can use its own
        // for further comparisons. Width and height are the size before scaling: 300 by 200 at
        // ratio 2 is compared with a picture of 600 by 400 pixels.
        DrawingSurface surface(width, height);
        surface.SetDevicePixelRatio(ratio);
        surface.CentreOrigin();
        DrawWheel(design, surface, HostColorTables{});
        // QImage calls two images of different formats unequal whatever their pixels, so both
        // sides of each comparison are brought to RGB32 first.
        return surface.Image().convertToFormat(QImage::Format_RGB32);
    }

    // GoogleTest builds a new fixture for each test, so every test starts with an empty folder,
    // and QTemporaryDir removes it afterwards.
    QTemporaryDir directory;
    QString output;
    // Needs clearing before a run whose message is checked if an earlier run in the same test may
    // have written one.
    QString errors;
};

TEST_F(RenderCommandTest, NewDesignAtThePreviewSize)
{
    ASSERT_EQ(run({"render", "--new", path("new.png")}), 0) << errors.toStdString();
    const QImage image(path("new.png"));
    // No size is given, so this fixes the default of 421 by 421. The size is asserted first, so
    // that a wrong one is reported as such and not as a mere difference of pixels.
    ASSERT_EQ(image.size(), QSize(421, 421));
    WheelDesign design;
    MakeDefaultDesign(design);
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), previewOf(design, 421, 421));
}

TEST_F(RenderCommandTest, OpensTheDesignAsTheEditorDoesAndDrawsItAtTheGivenSize)
{
    WheelDesign design;
    MakeDefaultDesign(design);
    design.NumCharts = 2; // normalising and sorting happen on opening
    ASSERT_TRUE(WriteDesignFile(path("two.wh2"), design).isEmpty());
    // The expected picture is drawn from this design, read back through the editor's own loading,
    // and not from the one written: opening may change the design, and the command has to show the
    // changed one.
    WheelDesign opened;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(LoadDesignForEditing(path("two.wh2"), opened, dialogs).isEmpty());

    for (const auto &[option, size] : {std::pair{QStringList{"--size", "800x421"}, QSize(800, 421)},
                                       std::pair{QStringList{"--size=300"}, QSize(300, 300)}}) {
        // Covers both spellings of the option, with a space and with an equals sign, and both
        // forms of its value: 800x421 is width by height, a lone 300 is a square. Both rounds
        // write two.png, so the second also shows that an existing picture is replaced.
        ASSERT_EQ(run(QStringList{"render", path("two.wh2"), path("two.png")} + option), 0)
            << errors.toStdString();
        const QImage image(path("two.png"));
        ASSERT_EQ(image.size(), size);
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
                  previewOf(opened, size.width(), size.height()));
    }
}

// The map lists every text of the new design's zodiac ring and planets ring and the sample's five
// aspect lines, with the picture's size, and the picture is the one drawn without a map.
TEST_F(RenderCommandTest, TheLayoutMapListsTheDrawnTexts)
{
    ASSERT_EQ(
        run({"render", "--new", path("new.png"), "--layout", path("new.json"), "--size", "800"}), 0)
        << errors.toStdString();
    QFile file(path("new.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonParseError problem;
    const QJsonDocument map = QJsonDocument::fromJson(file.readAll(), &problem);
    ASSERT_EQ(problem.error, QJsonParseError::NoError) << problem.errorString().toStdString();
    // The lone 800 given as the size means 800 by 800.
    EXPECT_EQ(map["size"].toArray(), (QJsonArray{800, 800}));
    const QJsonArray items = map["items"].toArray();
    int zodiacSigns = 0;
    int planetGlyphs = 0;
    int aspectLines = 0;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        // Aspect entries are recognised first and skipped past the rest, because they are checked
        // for a line of four numbers and not for the box, chart and text that the checks below
        // demand.
        if (item["ring"] == "aspects") { // the sample's aspect lines, after the texts
            EXPECT_EQ(item["line"].toArray().size(), 4);
            ++aspectLines;
            continue;
        }
        const QJsonArray box = item["box"].toArray();
        ASSERT_EQ(box.size(), 4);
        // A box is x, y, width and height, so these two are its extent and must not be zero.
        EXPECT_GT(box[2].toDouble(), 0);
        EXPECT_GT(box[3].toDouble(), 0);
        EXPECT_EQ(item["chart"].toInt(), 1);
        EXPECT_FALSE(item["text"].toString().isEmpty());
        if (item["ring"] == "zodiac") {
            EXPECT_EQ(item["kind"], "sign");
            const int sign = item["sign"].toInt();
            // Signs are numbered from 1 and their glyphs stand in the middle of their 30 degrees:
            // sign 1 at 15, sign 12 at 345.
            EXPECT_DOUBLE_EQ(item["longitude"].toDouble(), 30.0 * sign - 15);
            EXPECT_DOUBLE_EQ(item["angle"].toDouble(), 30.0 * sign - 15);
            ++zodiacSigns;
        } else if (item["ring"] == "planets" && item["kind"] == "glyph") {
            EXPECT_TRUE(item["point"].isDouble());
            EXPECT_EQ(item["longitude"], item["angle"]); // the sample is never spread
            ++planetGlyphs;
        }
    }
    // The exact counts catch a missing or doubled entry, and also an empty map, for which the loop
    // above would check nothing.
    EXPECT_EQ(zodiacSigns, 12);
    EXPECT_EQ(planetGlyphs, 12);
    EXPECT_EQ(aspectLines, 5);

    WheelDesign design;
    MakeDefaultDesign(design);
    EXPECT_EQ(QImage(path("new.png")).convertToFormat(QImage::Format_RGB32),
              previewOf(design, 800, 800));
}

TEST_F(RenderCommandTest, TheScaleDrawsThePreviewOfAScreenOfThatRatio)
{
    WheelDesign design;
    MakeDefaultDesign(design);
    // The size stays 300x200 while the scale multiplies the pixels: 2 gives 600 by 400, 1.5 gives
    // 450 by 300, and no option means 1. The expected picture gets the unscaled size and the ratio
    // separately, as a surface of 600 by 400 at ratio 1 would not be the same request.
    for (const auto &[option, ratio, pixels] :
         {std::tuple{QStringList{"--scale", "2"}, 2.0, QSize(600, 400)},
          std::tuple{QStringList{"--scale=1.5"}, 1.5, QSize(450, 300)},
          std::tuple{QStringList{}, 1.0, QSize(300, 200)}}) {
        ASSERT_EQ(
            run(QStringList{"render", "--new", path("new.png"), "--size", "300x200"} + option), 0)
            << errors.toStdString();
        const QImage image(path("new.png"));
        ASSERT_EQ(image.size(), pixels);
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), previewOf(design, 300, 200, ratio));
    }
}

// At a scale the map is in the picture's own pixels: every box twice as far out and as large.
TEST_F(RenderCommandTest, TheLayoutMapIsInThePicturesPixelsAtAnyScale)
{
    // Renders at the given scale and returns the whole map, not just its items. The checks inside
    // are EXPECT and not ASSERT because ASSERT returns without a value, which a lambda returning a
    // document cannot do.
    const auto itemsAt = [&](const char *scale, const char *name) {
        EXPECT_EQ(run({"render",
                       "--new",
                       path("scaled.png"),
                       "--size",
                       "400",
                       "--scale",
                       scale,
                       "--layout",
                       path(name)}),
                  0)
            << errors.toStdString();
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll());
    };
    const QJsonDocument single = itemsAt("1", "single.json");
    const QJsonDocument twice = itemsAt("2", "twice.json");
    EXPECT_EQ(twice["size"].toArray(), (QJsonArray{800, 800}));
    const QJsonArray before = single["items"].toArray();
    const QJsonArray after = twice["items"].toArray();
    // The loop pairs the items by index, so both maps must have the same number of them, in the
    // same order.
    ASSERT_EQ(before.size(), after.size());
    ASSERT_FALSE(before.isEmpty());
    for (qsizetype k = 0; k < before.size(); ++k) {
        const QJsonArray a = before[k].toObject()["box"].toArray();
        const QJsonArray b = after[k].toObject()["box"].toArray();
        // The tolerances are in pixels of the larger picture: a box at x = 100 may stand anywhere
        // from 198 to 202 at scale 2, and a width of 20 may become 36 to 44. An item without a box
        // reads as zero on both sides and passes.
        EXPECT_NEAR(b[0].toDouble(), 2 * a[0].toDouble(), 2) << k;
        EXPECT_NEAR(b[1].toDouble(), 2 * a[1].toDouble(), 2) << k;
        EXPECT_NEAR(b[2].toDouble(), 2 * a[2].toDouble(), 4) << k;
        EXPECT_NEAR(b[3].toDouble(), 2 * a[3].toDouble(), 4) << k;
    }
}

TEST_F(RenderCommandTest, AnUnreadableDesignWritesNothing)
{
    // One input does not exist and the other exists but is no design. Both must end with exit code
    // 1, a message naming the file, and no picture.
    QFile notADesign(path("short.wh1"));
    ASSERT_TRUE(notADesign.open(QIODevice::WriteOnly));
    notADesign.write("not a design");
    notADesign.close();
    for (const char *input : {"missing.wh1", "short.wh1"}) {
        errors.clear();
        EXPECT_EQ(run({"render", path(input), path("out.png")}), 1) << input;
        EXPECT_TRUE(errors.contains(QString::fromUtf8(input))) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.png"))) << input;
    }
}

TEST_F(RenderCommandTest, BadArgumentsAreUsageErrors)
{
    // The cases cover values outside the range, trailing or leading letters, missing values,
    // options given twice even in different spellings, and too few or too many paths. A map may
    // not share the picture's path, even when written as ./out.png. Size 4000 with scale 3 is
    // refused for the product, 12000 pixels a side. The file in.wh1 is never created, yet its rows
    // expect 2 and not 1, so arguments are judged before the design is opened.
    const QStringList cases[] = {
        {"render", "--new", path("out.png"), "--size", "0"},
        {"render", "--new", path("out.png"), "--size", "4097"},
        {"render", "--new", path("out.png"), "--size", "12x"},
        {"render", "--new", path("out.png"), "--size", "x12"},
        {"render", "--new", path("out.png"), "--size"},
        {"render", "--new", path("out.png"), "--size", "9", "--size", "9"},
        {"render", "--new", path("out.png"), "--layout"},
        {"render", "--new", path("out.png"), "--layout="},
        {"render", "--new", path("out.png"), "--layout", "a.json", "--layout=b.json"},
        {"render", "--new", path("out.png"), "--layout", path("out.png")},
        {"render", "--new", path("out.png"), "--layout", path("./out.png")},
        {"render", "--new", path("out.png"), "--scale", "0.5"},
        {"render", "--new", path("out.png"), "--scale", "9"},
        {"render", "--new", path("out.png"), "--scale", "2x"},
        {"render", "--new", path("out.png"), "--scale", "nan"},
        {"render", "--new", path("out.png"), "--scale"},
        {"render", "--new", path("out.png"), "--size", "4000", "--scale", "3"},
        {"render", "--new"},
        {"render", path("in.wh1")},
        {"render", "--new", path("in.wh1"), path("out.png")},
        {"render", "--frame", path("in.wh1"), path("out.png")},
        {"render", "--new", path("out.png"), "--chart"},
        {"render", "--new", path("out.png"), "--chart", "a.json", "--chart=b.json"},
    };
    for (const QStringList &args : cases) {
        // Without this, startsWith would be satisfied by the message of the first case for all
        // later ones.
        errors.clear();
        EXPECT_EQ(run(args), 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(errors.startsWith("gyrelle-cli render: ")) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.png")));
    }
}

// A picture or a layout map naming the design drawn leaves the design as it was.
TEST_F(RenderCommandTest, NeitherPictureNorLayoutMapReplacesTheDesign)
{
    WheelDesign design;
    MakeDefaultDesign(design);
    ASSERT_TRUE(WriteDesignFile(path("kept.wh2"), design).isEmpty());
    QFile file(path("kept.wh2"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes as they are before the runs. Comparing them afterwards also catches a file that
    // was rewritten or truncated, which a check for existence would miss.
    const QByteArray before = file.readAll();
    file.close();
    const QStringList cases[] = {
        {"render", path("kept.wh2"), path("out.png"), "--layout", path("kept.wh2")},
        {"render", path("kept.wh2"), path("kept.wh2")},
        {"render", path("kept.wh2"), directory.path() + "/./kept.wh2"},
    };
    for (const QStringList &args : cases) {
        errors.clear();
        EXPECT_EQ(run(args), 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(errors.contains("names the design")) << errors.toStdString();
        // Opened anew in each round, so that readAll starts at the first byte and sees what the
        // last run left on disk.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        // In the first case the picture's own path is fine and only the map's is refused, yet no
        // picture may appear.
        EXPECT_FALSE(QFile::exists(path("out.png")));
    }
}

// Ready positions: the Moon retrograde near 0 Aries, Chiron, unequal houses from 100 degrees.
constexpr char ReadyChart[] = R"({"charts": [{"name": "Ready",
  "points": [{"number": 1, "longitude": 359.5, "speed": -1}, {"number": 3, "longitude": 160.2},
             {"number": 13, "longitude": 262.75, "speed": -0.02}],
  "cusps": [100, 125, 152, 185, 220, 252, 280, 305, 332, 5, 40, 72]}]})";

TEST_F(RenderCommandTest, DrawsTheChartsOfAChartFile)
{
    QFile chartFile(path("chart.json"));
    ASSERT_TRUE(chartFile.open(QIODevice::WriteOnly));
    chartFile.write(ReadyChart);
    chartFile.close();
    ASSERT_EQ(run({"render", "--new", path("chart.png"), "--chart", path("chart.json")}), 0)
        << errors.toStdString();
    // The same design without a chart file. It serves the last check, which shows that the charts
    // were really used: if the option were ignored, the two pictures would be equal.
    ASSERT_EQ(run({"render", "--new", path("sample.png")}), 0) << errors.toStdString();

    WheelDesign design;
    MakeDefaultDesign(design);
    // The command was given no size, so the expected picture has to be drawn at its default of 421
    // by 421.
    DrawingSurface surface(421, 421);
    surface.CentreOrigin();
    DrawWheel(design, surface, HostColorTables{}, ChartsOfFile(ReadChartFile(ReadyChart)));
    const QImage expected = surface.Image().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = QImage(path("chart.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(drawn, expected);
    EXPECT_NE(drawn, QImage(path("sample.png")).convertToFormat(QImage::Format_RGB32));
}

TEST_F(RenderCommandTest, ABadChartFileWritesNothing)
{
    QFile chartFile(path("bad.json"));
    ASSERT_TRUE(chartFile.open(QIODevice::WriteOnly));
    // Valid JSON but no valid chart: it has three house cusps, where the ready chart above has
    // twelve.
    chartFile.write(R"({"charts": [{"name": "Wrong", "points": [], "cusps": [1, 2, 3]}]})");
    chartFile.close();
    for (const QString &chart : {path("bad.json"), path("missing.json")}) {
        errors.clear();
        EXPECT_EQ(run({"render", "--new", path("out.png"), "--chart", chart}), 1);
        EXPECT_TRUE(errors.startsWith("gyrelle-cli: ")) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.png")));
    }
    // Errors are cleared at the start of each round, so here they hold the message of the last one
    // alone. The missing file must therefore stay last in the list.
    EXPECT_TRUE(errors.contains("missing.json")) << errors.toStdString();

    // The picture or the map never takes the chart file's place.
    for (const QStringList &args :
         {QStringList{"render", "--new", path("bad.json"), "--chart", path("bad.json")},
          QStringList{"render",
                      "--new",
                      path("out.png"),
                      "--chart",
                      path("bad.json"),
                      "--layout",
                      path("bad.json")}}) {
        errors.clear();
        // The chart file is still the bad one, and reading it would give 1. Exit code 2 shows that
        // the clash of names is found before the chart file is read.
        EXPECT_EQ(run(args), 2);
        EXPECT_TRUE(errors.contains("names the picture or the map")) << errors.toStdString();
        EXPECT_TRUE(QFile::exists(path("bad.json")));
        EXPECT_FALSE(QFile::exists(path("out.png")));
    }
}

TEST_F(RenderCommandTest, AnUnwritableOutputIsAFailure)
{
    // The arguments are well formed and only the file system refuses, so the exit code is 1 and
    // not 2.
    EXPECT_EQ(run({"render", "--new", path("no/such/folder/out.png")}), 1);
    EXPECT_TRUE(errors.contains("cannot write")) << errors.toStdString();
    // The second run has a writable picture path and only the map's folder is missing, so the
    // message has to name the map.
    errors.clear();
    EXPECT_EQ(
        run({"render", "--new", path("out.png"), "--layout", path("no/such/folder/map.json")}), 1);
    EXPECT_TRUE(errors.contains("cannot write") && errors.contains("map.json"))
        << errors.toStdString();
    // Reported before anything is drawn: no picture either.
    EXPECT_FALSE(QFile::exists(path("out.png")));
}

// OUT's extension chooses the format, in any case; any other is refused with nothing written.
TEST_F(RenderCommandTest, TheExtensionChoosesTheFormat)
{
    // An empty start marks a row that must be refused. In the PNG row the escape \x89 ends before
    // the P because P is not a hexadecimal digit; a hexadecimal digit in its place would be read
    // as part of the escape.
    const struct
    {
        const char *name;
        int exitCode;
        QByteArray start; // the format's first bytes
    } cases[] = {
        {"out.png", 0, "\x89PNG"},
        {"out.svg", 0, "<?xml"},
        {"out.pdf", 0, "%PDF-"},
        {"OUT.PDF", 0, "%PDF-"},
        {"out.Svg", 0, "<?xml"},
        {"out.xyz", 2, {}},
        {"out", 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        EXPECT_EQ(run({"render", "--new", path(c.name)}), c.exitCode) << errors.toStdString();
        QFile file(path(c.name));
        // A refused name leaves no file to open, so the row ends here, before the check of the
        // first bytes.
        if (c.start.isEmpty()) {
            EXPECT_FALSE(file.exists());
            EXPECT_TRUE(errors.contains("does not end in .png, .svg or .pdf"))
                << errors.toStdString();
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(c.start));
    }
}

// A PNG says how dense its pixels are: 96 dpi times the scale.
TEST_F(RenderCommandTest, APngRecordsItsDensity)
{
    // An inch is 0.0254 m, so 96 dpi is 3779.53 dots per metre, stored as 3780. At scale 2 it is
    // 7559.06, stored as 7559: the scale is applied before rounding, otherwise it would be 7560.
    for (const auto &[scale, dotsPerMetre] : {std::pair{"1", 3780}, std::pair{"2", 7559}}) {
        ASSERT_EQ(run({"render", "--new", path("dense.png"), "--scale", scale}), 0);
        const QImage image(path("dense.png"));
        EXPECT_EQ(image.dotsPerMeterX(), dotsPerMetre) << scale;
        EXPECT_EQ(image.dotsPerMeterY(), dotsPerMetre) << scale;
    }
}

TEST_F(RenderCommandTest, PageOptionsAreCheckedBeforeDrawing)
{
    // Refused are a page size that is not known, a page for a PNG, and the option without its
    // value. The rows name different outputs, so both are checked for each.
    for (const QStringList &args : {QStringList{"render", "--new", path("out.pdf"), "--page", "A5"},
                                    QStringList{"render", "--new", path("out.png"), "--page", "A4"},
                                    QStringList{"render", "--new", path("out.pdf"), "--page"}}) {
        EXPECT_EQ(run(args), 2) << args.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(path("out.pdf")));
        EXPECT_FALSE(QFile::exists(path("out.png")));
    }
}

// The header names each chart with its data, as text a reader can find in the PDF.
TEST_F(RenderCommandTest, ThePdfHeaderNamesTheChart)
{
    QFile chartFile(path("birth.json"));
    ASSERT_TRUE(chartFile.open(QIODevice::WriteOnly));
    chartFile.write(R"({"charts": [{"name": "Ada Example", "date": "1990-05-04", "time": "13:20",
        "zone": "Europe/Berlin", "latitude": 52.52, "longitude": 13.405, "houses": "koch"},
        {"name": "Second", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Prague",
         "place": "Usti nad Labem, Ustecky kraj, Region of Bohemia, Czech Republic",
         "latitude": 50.66, "longitude": 14.03}]})");
    chartFile.close();
    // A bi-wheel, because the chart file holds two charts and the header is expected to show both.
    ASSERT_EQ(run({"new", "--template", "bi-wheel", path("bi.wh2")}), 0) << errors.toStdString();
    for (const char *page : {"A4", "Letter"}) {
        ASSERT_EQ(run({"render",
                       path("bi.wh2"),
                       path("chart.pdf"),
                       "--chart",
                       path("birth.json"),
                       "--header",
                       "--legend",
                       "--grid",
                       "--page",
                       page}),
                  0)
            << errors.toStdString();
        // Needs pdftotext on the PATH; if it cannot be started, waitForFinished returns false and
        // the test fails. The dash sends the text to standard output.
        QProcess text;
        text.start("pdftotext", {path("chart.pdf"), "-"});
        ASSERT_TRUE(text.waitForFinished(60000));
        // Coordinates are expected rounded to the minute: 50.66 degrees is 50°39.6' and shows as
        // 50°40', 14.03 is 14°01.8' and shows as 14°02'. Each phrase must stand on one line, since
        // contains does not look across a line break, so the long place may not be wrapped here.
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        // Berlin kept summer time in May 1990: 13:20 there was 11:20 UT.
        for (const char *expected : {"Ada Example",
                                     "1990-05-04 13:20 Europe/Berlin +02:00",
                                     "UT 1990-05-04 11:20",
                                     "52°31'N 13°24'E",
                                     "Koch houses",
                                     "Usti nad Labem, Ustecky kraj, Region of Bohemia, Czech Republic",
                                     "50°40'N 14°02'E"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(expected)))
                << page << ": " << expected << " in " << shown.toStdString();
    }
}

// A word pdftotext finds on a page, with its box in points.
struct PdfWord
{
    QString text;
    // Measured from the top left corner of the page with y growing downwards, so a word higher on
    // the page has the smaller top.
    QRectF box;
};

// Has pdftotext write one XHTML element per word and takes the box and text from each. Failures
// are EXPECT because the function returns a value; if the tool cannot start, the list is empty, so
// callers should assert that it is not.
std::vector<PdfWord> PdfWords(const QString &pdf)
{
    QProcess process;
    process.start("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString xhtml = QString::fromUtf8(process.readAllStandardOutput());
    // Groups 1 to 4 are the left, top, right and bottom edges, group 5 the text. The text can be
    // matched up to the next < because XHTML escapes that character inside it.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    // The ampersand is decoded last: the escaped text &amp;lt; has to become &lt;, and in the
    // other order it would turn into a plain <. The box is built from two corner points, as the
    // tool gives edges and not a width and height.
    for (const QRegularExpressionMatch &m : word.globalMatch(xhtml))
        words.push_back({m.captured(5)
                             .replace("&apos;", "'")
                             .replace("&quot;", "\"")
                             .replace("&lt;", "<")
                             .replace("&gt;", ">")
                             .replace("&amp;", "&"),
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return words;
}

// Puts single spaces between the words whatever lines they stood on, so a phrase wrapped over two
// lines can be found as one.
QString Joined(const std::vector<PdfWord> &words)
{
    QStringList texts;
    for (const PdfWord &word : words)
        texts << word.text;
    return texts.join(' ');
}

// A natal chart, its transits and its progressions on an A4 page, read back from the PDF: each
// header column complete and inside its column (the long place wrapped, not cut), the zone's
// offset, the place with its coordinates, the transits' moment in local time and UT, the grid
// naming its charts, the aspects' symbols in the legend and the grid, and no text outside the
// wheel smaller than 6 pt. The orbs between the charts are as wide as those within a chart, so
// that the transits make every kind of aspect with the natal chart and the grid is full.
TEST_F(RenderCommandTest, ThePageOfANatalChartAndItsTransitsSaysItAll)
{
    QFile chartFile(path("three.json"));
    ASSERT_TRUE(chartFile.open(QIODevice::WriteOnly));
    chartFile.write(R"({"charts": [
        {"name": "Ada Lovelace", "date": "1815-12-10", "time": "13:00", "zone": "LMT",
         "place": "Frýdlant nad Ostravicí, Moravian-Silesian Region, Czech Republic",
         "latitude": 49.59, "longitude": 18.36},
        {"name": "Transits", "kind": "transits", "of": 1, "date": "2026-12-18", "time": "14:05",
         "zone": "Europe/Paris"},
        {"name": "Progressions", "kind": "progressed", "of": 1, "date": "2026-12-18"}],
      "aspects": [{"aspect": 0, "orbBetween": 8}, {"aspect": 60, "orbBetween": 6},
        {"aspect": 90, "orbBetween": 8}, {"aspect": 120, "orbBetween": 8},
        {"aspect": 180, "orbBetween": 8}, {"aspect": 30, "orbBetween": 2},
        {"aspect": 45, "orbBetween": 2}, {"aspect": 72, "orbBetween": 2},
        {"aspect": 135, "orbBetween": 2}, {"aspect": 144, "orbBetween": 2},
        {"aspect": 150, "orbBetween": 3}]})");
    chartFile.close();
    ASSERT_EQ(run({"new", "--template", "tri-wheel", path("tri.wh3")}), 0) << errors.toStdString();
    // No page is given, so the A4 default applies, and the page width used for the columns below
    // depends on it.
    ASSERT_EQ(run({"render",
                   path("tri.wh3"),
                   path("page.pdf"),
                   "--chart",
                   path("three.json"),
                   "--layout",
                   path("map.json"),
                   "--header",
                   "--legend",
                   "--grid"}),
              0)
        << errors.toStdString();
    const std::vector<PdfWord> words = PdfWords(path("page.pdf"));
    ASSERT_FALSE(words.empty());

    // The wheel: where the layout map's texts stand.
    QFile mapFile(path("map.json"));
    ASSERT_TRUE(mapFile.open(QIODevice::ReadOnly));
    // Starts as a null rectangle, which QRectF's union leaves out, so the page's corner is not
    // drawn into the result. Entries without a box are passed over. The outcome is the smallest
    // rectangle around the wheel's texts, in the same points as the words.
    QRectF wheel;
    for (const QJsonValue &item : QJsonDocument::fromJson(mapFile.readAll())["items"].toArray())
        if (const QJsonArray box = item["box"].toArray(); !box.isEmpty())
            wheel |=
                QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    ASSERT_FALSE(wheel.isEmpty());

    // The header: three columns across the page inside its 12-mm margins.
    const double margin = 12 * 72 / 25.4;
    // A4 is 595.28 points wide and the margin is 34.02, which leaves 527.25 and makes a column
    // 175.75 wide. The three columns begin at about 34, 210 and 386.
    const double column = (595.28 - 2 * margin) / 3;
    std::vector<PdfWord> columns[3];
    // Words whose centre lies outside the wheel's rectangle: the header, the legend and the grid,
    // for the check of text size at the end.
    std::vector<PdfWord> furniture;
    for (const PdfWord &word : words) {
        if (!wheel.contains(word.box.center()))
            furniture.push_back(word);
        // The header is what ends above the wheel. Anything reaching the wheel's top or standing
        // lower belongs to no column.
        if (word.box.bottom() >= wheel.top())
            continue;
        // The word's centre chooses the column: at x = 300 it is (300 - 34.02) / 175.75 = 1.51, so
        // column 1. The cast cuts towards zero, so a centre slightly left of the margin still
        // gives 0; the check of the left edge catches that one.
        const int c = static_cast<int>((word.box.center().x() - margin) / column);
        ASSERT_GE(c, 0);
        ASSERT_LT(c, 3);
        // Both edges must lie within the chosen column, with half a point of tolerance, so text
        // running into its neighbour fails.
        EXPECT_GE(word.box.left(), margin + c * column - 0.5) << word.text.toStdString();
        EXPECT_LE(word.box.right(), margin + (c + 1) * column + 0.5) << word.text.toStdString();
        columns[c].push_back(word);
    }
    // Tops within one point count as the same line and are ordered from left to right, other words
    // from top to bottom. With that order Joined gives back the wrapped place as one phrase.
    const auto inReadingOrder = [](std::vector<PdfWord> &list) {
        std::stable_sort(list.begin(), list.end(), [](const PdfWord &a, const PdfWord &b) {
            return std::abs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top()
                                                           : a.box.left() < b.box.left();
        });
    };
    // Given for the first chart alone but expected in all three columns, as the other two refer to
    // chart 1. The coordinates are rounded, 49°35.4' to 35' and 18°21.6' to 22', while the time in
    // UT drops its seconds: 13:00 less 1:13:26 is 11:46:34, shown as 11:46.
    const QString place = "Frýdlant nad Ostravicí, Moravian-Silesian Region, Czech Republic";
    // 18.36° east keeps mean time 1:13:26 ahead of Greenwich; Paris is an hour ahead in winter.
    const QStringList expected[3] = {
        {"Ada Lovelace",
         "1815-12-10 13:00 LMT +01:13:26",
         "UT 1815-12-10 11:46",
         place,
         "49°35'N 18°22'E",
         "Placidus houses"},
        {"Transits",
         "Transits 2026-12-18 14:05 Europe/Paris +01:00",
         "UT 2026-12-18 13:05",
         place,
         "49°35'N 18°22'E"},
        {"Progressions", "Progressed for", place, "49°35'N 18°22'E"},
    };
    for (int c = 0; c < 3; ++c) {
        inReadingOrder(columns[c]);
        const QString shown = Joined(columns[c]);
        for (const QString &line : expected[c])
            EXPECT_TRUE(shown.contains(line))
                << line.toStdString() << " in " << shown.toStdString();
    }

    // All words in the order pdftotext gives them, unsorted. The patterns below rely on a symbol
    // coming directly before its name or its A or S in that order.
    const QString page = Joined(words);
    EXPECT_TRUE(page.contains("Rows: Ada Lovelace (chart 1)")) << page.toStdString();
    EXPECT_TRUE(page.contains("Columns: Transits (chart 2)")) << page.toStdString();
    // Each kind of the legend after its symbol.
    const std::map<QString, QString> symbols = {
        {"Conjunction", "☌"}, {"Semi-sextile", "⚺"}, {"Semi-square", "∠"}, {"Sextile", "⚹"},
        {"Quintile", "Q"}, {"Square", "□"}, {"Trine", "△"}, {"Sesquiquadrate", "⚼"},
        {"Bi-quintile", "bQ"}, {"Quincunx", "⚻"}, {"Opposition", "☍"}};
    int entries = 0;
    for (const auto &[name, symbol] : symbols) {
        // Takes the word right before the name as the symbol and asks for whole degrees after it.
        // Matching is case-sensitive, so Sextile does not match inside Semi-sextile, nor Square
        // inside Semi-square.
        const QRegularExpression entry(" (\\S+) " + name + " \\d+°");
        for (const QRegularExpressionMatch &match : entry.globalMatch(page)) {
            EXPECT_EQ(match.captured(1), symbol) << name.toStdString();
            ++entries;
        }
    }
    // A kind that the legend does not show is no failure above, so this makes sure that enough
    // entries were compared at all.
    EXPECT_GE(entries, 5);
    // The grid's cells: a symbol and A or S over an orb.
    static const QRegularExpression symbol(R"((^| )([☌⚺∠⚹□△⚼⚻☍]|Q|bQ) [AS]( |$))");
    // The two digits of minutes and the prime sign tell an orb from the legend's whole degrees and
    // from the header's coordinates, which use a straight apostrophe.
    static const QRegularExpression orb(R"((^| )\d+°\d\d′( |$))");
    // QString::count also counts overlapping matches, so two neighbouring orbs that share the
    // single space between them are both counted.
    const qsizetype cells = page.count(orb);
    // Without a lower bound the comparison of the two counts would also hold for an empty grid, as
    // 0 equals 0.
    EXPECT_GT(cells, 10);
    EXPECT_EQ(page.count(symbol), cells);

    // The height of a word's box is that of the font's line, not its nominal size, so the limit is
    // 6 * 1.16 = 6.96 points. Words inside the wheel are not in this list and may be smaller.
    for (const PdfWord &word : furniture)
        EXPECT_GE(word.box.height(), 6 * 1.16) << word.text.toStdString(); // DejaVu's line at 6 pt
}

} // namespace
