#include "chart/DerivedCharts.h"

#include "chart/CompositeChart.h"
#include "chart/OrbSearch.h"
#include "chart/ReturnMoment.h"
#include "chart/UniversalTime.h"

#include <QTimeZone>

#include <algorithm>

namespace {

constexpr int TheSun = 3;
constexpr int TheMoon = 1;

// A refusal of the derived chart: the field and the reason.
struct Refused
{
    QString field;
    QString reason;
};

QString KindName(ChartKind kind)
{
    return QString::fromLatin1(NameOfChoice(ChartKindNames, kind));
}

std::optional<double> LongitudeOf(const ChartRecord &chart, int number)
{
    for (const ChartPoint &point : chart.Points)
        if (point.Number == number)
            return point.Longitude;
    return std::nullopt;
}

const LoadedChart &WithBirth(const LoadedChart &of, ChartKind kind)
{
    if (!of.Birth || !of.Universal.isValid())
        throw Refused{QStringLiteral("of"),
                      QStringLiteral("%1 has no moment of birth; a %2 chart needs one")
                          .arg(QString::fromStdString(of.Chart.Name), KindName(kind))};
    return of;
}

// The place the chart is computed at: its own, or chart `of`'s, with its own house system.
BirthData PlaceOf(const DerivedChartEntry &entry, const LoadedChart &of)
{
    BirthData place;
    if (of.Birth)
        place = *of.Birth;
    if (entry.Latitude && entry.Longitude) {
        place.Latitude = *entry.Latitude;
        place.Longitude = *entry.Longitude;
        place.Place = entry.Place;
    } else if (!of.Birth) {
        throw Refused{QStringLiteral("latitude"),
                      QStringLiteral("%1 has no place; give \"latitude\" and \"longitude\"")
                          .arg(QString::fromStdString(of.Chart.Name))};
    }
    place.Houses = entry.Houses.value_or(of.Houses.value_or(place.Houses));
    if (!entry.Zone.isEmpty())
        place.Zone = entry.Zone;
    return place;
}

LoadedChart Loaded(const ChartComputation &computed, const BirthData &place, ChartKind kind)
{
    // The chart's own moment, in the zone of its place where it has one, for what shows its data.
    BirthData birth = place;
    const std::optional<QTimeZone> zone = ZoneNamed(birth.Zone);
    if (!zone)
        birth.Zone = QStringLiteral("UTC");
    const QDateTime local =
        zone ? computed->Universal.toTimeZone(*zone) : computed->Universal.toUTC();
    birth.Now = false;
    birth.Date = local.date();
    birth.Time = local.time();
    LoadedChart chart = LoadedFrom(computed, birth);
    chart.Kind = kind;
    return chart;
}

DerivedComputation ChartAt(const QDateTime &moment,
                           const BirthData &place,
                           ChartKind kind,
                           const ChartRequest &settings)
{
    ChartRequest request = settings;
    request.Birth = place;
    const ChartComputation computed = ComputeChartAt(moment, request);
    if (!computed.ok())
        throw Refused{QStringLiteral("date"), computed.Error};
    return {Loaded(computed, place, kind), QString(), computed.Notes};
}

QDateTime
MomentOrRefuse(const DerivedChartEntry &entry, const LoadedChart &of, const QDateTime &now)
{
    const DerivedMoment moment = MomentOfDerived(entry, of, now);
    if (!moment.Error.isEmpty())
        throw Refused{QStringLiteral("date"), moment.Error};
    return moment.Universal;
}

DerivedComputation
Transits(const DerivedChartEntry &entry, const LoadedChart &of, const ChartRequest &settings)
{
    const BirthData place = PlaceOf(entry, of);
    const QDateTime moment = MomentOrRefuse(entry, of, settings.Now);
    DerivedComputation result = ChartAt(moment, place, ChartKind::Transits, settings);
    result->For = moment;
    return result;
}

DerivedComputation
Progressed(const DerivedChartEntry &entry, const LoadedChart &of, const ChartRequest &settings)
{
    const LoadedChart &natal = WithBirth(of, entry.Kind);
    DerivedComputation result = ProgressedChart(natal,
                                                MomentOrRefuse(entry, natal, settings.Now),
                                                entry.Angles.value_or(ProgressedAngles::SolarArc),
                                                settings);
    if (!result.ok())
        throw Refused{QStringLiteral("date"), result.Error};
    return result;
}

DerivedComputation
Directed(const DerivedChartEntry &entry, const LoadedChart &of, const ChartRequest &settings)
{
    const LoadedChart &natal = WithBirth(of, entry.Kind);
    const QDateTime moment = MomentOrRefuse(entry, natal, settings.Now);
    const std::optional<double> arc = SolarArc(natal, moment, settings.EphemerisFolder);
    if (!arc)
        throw Refused{QStringLiteral("of"),
                      QStringLiteral("the solar arc needs the Sun of %1")
                          .arg(QString::fromStdString(natal.Chart.Name))};
    DerivedComputation result;
    result.Value = natal;
    result->Chart = DirectedChart(natal.Chart, *arc);
    ShowRingPoints(result->Chart, settings.PlanetRingPoints, settings.ExtraRingPoints);
    result->Kind = ChartKind::Directed;
    result->For = moment;
    return result;
}

DerivedComputation
Return(const DerivedChartEntry &entry, const LoadedChart &of, const ChartRequest &settings)
{
    const LoadedChart &natal = WithBirth(of, entry.Kind);
    const bool solar = entry.Kind == ChartKind::SolarReturn;
    const std::optional<double> longitude = LongitudeOf(natal.Chart, solar ? TheSun : TheMoon);
    if (!longitude)
        throw Refused{QStringLiteral("of"),
                      QStringLiteral("%1 has no %2")
                          .arg(QString::fromStdString(natal.Chart.Name),
                               solar ? QStringLiteral("Sun") : QStringLiteral("Moon"))};
    const BirthData place = PlaceOf(entry, natal);
    ReturnQuery query;
    query.Body = solar ? ReturnBody::Sun : ReturnBody::Moon;
    query.Longitude = *longitude;
    query.EphemerisFolder = settings.EphemerisFolder;
    query.From = solar ? BirthdayIn(natal.Universal, entry.Year)
                       : MomentOrRefuse(entry, natal, settings.Now);
    const std::optional<QDateTime> moment = ReturnMoment(query);
    if (!moment)
        throw Refused{solar ? QStringLiteral("year") : QStringLiteral("date"),
                      QStringLiteral("the return cannot be computed")};
    return ChartAt(*moment, place, entry.Kind, settings);
}

DerivedComputation Composite(const DerivedChartEntry &entry,
                             const std::vector<const LoadedChart *> &of,
                             const ChartRequest &settings)
{
    DerivedComputation result;
    LoadedChart &chart = result.Value;
    chart.Chart = CompositeChart(
        of.at(0)->Chart, of.at(1)->Chart, settings.PlanetRingPoints, settings.ExtraRingPoints);
    chart.Houses = of.at(0)->Houses;
    chart.Kind = entry.Kind;
    return result;
}

DerivedComputation Davison(const DerivedChartEntry &entry,
                           const std::vector<const LoadedChart *> &of,
                           const ChartRequest &settings)
{
    const LoadedChart &first = WithBirth(*of.at(0), entry.Kind);
    const LoadedChart &second = WithBirth(*of.at(1), entry.Kind);
    const GeographicPlace between = DavisonPlace({first.Birth->Latitude, first.Birth->Longitude},
                                                 {second.Birth->Latitude, second.Birth->Longitude});
    BirthData place = *first.Birth;
    place.Place.clear();
    place.Zone = QStringLiteral("UTC");
    place.Latitude = between.Latitude;
    place.Longitude = between.Longitude;
    place.Houses = entry.Houses.value_or(first.Houses.value_or(place.Houses));
    return ChartAt(DavisonMoment(first.Universal, second.Universal), place, entry.Kind, settings);
}

} // namespace

DerivedMoment
MomentOfDerived(const DerivedChartEntry &entry, const LoadedChart &of, const QDateTime &now)
{
    const QDateTime clock = now.isValid() ? now.toUTC() : QDateTime::currentDateTimeUtc();
    QString zone = entry.Zone;
    if (zone.isEmpty() && of.Birth)
        zone = of.Birth->Zone;
    if (zone.isEmpty())
        zone = QStringLiteral("UTC");
    const double longitude = entry.Longitude.value_or(of.Birth ? of.Birth->Longitude : 0.0);
    const bool dayOnly = entry.Kind == ChartKind::LunarReturn;
    if (entry.Now && !dayOnly)
        return {clock, QString()};
    QDate date = entry.Date;
    if (entry.Now) {
        // Today in the zone: the moment's local day.
        const std::optional<QTimeZone> named = ZoneNamed(zone);
        date = named ? clock.toTimeZone(*named).date() : clock.date();
    }
    const QTime time = dayOnly ? QTime(0, 0) : (entry.Time.isValid() ? entry.Time : QTime(12, 0));
    const UniversalTimeResult universal = ToUniversalTime(date, time, zone, longitude);
    return {universal.Value, universal.Error};
}

namespace {

DerivedComputation DerivedOfKind(const DerivedChartEntry &entry,
                                 const std::vector<const LoadedChart *> &of,
                                 const ChartRequest &settings)
{
    try {
        switch (entry.Kind) {
        case ChartKind::Transits:
            return Transits(entry, *of.at(0), settings);
        case ChartKind::Progressed:
            return Progressed(entry, *of.at(0), settings);
        case ChartKind::Directed:
            return Directed(entry, *of.at(0), settings);
        case ChartKind::SolarReturn:
        case ChartKind::LunarReturn:
            return Return(entry, *of.at(0), settings);
        case ChartKind::Composite:
            return Composite(entry, of, settings);
        case ChartKind::Davison:
            return Davison(entry, of, settings);
        case ChartKind::Natal:
            break;
        }
    } catch (const Refused &refused) {
        return DerivedComputation::Refused(refused.field + QStringLiteral(": ") + refused.reason);
    }
    return DerivedComputation::Refused(QStringLiteral("kind: not a derived chart"));
}

} // namespace

DerivedComputation ComputeDerivedChart(const DerivedChartEntry &entry,
                                       const std::vector<const LoadedChart *> &of,
                                       const ChartRequest &settings)
{
    DerivedComputation result = DerivedOfKind(entry, of, settings);
    if (result.ok() && settings.Aspects)
        result->Chart.Aspects = FindAspectsWithin(result->Chart, *settings.Aspects);
    else
        result->Chart.Aspects.clear();
    return result;
}
