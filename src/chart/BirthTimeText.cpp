/*
 * Reads a birth date or time as a person types it and writes dates and times back as text. Reading
 * tidies the spaces, tries anchored patterns one after another, and passes the numbers of the form
 * that matched to DayOf or TimeOf, which check the ranges. A failure comes back as a message in
 * the reading's Error instead of a value. A QDate here is a day independent of any calendar, so
 * the same ChartCalendar must be given for reading and writing if the text is to come back
 * unchanged.
 */
#include "chart/BirthTimeText.h"

#include <QCalendar>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace {

constexpr std::array<const char *, 12> MonthNames = {"January",
                                                     "February",
                                                     "March",
                                                     "April",
                                                     "May",
                                                     "June",
                                                     "July",
                                                     "August",
                                                     "September",
                                                     "October",
                                                     "November",
                                                     "December"};

constexpr std::array<const char *, 7> DayNames = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The answer when no pattern matches at all; a text that has a known form but impossible values
// gets a more specific message.
const QString DateForms = QStringLiteral(
    "a date is written YYYY-MM-DD, 14 March 1985, March 14, 1985 or 14.3.1985 (day first)");
const QString TimeForms =
    QStringLiteral("a time is written 18:45, 18:45:30, 6:45 pm, 18h45 or noon");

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

// 1..12 for an English month's name or its first three letters, any case.
std::optional<int> MonthNamed(QStringView name)
{
    // No two English months share their first three letters, so the first hit is the only one.
    // Lengths in between do not count: "Sep" and "September" are found, "Sept" is not.
    for (std::size_t i = 0; i < MonthNames.size(); ++i) {
        const QLatin1String full(MonthNames[i]);
        if (name.compare(full, Qt::CaseInsensitive) == 0 ||
            name.compare(full.left(3), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return std::nullopt;
}

// "14 March 1985": the way a reading is told back, in no one's locale.
QString DayText(int year, int month, int day)
{
    // The month must be 1 to 12, since it indexes the names directly; SlashedDay calls this only
    // after both readings proved to be valid days.
    return QStringLiteral("%1 %2 %3").arg(day).arg(QLatin1String(MonthNames[month - 1])).arg(year);
}

// Year, month and day as a day of the calendar, or why they are none.
DateReading DayOf(int year, int month, int day, ChartCalendar calendar, QStringView typed)
{
    // The year is checked first, so a year out of range is reported as such even when the day is
    // impossible too. The calendar decides the rest: 29 February 1900 is a day in the Julian
    // calendar but not in the Gregorian.
    DateReading reading;
    if (year < FirstChartYear || year > LastChartYear) {
        reading.Error =
            QStringLiteral("the year must be %1 to %2").arg(FirstChartYear).arg(LastChartYear);
        return reading;
    }
    reading.Date = QDate(year, month, day, CalendarOf(calendar));
    if (!reading.Date.isValid())
        reading.Error = QStringLiteral("%1 is no day of the %2 calendar")
                            .arg(typed.toString(), CalendarName(calendar));
    return reading;
}

// "3/14/1985": month first or day first, taken only when one reading alone is a day.
DateReading SlashedDay(int first, int second, int year, ChartCalendar calendar, QStringView typed)
{
    const QCalendar written = CalendarOf(calendar);
    const bool monthFirst = written.isDateValid(year, first, second);
    const bool dayFirst = written.isDateValid(year, second, first);
    // "3/4/1985" could be 4 March or 3 April, so it is refused with both spelt out. "5/5/1985"
    // passes, as both readings are the same day.
    if (monthFirst && dayFirst && first != second) {
        DateReading reading;
        reading.Error =
            QStringLiteral("%1 may be %2 or %3: write the month's name, such as %2")
                .arg(typed.toString(), DayText(year, first, second), DayText(year, second, first));
        return reading;
    }
    // "14/3/1985" is valid only with the day first, "3/14/1985" only with the month first. When
    // neither is valid, as in "31/31/1985", the month-first call goes ahead so that DayOf supplies
    // the error.
    return dayFirst && !monthFirst ? DayOf(year, second, first, calendar, typed)
                                   : DayOf(year, first, second, calendar, typed);
}

struct TimeParts
{
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Only upper limits are tested, because the parts come from unsigned digits. 24:00 and a 60th
// second are refused.
TimeReading TimeOf(const TimeParts &parts)
{
    TimeReading reading;
    if (parts.hour > 23)
        reading.Error = QStringLiteral("the hour must be 0 to 23");
    else if (parts.minute > 59 || parts.second > 59)
        reading.Error = QStringLiteral("minutes and seconds must be below 60");
    else
        reading.Time = QTime(parts.hour, parts.minute, parts.second);
    return reading;
}

// A group that took no part in the match gives an empty view, which converts to 0. ReadBirthTime
// relies on this for minutes and seconds left out.
int NumberIn(const QRegularExpressionMatch &match, int group)
{
    return match.capturedView(group).toInt();
}

} // namespace

DateReading ReadBirthDate(QStringView typed, ChartCalendar calendar)
{
    // Trims the ends and makes each run of white space one space, which is why the patterns need
    // to allow for single spaces only.
    const QString text = typed.toString().simplified();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    // Beside a month's name the year may have one to four digits and is taken literally: "14 March
    // 85" means the year 85, not 1985. The all-number forms insist on four digits.
    static const QRegularExpression dayMonthYear(
        QStringLiteral("^(\\d{1,2})\\.? ([A-Za-z]+)\\.?,? (\\d{1,4})$"));
    static const QRegularExpression monthDayYear(
        QStringLiteral("^([A-Za-z]+)\\.? (\\d{1,2}),? (\\d{1,4})$"));
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression slashed(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));

    if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch())
        return DayOf(NumberIn(m, 1), NumberIn(m, 2), NumberIn(m, 3), calendar, text);
    if (const QRegularExpressionMatch m = dotted.match(text); m.hasMatch())
        return DayOf(NumberIn(m, 3), NumberIn(m, 2), NumberIn(m, 1), calendar, text);
    if (const QRegularExpressionMatch m = slashed.match(text); m.hasMatch())
        return SlashedDay(NumberIn(m, 1), NumberIn(m, 2), NumberIn(m, 3), calendar, text);
    // The month by name, before or after the day.
    struct Named
    {
        // A reference to one of the static patterns above, followed by the numbers of the capture
        // groups that hold each part.
        const QRegularExpression &form;
        int day, month, year;
    };
    // One form starts with a digit and the other with a letter, so a text can match at most one
    // and their order does not matter.
    for (const Named &named : {Named{dayMonthYear, 1, 2, 3}, Named{monthDayYear, 2, 1, 3}}) {
        const QRegularExpressionMatch m = named.form.match(text);
        if (!m.hasMatch())
            continue;
        const std::optional<int> month = MonthNamed(m.capturedView(named.month));
        // The shape was right and only the word is unknown, so the message quotes that word
        // instead of listing all the date forms.
        if (!month) {
            DateReading reading;
            reading.Error = QStringLiteral("\"%1\" is no month: write its English name or its "
                                           "first three letters")
                                .arg(m.captured(named.month));
            return reading;
        }
        return DayOf(NumberIn(m, named.year), *month, NumberIn(m, named.day), calendar, text);
    }
    DateReading reading;
    reading.Error = DateForms;
    return reading;
}

TimeReading ReadBirthTime(QStringView typed)
{
    // Lower case lets the patterns and the words below accept "Noon", "6:45 PM" and "18H45".
    const QString text = typed.toString().simplified().toLower();
    // The separator is captured and must be repeated before the seconds: "18.45.30" matches,
    // "18:45.30" does not. It takes group 2, so minutes are group 3 and seconds group 4.
    static const QRegularExpression clock(
        QStringLiteral("^(\\d{1,2})([:.])(\\d{2})(?:\\2(\\d{2}))?$"));
    // Minutes and seconds are optional, and the ending may be spaced or dotted: "6 pm", "6:45pm",
    // "6:45:30 p.m.".
    static const QRegularExpression twelveHour(
        QStringLiteral("^(\\d{1,2})(?:[:.](\\d{2}))?(?::(\\d{2}))? ?([ap])\\.? ?m\\.?$"));
    static const QRegularExpression hours(QStringLiteral("^(\\d{1,2})h(\\d{2})?$"));

    if (text == QLatin1String("noon"))
        return TimeOf({12, 0, 0});
    if (text == QLatin1String("midnight"))
        return TimeOf({0, 0, 0});
    if (const QRegularExpressionMatch m = clock.match(text); m.hasMatch())
        return TimeOf({NumberIn(m, 1), NumberIn(m, 3), NumberIn(m, 4)});
    if (const QRegularExpressionMatch m = hours.match(text); m.hasMatch())
        return TimeOf({NumberIn(m, 1), NumberIn(m, 2), 0});
    if (const QRegularExpressionMatch m = twelveHour.match(text); m.hasMatch()) {
        const int hour = NumberIn(m, 1);
        // Checked before the conversion below, which would otherwise turn "13 pm" into 13:00 and
        // "0 pm" into noon.
        if (hour < 1 || hour > 12) {
            TimeReading reading;
            reading.Error = QStringLiteral("with am or pm the hour must be 1 to 12");
            return reading;
        }
        // 12 am is midnight and 12 pm noon.
        const bool afternoon = m.capturedView(4) == QLatin1String("p");
        // The remainder makes 12 count as 0 before the afternoon's 12 is added: 12 am gives 0, 12
        // pm gives 12, 6 pm gives 18.
        return TimeOf({hour % 12 + (afternoon ? 12 : 0), NumberIn(m, 2), NumberIn(m, 3)});
    }
    TimeReading reading;
    reading.Error = TimeForms;
    return reading;
}

// Writes the form that ReadBirthDate tries first, padding the year to four digits so that 985
// becomes "0985". The calendar changes the text for one and the same day: 15 October 1582
// Gregorian is "1582-10-05" in the Julian calendar. An invalid date gives an empty string.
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
    // Seconds appear only when they are not zero, "18:45" or "18:45:30"; ReadBirthTime accepts
    // both. Milliseconds are dropped.
    return time.toString(time.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
}

QString BirthDateShown(QDate date, ChartCalendar calendar)
{
    if (!date.isValid())
        return {};
    const QCalendar::YearMonthDay parts = CalendarOf(calendar).partsFromDate(date);
    // Qt numbers the weekdays from Monday as 1 to Sunday as 7, hence the minus one. The weekday
    // belongs to the day itself, so it is the same in both calendars: 15 October 1582 Gregorian
    // shows as "Friday 5 October 1582" in the Julian.
    return QLatin1String(DayNames[std::size_t(date.dayOfWeek() - 1)]) + QLatin1Char(' ') +
           DayText(parts.year, parts.month, parts.day);
}

bool BeforeGregorianReform(QDate date)
{
    // Compares days, not written dates, so the calendar a date was typed in makes no difference:
    // the last day that counts as before is 4 October 1582 Julian. The validity test is needed
    // because a null QDate sorts before every real day.
    return date.isValid() && date < QDate(1582, 10, 15);
}
