#include "chart/ReturnMoment.h"

#include "chart/Ephemeris.h"
#include "chart/Longitude.h"

#include <cmath>

namespace {

constexpr double MillisecondsADay = 86400000.0;
// 0.1 second, as a part of a day: the search stops when its last step is smaller.
constexpr double Tolerance = 0.1 / 86400.0;
constexpr int MostSteps = 30;

int PointOf(ReturnBody body)
{
    return body == ReturnBody::Sun ? 3 : 1;
}

double DayOf(const QDateTime &moment)
{
    return JulianDayUt(moment);
}

QDateTime MomentOf(const QDateTime &origin, double originDay, double day)
{
    return origin.toUTC().addMSecs(qint64(std::llround((day - originDay) * MillisecondsADay)));
}

// Newton's method from `day` on the longitude's distance from the target, -180..180.
std::optional<double> Converge(const ReturnQuery &query, double day)
{
    for (int step = 0; step < MostSteps; ++step) {
        const Outcome<BodyPosition> found =
            EphemerisBody(query.EphemerisFolder, PointOf(query.Body), day, LunarNode::True);
        const BodyPosition &body = found.Value;
        if (!found.ok() || body.Speed <= 0)
            return std::nullopt;
        const double change = std::remainder(body.Longitude - query.Longitude, 360.0) / body.Speed;
        day -= change;
        if (std::fabs(change) < Tolerance)
            return day;
    }
    return std::nullopt;
}

} // namespace

std::optional<QDateTime> ReturnMoment(const ReturnQuery &query)
{
    const double from = DayOf(query.From);
    if (query.Body == ReturnBody::Sun) {
        const std::optional<double> day = Converge(query, from);
        return day ? std::optional(MomentOf(query.From, from, *day)) : std::nullopt;
    }
    // The Moon: first a guess from the arc still to go at today's speed, then Newton; a return
    // found a hair before the start is the previous one, and the search starts again later.
    double start = from;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Outcome<BodyPosition> found =
            EphemerisBody(query.EphemerisFolder, PointOf(query.Body), start, LunarNode::True);
        const BodyPosition &now = found.Value;
        if (!found.ok() || now.Speed <= 0)
            return std::nullopt;
        const double ahead = NormalisedLongitude(query.Longitude - now.Longitude);
        const std::optional<double> day = Converge(query, start + ahead / now.Speed);
        if (!day)
            return std::nullopt;
        if (*day >= from)
            return MomentOf(query.From, from, *day);
        start = from + 1.0 / 24.0;
    }
    return std::nullopt;
}

QDateTime BirthdayIn(const QDateTime &birthUniversal, int year)
{
    const QDateTime birth = birthUniversal.toUTC();
    return birth.addYears(year - birth.date().year());
}
