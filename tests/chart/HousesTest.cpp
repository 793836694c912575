// The houses and angles of a chart: the ascendant, the midheaven and the cusps of all eleven
// systems computed here by hand from the sidereal time, the obliquity and the latitude, each from
// the system's own definition; the one Midheaven; and the fallback near and at a pole.
//
// Published values: Jean Meeus, Astronomical Algorithms, 2nd edition (1998). Example 12.a: on
// 1987-04-10 at 0h UT the apparent sidereal time at Greenwich is 13h10m46.1351s. Example 22.a:
// on that day the true obliquity of the ecliptic is 23 deg 26' 36.850".
//
// No published cusps of Placidus, Koch, Alcabitius or Topocentric houses were found to the
// precision wanted here (tables of houses give arc minutes): they are computed by hand as well,
// Placidus by iteration on the semi-arcs, independently of the library.
#include "chart/ComputeChart.h"

#include "support/AngleBetween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>

namespace {

constexpr double Rad = std::numbers::pi / 180;

double Normalised(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360 : d;
}

BirthData At1987April10(double latitude, double longitude, HouseSystem houses)
{
    BirthData birth;
    birth.Name = QStringLiteral("1987");
    birth.Date = QDate(1987, 4, 10);
    birth.Time = QTime(0, 0);
    birth.Zone = QStringLiteral("UTC");
    birth.Latitude = latitude;
    birth.Longitude = longitude;
    birth.Houses = houses;
    return birth;
}

struct Place
{
    const char *name;
    double latitude;
    double longitude; // east positive
};

// The case's name in test reports rather than its bytes.
void PrintTo(const Place &c, std::ostream *out)
{
    *out << c.name;
}

class AnglesByHand : public ::testing::TestWithParam<Place>
{
};

TEST_P(AnglesByHand, AscendantAndMidheavenMatchTheSphericalFormulas)
{
    const Place &place = GetParam();
    const double siderealTime = (13 + 10 / 60.0 + 46.1351 / 3600.0) * 15;
    const double obliquity = (23 + 26 / 60.0 + 36.850 / 3600.0) * Rad;
    const double ramc = Normalised(siderealTime + place.longitude) * Rad;
    const double phi = place.latitude * Rad;
    const double midheaven =
        Normalised(std::atan2(std::sin(ramc), std::cos(ramc) * std::cos(obliquity)) / Rad);
    const double ascendant = Normalised(
        std::atan2(std::cos(ramc),
                   -(std::sin(ramc) * std::cos(obliquity) + std::tan(phi) * std::sin(obliquity))) /
        Rad);

    const ChartComputation computed =
        ComputeChart(At1987April10(place.latitude, place.longitude, HouseSystem::Placidus));
    ASSERT_TRUE(computed.ok()) << computed.Error.toStdString();
    EXPECT_NEAR(AngleBetween(computed->Chart.Midheaven, midheaven), 0, 0.01) << place.name;
    EXPECT_NEAR(AngleBetween(computed->Chart.Ascendant, ascendant), 0, 0.01) << place.name;
    // Placidus cusps 1 and 10 are the ascendant and the midheaven.
    EXPECT_NEAR(AngleBetween(computed->Chart.Cusps[0], ascendant), 0, 0.01) << place.name;
    EXPECT_NEAR(AngleBetween(computed->Chart.Cusps[9], midheaven), 0, 0.01) << place.name;
    EXPECT_TRUE(computed.Notes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Places,
                         AnglesByHand,
                         ::testing::Values(Place{"Greenwich", 51.4769, 0.0},
                                           Place{"Boston", 42.3333, -71.0833},
                                           Place{"Sydney", -33.8667, 151.2},
                                           Place{"Quito", -0.2, -78.5}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Cusps by hand --------------------------------------------------------------------------
//
// The sky of the moment: the right ascension of the meridian (RAMC), the obliquity and the
// latitude, in degrees. Cusps come back as longitudes, cusp 1 first.

constexpr double CuspTolerance = 0.002; // degrees

double SinD(double d)
{
    return std::sin(d * Rad);
}
double CosD(double d)
{
    return std::cos(d * Rad);
}
double TanD(double d)
{
    return std::tan(d * Rad);
}
double Atan2D(double y, double x)
{
    return Normalised(std::atan2(y, x) / Rad);
}

struct Sky
{
    double ramc;
    double obliquity;
    double latitude;
};

Sky SkyOf1987April10(double latitude, double longitude)
{
    const double siderealTime = (13 + 10 / 60.0 + 46.1351 / 3600.0) * 15;
    return {Normalised(siderealTime + longitude), 23 + 26 / 60.0 + 36.850 / 3600.0, latitude};
}

using Cusps = std::array<double, 12>;

// Cusps 10, 11, 12, 1, 2 and 3; the others lie opposite.
Cusps WithOpposites(double c10, double c11, double c12, double c1, double c2, double c3)
{
    Cusps cusps{};
    const double eastern[] = {c1, c2, c3};
    const double southern[] = {c10, c11, c12};
    for (int k = 0; k < 3; ++k) {
        cusps[std::size_t(k)] = Normalised(eastern[k]);
        cusps[std::size_t(k + 6)] = Normalised(eastern[k] + 180);
        cusps[std::size_t(k + 9)] = Normalised(southern[k]);
        cusps[std::size_t(k + 3)] = Normalised(southern[k] + 180);
    }
    return cusps;
}

// The ecliptic point on the hour circle of right ascension alpha (the midheaven for the RAMC).
double OnHourCircle(const Sky &sky, double alpha)
{
    return Atan2D(SinD(alpha), CosD(alpha) * CosD(sky.obliquity));
}

// The ecliptic point rising at right ascension r + 90 for a place at latitude pole: the
// ascendant of the oblique sphere of that pole (the ascendant itself for r = RAMC and the
// place's latitude).
double RisingAt(const Sky &sky, double r, double pole)
{
    const double a = r + 90;
    return Atan2D(SinD(a), CosD(a) * CosD(sky.obliquity) - TanD(pole) * SinD(sky.obliquity));
}

double Midheaven(const Sky &sky)
{
    return OnHourCircle(sky, sky.ramc);
}

double Ascendant(const Sky &sky)
{
    return RisingAt(sky, sky.ramc, sky.latitude);
}

double DeclinationOf(const Sky &sky, double longitude)
{
    return std::asin(SinD(sky.obliquity) * SinD(longitude)) / Rad;
}

double RightAscensionOf(const Sky &sky, double longitude)
{
    return Atan2D(SinD(longitude) * CosD(sky.obliquity), CosD(longitude));
}

// Half the arc a point of that declination travels above the horizon, in degrees of hour angle.
double DiurnalSemiArc(const Sky &sky, double declination)
{
    return std::acos(std::clamp(-TanD(sky.latitude) * TanD(declination), -1.0, 1.0)) / Rad;
}

Cusps EqualByHand(const Sky &sky)
{
    Cusps cusps{};
    for (int k = 0; k < 12; ++k)
        cusps[std::size_t(k)] = Normalised(Ascendant(sky) + 30 * k);
    return cusps;
}

Cusps WholeSignByHand(const Sky &sky)
{
    Cusps cusps{};
    for (int k = 0; k < 12; ++k)
        cusps[std::size_t(k)] = Normalised(std::floor(Ascendant(sky) / 30) * 30 + 30 * k);
    return cusps;
}

// Each quadrant divided in three along the ecliptic.
Cusps PorphyryByHand(const Sky &sky)
{
    const double mc = Midheaven(sky);
    const double asc = Ascendant(sky);
    const double upper = Normalised(asc - mc);
    const double lower = 180 - upper;
    return WithOpposites(
        mc, mc + upper / 3, mc + upper * 2 / 3, asc, asc + lower / 3, asc + lower * 2 / 3);
}

// The equator divided in twelve from the meridian, each point projected onto the ecliptic along
// its hour circle (Meridian) or along the circle through the ecliptic's poles (Morinus).
Cusps MeridianByHand(const Sky &sky)
{
    Cusps cusps{};
    for (int k = 0; k < 12; ++k)
        cusps[std::size_t(k)] = OnHourCircle(sky, sky.ramc + 90 + 30 * k);
    return cusps;
}

Cusps MorinusByHand(const Sky &sky)
{
    Cusps cusps{};
    for (int k = 0; k < 12; ++k) {
        const double alpha = sky.ramc + 90 + 30 * k;
        cusps[std::size_t(k)] = Atan2D(SinD(alpha) * CosD(sky.obliquity), CosD(alpha));
    }
    return cusps;
}

// Directions on the celestial sphere, in equatorial coordinates (x to the equinox, z to the
// north pole).
struct Vector
{
    double x, y, z;
};

Vector operator*(double k, Vector v)
{
    return {k * v.x, k * v.y, k * v.z};
}
Vector operator+(Vector a, Vector b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
double Dot(Vector a, Vector b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector Cross(Vector a, Vector b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The ecliptic's point on the great circle through the north point of the horizon and through
// `through`, on the half of the circle that holds `through`.
double OnCircleThroughTheNorthPoint(const Sky &sky, Vector through)
{
    const double phi = sky.latitude;
    const double theta = sky.ramc;
    const Vector north{-SinD(phi) * CosD(theta), -SinD(phi) * SinD(theta), CosD(phi)};
    const Vector eclipticPole{0, -SinD(sky.obliquity), CosD(sky.obliquity)};
    Vector line = Cross(Cross(north, through), eclipticPole);
    const Vector across = through + (-Dot(through, north)) * north; // in the circle, off the axis
    if (Dot(line, across) < 0)
        line = -1.0 * line;
    return Atan2D(line.y * CosD(sky.obliquity) + line.z * SinD(sky.obliquity), line.x);
}

// Regiomontanus: the circles through the north and south points that divide the equator in
// twelve from the east point. Campanus: those that divide the prime vertical so.
Cusps CirclesThroughTheNorthPoint(const Sky &sky, bool primeVertical)
{
    const double phi = sky.latitude;
    const double theta = sky.ramc;
    const Vector east{-SinD(theta), CosD(theta), 0};
    const Vector up = primeVertical
                          ? Vector{CosD(phi) * CosD(theta), CosD(phi) * SinD(theta), SinD(phi)}
                          : Vector{CosD(theta), SinD(theta), 0};
    const auto cusp = [&](double above) {
        return OnCircleThroughTheNorthPoint(sky, CosD(above) * east + SinD(above) * up);
    };
    return WithOpposites(cusp(90), cusp(60), cusp(30), cusp(0), cusp(-30), cusp(-60));
}

Cusps RegiomontanusByHand(const Sky &sky)
{
    return CirclesThroughTheNorthPoint(sky, false);
}

Cusps CampanusByHand(const Sky &sky)
{
    return CirclesThroughTheNorthPoint(sky, true);
}

// Topocentric (Polich and Page): the equator divided as by Regiomontanus, each division rising
// for a pole whose tangent is one, two or three thirds of the latitude's.
Cusps TopocentricByHand(const Sky &sky)
{
    const auto cusp = [&](double offset, double thirds) {
        return RisingAt(
            sky, sky.ramc + offset - 90, std::atan(thirds / 3 * TanD(sky.latitude)) / Rad);
    };
    return WithOpposites(
        Midheaven(sky), cusp(30, 1), cusp(60, 2), Ascendant(sky), cusp(120, 2), cusp(150, 1));
}

// The ecliptic point that stands `fraction` of its own semi-arc from the meridian: east of the
// upper meridian above the horizon (cusps 11 and 12), west of the lower one below it (cusps 2
// and 3, counted from the ascendant). Found by iteration from the midheaven.
double PlacidusCusp(const Sky &sky, double fraction, bool belowHorizon)
{
    double longitude = Midheaven(sky) + (belowHorizon ? 120 : 30);
    for (int step = 0; step < 200; ++step) {
        const double dsa = DiurnalSemiArc(sky, DeclinationOf(sky, longitude));
        const double alpha =
            belowHorizon ? sky.ramc + dsa + (180 - dsa) * fraction : sky.ramc + dsa * fraction;
        longitude = OnHourCircle(sky, alpha);
    }
    return longitude;
}

Cusps PlacidusByHand(const Sky &sky)
{
    return WithOpposites(Midheaven(sky),
                         PlacidusCusp(sky, 1.0 / 3, false),
                         PlacidusCusp(sky, 2.0 / 3, false),
                         Ascendant(sky),
                         PlacidusCusp(sky, 1.0 / 3, true),
                         PlacidusCusp(sky, 2.0 / 3, true));
}

// Koch: the ascendants of the moments that divide in three the time the midheaven's degree
// takes from rising to culminating (and as long again after it).
Cusps KochByHand(const Sky &sky)
{
    const double arc = DiurnalSemiArc(sky, DeclinationOf(sky, Midheaven(sky)));
    const auto rising = [&](double turn) { return RisingAt(sky, sky.ramc + turn, sky.latitude); };
    return WithOpposites(Midheaven(sky),
                         rising(-arc * 2 / 3),
                         rising(-arc / 3),
                         Ascendant(sky),
                         rising(arc / 3),
                         rising(arc * 2 / 3));
}

// Alcabitius: the ascendant's semi-arcs divided in three in right ascension, projected onto the
// ecliptic along the hour circles.
Cusps AlcabitiusByHand(const Sky &sky)
{
    const double asc = Ascendant(sky);
    const double dsa = DiurnalSemiArc(sky, DeclinationOf(sky, asc));
    const double ascension = sky.ramc + dsa;
    EXPECT_NEAR(AngleBetween(RightAscensionOf(sky, asc), ascension), 0, 1e-9);
    const double nsa = 180 - dsa;
    return WithOpposites(Midheaven(sky),
                         OnHourCircle(sky, sky.ramc + dsa / 3),
                         OnHourCircle(sky, sky.ramc + dsa * 2 / 3),
                         asc,
                         OnHourCircle(sky, ascension + nsa / 3),
                         OnHourCircle(sky, ascension + nsa * 2 / 3));
}

struct SystemByHand
{
    HouseSystem system;
    Cusps (*cusps)(const Sky &);
};

constexpr SystemByHand SystemsByHand[] = {
    {HouseSystem::Placidus, PlacidusByHand},
    {HouseSystem::Koch, KochByHand},
    {HouseSystem::Regiomontanus, RegiomontanusByHand},
    {HouseSystem::Campanus, CampanusByHand},
    {HouseSystem::Equal, EqualByHand},
    {HouseSystem::WholeSign, WholeSignByHand},
    {HouseSystem::Porphyry, PorphyryByHand},
    {HouseSystem::Alcabitius, AlcabitiusByHand},
    {HouseSystem::Morinus, MorinusByHand},
    {HouseSystem::Topocentric, TopocentricByHand},
    {HouseSystem::Meridian, MeridianByHand},
};

class CuspsByHand : public ::testing::TestWithParam<Place>
{
};

TEST_P(CuspsByHand, EverySystemMatchesItsDefinition)
{
    const Place &place = GetParam();
    const Sky sky = SkyOf1987April10(place.latitude, place.longitude);
    const Cusps placidus = PlacidusByHand(sky);
    ASSERT_EQ(std::size(SystemsByHand), std::size(HouseSystemNames));
    for (const SystemByHand &entry : SystemsByHand) {
        const std::string_view name = NameOfChoice(HouseSystemNames, entry.system);
        SCOPED_TRACE(std::string(name));
        const Cusps expected = entry.cusps(sky);
        const ChartComputation computed =
            ComputeChart(At1987April10(place.latitude, place.longitude, entry.system));
        ASSERT_TRUE(computed.ok()) << computed.Error.toStdString();
        EXPECT_EQ(computed->HousesUsed, entry.system);
        for (std::size_t k = 0; k < 12; ++k)
            EXPECT_NEAR(AngleBetween(computed->Chart.Cusps[k], expected[k]), 0, CuspTolerance)
                << "cusp " << k + 1;
        // The Midheaven is one point, whatever the system.
        EXPECT_NEAR(AngleBetween(computed->Chart.Midheaven, Midheaven(sky)), 0, CuspTolerance);
        EXPECT_NEAR(AngleBetween(computed->Chart.Ascendant, Ascendant(sky)), 0, CuspTolerance);
        // Each system departs from Placidus somewhere, by far more than the tolerance: a system
        // computed as Placidus fails above.
        if (entry.system != HouseSystem::Placidus) {
            double farthest = 0;
            for (std::size_t k = 0; k < 12; ++k)
                farthest = std::max(farthest, std::fabs(AngleBetween(expected[k], placidus[k])));
            EXPECT_GT(farthest, 10 * CuspTolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places,
                         CuspsByHand,
                         ::testing::Values(Place{"Greenwich", 51.4769, 0.0},
                                           Place{"Boston", 42.3333, -71.0833},
                                           Place{"Sydney", -33.8667, 151.2},
                                           Place{"Reykjavik", 64.1466, -21.9426}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- One Midheaven ---------------------------------------------------------------------------

// Inside the polar circle the midheaven's degree can stand below the horizon. With the meridian
// at RAMC 270 degrees at 70 degrees north, the midheaven is near 0 Capricorn, 20 degrees and more
// below the horizon: point 23 stays there in every system; Regiomontanus, Campanus and
// Topocentric put their cusp 10 opposite it, and say so.
TEST(OneMidheaven, IsTheUpperMeridiansPointInEverySystem)
{
    const double longitude = 270 - SkyOf1987April10(0, 0).ramc;
    const Sky sky = SkyOf1987April10(70, longitude);
    for (const auto &entry : HouseSystemNames) {
        SCOPED_TRACE(std::string(entry.name));
        const ChartComputation computed = ComputeChart(At1987April10(70, longitude, entry.value));
        ASSERT_TRUE(computed.ok());
        EXPECT_NEAR(AngleBetween(computed->Chart.Midheaven, Midheaven(sky)), 0, CuspTolerance);
        const auto point = std::find_if(computed->Chart.Points.begin(),
                                        computed->Chart.Points.end(),
                                        [](const ChartPoint &p) { return p.Number == 23; });
        ASSERT_NE(point, computed->Chart.Points.end());
        EXPECT_EQ(point->Longitude, computed->Chart.Midheaven);
        const bool opposite = std::fabs(AngleBetween(computed->Chart.Cusps[9], Midheaven(sky))) > 90;
        const bool saysSo =
            computed.Notes.join(' ').contains(QStringLiteral("opposite the Midheaven"));
        EXPECT_EQ(saysSo, opposite) << computed.Notes.join(' ').toStdString();
        const bool flips = entry.value == HouseSystem::Regiomontanus ||
                           entry.value == HouseSystem::Campanus ||
                           entry.value == HouseSystem::Topocentric;
        EXPECT_EQ(opposite, flips);
    }
}

// The case that showed the fault: 2000-03-15 06:00 UT at 70 N 15 E, where the eleven systems
// gave two midheavens, 97.484 and 277.484 degrees.
TEST(OneMidheaven, TheSameAt70NorthIn2000)
{
    for (const auto &entry : HouseSystemNames) {
        SCOPED_TRACE(std::string(entry.name));
        BirthData birth;
        birth.Date = QDate(2000, 3, 15);
        birth.Time = QTime(6, 0);
        birth.Zone = QStringLiteral("UTC");
        birth.Latitude = 70;
        birth.Longitude = 15;
        birth.Houses = entry.value;
        const ChartComputation computed = ComputeChart(birth);
        ASSERT_TRUE(computed.ok());
        EXPECT_NEAR(computed->Chart.Midheaven, 277.484, 0.001);
    }
}

TEST(HouseCusps, EqualHousesStepThirtyDegreesFromTheAscendant)
{
    const ChartComputation computed = ComputeChart(At1987April10(48.85, 2.35, HouseSystem::Equal));
    ASSERT_TRUE(computed.ok());
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(
            AngleBetween(computed->Chart.Cusps[std::size_t(k)], computed->Chart.Ascendant + 30 * k),
            0,
            1e-9)
            << "cusp " << k + 1;
}

TEST(HouseCusps, WholeSignHousesBeginAtTheAscendantsSign)
{
    const ChartComputation computed =
        ComputeChart(At1987April10(48.85, 2.35, HouseSystem::WholeSign));
    ASSERT_TRUE(computed.ok());
    const double firstSign = std::floor(computed->Chart.Ascendant / 30) * 30;
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(AngleBetween(computed->Chart.Cusps[std::size_t(k)], firstSign + 30 * k), 0, 1e-9)
            << "cusp " << k + 1;
}

TEST(HouseCusps, EverySystemGivesTwelveCuspsInZodiacOrder)
{
    for (const auto &entry : HouseSystemNames) {
        SCOPED_TRACE(std::string(entry.name));
        const ChartComputation computed = ComputeChart(At1987April10(40.7, -74.0, entry.value));
        ASSERT_TRUE(computed.ok());
        EXPECT_EQ(computed->HousesUsed, entry.value);
        double travelled = 0;
        for (int k = 0; k < 12; ++k) {
            const double step = Normalised(computed->Chart.Cusps[std::size_t((k + 1) % 12)] -
                                           computed->Chart.Cusps[std::size_t(k)]);
            EXPECT_GT(step, 0);
            EXPECT_LT(step, 180);
            travelled += step;
        }
        EXPECT_NEAR(travelled, 360, 1e-9);
    }
}

TEST(HouseCusps, APolarLatitudeReportsTheFallbackToPorphyry)
{
    const ChartComputation computed =
        ComputeChart(At1987April10(78.22, 15.65, HouseSystem::Placidus)); // Longyearbyen
    ASSERT_TRUE(computed.ok());
    EXPECT_EQ(computed->HousesUsed, HouseSystem::Porphyry);
    ASSERT_FALSE(computed.Notes.isEmpty());
    EXPECT_TRUE(computed.Notes.join(' ').contains(QStringLiteral("Porphyry")));
    EXPECT_TRUE(computed.Notes.join(' ').contains(QStringLiteral("Placidus houses")));
    // Porphyry divides each quadrant in three: cusp 11 a third of the way from the midheaven
    // to the ascendant.
    const ChartRecord &chart = computed->Chart;
    const double quadrant = Normalised(chart.Ascendant - chart.Midheaven);
    EXPECT_NEAR(AngleBetween(chart.Cusps[10], chart.Midheaven + quadrant / 3), 0, 1e-6);

    const ChartComputation equal = ComputeChart(At1987April10(78.22, 15.65, HouseSystem::Equal));
    EXPECT_EQ(equal->HousesUsed, HouseSystem::Equal);
    EXPECT_TRUE(equal.Notes.isEmpty());
}

// At the pole itself the horizon is the equator and east has no direction. A system that is
// undefined there, or whose cusps collapse onto each other, gives way to Porphyry with a note;
// the others keep twelve distinct cusps.
TEST(HousesAtThePole, EverySystemGivesDistinctCuspsOrFallsBackWithANote)
{
    const HouseSystem fallingBack[] = {HouseSystem::Placidus,
                                       HouseSystem::Koch,
                                       HouseSystem::Regiomontanus,
                                       HouseSystem::Topocentric};
    for (double latitude : {90.0, -90.0}) {
        for (const auto &entry : HouseSystemNames) {
            SCOPED_TRACE(std::string(entry.name) + " at " + std::to_string(latitude));
            const ChartComputation computed =
                ComputeChart(At1987April10(latitude, 15, entry.value));
            ASSERT_TRUE(computed.ok());
            const bool expectFallback =
                std::count(std::begin(fallingBack), std::end(fallingBack), entry.value) > 0;
            EXPECT_EQ(computed->HousesUsed, expectFallback ? HouseSystem::Porphyry : entry.value);
            QString title = QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
            title[0] = title[0].toUpper();
            const QString note =
                QStringLiteral("%1 houses do not exist at latitude %2; Porphyry "
                               "houses are given instead")
                    .arg(title, latitude > 0 ? QStringLiteral("90") : QStringLiteral("-90"));
            EXPECT_EQ(computed.Notes.contains(note), expectFallback)
                << computed.Notes.join(' ').toStdString();
            for (std::size_t k = 0; k < 12; ++k)
                EXPECT_GT(std::fabs(AngleBetween(computed->Chart.Cusps[(k + 1) % 12],
                                                 computed->Chart.Cusps[k])),
                          0.01)
                    << "house " << k + 1 << " has no width";
        }
    }
}

// Near the pole is not at it: the note says the latitude given, to its last digit.
TEST(HousesAtThePole, TheNoteSaysTheLatitudeAsGiven)
{
    const ChartComputation placidus =
        ComputeChart(At1987April10(89.9999999, 15, HouseSystem::Placidus));
    ASSERT_TRUE(placidus.ok());
    EXPECT_EQ(placidus->HousesUsed, HouseSystem::Porphyry);
    EXPECT_TRUE(placidus.Notes.contains(QStringLiteral(
        "Placidus houses do not exist at latitude 89.9999999; Porphyry houses are given instead")))
        << placidus.Notes.join(' ').toStdString();
    // Regiomontanus houses only narrow there: they are still given.
    const ChartComputation regiomontanus =
        ComputeChart(At1987April10(89.9999999, 15, HouseSystem::Regiomontanus));
    ASSERT_TRUE(regiomontanus.ok());
    EXPECT_EQ(regiomontanus->HousesUsed, HouseSystem::Regiomontanus);
}

} // namespace
