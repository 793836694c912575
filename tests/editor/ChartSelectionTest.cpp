#include "editor/ChartSelection.h"
#include "render/WheelCharts.h"

#include "support/BirthCharts.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include <sys/stat.h>

namespace {

BirthData Birth(const char *name, bool now)
{
    BirthData birth;
    birth.Name = QString::fromUtf8(name);
    birth.Now = now;
    if (!now) {
        birth.Date = QDate(1901, 2, 28);
        birth.Time = QTime(23, 59, 30);
        birth.Zone = QStringLiteral("+05:30");
    }
    birth.Place = QStringLiteral("Sydney, New South Wales, AU");
    birth.Latitude = -33.8688;
    birth.Longitude = 151.2093;
    birth.Houses = HouseSystem::WholeSign;
    return birth;
}

constexpr char ReadyChart[] = R"({"charts": [{"name": "Ready",
    "points": [{"number": 3, "longitude": 43.9}, {"number": 1, "longitude": 310.25, "speed": -1}],
    "cusps": [100, 125, 152, 185, 220, 252, 280, 305, 332, 5, 40, 72]}]})";

class ChartSelectionTest : public ::testing::Test
{
protected:
    QString writeFile(const char *name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    QSettings settings{folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    ChartSelection selection;
};

TEST_F(ChartSelectionTest, AReadyChartFileIsDrawnAsGiven)
{
    EXPECT_TRUE(selection.Charts().AllSample());
    EXPECT_EQ(selection.Caption(), "");
    ASSERT_EQ(selection.UseFile(writeFile("ready.json", ReadyChart)), "");
    EXPECT_EQ(selection.Source(), ChartSource::File);
    EXPECT_EQ(selection.Caption(), "Ready");
    const ChartRecord &chart = ChartOf(selection.Charts(), 1);
    EXPECT_FALSE(chart.IsSample);
    EXPECT_EQ(chart.Ascendant, 100);
    const ChartPoint *moon = FindChartPoint(chart, 1);
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->Longitude, 310.25);
    EXPECT_TRUE(moon->Retrograde);
    EXPECT_FALSE(selection.Charts().HasOwnChart(2));
    // The dialog is offered the charts in use.
    EXPECT_EQ(selection.ForEntry(), selection.InUse());
    ASSERT_EQ(selection.InUse().Charts.size(), 1u);

    selection.UseSample();
    EXPECT_TRUE(selection.Charts().AllSample());
    EXPECT_EQ(selection.Caption(), "");
    EXPECT_TRUE(selection.InUse().Charts.empty());
}

TEST_F(ChartSelectionTest, ARefusedChoiceKeepsTheChartsInUse)
{
    const QString ready = writeFile("ready.json", ReadyChart);
    ASSERT_EQ(selection.UseFile(ready), "");
    BirthData wrong = Birth("Wrong", false);
    wrong.Latitude = 91;
    const QString error = selection.UseEntered(BirthCharts({wrong}));
    EXPECT_TRUE(error.contains("latitude")) << error.toStdString();
    EXPECT_TRUE(selection.UseFile(folder.filePath("missing.json")).contains("missing.json"));
    EXPECT_TRUE(selection.SetTransitsNow(true).contains("place"));
    EXPECT_EQ(selection.Source(), ChartSource::File);
    EXPECT_EQ(selection.FilePath(), ready);
    EXPECT_FALSE(selection.TransitsNow());
    EXPECT_EQ(selection.Caption(), "Ready");
}

TEST_F(ChartSelectionTest, TransitsNowStandInForChartTwoAndGiveItBack)
{
    ASSERT_EQ(selection.UseEntered(BirthCharts({Birth("Birth", false)})), "");
    ASSERT_EQ(selection.SetTransitsNow(true), "");
    EXPECT_TRUE(selection.TransitsNow());
    ASSERT_EQ(selection.InUse().Charts.size(), 2u);
    const BirthData &transits = BirthOf(selection.InUse(), 2);
    EXPECT_TRUE(transits.Now);
    EXPECT_EQ(transits.Name, "Transits");
    EXPECT_EQ(transits.Latitude, -33.8688);
    EXPECT_EQ(transits.Longitude, 151.2093);
    EXPECT_EQ(transits.Zone, BirthOf(selection.InUse(), 1).Zone);
    EXPECT_EQ(transits.Houses, HouseSystem::WholeSign);
    EXPECT_EQ(selection.Caption(), "Birth / Transits");
    ASSERT_EQ(selection.SetTransitsNow(false), "");
    EXPECT_EQ(selection.InUse(), BirthCharts({Birth("Birth", false)}));

    // With a chart 2 of its own, the transits take its place until they are turned off.
    const ChartFileData pair = BirthCharts({Birth("Birth", false), Birth("Partner", false)});
    ASSERT_EQ(selection.UseEntered(pair), "");
    ASSERT_EQ(selection.SetTransitsNow(true), "");
    EXPECT_EQ(selection.Caption(), "Birth / Transits");
    EXPECT_EQ(selection.InUse().Charts.size(), 2u);
    ASSERT_EQ(selection.SetTransitsNow(false), "");
    EXPECT_EQ(selection.InUse(), pair);
    EXPECT_EQ(selection.Caption(), "Birth / Partner");
}

TEST_F(ChartSelectionTest, ChartsWithoutANameAreCalledByTheirNumber)
{
    ASSERT_EQ(selection.UseEntered(BirthCharts({Birth("", false), Birth("  ", false)})), "");
    EXPECT_EQ(selection.Caption(), "Chart 1 / Chart 2");
}

TEST_F(ChartSelectionTest, TheCaptionAndTheNotesAreThoseOfTheChartsDrawn)
{
    BirthData polar = Birth("Polar", false);
    polar.Latitude = 80;
    polar.Houses = HouseSystem::Placidus;
    ASSERT_EQ(selection.UseEntered(BirthCharts({Birth("Birth", false),
                                                Birth("Partner", false),
                                                polar})),
              "");
    ASSERT_EQ(selection.Notes().size(), 1);
    EXPECT_TRUE(selection.Notes()[0].startsWith("Chart 3 (Polar): Placidus houses"));
    const struct
    {
        int chartsShown;
        const char *caption;
        qsizetype notes;
    } drawings[] = {{1, "Birth", 0}, {2, "Birth / Partner", 0}, {3, "Birth / Partner / Polar", 1},
                    {5, "Birth / Partner / Polar", 1}, {0, "Birth", 0}};
    for (const auto &drawing : drawings) {
        SCOPED_TRACE(drawing.chartsShown);
        selection.DrawFor(ChartsDrawn::EachChartWithin(1), drawing.chartsShown);
        EXPECT_EQ(selection.Caption(), drawing.caption);
        EXPECT_EQ(selection.Notes().size(), drawing.notes);
    }
    // All of them stay in the set, for what shows every chart.
    EXPECT_EQ(selection.Charts().Notes().size(), 1);
}

TEST_F(ChartSelectionTest, TheChartsInUseAreSavedAsAChartFileThatOpensToTheSameCharts)
{
    BirthData julian = Birth("Tycho", false);
    julian.Calendar = ChartCalendar::Julian;
    julian.Date = QDate(1546, 12, 24); // 1546-12-14 in the Julian calendar
    julian.Zone = QStringLiteral("LMT");
    julian.Place = QStringLiteral("Knutstorp, Skåne, SE");
    const ChartFileData entered = BirthCharts({julian, Birth("Partner", false)});
    ASSERT_EQ(selection.UseEntered(entered), "");
    ASSERT_EQ(selection.SetTransitsNow(true), "");
    const ChartFileData inUse = selection.InUse();
    const QString path = folder.filePath(QStringLiteral("charts.json"));
    // The births are private, also when they replace a file others could read.
    QFile shared(path);
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_EQ(selection.SaveFile(path), "");
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(selection.Source(), ChartSource::File);
    EXPECT_EQ(selection.FilePath(), path);

    ChartSelection opened;
    ASSERT_EQ(opened.UseFile(path), "");
    EXPECT_EQ(opened.InUse(), inUse);
    EXPECT_TRUE(opened.TransitsNow());
    EXPECT_EQ(opened.Caption(), "Tycho / Transits");
}

TEST_F(ChartSelectionTest, SavingNeverReplacesWhatIsNoRegularFile)
{
    ASSERT_EQ(selection.UseEntered(BirthCharts({Birth("Birth", false)})), "");
    const QString fifo = folder.filePath(QStringLiteral("fifo.json"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A save that opened the FIFO would wait for a reader for ever: fail instead of hanging.
    auto saving = std::async(std::launch::async, [&] { return selection.SaveFile(fifo); });
    if (saving.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "saving over a FIFO hangs";
        std::_Exit(1);
    }
    EXPECT_NE(saving.get(), "");
    EXPECT_NE(selection.SaveFile(folder.path()), "");
    struct stat status
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(selection.Source(), ChartSource::Entered);
}

TEST_F(ChartSelectionTest, TheChoiceIsRememberedAndAFileGoneLeavesTheSample)
{
    const ChartFileData entered = BirthCharts({Birth("Birth", false)});
    ASSERT_EQ(selection.UseEntered(entered), "");
    ASSERT_EQ(selection.SetTransitsNow(true), "");
    EXPECT_EQ(selection.Caption(), "Birth / Transits");
    selection.Save(settings);
    // The births entered are kept in the settings, readable by their owner alone.
    EXPECT_EQ(QFile::permissions(settings.fileName()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
    settings.setValue(QStringLiteral("other"), 1); // another part of the program saving later
    settings.sync();
    EXPECT_EQ(QFile::permissions(settings.fileName()) &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    ChartSelection restored;
    EXPECT_EQ(restored.Restore(settings), "");
    EXPECT_EQ(restored.Source(), ChartSource::Entered);
    EXPECT_EQ(restored.InUse(), selection.InUse());
    EXPECT_TRUE(restored.TransitsNow());
    EXPECT_EQ(restored.Caption(), "Birth / Transits");

    const QString path = writeFile("ready.json", ReadyChart);
    ASSERT_EQ(selection.UseFile(path), "");
    selection.Save(settings);
    QFile::remove(path);
    ChartSelection gone;
    EXPECT_TRUE(gone.Restore(settings).contains("ready.json"));
    EXPECT_EQ(gone.Source(), ChartSource::Sample);
    EXPECT_TRUE(gone.Charts().AllSample());
    // What was entered is still offered to the dialog.
    EXPECT_EQ(gone.ForEntry(), entered);
}

} // namespace
