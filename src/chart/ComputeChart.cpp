#include "chart/ComputeChart.h"

#include "chart/ChartPointNames.h"
#include "chart/Ephemeris.h"
#include "chart/Longitude.h"
#include "chart/OrbSearch.h"
#include "chart/UniversalTime.h"

#include <QCalendar>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

enum : int {
    TheMoon = 1,
    TheSun = 3,
    NorthNode = 20,
    SouthNode = 21,
    AscendantPoint = 22,
    MidheavenPoint = 23,
    VertexPoint = 24,
    EastPointPoint = 25,
    PartOfFortune = 26,
};

// The bodies every chart has. The Uranian and other hypothetical points, Hygeia and Astraea are
// computed only when a ring shows them: together they cost more than all the others, and Hygeia
// and Astraea need files of their own.
constexpr std::array<int, 16> StandardBodies = {
    1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20};

QString NameOf(int number)
{
    return QString::fromLatin1(ChartPointName(number));
}

QString NamesOf(const std::vector<int> &numbers)
{
    QStringList names;
    for (int number : numbers)
        names << NameOf(number);
    return names.join(QStringLiteral(", "));
}

const ChartPoint *FindPoint(const std::vector<ChartPoint> &points, int number)
{
    const auto found = std::find_if(
        points.begin(), points.end(), [&](const ChartPoint &p) { return p.Number == number; });
    return found == points.end() ? nullptr : &*found;
}

void AddPoint(std::vector<ChartPoint> &points, int number, double longitude, double speed = 0)
{
    points.push_back({number, NormalisedLongitude(longitude), speed, speed < 0});
}

// By day (the Sun above the horizon, in houses 7 to 12) the Ascendant plus the Moon minus the
// Sun; by night the Ascendant plus the Sun minus the Moon.
double PartOfFortuneOf(double ascendant, double sun, double moon)
{
    const bool byDay = NormalisedLongitude(sun - ascendant) >= 180.0;
    return byDay ? ascendant + moon - sun : ascendant + sun - moon;
}

// "Placidus", "Whole-sign": the system's name as a note begins with it.
QString SystemTitle(HouseSystem system)
{
    QString title = QString::fromLatin1(NameOfChoice(HouseSystemNames, system));
    title[0] = title[0].toUpper();
    return title;
}

// The latitude as it was given, to its last digit: 89.9999999 is not the pole.
QString LatitudeText(double latitude)
{
    return QString::number(latitude, 'g', QLocale::FloatingPointShortest);
}

// Years 1 to 2999 of the calendar the date is written in.
bool WithinChartYears(const BirthData &birth)
{
    const QCalendar calendar(birth.Calendar == ChartCalendar::Julian
                                 ? QCalendar::System::Julian
                                 : QCalendar::System::Gregorian);
    const int year = birth.Date.year(calendar);
    return !birth.Date.isValid() || (year >= 1 && year <= 2999);
}

QDateTime MomentOf(const ChartRequest &request, ChartComputation &result)
{
    const BirthData &birth = request.Birth;
    if (birth.Now)
        return request.Now.isValid() ? request.Now.toUTC() : QDateTime::currentDateTimeUtc();
    const QTime time = birth.TimeUnknown ? UnknownBirthTimeNoon : birth.Time;
    UniversalTimeResult universal = ToUniversalTime(birth.Date, time, birth.Zone, birth.Longitude);
    result.Error = universal.Error;
    result.Notes << universal.Notes;
    return universal.Value;
}

template<std::size_t N>
std::vector<int> WantedOrDefault(const std::vector<int> &wanted, const std::array<int, N> &standard)
{
    return wanted.empty() ? std::vector<int>(standard.begin(), standard.end()) : wanted;
}

bool Shown(const ChartRecord &chart, int number)
{
    const auto in = [number](const std::vector<int> &list) {
        return std::find(list.begin(), list.end(), number) != list.end();
    };
    return in(chart.PlanetRingPoints) || in(chart.ExtraRingPoints);
}

// "12°03′ Aries": the degree and minute within the sign, the minute cut off.
QString SignPosition(double longitude)
{
    const long minutes =
        std::lround(std::floor(NormalisedLongitude(longitude) * 60.0 + 1e-7)) % (360 * 60);
    return QStringLiteral("%1°%2′ %3")
        .arg(minutes / 60 % 30)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(ZodiacSignNames[std::size_t(minutes / 1800)]));
}

// Where the Moon stands twelve hours either side of local noon: the range a birth of unknown
// time leaves it. Empty when the ephemeris cannot say.
QString MoonRangeNote(const QString &folder, double noon, LunarNode node)
{
    const Outcome<BodyPosition> from = EphemerisBody(folder, TheMoon, noon - 0.5, node);
    const Outcome<BodyPosition> to = EphemerisBody(folder, TheMoon, noon + 0.5, node);
    if (!from.ok() || !to.ok())
        return {};
    return QStringLiteral("the Moon moves from %1 to %2 that day")
        .arg(SignPosition(from->Longitude), SignPosition(to->Longitude));
}

std::vector<int> PresentOnly(const std::vector<int> &wanted, const std::vector<ChartPoint> &points)
{
    std::vector<int> present;
    for (int number : wanted)
        if (FindPoint(points, number) && !std::count(present.begin(), present.end(), number))
            present.push_back(number);
    return present;
}

} // namespace

ChartComputation ComputeChart(const ChartRequest &request)
{
    ChartComputation result;
    const BirthData &birth = request.Birth;
    if (!std::isfinite(birth.Latitude) || std::fabs(birth.Latitude) > 90 ||
        !std::isfinite(birth.Longitude) || std::fabs(birth.Longitude) > 180) {
        result.Error = QStringLiteral("the place must lie at a latitude of -90 to 90 and a "
                                      "longitude of -180 to 180 degrees");
        return result;
    }
    if (!birth.Now && !WithinChartYears(birth)) {
        result.Error = QStringLiteral("the date must lie in the years 1 to 2999");
        return result;
    }
    result->Universal = MomentOf(request, result);
    if (!result.ok())
        return result;
    const QString &folder = request.EphemerisFolder;
    const double day = JulianDayUt(result->Universal);

    // Without the birth time there are no houses: the angles stay unset and the system unused.
    Outcome<HousePositions> housesFound;
    if (!birth.TimeUnknown)
        housesFound = EphemerisHouses(folder, day, birth.Latitude, birth.Longitude, birth.Houses);
    if (!housesFound.ok()) {
        result.Error = QStringLiteral("the houses cannot be computed for this moment and place");
        return result;
    }
    const HousePositions &houses = housesFound.Value;
    result->HousesUsed = houses.PolarFallback ? HouseSystem::Porphyry : birth.Houses;
    if (houses.PolarFallback)
        result.Notes << QStringLiteral("%1 houses do not exist at latitude %2; Porphyry houses "
                                       "are given instead")
                            .arg(SystemTitle(birth.Houses), LatitudeText(birth.Latitude));
    else if (houses.CuspTenOpposite)
        result.Notes << QStringLiteral("%1 houses put cusp 10 on the lower meridian at latitude "
                                       "%2, opposite the Midheaven")
                            .arg(SystemTitle(birth.Houses), LatitudeText(birth.Latitude));

    ChartRecord &chart = result->Chart;
    chart.Name = birth.Name.toStdString();
    chart.IsSample = false;
    chart.HasHouses = !birth.TimeUnknown;

    const std::vector<int> planets =
        WantedOrDefault(request.PlanetRingPoints, DefaultPlanetRingPoints);
    const std::vector<int> extra = WantedOrDefault(request.ExtraRingPoints, DefaultExtraRingPoints);
    chart.PlanetRingPoints = planets;
    chart.ExtraRingPoints = extra;

    std::map<QString, std::vector<int>> leftOut; // by the library's reason
    std::vector<int> analytic;
    for (int number = 1; number <= ChartPointCount; ++number) {
        const bool wanted = std::count(StandardBodies.begin(), StandardBodies.end(), number) > 0 ||
                            Shown(chart, number);
        if (!wanted || !IsEphemerisBody(number))
            continue;
        const Outcome<BodyPosition> found = EphemerisBody(folder, number, day, birth.Node);
        if (!found.ok()) {
            leftOut[found.Error].push_back(number);
            continue;
        }
        const BodyPosition &body = found.Value;
        AddPoint(chart.Points, number, body.Longitude, body.Speed);
        if (body.Analytic)
            analytic.push_back(number);
        if (number == NorthNode)
            AddPoint(chart.Points, SouthNode, body.Longitude + 180.0, body.Speed);
    }
    if (chart.HasHouses) {
        PlaceHouses(chart, houses); // sorts the points by number
    } else {
        if (QString moon = MoonRangeNote(folder, day, birth.Node); !moon.isEmpty())
            result.Notes << moon;
        std::sort(chart.Points.begin(),
                  chart.Points.end(),
                  [](const ChartPoint &a, const ChartPoint &b) { return a.Number < b.Number; });
    }

    // Only what a ring would show is worth a note: the rest of the table is listed when found.
    std::vector<int> missing;
    for (int number : planets)
        if (!FindPoint(chart.Points, number))
            missing.push_back(number);
    for (int number : extra)
        if (!FindPoint(chart.Points, number))
            missing.push_back(number);
    for (const auto &[reason, numbers] : leftOut) {
        std::vector<int> shownHere;
        for (int number : numbers)
            if (Shown(chart, number))
                shownHere.push_back(number);
        if (!shownHere.empty())
            result.Notes << QStringLiteral("left out: %1 (%2)").arg(NamesOf(shownHere), reason);
    }
    if (std::count(missing.begin(), missing.end(), 2))
        result.Notes << QStringLiteral("left out: The Earth (it has no place in a chart seen "
                                       "from the Earth)");
    std::vector<int> analyticShown;
    for (int number : analytic)
        if (Shown(chart, number))
            analyticShown.push_back(number);
    if (!analyticShown.empty())
        result.Notes << QStringLiteral("computed by the built-in analytic ephemeris, its files "
                                       "missing: %1")
                            .arg(NamesOf(analyticShown));
    chart.PlanetRingPoints = PresentOnly(planets, chart.Points);
    chart.ExtraRingPoints = PresentOnly(extra, chart.Points);

    const Outcome<double> ayanamsa = EphemerisAyanamsa(folder, day, birth.SiderealMode);
    if (!ayanamsa.ok())
        result.Notes << QStringLiteral("the ayanamsa cannot be computed; sidereal rings are not "
                                       "turned");
    chart.Ayanamsa = ayanamsa.ok() ? ayanamsa.Value : 0.0;
    if (request.Aspects)
        chart.Aspects = FindAspectsWithin(chart, *request.Aspects);
    return result;
}

ChartComputation ComputeChartAt(const QDateTime &universal, ChartRequest settings)
{
    settings.Birth.Now = true;
    settings.Now = universal;
    return ComputeChart(settings);
}

void PlaceHouses(ChartRecord &chart, const HousePositions &houses)
{
    constexpr std::array<int, 5> HousePoints = {
        AscendantPoint, MidheavenPoint, VertexPoint, EastPointPoint, PartOfFortune};
    std::erase_if(chart.Points, [&](const ChartPoint &p) {
        return std::count(HousePoints.begin(), HousePoints.end(), p.Number) > 0;
    });
    chart.Cusps = houses.Cusps;
    chart.Ascendant = houses.Ascendant;
    chart.Midheaven = houses.Midheaven;
    AddPoint(chart.Points, AscendantPoint, houses.Ascendant);
    AddPoint(chart.Points, MidheavenPoint, houses.Midheaven);
    AddPoint(chart.Points, VertexPoint, houses.Vertex);
    AddPoint(chart.Points, EastPointPoint, houses.EastPoint);
    const ChartPoint *sun = FindPoint(chart.Points, TheSun);
    const ChartPoint *moon = FindPoint(chart.Points, TheMoon);
    if (sun && moon)
        AddPoint(chart.Points,
                 PartOfFortune,
                 PartOfFortuneOf(houses.Ascendant, sun->Longitude, moon->Longitude));
    std::sort(chart.Points.begin(),
              chart.Points.end(),
              [](const ChartPoint &a, const ChartPoint &b) { return a.Number < b.Number; });
}

void ShowRingPoints(ChartRecord &chart,
                    const std::vector<int> &planets,
                    const std::vector<int> &extra)
{
    chart.PlanetRingPoints =
        PresentOnly(WantedOrDefault(planets, DefaultPlanetRingPoints), chart.Points);
    chart.ExtraRingPoints =
        PresentOnly(WantedOrDefault(extra, DefaultExtraRingPoints), chart.Points);
}

ChartComputation ComputeChart(const BirthData &birth)
{
    ChartRequest request;
    request.Birth = birth;
    return ComputeChart(request);
}
