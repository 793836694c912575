#include "editor/TimeStepping.h"

#include "chart/UniversalTime.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

// Days before a lunar return's day from which the search finds the return before it: a month
// from return to return lasts 27.1 to 27.6 days.
constexpr int LunarSearchBackDays = 28;

// A chart file keeps times to the second.
QTime WholeSeconds(QTime time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

bool IsMoving(const ChartEntry &entry)
{
    if (const auto *birth = std::get_if<BirthData>(&entry.Data))
        return birth->Now;
    const auto *derived = std::get_if<DerivedChartEntry>(&entry.Data);
    return derived && IsMovingKind(derived->Kind);
}

bool IsReturn(const ChartEntry &entry)
{
    const auto *derived = std::get_if<DerivedChartEntry>(&entry.Data);
    return derived && IsReturnKind(derived->Kind);
}

std::optional<int> HighestNumbered(const ChartFileData &charts, bool (*test)(const ChartEntry &))
{
    for (int k = int(charts.Charts.size()); k >= 1; --k)
        if (test(charts.Charts[std::size_t(k - 1)]))
            return k;
    return std::nullopt;
}

// The local date and time of a moment in a zone; local mean time at the longitude; else UTC.
QDateTime LocalOf(const QDateTime &universal, const QString &zone, double longitude)
{
    if (const std::optional<QTimeZone> named = ZoneNamed(zone))
        return universal.toTimeZone(*named);
    if (zone == QLatin1String(LocalMeanTimeName))
        return universal.toUTC().addSecs(qint64(std::llround(longitude * 240.0)));
    return universal.toUTC();
}

// The zone a derived chart's moment is written in: its own, else that of the chart it is
// derived from, else UTC.
QString ZoneOf(const DerivedChartEntry &entry, const std::vector<LoadedChart> &computed)
{
    if (!entry.Zone.isEmpty())
        return entry.Zone;
    const std::size_t of = std::size_t(entry.Of.front() - 1);
    if (of < computed.size() && computed[of].Birth && !computed[of].Birth->Zone.isEmpty())
        return computed[of].Birth->Zone;
    return QStringLiteral("UTC");
}

void StepDerived(DerivedChartEntry &entry,
                 const LoadedChart &chart,
                 const std::vector<LoadedChart> &computed,
                 TimeStep step,
                 int direction)
{
    const QString zone = ZoneOf(entry, computed);
    const double longitude = chart.Birth ? chart.Birth->Longitude : 0.0;
    if (entry.Kind == ChartKind::SolarReturn) {
        entry.Year = std::clamp(entry.Year + direction, 1, 2999);
        return;
    }
    if (entry.Kind == ChartKind::LunarReturn) {
        const QDate day = LocalOf(chart.Universal, zone, longitude).date();
        entry.Now = false;
        entry.Date = direction > 0 ? day.addDays(1) : day.addDays(-LunarSearchBackDays);
        return;
    }
    const QDateTime local =
        LocalOf(SteppedMoment(chart.For, step, direction, zone), zone, longitude);
    entry.Now = false;
    entry.Date = local.date();
    entry.Time = WholeSeconds(local.time());
}

} // namespace

std::optional<int> MovingChartNumber(const ChartFileData &charts)
{
    if (const std::optional<int> moving = HighestNumbered(charts, IsMoving))
        return moving;
    return HighestNumbered(charts, IsReturn);
}

QDateTime
SteppedMoment(const QDateTime &universal, TimeStep step, int direction, const QString &zone)
{
    if (step == TimeStep::Minute || step == TimeStep::Hour)
        return universal.addSecs((step == TimeStep::Minute ? 60 : 3600) * direction);
    // Days and longer keep the clock time of the zone across a change of its offset.
    const std::optional<QTimeZone> named = ZoneNamed(zone);
    const QDateTime local = named ? universal.toTimeZone(*named) : universal.toUTC();
    switch (step) {
    case TimeStep::Day:
        return local.addDays(direction).toUTC();
    case TimeStep::Week:
        return local.addDays(7 * direction).toUTC();
    case TimeStep::Month:
        return local.addMonths(direction).toUTC();
    default:
        return local.addYears(direction).toUTC();
    }
}

std::optional<ChartFileData> StepCharts(const ChartFileData &charts,
                                        const std::vector<LoadedChart> &computed,
                                        TimeStep step,
                                        int direction)
{
    const std::optional<int> moving = MovingChartNumber(charts);
    if (!moving || std::size_t(*moving) > computed.size())
        return std::nullopt;
    ChartFileData stepped = charts;
    ChartEntry &entry = stepped.Charts[std::size_t(*moving - 1)];
    const LoadedChart &chart = computed[std::size_t(*moving - 1)];
    if (auto *derived = std::get_if<DerivedChartEntry>(&entry.Data)) {
        StepDerived(*derived, chart, computed, step, direction);
        return stepped;
    }
    // A "now" birth chart (Transits Now) becomes the transits of the moment stepped to at its
    // place, of chart 1, so that it goes on stepping; a "now" chart 1 becomes a birth chart of it.
    const BirthData birth = std::get<BirthData>(entry.Data);
    QString zone = QStringLiteral("UTC");
    if (!computed.empty() && computed.front().Birth && ZoneNamed(computed.front().Birth->Zone))
        zone = computed.front().Birth->Zone;
    const QDateTime local =
        LocalOf(SteppedMoment(chart.Universal, step, direction, zone), zone, birth.Longitude);
    if (*moving == 1) {
        BirthData fixed = birth;
        fixed.Now = false;
        fixed.Date = local.date();
        fixed.Time = WholeSeconds(local.time());
        fixed.Zone = zone;
        entry.Data = fixed;
        return stepped;
    }
    DerivedChartEntry transits;
    transits.Kind = ChartKind::Transits;
    transits.Of = {1};
    transits.Name = birth.Name;
    transits.Place = birth.Place;
    transits.Date = local.date();
    transits.Time = WholeSeconds(local.time());
    transits.Zone = zone;
    transits.Latitude = birth.Latitude;
    transits.Longitude = birth.Longitude;
    transits.Houses = birth.Houses;
    entry.Data = transits;
    return stepped;
}
