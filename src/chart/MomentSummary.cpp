#include "chart/MomentSummary.h"

#include "chart/BirthTimeText.h"
#include "chart/UniversalTime.h"

#include <cmath>
#include <cstdlib>

namespace {

// "+01:00", "-03:30", with the seconds where local mean time has them: "+00:09:21".
QString OffsetText(qint64 seconds)
{
    const qint64 size = std::abs(seconds);
    QString text = QStringLiteral("%1%2:%3")
                       .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                       .arg(size / 3600, 2, 10, QLatin1Char('0'))
                       .arg(size / 60 % 60, 2, 10, QLatin1Char('0'));
    if (size % 60 != 0)
        text += QStringLiteral(":%1").arg(size % 60, 2, 10, QLatin1Char('0'));
    return text;
}

// What kind of time the zone keeps at that moment.
QString ZoneKind(const BirthData &birth, const QDateTime &universal)
{
    if (birth.Zone == QLatin1String(LocalMeanTimeName))
        return QStringLiteral("local mean time");
    const QString &zone = birth.Zone;
    if (zone == QLatin1String("UTC") || zone == QLatin1String("Z") || zone.startsWith(u'+') ||
        zone.startsWith(u'-'))
        return QStringLiteral("fixed offset");
    const std::optional<QTimeZone> named = ZoneNamed(zone);
    return named && named->isDaylightTime(universal) ? QStringLiteral("daylight saving time")
                                                     : QStringLiteral("standard time");
}

} // namespace

MomentSummary SummariseMoment(const BirthData &birth)
{
    if (birth.Now)
        return {QStringLiteral("UT of the moment the chart is drawn"), true};
    if (birth.Zone.trimmed().isEmpty())
        return {QStringLiteral("no zone given"), false};
    const UniversalTimeResult result =
        ToUniversalTime(birth.Date, birth.Time, birth.Zone, birth.Longitude);
    if (!result.Error.isEmpty())
        return {result.Error, false};
    const QDateTime &universal = result.Value;
    const qint64 offset =
        std::llround((QDateTime(birth.Date, birth.Time, Qt::UTC).toMSecsSinceEpoch() -
                      universal.toMSecsSinceEpoch()) /
                     1000.0);
    QString text = QStringLiteral("UT %1 %2 \u00B7 zone %3 (%4)")
                       .arg(BirthDateText(universal.date(), birth.Calendar),
                            universal.time().toString(QStringLiteral("HH:mm:ss")),
                            OffsetText(offset),
                            ZoneKind(birth, universal));
    if (BeforeGregorianReform(birth.Date))
        text += birth.Calendar == ChartCalendar::Julian
                    ? QStringLiteral(" \u00B7 Julian calendar")
                    : QStringLiteral(" \u00B7 Gregorian calendar");
    for (const QString &note : result.Notes)
        text += QStringLiteral(" \u00B7 ") + note;
    return {text, true};
}
