#include "chart/Ephemeris.h"
#include "base/VectorUnitState.h"
#include "chart/Longitude.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>

namespace {

struct PointBody
{
    int number; // of the point table
    int body;   // the library's
};

// The point table's bodies as the library numbers them. The TransPluto of the table is the
// library's Isis-Transpluto; Hygeia and Astraea are numbered asteroids with files of their own.
constexpr PointBody PointBodies[] = {
    {1, SE_MOON},
    {3, SE_SUN},
    {4, SE_VULCAN},
    {5, SE_MERCURY},
    {6, SE_VENUS},
    {7, SE_MARS},
    {8, SE_JUPITER},
    {9, SE_SATURN},
    {10, SE_URANUS},
    {11, SE_NEPTUNE},
    {12, SE_PLUTO},
    {13, SE_CHIRON},
    {14, SE_VESTA},
    {15, SE_PALLAS},
    {16, SE_JUNO},
    {17, SE_CERES},
    {18, SE_AST_OFFSET + 10},
    {19, SE_AST_OFFSET + 5},
    {20, SE_TRUE_NODE},
    {27, SE_CUPIDO},
    {28, SE_HADES},
    {29, SE_ZEUS},
    {30, SE_KRONOS},
    {31, SE_APOLLON},
    {32, SE_ADMETOS},
    {33, SE_VULKANUS},
    {34, SE_POSEIDON},
    {35, SE_ISIS},
};

constexpr int NorthNodePoint = 20;

struct HouseCode
{
    HouseSystem system;
    char code;
};

constexpr char PorphyryCode = 'O';

constexpr HouseCode HouseCodes[] = {
    {HouseSystem::Placidus, 'P'},
    {HouseSystem::Koch, 'K'},
    {HouseSystem::Regiomontanus, 'R'},
    {HouseSystem::Campanus, 'C'},
    {HouseSystem::Equal, 'E'},
    {HouseSystem::WholeSign, 'W'},
    {HouseSystem::Porphyry, PorphyryCode},
    {HouseSystem::Alcabitius, 'B'},
    {HouseSystem::Morinus, 'M'},
    {HouseSystem::Topocentric, 'T'},
    {HouseSystem::Meridian, 'X'},
};

// Systems whose cusps collapse at the exact pole, where the horizon is the equator and east has
// no direction: nine cusps fall onto 0 Aries and 0 Libra. The library itself refuses Placidus and
// Koch there (and everywhere inside the polar circles).
constexpr HouseSystem CollapsingAtThePole[] = {HouseSystem::Regiomontanus,
                                               HouseSystem::Topocentric};

struct SiderealCode
{
    Ayanamsa mode;
    int code;
};

constexpr SiderealCode SiderealCodes[] = {
    {Ayanamsa::Lahiri, SE_SIDM_LAHIRI},
    {Ayanamsa::FaganBradley, SE_SIDM_FAGAN_BRADLEY},
    {Ayanamsa::DeLuce, SE_SIDM_DELUCE},
    {Ayanamsa::Raman, SE_SIDM_RAMAN},
    {Ayanamsa::Krishnamurti, SE_SIDM_KRISHNAMURTI},
    {Ayanamsa::Yukteshwar, SE_SIDM_YUKTESHWAR},
    {Ayanamsa::DjwhalKhul, SE_SIDM_DJWHAL_KHUL},
    {Ayanamsa::TrueChitra, SE_SIDM_TRUE_CITRA},
};

// Sets the ephemeris folder on this thread when it differs from the one set last: setting it
// closes the open files, which are slow to open again.
void PrepareThread(const QString &folder)
{
    // The library is built for plain SSE: with the upper vector halves left in use by code that
    // ran before (Qt's time-zone routines among it), a chart took four times as long.
    ClearUpperVectorState();
    thread_local std::string current;
    thread_local bool prepared = false;
    const std::string wanted = folder.toStdString();
    if (prepared && wanted == current)
        return;
    swe_set_ephe_path(wanted.c_str());
    current = wanted;
    prepared = true;
}

char HouseCodeOf(HouseSystem system)
{
    for (const HouseCode &entry : HouseCodes)
        if (entry.system == system)
            return entry.code;
    return 'P';
}

template<std::size_t N>
bool AllFinite(const double (&values)[N])
{
    return std::all_of(
        std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

// The true obliquity of the ecliptic of date, in degrees.
std::optional<double> TrueObliquity(double julianDayUt)
{
    double values[6] = {};
    char error[AS_MAXCH] = {};
    if (swe_calc_ut(julianDayUt, SE_ECL_NUT, 0, values, error) < 0 || !std::isfinite(values[0]))
        return std::nullopt;
    return values[0];
}

// The ecliptic's point whose right ascension is the meridian's (RAMC), in the same half of the
// sky: tan(longitude) = tan(RAMC) / cos(obliquity).
double UpperMeridianPoint(double ramc, double obliquity)
{
    constexpr double Radian = std::numbers::pi / 180;
    return NormalisedLongitude(std::atan2(std::sin(ramc * Radian),
                                          std::cos(ramc * Radian) * std::cos(obliquity * Radian)) /
                               Radian);
}

int BodyOf(int number)
{
    for (const PointBody &entry : PointBodies)
        if (entry.number == number)
            return entry.body;
    return -1;
}

} // namespace

double JulianDayUt(const QDateTime &moment)
{
    constexpr double UnixEpochJulianDay = 2440587.5;
    constexpr double MillisecondsADay = 86400000.0;
    return UnixEpochJulianDay + double(moment.toMSecsSinceEpoch()) / MillisecondsADay;
}

bool IsEphemerisBody(int number)
{
    return BodyOf(number) >= 0;
}

Outcome<BodyPosition> EphemerisBody(const QString &folder,
                                    int number,
                                    double julianDayUt,
                                    LunarNode node)
{
    Outcome<BodyPosition> found;
    int body = BodyOf(number);
    if (body < 0)
        return found.Refused(QStringLiteral("not a body of the ephemeris"));
    if (number == NorthNodePoint && node == LunarNode::Mean)
        body = SE_MEAN_NODE;
    PrepareThread(folder);
    constexpr int Requested = SEFLG_SWIEPH | SEFLG_SPEED;
    double values[6] = {};
    char error[AS_MAXCH] = {};
    const int returned = swe_calc_ut(julianDayUt, body, Requested, values, error);
    if (returned < 0 || !std::isfinite(values[0]) || !std::isfinite(values[3])) {
        // The library's message; an empty one would read as success.
        const QString reason = QString::fromLatin1(error).trimmed();
        return found.Refused(reason.isEmpty() ? QStringLiteral("no ephemeris") : reason);
    }
    BodyPosition &position = found.Value;
    position.Longitude = NormalisedLongitude(values[0]);
    position.Speed = values[3];
    // The library falls back to its analytic ephemeris without failing when a file is missing;
    // only the flags it returns tell.
    position.Analytic = (returned & SEFLG_MOSEPH) != 0;
    return found;
}

namespace {

// The code to ask for, Porphyry where the system collapses at the exact pole.
char HouseCodeAt(double latitude, HouseSystem system)
{
    const bool atThePole =
        std::fabs(latitude) == 90 &&
        std::count(std::begin(CollapsingAtThePole), std::end(CollapsingAtThePole), system) > 0;
    return atThePole ? PorphyryCode : HouseCodeOf(system);
}

// The library's cusps and angles as a chart takes them.
Outcome<HousePositions> HousesOf(const double (&cusps)[13],
                                 const double (&angles)[10],
                                 int returned,
                                 bool atThePole,
                                 double obliquity)
{
    Outcome<HousePositions> found;
    if (!AllFinite(cusps) || !AllFinite(angles) || !std::isfinite(obliquity))
        return found.Refused(QStringLiteral("the library gives no houses"));
    HousePositions &houses = found.Value;
    // The library answers an error with Porphyry houses where the system fails near a pole.
    houses.PolarFallback = returned < 0 || atThePole;
    for (int k = 0; k < 12; ++k)
        houses.Cusps[std::size_t(k)] = NormalisedLongitude(cusps[k + 1]);
    houses.Ascendant = NormalisedLongitude(angles[SE_ASC]);
    // Inside the polar circles some systems give the lower meridian's point as their Midheaven
    // (where the upper one stands below the horizon); the chart's Midheaven is always the upper.
    houses.Midheaven = UpperMeridianPoint(angles[SE_ARMC], obliquity);
    houses.CuspTenOpposite =
        std::fabs(std::remainder(NormalisedLongitude(angles[SE_MC]) - houses.Midheaven, 360.0)) >
        90;
    houses.Vertex = NormalisedLongitude(angles[SE_VERTEX]);
    houses.EastPoint = NormalisedLongitude(angles[SE_EQUASC]);
    houses.Ramc = NormalisedLongitude(angles[SE_ARMC]);
    houses.Obliquity = obliquity;
    return found;
}

} // namespace

Outcome<HousePositions> EphemerisHouses(const QString &folder,
                                        double julianDayUt,
                                        double latitude,
                                        double longitude,
                                        HouseSystem system)
{
    PrepareThread(folder);
    const char code = HouseCodeAt(latitude, system);
    double cusps[13] = {};
    double angles[10] = {};
    char error[AS_MAXCH] = {};
    const int returned = swe_houses_ex2(
        julianDayUt, 0, latitude, longitude, code, cusps, angles, nullptr, nullptr, error);
    const std::optional<double> obliquity = TrueObliquity(julianDayUt);
    if (!obliquity)
        return Outcome<HousePositions>::Refused(QStringLiteral("the library gives no houses"));
    return HousesOf(cusps, angles, returned, code != HouseCodeOf(system), *obliquity);
}

Outcome<HousePositions> EphemerisHousesOfRamc(
    const QString &folder, double ramc, double latitude, double obliquity, HouseSystem system)
{
    PrepareThread(folder);
    const char code = HouseCodeAt(latitude, system);
    double cusps[13] = {};
    double angles[10] = {};
    char error[AS_MAXCH] = {};
    const int returned = swe_houses_armc_ex2(NormalisedLongitude(ramc),
                                             latitude,
                                             obliquity,
                                             code,
                                             cusps,
                                             angles,
                                             nullptr,
                                             nullptr,
                                             error);
    return HousesOf(cusps, angles, returned, code != HouseCodeOf(system), obliquity);
}

double RamcOfMidheaven(double midheaven, double obliquity)
{
    constexpr double Radian = std::numbers::pi / 180;
    return NormalisedLongitude(
        std::atan2(std::sin(midheaven * Radian) * std::cos(obliquity * Radian),
                   std::cos(midheaven * Radian)) /
        Radian);
}

Outcome<double> EphemerisAyanamsa(const QString &folder, double julianDayUt, Ayanamsa mode)
{
    int code = SE_SIDM_LAHIRI;
    for (const SiderealCode &entry : SiderealCodes)
        if (entry.mode == mode)
            code = entry.code;
    PrepareThread(folder);
    swe_set_sid_mode(code, 0, 0);
    double ayanamsa = 0;
    char error[AS_MAXCH] = {};
    if (swe_get_ayanamsa_ex_ut(julianDayUt, SEFLG_SWIEPH, &ayanamsa, error) < 0 ||
        !std::isfinite(ayanamsa))
        return Outcome<double>::Refused(QStringLiteral("the ayanamsa cannot be computed"));
    return {NormalisedLongitude(ayanamsa), {}, {}};
}
