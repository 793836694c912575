// The chart file: what it gives for good files, and the message for each kind of bad one.
#include "chart/ChartFile.h"
#include "chart/ChartSet.h"
#include "chart/ChartFileData.h"
#include "chart/ComputeChart.h"

#include <QCalendar>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Gives nullptr when the chart lacks the point, which the tests also use to check that a point was
// left out. The pointer leads into the chart's own list and must not outlive it.
const ChartPoint *PointOf(const ChartRecord &chart, int number)
{
    for (const ChartPoint &point : chart.Points)
        if (point.Number == number)
            return &point;
    return nullptr;
}

// The text may hold several chart objects separated by commas, since it is put between the
// brackets unchanged.
QByteArray Wrap(const char *chart)
{
    return QByteArray("{\"charts\": [") + chart + "]}";
}

// A valid chart for files whose fault lies outside it, so that the message can come only from the
// part under test.
constexpr const char *Berlin = R"({"name": "Example", "date": "1990-05-04", "time": "13:20",
    "zone": "Europe/Berlin", "latitude": 52.52, "longitude": 13.405, "houses": "placidus"})";

TEST(ChartFile, ReadsBirthDataNowAndReadyPositions)
{
    // One chart of each kind: birth data, the current moment, and positions computed elsewhere.
    // The last gives only two points and its cusps.
    const QByteArray json = Wrap(R"(
        {"name": "Example", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
         "latitude": 52.52, "longitude": 13.405, "houses": "koch"},
        {"name": "Transits", "date": "now", "latitude": 52.52, "longitude": 13.405},
        {"name": "From elsewhere", "points": [{"number": 3, "longitude": 43.9, "speed": 0.97},
                                              {"number": 5, "longitude": 40.5, "speed": -0.5}],
         "cusps": [10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340]})");
    ChartFileOptions options;
    // A fixed moment stands in for the clock, so that the chart dated "now" can be compared
    // exactly further down.
    options.Now = QDateTime(QDate(2000, 2, 26), QTime(12, 0), Qt::UTC);
    const ChartFileContents contents = ReadChartFile(json, options);
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    // Has to hold before the charts are taken by index.
    ASSERT_EQ(contents->Charts.size(), 3u);

    const LoadedChart &birth = contents->Charts[0];
    EXPECT_EQ(birth.Chart.Name, "Example");
    EXPECT_FALSE(birth.Chart.IsSample);
    // Berlin was on summer time, two hours ahead of UTC, so 13:20 becomes 11:20.
    EXPECT_EQ(birth.Universal.toString(Qt::ISODate), QStringLiteral("1990-05-04T11:20:00Z"));
    EXPECT_EQ(birth.Houses, HouseSystem::Koch);
    // Neither the chart nor the file lists planets, so the ring gets the default points.
    EXPECT_EQ(std::vector<int>(birth.Chart.PlanetRingPoints),
              std::vector<int>(DefaultPlanetRingPoints.begin(), DefaultPlanetRingPoints.end()));
    // The charts come without aspects: the chart set finds those a drawing or a listing shows.
    EXPECT_TRUE(birth.Chart.Aspects.empty());
    // The aspects are found with the orbs and point groups read from the file, not with the
    // defaults. The set numbers its charts from 1, while the vector counts from 0: OwnChart(3) is
    // Charts[2].
    const ChartSet listed(contents.Value,
                          contents.Notes,
                          OrbChoices{contents->Aspects, contents->AspectGroups},
                          ChartsDrawn::EachChartWithin(3));
    EXPECT_FALSE(listed.OwnChart(1)->Aspects.empty());

    EXPECT_EQ(contents->Charts[1].Universal, options.Now);

    const ChartRecord &ready = contents->Charts[2].Chart;
    // Ready positions carry neither a moment nor a house system, and both stay unset instead of
    // being filled with a default.
    EXPECT_FALSE(contents->Charts[2].Universal.isValid());
    EXPECT_FALSE(contents->Charts[2].Houses.has_value());
    // Both angles are taken from the cusps: the Ascendant is the first, 10, and the Midheaven the
    // tenth, 280.
    EXPECT_DOUBLE_EQ(ready.Ascendant, 10);
    EXPECT_DOUBLE_EQ(ready.Midheaven, 280);
    ASSERT_NE(PointOf(ready, 5), nullptr);
    // The file gives no retrograde mark here; it follows from the speed of -0.5.
    EXPECT_TRUE(PointOf(ready, 5)->Retrograde);
    // Only points that the chart really has are put on the rings: the two given and, on the extra
    // ring, the Ascendant (22) and the Midheaven (23) made from the cusps.
    EXPECT_EQ(ready.PlanetRingPoints, (std::vector<int>{3, 5}));
    EXPECT_EQ(ready.ExtraRingPoints, (std::vector<int>{22, 23}));
    // The Sun and Mercury 3.4 degrees apart: a conjunction within the default orb; the angles
    // from the cusps are points of the chart, but the Ascendant's square to the Midheaven is the
    // houses' own geometry, no aspect.
    const std::vector<ChartAspect> &aspects = listed.OwnChart(3)->Aspects;
    // The order of the two points counts, so has(3, 5, ...) does not find an aspect listed from 5
    // to 3. The orb is compared with a tolerance because 43.9 - 40.5 is not exactly 3.4 in binary.
    const auto has = [&](int from, int to, double angle, double orb) {
        return std::any_of(aspects.begin(), aspects.end(), [&](const ChartAspect &a) {
            return a.FromPoint == from && a.ToPoint == to && a.Angle == angle &&
                   std::abs(a.Orb - orb) < 1e-9;
        });
    };
    EXPECT_TRUE(has(3, 5, 0, 3.4));
    EXPECT_FALSE(has(22, 23, 90, 0));
    // 43.9 - 10 is 33.9 degrees, which is 3.9 away from 30.
    EXPECT_FALSE(has(3, 22, 30, 3.9)); // beyond the semi-sextile's orb of 2
}

TEST(ChartFile, RingListsAndAspectSettingsApply)
{
    // The lists at the top of the file hold for every chart without its own. The second chart
    // gives its own planets but still takes the extra ring from the file.
    const QByteArray json = R"({"planets": [3, 1], "extra": [22],
        "aspects": [{"aspect": 0, "orb": 1, "colour": "#102030"}],
        "charts": [
          {"points": [{"number": 3, "longitude": 10}, {"number": 1, "longitude": 12},
                      {"number": 7, "longitude": 10.5}],
           "cusps": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330]},
          {"points": [{"number": 3, "longitude": 10}, {"number": 1, "longitude": 10.5}],
           "cusps": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330],
           "planets": [1]}]})";
    const ChartFileContents contents = ReadChartFile(json);
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const ChartSet listed(contents.Value,
                          contents.Notes,
                          OrbChoices{contents->Aspects, contents->AspectGroups},
                          ChartsDrawn::EachChartWithin(2));
    const ChartRecord &first = *listed.OwnChart(1);
    EXPECT_EQ(first.PlanetRingPoints, (std::vector<int>{3, 1}));
    EXPECT_EQ(first.ExtraRingPoints, (std::vector<int>{22}));
    // Mars is on no ring, so it has no aspect; the Sun and the Moon are 2 degrees apart, beyond
    // the file's orb of 1.
    EXPECT_TRUE(first.Aspects.empty());
    // The aspect given in the file replaces the default one at its own place in the list, where
    // the conjunction is the first.
    EXPECT_EQ(contents->Aspects[0].Orb, 1);
    // Red is kept in the lowest byte, so the bytes run the other way from the text: #102030
    // becomes 0x302010.
    EXPECT_EQ(contents->Aspects[0].Colour, 0x302010u);

    const ChartRecord &second = *listed.OwnChart(2);
    EXPECT_EQ(second.PlanetRingPoints, (std::vector<int>{1}));
    // The two are only 0.5 degrees apart, within the file's orb of 1, so nothing but the missing
    // ring place can explain the empty list.
    EXPECT_TRUE(second.Aspects.empty()); // the Sun is on no ring of this chart
}

TEST(ChartFile, NodeAndAyanamsaChoicesTakeEffect)
{
    // Both charts have the same moment and place, so any difference between them comes from the
    // node and the ayanamsa chosen.
    const QByteArray json = Wrap(R"(
        {"date": "2000-01-01", "time": "12:00", "zone": "UTC", "latitude": 0, "longitude": 0,
         "node": "mean", "ayanamsa": "lahiri"},
        {"date": "2000-01-01", "time": "12:00", "zone": "UTC", "latitude": 0, "longitude": 0,
         "node": "true", "ayanamsa": "fagan-bradley"})");
    const ChartFileContents contents = ReadChartFile(json);
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const ChartRecord &mean = contents->Charts[0].Chart;
    const ChartRecord &trueNode = contents->Charts[1].Chart;
    // The mean node always moves backwards; the two nodes differ by up to about 1.7 degrees.
    EXPECT_LT(PointOf(mean, 20)->Speed, 0);
    // Together with the next line this shows that the choice had an effect and that the effect has
    // the right size: the values must differ, yet by less than 2 degrees.
    EXPECT_NE(PointOf(mean, 20)->Longitude, PointOf(trueNode, 20)->Longitude);
    EXPECT_NEAR(PointOf(mean, 20)->Longitude, PointOf(trueNode, 20)->Longitude, 2);
    // Lahiri's ayanamsa in 2000 is about 23.86 degrees, Fagan-Bradley's about 0.88 more.
    EXPECT_NEAR(mean.Ayanamsa, 23.86, 0.05);
    EXPECT_NEAR(trueNode.Ayanamsa - mean.Ayanamsa, 0.88, 0.05);
    // Neither chart has a name, so the first is called by its number in the file.
    EXPECT_EQ(contents->Charts[0].Chart.Name, "Chart 1");
}

// A file that must be refused, with the whole text of its message. Rewording a message in the
// reader means changing the rows that hold it.
struct BadFile
{
    // Shown in failures, and also turned into the test's name by the function at the end of the
    // table, so no two rows may have the same one.
    const char *what;
    QByteArray json;
    const char *message;
};

// The case's name in test reports rather than its bytes.
void PrintTo(const BadFile &c, std::ostream *out)
{
    *out << c.what;
}

// Adds nothing to its base; it gives the parameterised tests a suite name to which the table is
// bound.
class BadChartFiles : public ::testing::TestWithParam<BadFile>
{
};

// Checks the refusal from three sides: ok() is false, no chart is kept, and the message matches
// exactly. The row whose first chart is good relies on the second check, since keeping that chart
// would give half a file.
TEST_P(BadChartFiles, AreRefusedWholeWithTheirMessage)
{
    const BadFile &bad = GetParam();
    const ChartFileContents contents = ReadChartFile(bad.json);
    EXPECT_FALSE(contents.ok());
    EXPECT_TRUE(contents->Charts.empty());
    EXPECT_EQ(contents.Error.toStdString(), bad.message) << bad.what;
}

// The member as it stands in the file, with the cusps 30 degrees apart from 0. It is the default
// for Ready, so that a row about points need not repeat it.
const char *const Cusps = R"("cusps": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330])";

// Builds a file with one chart of ready positions. A row that tests the cusps passes its own
// second argument, the whole member with its key and not just the numbers.
QByteArray Ready(const char *points, const char *cusps = Cusps)
{
    return Wrap((QByteArray("{\"points\": ") + points + ", " + cusps + "}").constData());
}

// Messages count charts from 1 but array elements from 0: "chart 1: points[0].number" is the first
// point of the first chart. Character positions also count from 0, so 12 in the first row is the
// end of its twelve-character text.
INSTANTIATE_TEST_SUITE_P(
    Table,
    BadChartFiles,
    ::testing::Values(
        BadFile{"not JSON", "{\"charts\": [", "not JSON: unterminated array at character 12"},
        BadFile{"not an object", "[]", "a chart file is a JSON object with \"charts\""},
        BadFile{"no charts", "{}", "charts: missing (an array of 1 to 5 charts)"},
        BadFile{"six charts",
                QByteArray("{\"charts\": [") + Berlin + "," + Berlin + "," + Berlin + "," + Berlin +
                    "," + Berlin + "," + Berlin + "]}",
                "charts: holds 6 charts; a design draws 1 to 5"},
        BadFile{"missing date",
                Wrap(R"({"time": "12:00", "zone": "UTC", "latitude": 0,
                                          "longitude": 0})"),
                "chart 1: date: missing (a date such as \"1990-05-04\", or \"now\"; or ready "
                "positions as \"points\" and \"cusps\")"},
        BadFile{"latitude 91",
                Wrap(R"({"date": "2000-01-01", "time": "12:00", "zone": "UTC",
                                         "latitude": 91, "longitude": 0})"),
                "chart 1: latitude: 91 is outside -90 to 90"},
        BadFile{"longitude text",
                Wrap(R"({"date": "2000-01-01", "time": "12:00", "zone": "UTC",
                                            "latitude": 1, "longitude": "east"})"),
                "chart 1: longitude: must be a number"},
        BadFile{"unknown zone",
                Wrap(R"({"date": "2000-01-01", "time": "12:00",
                                          "zone": "Europe/Atlantis", "latitude": 0,
                                          "longitude": 0})"),
                "chart 1: zone: unknown time zone \"Europe/Atlantis\" (an IANA name such as "
                "\"Europe/Berlin\", an offset such as \"+05:30\" or \"LMT\")"},
        BadFile{"missing zone",
                Wrap(R"({"date": "2000-01-01", "time": "12:00", "latitude": 0,
                                          "longitude": 0})"),
                "chart 1: zone: missing (an IANA name such as \"Europe/Berlin\", an offset "
                "such as \"+05:30\" or \"LMT\")"},
        BadFile{"unknown house system",
                Wrap(R"({"date": "2000-01-01", "time": "12:00", "zone": "UTC", "latitude": 0,
                         "longitude": 0, "houses": "gauquelin"})"),
                "chart 1: houses: unknown: \"gauquelin\" (one of placidus, koch, regiomontanus, "
                "campanus, equal, whole-sign, porphyry, alcabitius, morinus, topocentric, "
                "meridian)"},
        BadFile{"bad date",
                Wrap(R"({"date": "2000-02-30", "time": "12:00", "zone": "UTC",
                                      "latitude": 0, "longitude": 0})"),
                "chart 1: date: \"2000-02-30\" is not a date YYYY-MM-DD or \"now\""},
        BadFile{"bad time",
                Wrap(R"({"date": "2000-02-01", "time": "24:00", "zone": "UTC",
                                      "latitude": 0, "longitude": 0})"),
                "chart 1: time: \"24:00\" is not a time HH:MM or HH:MM:SS, or \"unknown\""},
        BadFile{"time in a gap",
                Wrap(R"({"date": "2021-03-28", "time": "02:30",
                                           "zone": "Europe/Berlin", "latitude": 0,
                                           "longitude": 0})"),
                "chart 1: time: 02:30 on 2021-03-28 did not happen in Europe/Berlin: the "
                "clocks were put forward past it"},
        BadFile{"time with now",
                Wrap(R"({"date": "now", "time": "12:00", "latitude": 0,
                                           "longitude": 0})"),
                "chart 1: time: not used with \"date\": \"now\""},
        BadFile{"misspelt field",
                Wrap(R"({"date": "now", "lattitude": 0, "longitude": 0})"),
                "chart 1: unknown field \"lattitude\" (known: name, kind, place, date, time, "
                "calendar, zone, latitude, longitude, houses, node, ayanamsa, planets, extra)"},
        BadFile{"eleven cusps",
                Ready(R"([{"number": 3, "longitude": 1}])",
                      R"("cusps": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300])"),
                "chart 1: cusps: must be an array of 12 longitudes, not 11"},
        BadFile{"longitude 400",
                Ready(R"([{"number": 3, "longitude": 400}])"),
                "chart 1: points[0].longitude: 400 is outside 0 to 360 (not included)"},
        BadFile{"point 36",
                Ready(R"([{"number": 36, "longitude": 4}])"),
                "chart 1: points[0].number: 36 is outside 1 to 35"},
        BadFile{"point 2.5",
                Ready(R"([{"number": 2.5, "longitude": 4}])"),
                "chart 1: points[0].number: 2.5 is not a point number (1 to 35)"},
        BadFile{"a point twice",
                Ready(R"([{"number": 3, "longitude": 4}, {"number": 3, "longitude": 5}])"),
                "chart 1: points[1].number: point 3 is given twice"},
        BadFile{"both kinds",
                Wrap(R"({"date": "now", "latitude": 0, "longitude": 0,
                                        "points": [{"number": 3, "longitude": 4}]})"),
                "chart 1: points: give either birth data (\"date\") or ready positions "
                "(\"points\"), not both"},
        BadFile{"unknown aspect",
                QByteArray(R"({"aspects": [{"aspect": 100}], "charts": [)") + Berlin + "]}",
                "aspects[0].aspect: 100 is not one of the aspects 0, 60, 90, 120, 180, 30, 45, "
                "72, 135, 144, 150"},
        BadFile{"bad colour",
                QByteArray(R"({"aspects": [{"aspect": 90, "colour": "red"}], "charts": [)") +
                    Berlin + "]}",
                "aspects[0].colour: \"red\" is not a colour #RRGGBB"},
        BadFile{"a bad second chart after a good first",
                Wrap((QByteArray(Berlin) + R"(, {"date": "now", "latitude": 0,
                                                 "longitude": 0, "houses": 7})")
                         .constData()),
                "chart 2: houses: must be text"}),
    [](const auto &info) {
        // GoogleTest takes only letters, digits and underscores in these names, and they must be
        // unique within the suite. "point 2.5" becomes "point_2_5".
        std::string name = info.param.what;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have.
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(ChartFile, AFileThatCannotBeReadIsNamed)
{
    QTemporaryDir folder;
    // The folder is newly made and empty, so no file of this name can exist in it.
    const QString path = folder.filePath(QStringLiteral("absent.json"));
    const ChartFileContents contents = ReadChartFileAt(path);
    EXPECT_FALSE(contents.ok());
    // Only the start is checked, which must name the path asked for; the reason that follows is
    // left open.
    EXPECT_TRUE(contents.Error.startsWith(path + QStringLiteral(": cannot be read")));
}

// Ends the test program when a read that must not wait does wait, so that the fault fails the
// run instead of hanging it.
class Watchdog
{
public:
    // When the time runs out the system sends SIGALRM, whose default action ends the process. A
    // process has only one such alarm, so a second Watchdog alive at the same time would replace
    // the time set by the first.
    explicit Watchdog(unsigned seconds) { ::alarm(seconds); }
    // An alarm of zero seconds cancels the pending one. Without this it would go off later, in the
    // middle of an unrelated test.
    ~Watchdog() { ::alarm(0); }
    // A copy would cancel the alarm as soon as it was destroyed, while the original still counted
    // on it.
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;
};

// A FIFO would keep the reader waiting for a writer that never comes; a folder is no file.
TEST(ChartFile, AFifoOrAFolderIsRefusedAtOnce)
{
    // Declared first and therefore destroyed last, so the time limit also covers the removal of
    // the temporary folder.
    const Watchdog watchdog(20);
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("chart.json"));
    // If the FIFO could not be made, the path would not exist and the read below would fail for
    // another reason; hence the test stops here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The two need the same message, so the reader has to look at the kind of file before it waits
    // for any content.
    for (const QString &path : {fifo, folder.path()}) {
        const ChartFileContents contents = ReadChartFileAt(path);
        EXPECT_EQ(contents.Error.toStdString(),
                  (path + QStringLiteral(": cannot be read (not a regular file)")).toStdString());
    }
}

} // namespace

namespace {

// The Uranian points are computed when a ring shows them; Hygeia needs an asteroid file that
// the basic ephemeris data does not hold, so it is left out and the note says so.
TEST(ChartFile, PointsOnTheRingsAreComputedAndThoseMissingAreNamed)
{
    // The extra ring is listed for the whole file: the Ascendant, two Uranian points and, as 18,
    // Hygeia. The last cannot be computed with the basic data.
    const QByteArray json = R"({"extra": [22, 27, 35, 18], "charts": [
        {"name": "Uranian", "date": "2000-02-26", "time": "12:00", "zone": "UTC",
         "latitude": 51.5, "longitude": 0}]})";
    // A point that cannot be computed does not make the file fail: the result is ok, and the loss
    // is told in a note.
    const ChartFileContents contents = ReadChartFile(json);
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const ChartRecord &chart = contents->Charts[0].Chart;
    // The numbers 27 and 35 are on the ring and so computed, while 28 is of the same kind but not
    // listed. That shows that points on no ring are not computed just because a neighbour is.
    EXPECT_NE(PointOf(chart, 27), nullptr); // Cupido
    EXPECT_NE(PointOf(chart, 35), nullptr); // TransPluto
    EXPECT_EQ(PointOf(chart, 28), nullptr); // Hades: on no ring
    // The missing point is taken off the ring list as well, so the ring names only points the
    // chart has. The others keep the order of the file.
    EXPECT_EQ(chart.ExtraRingPoints, (std::vector<int>{22, 27, 35}));
    ASSERT_EQ(contents.Notes.size(), 1);
    EXPECT_TRUE(contents.Notes[0].startsWith(QStringLiteral("Chart 1 (Uranian): left out: Hygeia")))
        << contents.Notes[0].toStdString();
}

} // namespace

namespace {

TEST(ChartFile, NotesNameTheChartByNumberAndByItsNameWhenItHasOne)
{
    // At 80 degrees north or south the Placidus and Koch systems cannot give all their cusps. The
    // first chart names no system and so uses the default, Placidus; the second asks for Koch.
    const QByteArray json = R"({"charts": [
        {"date": "2000-06-21", "time": "12:00", "zone": "UTC", "latitude": 80, "longitude": 0},
        {"name": "North", "date": "now", "latitude": -80, "longitude": 0, "houses": "koch"}]})";
    const ChartFileContents contents = ReadChartFile(json);
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    // Needed before the notes are taken by index, and it shows that each chart adds exactly one.
    ASSERT_EQ(contents.Notes.size(), 2);
    EXPECT_EQ(contents.Notes[0],
              QStringLiteral("Chart 1: Placidus houses do not exist at "
                             "latitude 80; Porphyry houses are given instead"));
    EXPECT_TRUE(contents.Notes[1].startsWith(QStringLiteral("Chart 2 (North): Koch houses")));
    // Holds the system that was really used, not the one the file asked for.
    EXPECT_EQ(contents->Charts[1].Houses, HouseSystem::Porphyry);
    // Each chart carries its own, so that a drawing can tell only those of the charts it shows.
    EXPECT_EQ(contents->Charts[0].Notes, QStringList{contents.Notes[0]});
    // The chart keeps the same text as the file's list, prefix included, so the two can be
    // compared directly.
    EXPECT_EQ(contents->Charts[1].Notes, QStringList{contents.Notes[1]});
}

TEST(ChartFile, AChartDerivedFromAnotherHasOnlyTheNotesOfItsOwnComputation)
{
    // The directed chart is the birth chart's copy, moved: the birth's houses note is not its.
    const QByteArray json = R"({"charts": [
        {"date": "2000-06-21", "time": "12:00", "zone": "UTC", "latitude": 80, "longitude": 0},
        {"kind": "directed", "of": 1, "date": "2026-05-04", "time": "12:00"}]})";
    const ChartFileContents contents = ReadChartFile(json);
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    ASSERT_EQ(contents->Charts.size(), 2u);
    // Shows that the birth chart does have a note, without which the empty list of the directed
    // chart would prove nothing.
    ASSERT_EQ(contents->Charts[0].Notes.size(), 1);
    EXPECT_TRUE(contents->Charts[0].Notes[0].startsWith(QStringLiteral("Chart 1: Placidus")));
    EXPECT_TRUE(contents->Charts[1].Notes.isEmpty()) << contents->Charts[1].Notes.join('\n').toStdString();
    const ChartSet set(contents.Value, contents.Notes, OrbChoices{}, ChartsDrawn());
    // The directed chart adds nothing here, and asking for five charts when there are only two
    // gives the notes of those that exist.
    EXPECT_EQ(set.NotesOfCharts(1), contents->Charts[0].Notes);
    EXPECT_EQ(set.NotesOfCharts(5), contents->Charts[0].Notes);
}

} // namespace

namespace {

// Chart file data using every field the file can hold, each away from its default.
ChartFileData RichSpec()
{
    // The first entry holds birth data with every choice set. The quotation marks in the name and
    // the accent in the place make the writer escape one and encode the other.
    BirthData birth;
    birth.Name = QStringLiteral("Jeanne \"la Pucelle\"");
    birth.Place = QStringLiteral("Domrémy, Grand Est, FR");
    // The day is given in the Julian calendar, but a QDate stores only the day itself: this is 15
    // January 1412 in the Gregorian one. The Calendar field must therefore be set too, for the
    // date to be written as 6 January again.
    birth.Date = QDate(1412, 1, 6, QCalendar(QCalendar::System::Julian));
    birth.Time = QTime(22, 15, 30);
    birth.Calendar = ChartCalendar::Julian;
    birth.Zone = QStringLiteral("LMT");
    birth.Latitude = 48.4437;
    birth.Longitude = 5.6751;
    birth.Houses = HouseSystem::Regiomontanus;
    birth.Node = LunarNode::Mean;
    birth.SiderealMode = Ayanamsa::FaganBradley;

    // The second entry is a chart of the current moment. It has coordinates and a zone but no date
    // or time, as these are not used with "now".
    BirthData now;
    now.Now = true;
    now.Latitude = -33.8688;
    now.Longitude = 151.2093;
    now.Zone = QStringLiteral("Australia/Sydney");

    ReadyChartEntry ready;
    ready.Name = QStringLiteral("From elsewhere");
    // Each point is its number, longitude, speed and retrograde mark. The mark must agree with the
    // sign of the speed, and only at speed 0 does it stand by itself. The sum 0.1 + 0.2 is not
    // exactly 0.3 in binary, so the writer has to give enough digits to restore the same double.
    ready.Points = {{3, 43.9, 0.97, false},
                    {5, 40.5, -0.5, true},
                    {9, 359.99999, 0, true}, // stationary, marked retrograde
                    {1, 0.1 + 0.2, 13.2, false}};
    // Only the last cusp has a fraction, so that a writer which rounds cusps to whole degrees is
    // caught.
    ready.Cusps = {10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340.125};
    ready.Ayanamsa = 24.1;

    ChartFileData fileData;
    // Each entry is its data, then its own planet list, then its own extra list. Empty braces mean
    // that the chart has no list and takes the file's, which is not the same as an empty list.
    fileData.Charts = {
        {birth, {}, std::vector<int>{22, 23}}, {now, std::vector<int>{3, 1}, {}}, {ready, {}, {}}};
    fileData.PlanetRingPoints = std::vector<int>{1, 3, 5};
    // A list that is present but empty: the extra ring has no points. Leaving it unset would give
    // the default ring, and the round trip must keep the two apart.
    fileData.ExtraRingPoints = std::vector<int>{};
    // The index follows the reader's fixed order of aspects: 0, 60, 90, 120, 180, 30, 45, 72, 135,
    // 144, 150. So 2 is the square, 4 the opposition, 5 the semi-sextile, 3 the trine and 7 the
    // quintile.
    fileData.Aspects[2].Orb = 6.5;
    fileData.Aspects[4].OrbBetween = 3.5;
    fileData.Aspects[5].Line = AspectLine::Dotted;
    fileData.Aspects[3].Colour = 0x302010;
    fileData.Aspects[7].Show = false;
    // Two groups are off and two stay on, so the written list is neither empty nor complete.
    fileData.AspectGroups.Asteroids = false;
    fileData.AspectGroups.Nodes = false;
    return fileData;
}

// A birth of unknown time: the points of local noon, no angles, cusps, houses or house-based
// points, the Moon's range over the day in a note, and "unknown" kept when written. Meeus,
// Astronomical Algorithms, Example 47.a: the Moon's apparent longitude on 1992 April 12 at 0h TD
// was 133.167265° (13°10'02" Leo); 0h UT came 58 s later, the Moon 32" further: 13°10'34".
TEST(ChartFile, ABirthOfUnknownTimeIsCastForNoonWithoutHouses)
{
    const QByteArray json = Wrap(R"({"name": "No time", "date": "1992-04-12", "time": "unknown",
        "zone": "UTC", "latitude": 52.52, "longitude": 13.405})");
    const ParsedChartFile parsed = ParseChartFile(json);
    ASSERT_TRUE(parsed.ok()) << parsed.Error.toStdString();
    // Throws if the entry is not birth data, which ends the test as failed.
    const BirthData &birth = std::get<BirthData>(parsed.Value.Charts.at(0).Data);
    EXPECT_TRUE(birth.TimeUnknown);
    // Noon is stored as an ordinary time, so code that wants to know whether the time was given
    // must ask TimeUnknown and not look at the time.
    EXPECT_EQ(birth.Time, QTime(12, 0));
    // The writer has to look at TimeUnknown first. Writing the stored noon as "12:00" would turn
    // an unknown time into a known one when the file is read again.
    const QByteArray written = WriteChartFile(parsed.Value);
    EXPECT_TRUE(written.contains(R"("time": "unknown")")) << written.toStdString();
    EXPECT_EQ(ParseChartFile(written).Value, parsed.Value);

    const ChartFileContents contents = ComputeCharts(parsed.Value);
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const LoadedChart &loaded = contents->Charts.at(0);
    // Noon in the chart's own zone, which is UTC here, so no shift is seen.
    EXPECT_EQ(loaded.Universal.toString(Qt::ISODate), QStringLiteral("1992-04-12T12:00:00Z"));
    EXPECT_FALSE(loaded.Chart.HasHouses);
    EXPECT_FALSE(loaded.Houses.has_value());
    // These points depend on the time of day through the horizon or the houses, so noon would give
    // them a false exactness.
    for (int number : {22, 23, 24, 25, 26}) // the angles, the Vertex, the East Point, Fortune
        EXPECT_EQ(PointOf(loaded.Chart, number), nullptr) << number;
    // The Moon, the Sun and the nodes do not need the houses and remain.
    for (int number : {1, 3, 20, 21})
        EXPECT_NE(PointOf(loaded.Chart, number), nullptr) << number;
    // The ring list has to lose the Ascendant as well, not only the list of points, or a drawing
    // would look for a point the chart lacks.
    const std::vector<int> &extra = loaded.Chart.ExtraRingPoints;
    EXPECT_EQ(std::count(extra.begin(), extra.end(), 22), 0);
    ASSERT_EQ(contents.Notes.size(), 1) << contents.Notes.join(u'\n').toStdString();
    const QString note = contents.Notes.front();
    // The start is pinned by the worked value above, 13°10′. The end is checked only for its sign,
    // since the Moon moves some 12 to 15 degrees in a day and so stays in Leo.
    EXPECT_TRUE(note.startsWith(QString::fromUtf8("Chart 1 (No time): the Moon moves from 13°10′ "
                                                  "Leo to ")))
        << note.toStdString();
    EXPECT_TRUE(note.endsWith(QStringLiteral(" Leo that day"))) << note.toStdString();

    BirthData timed = birth;
    // The two now differ in this one mark, with the same noon in both, so the comparison has to
    // take it into account.
    timed.TimeUnknown = false;
    EXPECT_FALSE(SameBirthData(birth, timed));
}

TEST(ChartFileData, AWrittenSpecParsesBackEqual)
{
    BirthData now;
    now.Now = true;
    // The fullest data and nearly the emptiest: a single chart of the current moment with
    // everything else left at its default.
    for (const ChartFileData &fileData : {RichSpec(), ChartFileData{{{now, {}, {}}}}}) {
        const QByteArray written = WriteChartFile(fileData);
        const ParsedChartFile parsed = ParseChartFile(written);
        ASSERT_TRUE(parsed.ok()) << parsed.Error.toStdString() << "\n" << written.toStdString();
        // Checks both that nothing is lost and that nothing is added on the way through the text.
        EXPECT_TRUE(parsed.Value == fileData) << written.toStdString();
        // Writing the parsed data again gives the same bytes, so saving a file repeatedly does not
        // change it.
        EXPECT_EQ(WriteChartFile(parsed.Value), written);
    }
}

TEST(ChartFileData, ARichFileParsesWritesAndParsesToTheSameSpec)
{
    // Laid out differently from what the writer produces: aspects and groups come before the
    // charts and out of order, one colour has capital letters, and numbers such as 1e-7 use an
    // exponent. It also covers the last allowed longitude, 180, and a leap day that only the
    // Julian calendar has.
    const QByteArray json = R"({"aspectGroups": ["angles", "planets"], "extra": [22, 23, 20],
        "aspects": [{"aspect": 150, "show": false}, {"aspect": 0, "orb": 10, "colour": "#ABCDEF"}],
        "charts": [
          {"name": "Example", "place": "Berlin, Land Berlin, DE", "date": "1990-05-04",
           "time": "13:20:07", "zone": "Europe/Berlin", "latitude": 52.52, "longitude": 13.405,
           "houses": "whole-sign", "planets": [3, 1]},
          {"date": "1500-02-29", "calendar": "julian", "time": "00:00", "zone": "LMT",
           "latitude": 0, "longitude": -0.5, "node": "mean"},
          {"name": "", "date": "now", "latitude": 1e-7, "longitude": 180},
          {"points": [{"number": 3, "longitude": 0, "retrograde": true},
                      {"number": 35, "longitude": 359.5, "speed": -1e-9}],
           "cusps": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330], "ayanamsa": 0}]})";
    // Equality is asked of the two parsed results and not of the texts, since the writer does not
    // keep the layout of the file.
    const ParsedChartFile first = ParseChartFile(json);
    ASSERT_TRUE(first.ok()) << first.Error.toStdString();
    const QByteArray written = WriteChartFile(first.Value);
    const ParsedChartFile second = ParseChartFile(written);
    ASSERT_TRUE(second.ok()) << second.Error.toStdString() << "\n" << written.toStdString();
    EXPECT_TRUE(second.Value == first.Value) << written.toStdString();
    // What the file said, as read.
    const auto &birth = std::get<BirthData>(first.Value.Charts[0].Data);
    EXPECT_EQ(birth.Place, QStringLiteral("Berlin, Land Berlin, DE"));
    EXPECT_EQ(birth.Time, QTime(13, 20, 7));
    EXPECT_EQ(std::get<BirthData>(first.Value.Charts[1].Data).Calendar, ChartCalendar::Julian);
    EXPECT_EQ(std::get<BirthData>(first.Value.Charts[1].Data).Zone, QStringLiteral("LMT"));
    // Although it is the first aspect in the file, it ends up at index 10: entries are placed by
    // their angle and not by their position.
    EXPECT_FALSE(first.Value.Aspects[10].Show); // the quincunx
    // The bytes are reversed, as red is the lowest: #ABCDEF becomes 0xEFCDAB.
    EXPECT_EQ(first.Value.Aspects[0].Colour, 0xEFCDABu);
    // The order in the file does not matter, "angles" before "planets" here; the fields stand for
    // planets, angles, nodes and asteroids.
    EXPECT_EQ(first.Value.AspectGroups, (AspectPointGroups{true, true, false, false}));
    const auto &ready = std::get<ReadyChartEntry>(first.Value.Charts[3].Data);
    // The first point is marked in the file and has no speed. The second has only a speed, and
    // even -1e-9 is enough to make it retrograde.
    EXPECT_TRUE(ready.Points[0].Retrograde);
    EXPECT_TRUE(ready.Points[1].Retrograde);
}

// The comparison the round trip relies on tells every field apart.
TEST(ChartFileData, DiffersWhenAnyFieldDiffers)
{
    // Gives a reference into the entry, so that a change made through it alters the data under
    // test and not a copy.
    const auto birthOf = [](ChartFileData &fileData) -> BirthData & {
        return std::get<BirthData>(fileData.Charts[0].Data);
    };
    const auto readyOf = [](ChartFileData &fileData) -> ReadyChartEntry & {
        return std::get<ReadyChartEntry>(fileData.Charts[2].Data);
    };
    // Each row changes one thing to a value other than the one RichSpec gives it: the orb at index
    // 2, for example, goes from 6.5 to 8. A new field needs a value in RichSpec and a row here, or
    // a comparison that forgets it goes unnoticed.
    const std::vector<std::pair<const char *, std::function<void(ChartFileData &)>>> changes = {
        {"name", [&](ChartFileData &s) { birthOf(s).Name += QLatin1Char('x'); }},
        {"place", [&](ChartFileData &s) { birthOf(s).Place.clear(); }},
        {"date", [&](ChartFileData &s) { birthOf(s).Date = birthOf(s).Date.addDays(1); }},
        {"time", [&](ChartFileData &s) { birthOf(s).Time = birthOf(s).Time.addSecs(1); }},
        {"calendar", [&](ChartFileData &s) { birthOf(s).Calendar = ChartCalendar::Gregorian; }},
        {"zone", [&](ChartFileData &s) { birthOf(s).Zone = QStringLiteral("UTC"); }},
        {"latitude", [&](ChartFileData &s) { birthOf(s).Latitude += 1e-9; }},
        {"longitude", [&](ChartFileData &s) { birthOf(s).Longitude = -birthOf(s).Longitude; }},
        {"houses", [&](ChartFileData &s) { birthOf(s).Houses = HouseSystem::Koch; }},
        {"node", [&](ChartFileData &s) { birthOf(s).Node = LunarNode::True; }},
        {"ayanamsa", [&](ChartFileData &s) { birthOf(s).SiderealMode = Ayanamsa::Lahiri; }},
        {"now", [&](ChartFileData &s) { birthOf(s).Now = true; }},
        {"chart's planets", [](ChartFileData &s) { s.Charts[1].PlanetRingPoints.reset(); }},
        {"chart's extra", [](ChartFileData &s) { s.Charts[0].ExtraRingPoints->push_back(1); }},
        {"kind of chart", [](ChartFileData &s) { s.Charts[2].Data = BirthData{}; }},
        {"point speed", [&](ChartFileData &s) { readyOf(s).Points[0].Speed = 1; }},
        {"retrograde", [&](ChartFileData &s) { readyOf(s).Points[2].Retrograde = false; }},
        {"cusp", [&](ChartFileData &s) { readyOf(s).Cusps[11] = 340; }},
        {"ready ayanamsa", [&](ChartFileData &s) { readyOf(s).Ayanamsa.reset(); }},
        {"file's planets", [](ChartFileData &s) { s.PlanetRingPoints->pop_back(); }},
        {"file's extra", [](ChartFileData &s) { s.ExtraRingPoints.reset(); }},
        {"orb", [](ChartFileData &s) { s.Aspects[2].Orb = 8; }},
        {"orb between", [](ChartFileData &s) { s.Aspects[4].OrbBetween = 2; }},
        {"orb between of another", [](ChartFileData &s) { s.Aspects[2].OrbBetween = 0; }},
        {"line", [](ChartFileData &s) { s.Aspects[5].Line = AspectLine::Dashed; }},
        {"line of another", [](ChartFileData &s) { s.Aspects[0].Line = AspectLine::DashDot; }},
        {"colour", [](ChartFileData &s) { s.Aspects[3].Colour = AspectBlue; }},
        {"show", [](ChartFileData &s) { s.Aspects[7].Show = true; }},
        {"groups", [](ChartFileData &s) { s.AspectGroups = {}; }},
        {"a chart less", [](ChartFileData &s) { s.Charts.pop_back(); }},
    };
    for (const auto &[what, change] : changes) {
        // Starts afresh for each row. Were the changes to pile up, one that the comparison
        // overlooks would be hidden by those before it.
        ChartFileData changed = RichSpec();
        change(changed);
        // The comparison and the writer are tested apart: the first could see a difference that
        // never reaches the file, and that would be lost on saving.
        EXPECT_FALSE(changed == RichSpec()) << what;
        // And the file says so: the written texts differ too.
        EXPECT_NE(WriteChartFile(changed), WriteChartFile(RichSpec())) << what;
    }
    // Without this, a comparison that always said "different" would pass every row above.
    EXPECT_TRUE(RichSpec() == RichSpec());
}

TEST(ChartFileData, WritesOnlyWhatDiffersFromTheDefaults)
{
    // The expected text shows what is written even at its default: the coordinates and the house
    // system. The node, the ayanamsa, the missing name, the aspects and the groups are left out.
    ChartFileData fileData;
    BirthData birth;
    birth.Date = QDate(2000, 1, 1);
    birth.Time = QTime(12, 0);
    birth.Zone = QStringLiteral("UTC");
    fileData.Charts = {{birth, {}, {}}};
    EXPECT_EQ(WriteChartFile(fileData).toStdString(),
              "{\"charts\": [\n  {\"date\": \"2000-01-01\", \"time\": \"12:00\", \"zone\": "
              "\"UTC\", \"latitude\": 0, \"longitude\": 0, \"houses\": \"placidus\"}]}\n");
    // Of the sextile only the changed orb is written, next to the angle that identifies it, and
    // the other ten aspects do not appear at all.
    fileData.Aspects[1].Orb = 4;
    // When one group is off, the file lists those still on. The check for it stands at the end,
    // after the changes to the aspects.
    fileData.AspectGroups.Planets = false;
    std::string written = WriteChartFile(fileData).toStdString();
    EXPECT_NE(written.find("\"aspects\": [\n  {\"aspect\": 60, \"orb\": 4}]"), std::string::npos)
        << written;
    // The orb between charts next to the orb within.
    fileData.Aspects[1].OrbBetween = 3;
    // The quincunx keeps its default orb within a chart, so its entry has the orb between charts
    // alone.
    fileData.Aspects[10].OrbBetween = 0.5;
    written = WriteChartFile(fileData).toStdString();
    EXPECT_NE(written.find("\"aspects\": [\n  {\"aspect\": 60, \"orb\": 4, \"orbBetween\": 3},\n"
                           "  {\"aspect\": 150, \"orbBetween\": 0.5}]"),
              std::string::npos)
        << written;
    // A line style by its name, last; a minor aspect drawn solid says so.
    fileData.Aspects[1].Line = AspectLine::Dotted;
    // Solid is written here because the default line of this aspect is a different one. The writer
    // compares with each aspect's own default, not with one style for all.
    fileData.Aspects[10].Line = AspectLine::Solid;
    written = WriteChartFile(fileData).toStdString();
    EXPECT_NE(
        written.find("  {\"aspect\": 60, \"orb\": 4, \"orbBetween\": 3, \"line\": \"dotted\"},\n"
                     "  {\"aspect\": 150, \"orbBetween\": 0.5, \"line\": \"solid\"}]"),
        std::string::npos)
        << written;
    EXPECT_NE(written.find("\"aspectGroups\": [\"angles\", \"nodes\", \"asteroids\"]"),
              std::string::npos)
        << written;
}

// A file written before aspects had an orb between charts reads with the default orbs between
// charts and is written back byte for byte.
TEST(ChartFileData, AnOlderFileIsWrittenBackAsItWasRead)
{
    // The text follows the writer's own form: charts first, then aspects and groups, with its
    // spacing and its lower-case colours. The writer is given only the parsed data, so another
    // layout would not come back byte for byte.
    const QByteArray older =
        "{\"charts\": [\n"
        "  {\"name\": \"Example\", \"date\": \"1990-05-04\", \"time\": \"13:20\", \"zone\": "
        "\"Europe/Berlin\", \"latitude\": 52.52, \"longitude\": 13.405, \"houses\": "
        "\"placidus\"}],\n"
        " \"aspects\": [\n"
        "  {\"aspect\": 90, \"orb\": 6, \"colour\": \"#00ff00\"},\n"
        "  {\"aspect\": 150, \"show\": false}],\n"
        " \"aspectGroups\": [\"planets\", \"angles\"]}\n";
    const ParsedChartFile parsed = ParseChartFile(older);
    ASSERT_TRUE(parsed.ok()) << parsed.Error.toStdString();
    // Goes through all the aspects, including the two the file mentions, since neither of those
    // says anything about the orb between charts.
    for (std::size_t k = 0; k < DefaultAspectKinds.size(); ++k)
        EXPECT_EQ(parsed.Value.Aspects[k].OrbBetween, DefaultAspectKinds[k].OrbBetween) << k;
    EXPECT_EQ(parsed.Value.Aspects[2].Orb, 6);
    EXPECT_EQ(WriteChartFile(parsed.Value), older);
}

} // namespace

namespace {

// Files a reader could take for something other than what they say: each is refused naming what
// is wrong, or read exactly.
struct ExactCase
{
    // Names the row in failures and in the test's name, so it must differ from the others even
    // after the spaces and signs have become underscores.
    const char *what;
    QByteArray json;
    const char *message; // empty: read, and `check` holds
    // Left empty in rows that expect a refusal. Calling an empty std::function throws, so a row
    // with an empty message must bring its own check.
    std::function<bool(const ChartFileData &)> check;
};

// Keeps the report to the row's name. GoogleTest would otherwise show the bytes of the struct,
// which say nothing about the case.
void PrintTo(const ExactCase &c, std::ostream *out)
{
    *out << c.what;
}

// A suite of its own, separate from the one above, because its rows hold another type and may also
// expect success.
class ExactChartFiles : public ::testing::TestWithParam<ExactCase>
{
};

TEST_P(ExactChartFiles, AreReadExactlyOrRefusedNamingTheFault)
{
    const ExactCase &c = GetParam();
    const ParsedChartFile parsed = ParseChartFile(c.json);
    // True when the text is not empty, that is, when its first character is not the terminator.
    // Those rows expect a refusal, the others a successful reading.
    if (*c.message) {
        EXPECT_EQ(parsed.Error.toStdString(), c.message);
        // No chart may be left behind by a refused file, even if the fault came after some had
        // been read.
        EXPECT_TRUE(parsed.Value.Charts.empty());
        // The whole reading refuses it the same way.
        EXPECT_EQ(ReadChartFile(c.json).Error.toStdString(), c.message);
    } else {
        // Ends the test before the check runs, because the check takes the first chart and there
        // would be none.
        ASSERT_TRUE(parsed.ok()) << parsed.Error.toStdString();
        EXPECT_TRUE(c.check(parsed.Value));
    }
}

// A chart with a fixed date, time and zone to which a row adds the rest, coordinates included.
// Rows that need another date or zone replace these exact texts in the result, so changing them
// here would quietly turn those replacements into nothing.
QByteArray Birth(const char *fields)
{
    return Wrap(
        (QByteArray(R"({"date": "2000-01-01", "time": "12:00", "zone": "UTC", )") + fields + "}")
            .constData());
}

// Throws when there is no chart or when it is not one of ready positions, so a wrong result fails
// the test instead of reading something else. The reference is valid only as long as the data
// passed in.
const ReadyChartEntry &ReadyOf(const ChartFileData &fileData)
{
    return std::get<ReadyChartEntry>(fileData.Charts.at(0).Data);
}

const ChartPoint &FirstPoint(const ChartFileData &fileData)
{
    return ReadyOf(fileData).Points.at(0);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    ExactChartFiles,
    ::testing::Values(
        ExactCase{"a key twice",
                  Birth(R"("latitude": 100, "latitude": 10, "longitude": 0)"),
                  "chart 1: latitude: given twice"},
        ExactCase{"a key twice, once escaped",
                  Birth(R"("latitude": 10, "lat\u0069tude": 10, "longitude": 0)"),
                  "chart 1: latitude: given twice"},
        ExactCase{"charts twice",
                  QByteArray("{\"charts\": [") + Berlin + "], \"charts\": [" + Berlin + "]}",
                  "charts: given twice"},
        ExactCase{"a point's key twice",
                  Ready(R"([{"number": 3, "longitude": 1}, {"number": 5, "number": 6,
                           "longitude": 2}])"),
                  "chart 1: points[1].number: given twice"},
        ExactCase{"an aspect's orb twice",
                  QByteArray(R"({"aspects": [{"aspect": 90, "orb": 1, "orb": 20}], "charts": [)") +
                      Berlin + "]}",
                  "aspects[0].orb: given twice"},
        ExactCase{"a raw tab in a name",
                  "{\"charts\": [{\"name\": \"a\tb\", \"date\": \"now\", \"latitude\": 0, "
                  "\"longitude\": 0}]}",
                  "not JSON: control character U+0009 inside a string at character 23"},
        ExactCase{"a raw newline in an unknown key",
                  "{\"charts\": [], \"ex\ntra\": 1}",
                  "not JSON: control character U+000A inside a string at character 18"},
        ExactCase{"a raw 0x01",
                  "{\"charts\": [{\"name\": \"\x01\"}]}",
                  "not JSON: control character U+0001 inside a string at character 22"},
        ExactCase{"a lone high surrogate",
                  Birth(R"("name": "\ud800x", "latitude": 0, "longitude": 0)"),
                  "chart 1: name: holds a lone surrogate (\\ud800), not a character"},
        ExactCase{"a lone low surrogate",
                  Birth(R"("name": "x\uDC00", "latitude": 0, "longitude": 0)"),
                  "chart 1: name: holds a lone surrogate (\\udc00), not a character"},
        ExactCase{"a high surrogate before a letter",
                  Birth(R"("place": "\ud800\u0041", "latitude": 0, "longitude": 0)"),
                  "chart 1: place: holds a lone surrogate (\\ud800), not a character"},
        ExactCase{"a lone surrogate in a key",
                  Wrap(R"({"date": "now", "\ud800": 0})"),
                  "chart 1: a key holds a lone surrogate (\\ud800), not a character"},
        ExactCase{"a surrogate pair",
                  Birth(R"("name": "\ud83d\ude00 \u00e9", "latitude": 0, "longitude": 0)"),
                  "",
                  [](const ChartFileData &fileData) {
                      // The two escapes form one character, U+1F600, which is four bytes in the
                      // UTF-8 text it is compared with.
                      return std::get<BirthData>(fileData.Charts[0].Data).Name ==
                             QString::fromUtf8("\xf0\x9f\x98\x80 \xc3\xa9");
                  }},
        ExactCase{"escape sequences, written as JSON escapes, kept as they are",
                  Birth(R"("name": "\u001b[2J\u001b[31mRED", "latitude": 0, "longitude": 0)"),
                  "",
                  [](const ChartFileData &fileData) {
                      // The reader keeps control characters that were properly escaped, so
                      // whatever shows the name has to deal with them.
                      return std::get<BirthData>(fileData.Charts[0].Data).Name ==
                             QStringLiteral("\x1b[2J\x1b[31mRED");
                  }},
        ExactCase{"retrograde against a forward speed",
                  Ready(R"([{"number": 3, "longitude": 1, "speed": 0.5, "retrograde": true}])"),
                  "chart 1: points[0].retrograde: true contradicts the speed 0.5 of point 3 "
                  "(The Sun)"},
        ExactCase{"direct against a backward speed",
                  Ready(R"([{"number": 3, "longitude": 1},
                           {"number": 5, "longitude": 1, "speed": -0.5, "retrograde": false}])"),
                  "chart 1: points[1].retrograde: false contradicts the speed -0.5 of point 5 "
                  "(Mercury)"},
        ExactCase{"a backward speed alone",
                  Ready(R"([{"number": 5, "longitude": 1, "speed": -0.5}])"),
                  "",
                  [](const ChartFileData &fileData) { return FirstPoint(fileData).Retrograde; }},
        ExactCase{"retrograde alone",
                  Ready(R"([{"number": 5, "longitude": 1, "retrograde": true}])"),
                  "",
                  [](const ChartFileData &fileData) {
                      // The speed stays 0; none is made up to fit the mark.
                      return FirstPoint(fileData).Retrograde && FirstPoint(fileData).Speed == 0;
                  }},
        ExactCase{"stationary and retrograde",
                  Ready(R"([{"number": 5, "longitude": 1, "speed": 0, "retrograde": true}])"),
                  "",
                  [](const ChartFileData &fileData) { return FirstPoint(fileData).Retrograde; }},
        ExactCase{"an unknown calendar",
                  Birth(R"("calendar": "mayan", "latitude": 0, "longitude": 0)"),
                  "chart 1: calendar: unknown: \"mayan\" (one of gregorian, julian)"},
        ExactCase{"a day only the Julian calendar has",
                  Birth(R"("calendar": "gregorian", "latitude": 0, "longitude": 0)")
                      .replace("2000-01-01", "1300-02-29"),
                  "chart 1: date: \"1300-02-29\" is not a date YYYY-MM-DD or \"now\""},
        ExactCase{"the last Julian day before the reform",
                  Birth(R"("calendar": "julian", "latitude": 0, "longitude": 0)")
                      .replace("2000-01-01", "1582-10-04"),
                  "",
                  [](const ChartFileData &fileData) {
                      // The Julian 4 October 1582 was followed directly by the Gregorian 15
                      // October, so it is the day before that one, which a QDate calls 14 October.
                      return std::get<BirthData>(fileData.Charts[0].Data).Date ==
                             QDate(1582, 10, 15).addDays(-1);
                  }},
        ExactCase{"a leap day only the Julian calendar has",
                  Birth(R"("calendar": "julian", "latitude": 0, "longitude": 0)")
                      .replace("2000-01-01", "1500-02-29"),
                  "",
                  [](const ChartFileData &fileData) {
                      // In that century the Julian calendar was nine days behind up to this point:
                      // its 28 February is 9 March in the Gregorian one, and its 29 February is 10
                      // March.
                      return std::get<BirthData>(fileData.Charts[0].Data).Date ==
                             QDate(1500, 3, 10);
                  }},
        ExactCase{"local mean time",
                  Birth(R"("latitude": 0, "longitude": 0)").replace("\"UTC\"", "\"LMT\""),
                  "",
                  [](const ChartFileData &fileData) {
                      // The reading keeps the zone as it was written. The offset that belongs to
                      // the longitude is not worked out at this stage.
                      return std::get<BirthData>(fileData.Charts[0].Data).Zone == "LMT";
                  }},
        ExactCase{"an unknown aspect group",
                  QByteArray(R"({"aspectGroups": ["planets", "fixed stars"], "charts": [)") +
                      Berlin + "]}",
                  "aspectGroups[1]: unknown: \"fixed stars\" (one of planets, angles, nodes, "
                  "asteroids)"},
        ExactCase{"an aspect group twice",
                  QByteArray(R"({"aspectGroups": ["nodes", "nodes"], "charts": [)") + Berlin + "]}",
                  "aspectGroups[1]: \"nodes\" is listed twice"},
        ExactCase{"no aspect group",
                  QByteArray(R"({"aspectGroups": [], "charts": [)") + Berlin + "]}",
                  "",
                  [](const ChartFileData &fileData) {
                      // An empty list switches off all four groups. It must not be taken for a
                      // missing list, which leaves the defaults in place.
                      return fileData.AspectGroups == AspectPointGroups{false, false, false, false};
                  }},
        ExactCase{"an orb between charts",
                  QByteArray(R"({"aspects": [{"aspect": 150, "orbBetween": 2.5}], "charts": [)") +
                      Berlin + "]}",
                  "",
                  [](const ChartFileData &fileData) {
                      // The expected value starts from the defaults with one change, and then all
                      // the aspects are compared. So the row also shows that the other ten were
                      // left alone and that the quincunx kept its orb within a chart.
                      OrbChoices expected;
                      expected.Aspects[10].OrbBetween = 2.5;
                      return fileData.Aspects == expected.Aspects;
                  }},
        ExactCase{"an orb between charts too wide",
                  QByteArray(R"({"aspects": [{"aspect": 90, "orbBetween": 15.5}], "charts": [)") +
                      Berlin + "]}",
                  "aspects[0].orbBetween: 15.5 is outside 0 to 15"},
        ExactCase{"an unknown key of an aspect",
                  QByteArray(R"({"aspects": [{"aspect": 90, "orb between": 1}], "charts": [)") +
                      Berlin + "]}",
                  "aspects[0]: unknown field \"orb between\" (known: aspect, orb, orbBetween, "
                  "colour, show, line)"},
        ExactCase{"line styles",
                  QByteArray(R"({"aspects": [{"aspect": 90, "line": "dash-dot"},
                                             {"aspect": 30, "line": "solid"}], "charts": [)") +
                      Berlin + "]}",
                  "",
                  [](const ChartFileData &fileData) {
                      OrbChoices expected;
                      // Index 2 is the square and 5 the semi-sextile, matching the angles 90 and
                      // 30 in the file.
                      expected.Aspects[2].Line = AspectLine::DashDot;
                      expected.Aspects[5].Line = AspectLine::Solid;
                      return fileData.Aspects == expected.Aspects;
                  }},
        ExactCase{"an unknown line style",
                  QByteArray(R"({"aspects": [{"aspect": 90, "line": "wavy"}], "charts": [)") +
                      Berlin + "]}",
                  "aspects[0].line: unknown: \"wavy\" (one of solid, dashed, dotted, dash-dot, "
                  "dash-dot-dot)"},
        ExactCase{"show not a truth",
                  QByteArray(R"({"aspects": [{"aspect": 90, "show": 0}], "charts": [)") + Berlin +
                      "]}",
                  "aspects[0].show: must be true or false"}),
    [](const auto &info) {
        // Makes the row's text fit for a test name: "a raw 0x01" becomes "a_raw_0x01".
        std::string name = info.param.what;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(ChartFile, AMissingOrBlankNameIsShownAsTheChartsNumber)
{
    // The two kinds of chart are both covered: a name of spaces on ready positions and an empty
    // one on birth data.
    const QByteArray json = R"({"charts": [
        {"name": "  ", "points": [{"number": 3, "longitude": 1}], "cusps": [0, 30, 60, 90, 120,
         150, 180, 210, 240, 270, 300, 330]},
        {"date": "2000-01-01", "time": "12:00", "zone": "UTC", "latitude": 0, "longitude": 0,
         "name": "", "place": "Null Island"}]})";
    const ChartFileContents contents = ReadChartFile(json);
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    EXPECT_EQ(contents->Charts[0].Chart.Name, "Chart 1");
    // The number is the chart's place in the file, so an unnamed chart gets another name when
    // charts before it are added or removed.
    EXPECT_EQ(contents->Charts[1].Chart.Name, "Chart 2");
    // The place does not fill in for the missing name; it is kept separately as it was written.
    EXPECT_EQ(contents->Charts[1].Place, QStringLiteral("Null Island"));
}

} // namespace
