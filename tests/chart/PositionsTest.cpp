// Computed positions against published values, never against the library's own output.
//
// Sources:
//  [M] Jean Meeus, Astronomical Algorithms, 2nd edition (Willmann-Bell, 1998): the worked
//      examples named at each case. Their instants are in dynamical time (TD); a chart is given
//      universal time, UT = TD - deltaT.
//  [E] Fred Espenak, Transits of Mercury, Seven Century Catalog 1601 CE to 2300 CE (NASA,
//      eclipse.gsfc.nasa.gov): the transit of 2019 November 11, greatest at 15:20 UT with
//      Mercury's centre 76" from the Sun's.
//  [AA] deltaT from the table of the Astronomical Almanac (its section K): 34 s in 1962, 47.5 s
//      in 1977, 59 s in 1992. A second of error moves the Moon by 0.00015 degrees.
#include "chart/ComputeChart.h"

#include "support/AngleBetween.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <numbers>

namespace {

// Degrees. The true error is under a thousandth; a hundredth would let a dropped deltaT pass
// (70 seconds move the Moon by 0.01 degrees).
constexpr double Tolerance = 0.002;

// The moment `deltaT` seconds before a TD instant, as a UTC birth.
BirthData BirthAtTd(QDate date, QTime tdTime, double deltaT)
{
    const QDateTime td(date, tdTime, Qt::UTC);
    const QDateTime ut = td.addMSecs(-qint64(std::llround(deltaT * 1000)));
    BirthData birth;
    birth.Date = ut.date();
    birth.Time = ut.time();
    birth.Zone = QStringLiteral("UTC");
    birth.Latitude = 51.5;
    birth.Longitude = 0;
    return birth;
}

double LongitudeOf(const ChartComputation &computed, int number)
{
    for (const ChartPoint &point : computed->Chart.Points)
        if (point.Number == number)
            return point.Longitude;
    ADD_FAILURE() << "point " << number << " not computed";
    return -1;
}

double Degrees(double d, double m, double s)
{
    return d + m / 60 + s / 3600;
}

constexpr double Rad = std::numbers::pi / 180;

enum Point { Moon = 1, Sun = 3, Mercury = 5, Venus = 6, Pluto = 12 };

struct PublishedLongitude
{
    const char *source;
    QDate date;
    QTime tdTime;
    double deltaT;
    int point;
    double longitude; // apparent geocentric, of date
};

// The case's name in test reports rather than its bytes.
void PrintTo(const PublishedLongitude &c, std::ostream *out)
{
    *out << c.source;
}

class PublishedLongitudes : public ::testing::TestWithParam<PublishedLongitude>
{
};

TEST_P(PublishedLongitudes, MatchWithinTwoThousandthsOfADegree)
{
    const PublishedLongitude &c = GetParam();
    const ChartComputation computed = ComputeChart(BirthAtTd(c.date, c.tdTime, c.deltaT));
    ASSERT_TRUE(computed.ok()) << computed.Error.toStdString();
    EXPECT_NEAR(AngleBetween(LongitudeOf(computed, c.point), c.longitude), 0, Tolerance) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Meeus,
    PublishedLongitudes,
    ::testing::Values(
        // [M] Example 25.b: the Sun's apparent longitude 199 deg 54' 21.818".
        PublishedLongitude{"Sun, Example 25.b",
                           QDate(1992, 10, 13),
                           QTime(0, 0),
                           59,
                           Sun,
                           Degrees(199, 54, 21.818)},
        // [M] Example 47.a: the Moon's apparent longitude 133.167265 deg.
        PublishedLongitude{
            "Moon, Example 47.a", QDate(1992, 4, 12), QTime(0, 0), 59, Moon, 133.167265},
        // [M] Example 33.a: Venus's apparent longitude 313.08102 deg.
        PublishedLongitude{
            "Venus, Example 33.a", QDate(1992, 12, 20), QTime(0, 0), 59, Venus, 313.08102},
        // [M] Example 27.a: the June solstice of 1962 at JDE 2437837.39245, 1962-06-21
        // 21:25:08 TD, when the Sun's apparent longitude is 90 deg by definition.
        PublishedLongitude{"Sun at the solstice, Example 27.a",
                           QDate(1962, 6, 21),
                           QTime(21, 25, 8),
                           34,
                           Sun,
                           90.0}));

// [M] Example 49.a: the new Moon of 1977 February at JDE 2443192.65118, 1977-02-18 03:37:42 TD:
// the Moon's apparent longitude equals the Sun's.
TEST(PublishedPositions, TheMoonMeetsTheSunAtTheNewMoonOf1977)
{
    const ChartComputation computed =
        ComputeChart(BirthAtTd(QDate(1977, 2, 18), QTime(3, 37, 42), 47.5));
    ASSERT_TRUE(computed.ok());
    EXPECT_NEAR(AngleBetween(LongitudeOf(computed, Moon), LongitudeOf(computed, Sun)), 0, Tolerance);
}

// [M] Example 49.b: the first last quarter of 2044 at JDE 2467636.49186, 2044-01-21 23:48:16.7
// TD: the Moon's apparent longitude 270 degrees from the Sun's. DeltaT then is a forecast, taken
// as 78 s; twenty seconds more or less move the Moon by 0.003 degrees.
TEST(PublishedPositions, TheMoonIsAtLastQuarterInJanuary2044)
{
    const ChartComputation computed =
        ComputeChart(BirthAtTd(QDate(2044, 1, 21), QTime(23, 48, 16, 700), 78));
    ASSERT_TRUE(computed.ok());
    EXPECT_NEAR(
        AngleBetween(LongitudeOf(computed, Moon), LongitudeOf(computed, Sun) + 270), 0, Tolerance);
}

// [E] At the greatest transit of 2019 Mercury stood 76" from the Sun's centre, almost all of it
// in latitude: its path crossed the disc at about 15 degrees to the ecliptic, so their
// longitudes differed by 76" x sin 15 degrees, 0.005 degrees, at most.
TEST(PublishedPositions, MercuryMeetsTheSunAtTheGreatestTransitOf2019)
{
    BirthData birth;
    birth.Date = QDate(2019, 11, 11);
    birth.Time = QTime(15, 20);
    birth.Zone = QStringLiteral("UTC");
    const ChartComputation computed = ComputeChart(birth);
    ASSERT_TRUE(computed.ok());
    constexpr double TransitBound = 0.005; // the most the two longitudes can differ, above
    EXPECT_NEAR(
        AngleBetween(LongitudeOf(computed, Mercury), LongitudeOf(computed, Sun)), 0, TransitBound);
    // Mercury was moving backwards, as at every inferior conjunction.
    for (const ChartPoint &point : computed->Chart.Points) {
        if (point.Number == Mercury) {
            EXPECT_TRUE(point.Retrograde);
        }
    }
}

// [M] Example 37.a gives Pluto's astrometric place for 1992-10-13 0h TD, referred to J2000:
// RA 15h31m43.8s, Dec -4 deg 27' 29". Turned here by hand into an apparent longitude of date:
// to ecliptic coordinates of J2000 (obliquity 23.4392911 deg, [M] 22.2), precessed to the date
// ([M] 21.5 and 21.7), plus the nutation in longitude of that date (+15.908", [M] Example 25.b)
// and the annual aberration ([M] 23.2, the Sun's true longitude 199.90988 deg from
// [M] Example 25.a).
TEST(PublishedPositions, PlutoFromItsAstrometricPlaceOf1992)
{
    const double alpha = Degrees(15, 31, 43.8) * 15 * Rad;
    const double delta = -Degrees(4, 27, 29) * Rad;
    const double eps0 = 23.4392911 * Rad;
    const double lambda0 = std::atan2(
        std::sin(alpha) * std::cos(eps0) + std::tan(delta) * std::sin(eps0), std::cos(alpha));
    const double beta0 = std::asin(std::sin(delta) * std::cos(eps0) -
                                   std::cos(delta) * std::sin(eps0) * std::sin(alpha));

    const double t = (2448908.5 - 2451545.0) / 36525.0;
    const double arcsecond = Rad / 3600;
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * arcsecond;
    const double pi = 174.876384 * Rad + (-869.8089 * t + 0.03536 * t * t) * arcsecond;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * arcsecond;
    const double a =
        std::cos(eta) * std::cos(beta0) * std::cos(pi - lambda0) - std::sin(eta) * std::sin(beta0);
    const double b = std::cos(beta0) * std::sin(pi - lambda0);
    const double c =
        std::cos(eta) * std::sin(beta0) + std::sin(eta) * std::cos(beta0) * std::cos(pi - lambda0);
    const double lambda = p + pi - std::atan2(b, a);
    const double beta = std::asin(c);

    const double nutation = 15.908 * arcsecond;
    const double kappa = 20.49552 * arcsecond;
    const double sun = 199.90988 * Rad;
    const double aberration = -kappa * std::cos(sun - lambda) / std::cos(beta);
    const double apparent = (lambda + nutation + aberration) / Rad;

    const ChartComputation computed = ComputeChart(BirthAtTd(QDate(1992, 10, 13), QTime(0, 0), 59));
    ASSERT_TRUE(computed.ok());
    EXPECT_NEAR(AngleBetween(LongitudeOf(computed, Pluto), apparent), 0, Tolerance);
}

} // namespace
