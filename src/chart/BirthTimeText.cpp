#include "chart/BirthTimeText.h"

#include <QCalendar>
#include <QRegularExpression>

namespace {

QCalendar CalendarOf(ChartCalendar calendar)
{
    return QCalendar(calendar == ChartCalendar::Julian ? QCalendar::System::Julian
                                                       : QCalendar::System::Gregorian);
}

QString CalendarName(ChartCalendar calendar)
{
    return calendar == ChartCalendar::Julian ? QStringLiteral("Julian")
                                             : QStringLiteral("Gregorian");
}

} // namespace

DateReading ReadBirthDate(QStringView typed, ChartCalendar calendar)
{
    DateReading reading;
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(typed.trimmed().toString());
    if (!match.hasMatch()) {
        reading.Error = QStringLiteral("a date is written YYYY-MM-DD, such as 1985-03-14");
        return reading;
    }
    const int year = match.capturedView(1).toInt();
    const int month = match.capturedView(2).toInt();
    const int day = match.capturedView(3).toInt();
    if (year < FirstChartYear || year > LastChartYear) {
        reading.Error =
            QStringLiteral("the year must be %1 to %2").arg(FirstChartYear).arg(LastChartYear);
        return reading;
    }
    const QDate date(year, month, day, CalendarOf(calendar));
    if (!date.isValid()) {
        reading.Error = QStringLiteral("%1 is no day of the %2 calendar")
                            .arg(typed.trimmed().toString(), CalendarName(calendar));
        return reading;
    }
    reading.Date = date;
    return reading;
}

TimeReading ReadBirthTime(QStringView typed)
{
    TimeReading reading;
    static const QRegularExpression form(QStringLiteral("^(\\d{2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch match = form.match(typed.trimmed().toString());
    if (!match.hasMatch()) {
        reading.Error = QStringLiteral("a time is written HH:MM or HH:MM:SS on the 24-hour clock, "
                                       "such as 06:45");
        return reading;
    }
    const int hour = match.capturedView(1).toInt();
    const int minute = match.capturedView(2).toInt();
    const int second = match.capturedView(3).isEmpty() ? 0 : match.capturedView(3).toInt();
    if (hour > 23) {
        reading.Error = QStringLiteral("the hour must be 00 to 23");
        return reading;
    }
    if (minute > 59 || second > 59) {
        reading.Error = QStringLiteral("minutes and seconds must be below 60");
        return reading;
    }
    reading.Time = QTime(hour, minute, second);
    return reading;
}

QString BirthDateText(QDate date, ChartCalendar calendar)
{
    if (!date.isValid())
        return {};
    const QCalendar::YearMonthDay parts = CalendarOf(calendar).partsFromDate(date);
    return QStringLiteral("%1-%2-%3")
        .arg(parts.year, 4, 10, QLatin1Char('0'))
        .arg(parts.month, 2, 10, QLatin1Char('0'))
        .arg(parts.day, 2, 10, QLatin1Char('0'));
}

QString BirthTimeText(QTime time)
{
    if (!time.isValid())
        return {};
    return time.toString(time.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
}

bool BeforeGregorianReform(QDate date)
{
    return date.isValid() && date < QDate(1582, 10, 15);
}
