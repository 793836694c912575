// Derived charts (transits, progressions, solar arcs, returns, composite and Davison charts)
// against values worked by hand in the tests or found by a second, independent computation.
#include "chart/ChartFile.h"
#include "chart/CompositeChart.h"
#include "chart/ComputeChart.h"
#include "chart/Ephemeris.h"
#include "chart/ProgressedChart.h"
#include "chart/ReturnMoment.h"

#include "support/AngleBetween.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>

namespace {

constexpr int Moon = 1;
constexpr int Sun = 3;

// Born 1990-05-04 13:20 CEST in Berlin: 11:20 UT.
constexpr const char *Berlin = R"({"name": "Example", "date": "1990-05-04", "time": "13:20",
    "zone": "Europe/Berlin", "latitude": 52.52, "longitude": 13.405, "houses": "placidus"})";
// Born 1985-11-20 08:00 EST in New York: 13:00 UT.
constexpr const char *NewYork = R"({"name": "Other", "date": "1985-11-20", "time": "08:00",
    "zone": "America/New_York", "latitude": 40.7128, "longitude": -74.006})";

const QDateTime BerlinBirth(QDate(1990, 5, 4), QTime(11, 20), Qt::UTC);
const QDateTime NewYorkBirth(QDate(1985, 11, 20), QTime(13, 0), Qt::UTC);

ChartFileContents Read(const QByteArray &charts)
{
    return ReadChartFile("{\"charts\": [" + charts + "]}");
}

double LongitudeOf(const ChartRecord &chart, int number)
{
    for (const ChartPoint &point : chart.Points)
        if (point.Number == number)
            return point.Longitude;
    ADD_FAILURE() << "point " << number << " missing";
    return -1;
}

double BodyAt(int number, const QDateTime &moment)
{
    const Outcome<BodyPosition> body = EphemerisBody(
        QString::fromLatin1(DefaultEphemerisFolder), number, JulianDayUt(moment), LunarNode::True);
    EXPECT_TRUE(body.ok()) << body.Error.toStdString();
    return body->Longitude;
}

TEST(ProgressedChart, TheMomentIsADayAfterBirthForEachTropicalYear)
{
    // For 2026-05-04 12:00 CEST = 10:00 UT: 36 years of 365 days and 9 leap days (1992 to 2024)
    // less 1 h 20 min after birth, 13149 - 1/18 days; as many days after birth, to the ms.
    const double ageDays = 36 * 365 + 9 - 80.0 / 1440.0;
    const qint64 progressedMs = std::llround(ageDays / 365.24219 * 86400000.0);
    const QDateTime expected = BerlinBirth.addMSecs(progressedMs);
    const QDateTime forMoment(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    EXPECT_EQ(ProgressedMoment(BerlinBirth, forMoment), expected);
    // About 36 days after birth: 9 June 1990.
    EXPECT_EQ(expected.date(), QDate(1990, 6, 9));

    const ChartFileContents contents = Read(QByteArray(Berlin) + R"(,
        {"kind": "progressed", "of": 1, "date": "2026-05-04", "angles": "quotidian"})");
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const LoadedChart &progressed = contents->Charts.at(1);
    EXPECT_EQ(progressed.Universal, expected);
    EXPECT_EQ(progressed.For, forMoment);
    EXPECT_EQ(progressed.Kind, ChartKind::Progressed);

    // The birth chart of that moment, entered as a UT birth, has the same points and houses.
    BirthData birth;
    birth.Date = expected.date();
    birth.Time = expected.time();
    birth.Zone = QStringLiteral("UTC");
    birth.Latitude = 52.52;
    birth.Longitude = 13.405;
    const ChartComputation atMoment = ComputeChart(birth);
    ASSERT_TRUE(atMoment.ok());
    ASSERT_EQ(progressed.Chart.Points.size(), atMoment->Chart.Points.size());
    for (std::size_t i = 0; i < atMoment->Chart.Points.size(); ++i)
        EXPECT_NEAR(
            AngleBetween(progressed.Chart.Points[i].Longitude, atMoment->Chart.Points[i].Longitude),
            0,
            1e-9)
            << "point " << atMoment->Chart.Points[i].Number;
    EXPECT_NEAR(AngleBetween(progressed.Chart.Midheaven, atMoment->Chart.Midheaven), 0, 1e-9);
}

TEST(ProgressedChart, SolarArcAnglesMoveTheMidheavenByTheSunsArc)
{
    const ChartFileContents contents = Read(QByteArray(Berlin) + R"(,
        {"kind": "progressed", "of": 1, "date": "2026-05-04"},
        {"kind": "progressed", "of": 1, "date": "2026-05-04", "angles": "naibod"})");
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const ChartRecord &natal = contents->Charts[0].Chart;
    const ChartRecord &progressed = contents->Charts[1].Chart;
    const double arc = AngleBetween(LongitudeOf(progressed, Sun), LongitudeOf(natal, Sun));
    // The Sun moves about a degree a day: 36 days, 33 to 37 degrees.
    EXPECT_GT(arc, 33);
    EXPECT_LT(arc, 37);
    EXPECT_NEAR(AngleBetween(progressed.Midheaven, natal.Midheaven), arc, 1e-6);
    EXPECT_NEAR(AngleBetween(LongitudeOf(progressed, 23), natal.Midheaven), arc, 1e-6);
    EXPECT_NEAR(progressed.Cusps[0], progressed.Ascendant, 1e-9);
    // Naibod's RAMC moves 0.98556 degrees a year: 35.48 degrees of right ascension in 36
    // years, which near 0 Cancer is a little more along the ecliptic than along the equator;
    // the two keys give angles within a degree or two of each other, never the same.
    const ChartRecord &naibod = contents->Charts[2].Chart;
    EXPECT_GT(std::fabs(AngleBetween(naibod.Midheaven, progressed.Midheaven)), 0.01);
    EXPECT_LT(std::fabs(AngleBetween(naibod.Midheaven, progressed.Midheaven)), 3);
}

TEST(DirectedChart, EveryPointAngleAndCuspMovesByTheSameArc)
{
    const ChartFileContents contents = Read(QByteArray(Berlin) + R"(,
        {"kind": "directed", "of": 1, "date": "2026-05-04", "time": "12:00"},
        {"kind": "progressed", "of": 1, "date": "2026-05-04", "time": "12:00"})");
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const ChartRecord &natal = contents->Charts[0].Chart;
    const ChartRecord &directed = contents->Charts[1].Chart;
    // The arc as the progressed chart's Sun gives it: a second computation.
    const double arc =
        AngleBetween(LongitudeOf(contents->Charts[2].Chart, Sun), LongitudeOf(natal, Sun));
    ASSERT_EQ(directed.Points.size(), natal.Points.size());
    for (std::size_t i = 0; i < natal.Points.size(); ++i)
        EXPECT_NEAR(
            AngleBetween(directed.Points[i].Longitude, natal.Points[i].Longitude), arc, 1e-9)
            << "point " << natal.Points[i].Number;
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_NEAR(AngleBetween(directed.Cusps[k], natal.Cusps[k]), arc, 1e-9) << "cusp " << k + 1;
    EXPECT_NEAR(AngleBetween(directed.Ascendant, natal.Ascendant), arc, 1e-9);
    EXPECT_NEAR(AngleBetween(directed.Midheaven, natal.Midheaven), arc, 1e-9);
    EXPECT_EQ(contents->Charts[1].Universal, BerlinBirth);
    EXPECT_EQ(contents->Charts[1].For, QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC));
}

TEST(ReturnMoment, TheSunComesBackToItsBirthLongitudeNearTheBirthday)
{
    const double natalSun = BodyAt(Sun, BerlinBirth);
    for (int year : {1991, 2026, 2999}) {
        const std::optional<QDateTime> found =
            ReturnMoment({ReturnBody::Sun,
                          natalSun,
                          BirthdayIn(BerlinBirth, year),
                          QString::fromLatin1(DefaultEphemerisFolder)});
        ASSERT_TRUE(found) << year;
        EXPECT_NEAR(AngleBetween(BodyAt(Sun, *found), natalSun), 0, 0.0001) << year;
        EXPECT_EQ(found->date().year(), year);
        EXPECT_LE(std::abs(found->daysTo(QDateTime(QDate(year, 5, 4), QTime(11, 20), Qt::UTC))), 2)
            << year;
    }
}

TEST(ReturnMoment, TheMoonsFirstReturnAtOrAfterTheStart)
{
    const double natalMoon = BodyAt(Moon, BerlinBirth);
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int days = 0; days < 60; days += 7) {
        const QDateTime from = start.addDays(days);
        const std::optional<QDateTime> found = ReturnMoment(
            {ReturnBody::Moon, natalMoon, from, QString::fromLatin1(DefaultEphemerisFolder)});
        ASSERT_TRUE(found);
        EXPECT_NEAR(AngleBetween(BodyAt(Moon, *found), natalMoon), 0, 0.0001);
        EXPECT_GE(*found, from);
        // Within one month (the longest is under 27.7 days) and so the first.
        EXPECT_LT(from.secsTo(*found), qint64(27.7 * 86400));
    }
}

TEST(ReturnCharts, AreComputedForTheReturnMomentAtTheirPlace)
{
    const ChartFileContents contents = Read(QByteArray(Berlin) + R"(,
        {"kind": "solar-return", "of": 1, "year": 2026},
        {"kind": "solar-return", "of": 1, "year": 2026, "place": "Sydney",
         "latitude": -33.87, "longitude": 151.21, "houses": "koch"},
        {"kind": "lunar-return", "of": 1, "date": "2026-03-01", "zone": "Asia/Tokyo"})");
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const ChartRecord &natal = contents->Charts[0].Chart;
    const LoadedChart &solar = contents->Charts[1];
    EXPECT_NEAR(AngleBetween(BodyAt(Sun, solar.Universal), LongitudeOf(natal, Sun)), 0, 0.0001);
    EXPECT_NEAR(AngleBetween(LongitudeOf(solar.Chart, Sun), LongitudeOf(natal, Sun)), 0, 0.0001);
    EXPECT_FALSE(solar.For.isValid());
    const LoadedChart &relocated = contents->Charts[2];
    EXPECT_EQ(relocated.Universal, solar.Universal);
    EXPECT_EQ(relocated.Place, QStringLiteral("Sydney"));
    EXPECT_EQ(relocated.Houses, HouseSystem::Koch);
    EXPECT_GT(std::fabs(AngleBetween(relocated.Chart.Ascendant, solar.Chart.Ascendant)), 10);
    // 2026-03-01 00:00 in Tokyo is 2026-02-28 15:00 UT.
    const LoadedChart &lunar = contents->Charts[3];
    const QDateTime dayStart(QDate(2026, 2, 28), QTime(15, 0), Qt::UTC);
    EXPECT_GE(lunar.Universal, dayStart);
    EXPECT_LT(dayStart.secsTo(lunar.Universal), qint64(27.7 * 86400));
    EXPECT_NEAR(AngleBetween(LongitudeOf(lunar.Chart, Moon), LongitudeOf(natal, Moon)), 0, 0.0001);
}

struct MidpointCase
{
    double first;
    double second;
    double midpoint;
};

TEST(CompositeChart, PointsAreTheNearerMidpoints)
{
    const MidpointCase cases[] = {
        {10, 30, 20},
        {30, 10, 20},
        {350, 10, 0}, // across 0 Aries, either way round
        {10, 350, 0},
        {340, 30, 5},
        {0, 180, 90}, // exactly opposite: 90 degrees ahead of the first
        {180, 0, 270},
        {90, 270, 180},
        {270, 90, 0},
        {359.5, 0.5, 0},
    };
    for (const MidpointCase &c : cases)
        EXPECT_NEAR(AngleBetween(NearerMidpoint(c.first, c.second), c.midpoint), 0, 1e-12)
            << c.first << " and " << c.second;
}

TEST(CompositeChart, TakesMidpointsOfPointsAnglesAndCuspsInZodiacalOrder)
{
    ChartRecord first;
    ChartRecord second;
    first.Points = {{Moon, 350, 13, false}, {Sun, 100, 1, false}, {5, 10, -1, true}};
    second.Points = {{Moon, 20, 12, false}, {Sun, 280, 1, false}};
    first.Ascendant = 0;
    second.Ascendant = 200;
    first.Midheaven = 270;
    second.Midheaven = 100;
    // Cusps 30 degrees apart from 0, and in the second chart 170 degrees further for cusps 1 to
    // 6 and 190 for cusps 7 to 12: the nearer midpoints of 1 to 6 fall opposite where the order
    // from cusp 10 needs them, and are turned half a circle.
    for (int k = 0; k < 12; ++k) {
        first.Cusps[std::size_t(k)] = 30.0 * k;
        second.Cusps[std::size_t(k)] = std::fmod(30.0 * k + (k < 6 ? 170 : 190), 360);
    }
    const ChartRecord composite = CompositeChart(first, second, {}, {});
    ASSERT_EQ(composite.Points.size(), 2u) << "Mercury is in one chart only";
    EXPECT_NEAR(LongitudeOf(composite, Moon), 5, 1e-12);
    EXPECT_NEAR(LongitudeOf(composite, Sun), 190, 1e-12); // exactly opposite: first + 90
    EXPECT_NEAR(composite.Ascendant, 280, 1e-12);
    EXPECT_NEAR(composite.Midheaven, 185, 1e-12);
    const double expected[12] = {265, 295, 325, 355, 25, 55, 95, 125, 155, 185, 215, 245};
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(AngleBetween(composite.Cusps[std::size_t(k)], expected[k]), 0, 1e-9)
            << "cusp " << k + 1;
}

TEST(DavisonChart, TheMomentAndPlaceHalfwayBetween)
{
    // 1985-11-20 13:00 UT to 1990-05-04 11:20 UT: 1626 days less 1 h 40 min; half of it is
    // 813 days less 50 min: 1988-02-11 12:10 UT.
    EXPECT_EQ(DavisonMoment(NewYorkBirth, BerlinBirth),
              QDateTime(QDate(1988, 2, 11), QTime(12, 10), Qt::UTC));
    EXPECT_EQ(DavisonMoment(BerlinBirth, NewYorkBirth),
              QDateTime(QDate(1988, 2, 11), QTime(12, 10), Qt::UTC));

    struct PlaceCase
    {
        GeographicPlace first, second, between;
    };
    const PlaceCase places[] = {
        {{52.52, 13.405}, {40.7128, -74.006}, {46.6164, -30.3005}},
        {{10, 170}, {-20, -170}, {-5, 180}}, // across the date line: the shorter arc
        {{10, -170}, {-20, 170}, {-5, 180}},
        {{0, 0}, {0, 180}, {0, 90}}, // exactly opposite: 90 east of the first
    };
    for (const PlaceCase &c : places) {
        const GeographicPlace between = DavisonPlace(c.first, c.second);
        EXPECT_NEAR(between.Latitude, c.between.Latitude, 1e-9);
        EXPECT_NEAR(AngleBetween(between.Longitude, c.between.Longitude), 0, 1e-9);
        EXPECT_GT(between.Longitude, -180);
        EXPECT_LE(between.Longitude, 180);
    }

    const ChartFileContents contents =
        Read(QByteArray(NewYork) + "," + Berlin + R"(, {"kind": "davison", "of": [1, 2]})");
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const LoadedChart &davison = contents->Charts[2];
    EXPECT_EQ(davison.Universal, QDateTime(QDate(1988, 2, 11), QTime(12, 10), Qt::UTC));
    ASSERT_TRUE(davison.Birth);
    EXPECT_NEAR(davison.Birth->Latitude, 46.6164, 1e-9);
    EXPECT_NEAR(davison.Birth->Longitude, -30.3005, 1e-9);
    EXPECT_NEAR(AngleBetween(LongitudeOf(davison.Chart, Sun),
                             BodyAt(Sun, QDateTime(QDate(1988, 2, 11), QTime(12, 10), Qt::UTC))),
                0,
                1e-9);
}

TEST(TransitCharts, TakeTheirMomentAndThePlaceOfTheirChart)
{
    const QDateTime now(QDate(2026, 12, 18), QTime(9, 30), Qt::UTC);
    ChartFileOptions options;
    options.Now = now;
    // The transits come first in the file and are derived from the chart after them.
    const ChartFileContents contents =
        ReadChartFile(QByteArray(R"({"charts": [{"kind": "transits", "of": 3, "date": "now"},
            {"kind": "transits", "of": 3, "date": "2026-07-01", "time": "08:15"},)") +
                          Berlin + "]}",
                      options);
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    EXPECT_EQ(contents->Charts[0].Universal, now);
    EXPECT_EQ(contents->Charts[0].For, now);
    EXPECT_EQ(contents->Charts[0].Chart.Name, "Chart 1");
    // 08:15 CEST, the zone of chart 3.
    const QDateTime july(QDate(2026, 7, 1), QTime(6, 15), Qt::UTC);
    EXPECT_EQ(contents->Charts[1].Universal, july);
    EXPECT_NEAR(
        AngleBetween(LongitudeOf(contents->Charts[1].Chart, Sun), BodyAt(Sun, july)), 0, 1e-9);
    EXPECT_EQ(contents->Charts[1].Birth->Latitude, 52.52);
}

TEST(CompositeCharts, AreReadFromAFileAndHaveNoMoment)
{
    const ChartFileContents contents =
        Read(QByteArray(Berlin) + "," + NewYork + R"(, {"kind": "composite", "of": [1, 2]})");
    ASSERT_TRUE(contents.ok()) << contents.Error.toStdString();
    const LoadedChart &composite = contents->Charts[2];
    EXPECT_FALSE(composite.Universal.isValid());
    EXPECT_EQ(composite.Kind, ChartKind::Composite);
    EXPECT_NEAR(LongitudeOf(composite.Chart, Sun),
                NearerMidpoint(LongitudeOf(contents->Charts[0].Chart, Sun),
                               LongitudeOf(contents->Charts[1].Chart, Sun)),
                1e-12);
    EXPECT_FALSE(composite.Chart.PlanetRingPoints.empty());
}

struct RefusedFile
{
    const char *what;
    QByteArray charts;
    const char *message;
};

TEST(DerivedCharts, BadOfAndFieldsAreRefusedNamingChartAndField)
{
    const QByteArray ready =
        R"({"points": [{"number": 3, "longitude": 10}], "cusps": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330]})";
    const RefusedFile cases[] = {
        {"of itself",
         QByteArray(Berlin) + R"(, {"kind": "transits", "of": 2, "date": "now"})",
         "chart 2: of: a chart cannot be derived from itself"},
        {"of outside the file",
         QByteArray(Berlin) + R"(, {"kind": "transits", "of": 3, "date": "now"})",
         "chart 2: of: chart 3 is not in the file (charts 1 to 2)"},
        {"of missing",
         QByteArray(Berlin) + R"(, {"kind": "transits", "date": "now"})",
         "chart 2: of: missing (the number of a chart of the file, 1 to 2)"},
        {"composite of one chart",
         QByteArray(Berlin) + R"(, {"kind": "composite", "of": 1})",
         "chart 2: of: must be two chart numbers such as [1, 2]"},
        {"composite of one chart twice",
         QByteArray(Berlin) + "," + Berlin + R"(, {"kind": "composite", "of": [1, 1]})",
         "chart 3: of: must name two different charts"},
        {"a cycle",
         QByteArray(Berlin) + R"(, {"kind": "transits", "of": 3, "date": "now"},
                                   {"kind": "progressed", "of": 2, "date": "now"})",
         "chart 2: of: chart 2 is derived from itself through other charts"},
        {"progressed of ready positions",
         ready + R"(, {"kind": "progressed", "of": 1, "date": "2020-01-01"})",
         "chart 2: of: chart 1 has ready positions; a progressed chart needs a birth chart's "
         "moment"},
        {"transits of ready positions without a place",
         ready + R"(, {"kind": "transits", "of": 1, "date": "now"})",
         "chart 2: latitude: Chart 1 has no place; give \"latitude\" and \"longitude\""},
        {"progressed of a composite",
         QByteArray(Berlin) + "," + NewYork + R"(, {"kind": "composite", "of": [1, 2]},
             {"kind": "progressed", "of": 3, "date": "now"})",
         "chart 4: of: Chart 3 has no moment of birth; a progressed chart needs one"},
        {"year outside",
         QByteArray(Berlin) + R"(, {"kind": "solar-return", "of": 1, "year": 3000})",
         "chart 2: year: 3000 is outside 1 to 2999"},
        {"year missing",
         QByteArray(Berlin) + R"(, {"kind": "solar-return", "of": 1})",
         "chart 2: year: missing (the year of the return)"},
        {"a field of another kind",
         QByteArray(Berlin) + R"(, {"kind": "composite", "of": [1, 1], "year": 2000})",
         "chart 2: unknown field \"year\" (known: name, kind, of, planets, extra)"},
        {"unknown kind",
         QByteArray(Berlin) + R"(, {"kind": "harmonic", "of": 1})",
         "chart 2: kind: unknown: \"harmonic\" (one of natal, transits, progressed, directed, "
         "solar-return, lunar-return, composite, davison)"},
        {"unknown angles",
         QByteArray(Berlin) + R"(, {"kind": "progressed", "of": 1, "date": "now", "angles": "x"})",
         "chart 2: angles: unknown: \"x\" (one of solar-arc, naibod, quotidian)"},
        {"latitude without longitude",
         QByteArray(Berlin) + R"(, {"kind": "transits", "of": 1, "date": "now", "latitude": 1})",
         "chart 2: longitude: missing (a place of its own gives both latitude and longitude)"},
    };
    for (const RefusedFile &c : cases) {
        const ChartFileContents contents = Read(c.charts);
        EXPECT_FALSE(contents.ok()) << c.what;
        EXPECT_EQ(contents.Error.toStdString(), c.message) << c.what;
    }
}

TEST(DerivedCharts, AreWrittenBackAsGiven)
{
    const QByteArray file =
        QByteArray("{\"charts\": [\n  ") +
        R"({"name": "Example", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin", "latitude": 52.52, "longitude": 13.405, "houses": "placidus"},
  {"kind": "progressed", "of": 1, "date": "2026-05-04", "angles": "naibod"},
  {"name": "Return", "kind": "solar-return", "of": 1, "place": "Sydney", "year": 2026, "latitude": -33.87, "longitude": 151.21, "houses": "koch"},
  {"kind": "composite", "of": [1, 3]},
  {"kind": "transits", "of": 1, "date": "2026-12-18", "time": "09:30:15", "zone": "UTC"}]}
)";
    const ParsedChartFile parsed = ParseChartFile(file);
    ASSERT_TRUE(parsed.ok()) << parsed.Error.toStdString();
    EXPECT_EQ(WriteChartFile(parsed.Value).toStdString(), file.toStdString());
    const auto &transits = std::get<DerivedChartEntry>(parsed.Value.Charts[4].Data);
    EXPECT_EQ(transits.Time, QTime(9, 30, 15));
    EXPECT_FALSE(std::get<DerivedChartEntry>(parsed.Value.Charts[1].Data).Time.isValid());
}

} // namespace
