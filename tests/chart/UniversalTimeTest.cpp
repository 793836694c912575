// Local birth times turned into universal time through the zone's rules, across daylight-saving
// changes and historical offsets; every zone of the system's database by every name it has; local
// mean time; and dates of the Julian calendar.
//
// Published values: Jean Meeus, Astronomical Algorithms, 2nd edition (1998), Example 7.b: 333
// January 27 at 12h in the Julian calendar is Julian Day 1842713.0. The Gregorian calendar began
// on 1582 October 15 (Julian Day 2299160.5 at 0h), the day after Julian 1582 October 4.
#include "chart/UniversalTime.h"
#include "chart/ComputeChart.h"
#include "chart/Ephemeris.h"

#include "support/HangWatchdog.h"

#include <QCalendar>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <sys/stat.h>

namespace {

struct LocalMoment
{
    const char *zone;
    QDate date;
    QTime time;
    const char *universal; // ISO 8601, UTC
};

// The case's name in test reports rather than its bytes.
void PrintTo(const LocalMoment &c, std::ostream *out)
{
    *out << c.zone << ' ' << c.date.toString(Qt::ISODate).toStdString();
}

class UniversalTimes : public ::testing::TestWithParam<LocalMoment>
{
};

TEST_P(UniversalTimes, FollowTheZonesRules)
{
    const LocalMoment &m = GetParam();
    const UniversalTimeResult result =
        ToUniversalTime(m.date, m.time, QString::fromLatin1(m.zone), 0);
    ASSERT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
    EXPECT_EQ(result.Value.toString(Qt::ISODate).toStdString(), m.universal) << m.zone;
    EXPECT_EQ(result.Value.timeSpec(), Qt::UTC);
}

INSTANTIATE_TEST_SUITE_P(
    Zones,
    UniversalTimes,
    ::testing::Values(
        // The night Berlin put its clocks forward (02:00 CET became 03:00 CEST).
        LocalMoment{"Europe/Berlin", QDate(2021, 3, 28), QTime(1, 59), "2021-03-28T00:59:00Z"},
        LocalMoment{"Europe/Berlin", QDate(2021, 3, 28), QTime(3, 0), "2021-03-28T01:00:00Z"},
        // New York's change of the same year, in the afternoon after it.
        LocalMoment{"America/New_York", QDate(2021, 3, 14), QTime(15, 30), "2021-03-14T19:30:00Z"},
        LocalMoment{"America/New_York", QDate(2021, 3, 13), QTime(15, 30), "2021-03-13T20:30:00Z"},
        // Before 1970: British Double Summer Time (UTC+2) of the war years, and New York's EST.
        LocalMoment{"Europe/London", QDate(1944, 6, 6), QTime(6, 30), "1944-06-06T04:30:00Z"},
        LocalMoment{"America/New_York", QDate(1960, 1, 1), QTime(12, 0), "1960-01-01T17:00:00Z"},
        // India's war time (UTC+6:30) in 1943, and its standard time since.
        LocalMoment{"Asia/Kolkata", QDate(1943, 6, 1), QTime(12, 0), "1943-06-01T05:30:00Z"},
        LocalMoment{"Asia/Kolkata", QDate(1990, 5, 4), QTime(13, 20), "1990-05-04T07:50:00Z"},
        // Fixed offsets and UTC itself.
        LocalMoment{"+05:30", QDate(1990, 5, 4), QTime(13, 20), "1990-05-04T07:50:00Z"},
        LocalMoment{"-03:00", QDate(1990, 5, 4), QTime(23, 20), "1990-05-05T02:20:00Z"},
        LocalMoment{"UTC", QDate(2000, 2, 26), QTime(12, 0), "2000-02-26T12:00:00Z"},
        // The database's other names: aliases kept for old data, the Etc/ zones (whose sign is
        // POSIX's: Etc/GMT+5 is five hours west) and the rule-named zones.
        LocalMoment{"Asia/Calcutta", QDate(1990, 5, 4), QTime(13, 20), "1990-05-04T07:50:00Z"},
        LocalMoment{"US/Eastern", QDate(2021, 3, 14), QTime(15, 30), "2021-03-14T19:30:00Z"},
        LocalMoment{"Europe/Kiev", QDate(2021, 7, 1), QTime(12, 0), "2021-07-01T09:00:00Z"},
        LocalMoment{
            "America/Buenos_Aires", QDate(1990, 5, 4), QTime(23, 20), "1990-05-05T02:20:00Z"},
        LocalMoment{"Etc/GMT+5", QDate(2021, 7, 1), QTime(12, 0), "2021-07-01T17:00:00Z"},
        LocalMoment{"Etc/UTC", QDate(2021, 7, 1), QTime(12, 0), "2021-07-01T12:00:00Z"},
        LocalMoment{"CET", QDate(2021, 7, 1), QTime(12, 0), "2021-07-01T10:00:00Z"},
        LocalMoment{"CET", QDate(2021, 1, 1), QTime(12, 0), "2021-01-01T11:00:00Z"},
        LocalMoment{"EST5EDT", QDate(2021, 7, 1), QTime(12, 0), "2021-07-01T16:00:00Z"}),
    [](const auto &info) {
        std::string name = info.param.zone + info.param.date.toString(Qt::ISODate).toStdString();
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name + "_" + std::to_string(info.index);
    });

TEST(UniversalTime, ATimeSkippedWhenTheClocksWentForwardIsRefused)
{
    const UniversalTimeResult result =
        ToUniversalTime(QDate(2021, 3, 28), QTime(2, 30), QStringLiteral("Europe/Berlin"), 0);
    EXPECT_FALSE(result.Value.isValid());
    EXPECT_EQ(result.Error.toStdString(),
              "02:30 on 2021-03-28 did not happen in Europe/Berlin: "
              "the clocks were put forward past it");
}

TEST(UniversalTime, ATimeThatCameTwiceIsTheFirstWithANote)
{
    const UniversalTimeResult result =
        ToUniversalTime(QDate(2021, 10, 31), QTime(2, 30), QStringLiteral("Europe/Berlin"), 0);
    ASSERT_TRUE(result.Error.isEmpty());
    EXPECT_EQ(result.Value.toString(Qt::ISODate), QStringLiteral("2021-10-31T00:30:00Z"));
    EXPECT_TRUE(result.Notes.value(0).contains(QStringLiteral("twice"))) << result.Notes.value(0).toStdString();
    EXPECT_TRUE(result.Notes.value(0).contains(QStringLiteral("UTC+02:00"))) << result.Notes.value(0).toStdString();
}

TEST(UniversalTime, ZonesThatAreNoZonesAreRefused)
{
    // "Foo3" and "XYZ-5" would be zones of POSIX rules to Qt; the others are no files of the
    // database, or lead out of its folder.
    for (const char *zone : {"Mars/Olympus_Mons",
                             "",
                             "+15:00",
                             "+05:60",
                             "5:30",
                             "+5",
                             "utc",
                             "Foo3",
                             "XYZ-5",
                             "Europe",
                             "zone.tab",
                             "tzdata.zi",
                             "/usr/share/zoneinfo/Europe/Berlin",
                             "Europe/../Europe/Berlin",
                             "./UTC",
                             "Europe//Berlin",
                             "lmt"}) {
        EXPECT_FALSE(ZoneNamed(QString::fromLatin1(zone)).has_value()) << zone;
        const UniversalTimeResult result =
            ToUniversalTime(QDate(2000, 1, 1), QTime(12, 0), QString::fromLatin1(zone), 0);
        EXPECT_TRUE(result.Error.startsWith(QStringLiteral("unknown time zone"))) << zone;
    }
}

// Local mean time runs 4 minutes ahead of Greenwich for every degree east.
TEST(UniversalTime, LocalMeanTimeFollowsTheLongitude)
{
    const struct
    {
        double longitude;
        const char *universal;
    } cases[] = {
        {15, "1850-06-01T11:00:00.000Z"},
        {-74, "1850-06-01T16:56:00.000Z"},
        {2.3375, "1850-06-01T11:50:39.000Z"}, // Paris: 9 minutes 21 seconds ahead
        {-0.0005, "1850-06-01T12:00:00.120Z"},
        {180, "1850-06-01T00:00:00.000Z"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.longitude);
        const UniversalTimeResult result =
            ToUniversalTime(QDate(1850, 6, 1), QTime(12, 0), QStringLiteral("LMT"), c.longitude);
        ASSERT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
        EXPECT_EQ(result.Value.toString(Qt::ISODateWithMs).toStdString(), c.universal);
    }
    EXPECT_TRUE(IsZoneName(QStringLiteral("LMT")));
    EXPECT_FALSE(ZoneNamed(QStringLiteral("LMT")).has_value()); // no zone without a place
    EXPECT_FALSE(ToUniversalTime(QDate(1850, 6, 1), QTime(12, 0), QStringLiteral("LMT"), 200)
                     .Error.isEmpty());
}

QDate JulianDate(int year, int month, int day)
{
    return QDate(year, month, day, QCalendar(QCalendar::System::Julian));
}

TEST(UniversalTime, JulianDatesAreTheirOwnDays)
{
    const struct
    {
        QDate date;
        QTime time;
        double julianDay;
    } cases[] = {
        {JulianDate(333, 1, 27), QTime(12, 0), 1842713.0},
        {JulianDate(1582, 10, 4), QTime(0, 0), 2299159.5},
        {QDate(1582, 10, 15), QTime(0, 0), 2299160.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.julianDay);
        const UniversalTimeResult result =
            ToUniversalTime(c.date, c.time, QStringLiteral("UTC"), 0);
        ASSERT_TRUE(result.Error.isEmpty());
        EXPECT_EQ(JulianDayUt(result.Value), c.julianDay);
    }
    EXPECT_EQ(JulianDate(1582, 10, 4).addDays(1), QDate(1582, 10, 15));
}

// Charts are drawn for the years 1 to 2999 of the calendar the date is written in: Julian
// 0001-01-01 is a day of the Gregorian year before the first.
TEST(UniversalTime, ChartsCoverTheYearsOneTo2999OfTheirCalendar)
{
    BirthData birth;
    birth.Time = QTime(12, 0);
    birth.Zone = QStringLiteral("UTC");
    birth.Calendar = ChartCalendar::Julian;
    birth.Date = JulianDate(1, 1, 1);
    ASSERT_LT(birth.Date.year(), 1);
    const ChartComputation first = ComputeChart(birth);
    EXPECT_TRUE(first.ok()) << first.Error.toStdString();
    EXPECT_EQ(JulianDayUt(first->Universal), 1721424.0);

    for (QDate outside : {QDate(3000, 1, 1), JulianDate(-1, 12, 31)}) {
        birth.Date = outside;
        birth.Calendar = ChartCalendar::Gregorian;
        const ChartComputation refused = ComputeChart(birth);
        EXPECT_EQ(refused.Error.toStdString(), "the date must lie in the years 1 to 2999");
    }
}

// Whether the file holds a compiled zone, read here without the program's help.
bool HoldsZoneData(const std::filesystem::path &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    return file.read(magic, 4) && std::string_view(magic, 4) == "TZif";
}

class ZoneFolderTest : public ::testing::Test
{
protected:
    void TearDown() override { qunsetenv("TZDIR"); }
};

// Every file of the database that holds a zone is a name the program accepts, and the list the
// zone field completes over holds each of them once.
TEST_F(ZoneFolderTest, EveryZoneFileOfTheDatabaseIsAccepted)
{
    qunsetenv("TZDIR");
    ASSERT_EQ(ZoneFolder(), QStringLiteral("/usr/share/zoneinfo"));
    const std::filesystem::path root = ZoneFolder().toStdString();
    const QStringList names = ZoneNames();
    int zones = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!HoldsZoneData(entry.path()))
            continue;
        ++zones;
        const QString name =
            QString::fromStdString(std::filesystem::relative(entry.path(), root).generic_string());
        EXPECT_TRUE(ZoneNamed(name).has_value()) << name.toStdString();
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    }
    EXPECT_GT(zones, 400);              // the whole database, not zone.tab's share of it
    EXPECT_EQ(names.size(), zones + 1); // and LMT
    EXPECT_TRUE(names.contains(QStringLiteral("LMT")));
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);
}

// With TZDIR the database is another folder: its zones are read from there, with their own
// transitions, and what is no zone there (a FIFO, a text) is refused without waiting.
TEST_F(ZoneFolderTest, TzdirNamesTheDatabase)
{
    const HangWatchdog watchdog;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Test")));
    // A zone named as no system zone is: Kolkata's data, UTC+5:30 since 1945.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/zoneinfo/Asia/Kolkata"),
                            folder.filePath(QStringLiteral("Test/Elsewhere"))));
    QFile text(folder.filePath(QStringLiteral("Test/Text")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("TZ not here\n");
    text.close();
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("Test/Fifo"))).constData(), 0600),
        0);
    qputenv("TZDIR", QFile::encodeName(folder.path()));

    EXPECT_EQ(ZoneNames(), QStringList({"LMT", "Test/Elsewhere"}));
    const UniversalTimeResult elsewhere =
        ToUniversalTime(QDate(1990, 5, 4), QTime(13, 20), QStringLiteral("Test/Elsewhere"), 0);
    ASSERT_TRUE(elsewhere.Error.isEmpty()) << elsewhere.Error.toStdString();
    EXPECT_EQ(elsewhere.Value.toString(Qt::ISODate), QStringLiteral("1990-05-04T07:50:00Z"));
    for (const char *zone :
         {"Test/Fifo", "Test/Text", "Test", "Europe/Berlin", "../Test/Elsewhere"})
        EXPECT_FALSE(ZoneNamed(QString::fromLatin1(zone)).has_value()) << zone;
}

} // namespace
