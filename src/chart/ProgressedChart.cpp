#include "chart/ProgressedChart.h"

#include "chart/ChartPointNames.h"
#include "chart/Ephemeris.h"
#include "chart/Longitude.h"
#include "chart/OrbSearch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MillisecondsADay = 86400000.0;
constexpr int TheSun = 3;

std::optional<double> SunOf(const ChartRecord &chart)
{
    const auto sun = std::find_if(chart.Points.begin(),
                                  chart.Points.end(),
                                  [](const ChartPoint &p) { return p.Number == TheSun; });
    return sun == chart.Points.end() ? std::nullopt : std::optional<double>(sun->Longitude);
}

// The houses a progression's angles give; none for quotidian angles (the progressed moment's).
std::optional<Outcome<HousePositions>> ProgressedHouses(const LoadedChart &natal,
                                                        double years,
                                                        double arc,
                                                        ProgressedAngles angles,
                                                        const QString &folder)
{
    if (angles == ProgressedAngles::Quotidian)
        return std::nullopt;
    const BirthData &birth = *natal.Birth;
    const HouseSystem system = natal.Houses.value_or(birth.Houses);
    const Outcome<HousePositions> atBirthFound = EphemerisHouses(
        folder, JulianDayUt(natal.Universal), birth.Latitude, birth.Longitude, system);
    if (!atBirthFound.ok())
        return atBirthFound;
    const HousePositions &atBirth = atBirthFound.Value;
    const double ramc = angles == ProgressedAngles::Naibod
                            ? atBirth.Ramc + years * NaibodDegreesAYear
                            : RamcOfMidheaven(natal.Chart.Midheaven + arc, atBirth.Obliquity);
    return EphemerisHousesOfRamc(folder, ramc, birth.Latitude, atBirth.Obliquity, system);
}

} // namespace

double YearsOfLife(const QDateTime &birthUniversal, const QDateTime &forMoment)
{
    const double days = double(birthUniversal.msecsTo(forMoment)) / MillisecondsADay;
    return days / TropicalYearDays;
}

QDateTime ProgressedMoment(const QDateTime &birthUniversal, const QDateTime &forMoment)
{
    const double years = YearsOfLife(birthUniversal, forMoment);
    return birthUniversal.toUTC().addMSecs(qint64(std::llround(years * MillisecondsADay)));
}

std::optional<double>
SolarArc(const LoadedChart &natal, const QDateTime &forMoment, const QString &ephemerisFolder)
{
    const std::optional<double> natalSun = SunOf(natal.Chart);
    if (!natalSun || !natal.Universal.isValid())
        return std::nullopt;
    const Outcome<BodyPosition> progressed =
        EphemerisBody(ephemerisFolder,
                      TheSun,
                      JulianDayUt(ProgressedMoment(natal.Universal, forMoment)),
                      LunarNode::True);
    if (!progressed.ok())
        return std::nullopt;
    return std::remainder(progressed->Longitude - *natalSun, 360.0);
}

DerivedComputation ProgressedChart(const LoadedChart &natal,
                                   const QDateTime &forMoment,
                                   ProgressedAngles angles,
                                   const ChartRequest &settings)
{
    DerivedComputation result;
    ChartRequest request = settings;
    request.Birth = *natal.Birth;
    request.Birth.Houses = natal.Houses.value_or(natal.Birth->Houses);
    const QDateTime moment = ProgressedMoment(natal.Universal, forMoment);
    const ChartComputation computed = ComputeChartAt(moment, request);
    if (!computed.ok()) {
        result.Error = computed.Error;
        return result;
    }
    result.Notes = computed.Notes;
    LoadedChart &chart = result.Value;
    chart.Chart = computed->Chart;
    chart.Universal = computed->Universal;
    chart.Houses = computed->HousesUsed;
    chart.Place = natal.Place;
    chart.Birth = request.Birth;
    chart.Kind = ChartKind::Progressed;
    chart.For = forMoment.toUTC();

    const std::optional<double> natalSun = SunOf(natal.Chart);
    const std::optional<double> progressedSun = SunOf(chart.Chart);
    if (angles != ProgressedAngles::Quotidian && (!natalSun || !progressedSun)) {
        result.Error = QStringLiteral("the Sun's arc needs the Sun of both charts");
        return result;
    }
    const double arc = angles == ProgressedAngles::Quotidian
                           ? 0
                           : std::remainder(*progressedSun - *natalSun, 360.0);
    const std::optional<Outcome<HousePositions>> houses = ProgressedHouses(
        natal, YearsOfLife(natal.Universal, forMoment), arc, angles, settings.EphemerisFolder);
    if (houses) {
        if (!houses->ok()) {
            result.Error = QStringLiteral("the progressed houses cannot be computed");
            return result;
        }
        PlaceHouses(chart.Chart, houses->Value);
        if (houses->Value.PolarFallback)
            chart.Houses = HouseSystem::Porphyry;
        ShowRingPoints(chart.Chart, settings.PlanetRingPoints, settings.ExtraRingPoints);
    }
    return result;
}

ChartRecord DirectedChart(const ChartRecord &natal, double arc)
{
    ChartRecord directed = natal;
    for (ChartPoint &point : directed.Points)
        point.Longitude = NormalisedLongitude(point.Longitude + arc);
    for (double &cusp : directed.Cusps)
        cusp = NormalisedLongitude(cusp + arc);
    directed.Ascendant = NormalisedLongitude(directed.Ascendant + arc);
    directed.Midheaven = NormalisedLongitude(directed.Midheaven + arc);
    directed.Aspects.clear();
    return directed;
}
