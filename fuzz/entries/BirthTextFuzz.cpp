/*
 * Reads one text as a birth date in both calendars, as a birth time and as the spelling of a zone,
 * and returns the first rule that a reading breaks. A date or time that is accepted is also
 * written out and read again, and must give the same value.
 */
#include "entries/FuzzEntryPoints.h"

#include "chart/BirthTimeText.h"
#include "chart/ZoneLookup.h"

namespace {

// A date read lies in the chart years, and its file form reads back to the same day.
QString CheckDate(const QString &text, ChartCalendar calendar)
{
    const DateReading reading = ReadBirthDate(text, calendar);
    // The two sides are equal in just the two bad cases: ok with an error text, or not ok without
    // one.
    if (reading.ok() == !reading.Error.isEmpty())
        return QStringLiteral("a date both read and refused, or neither: %1").arg(text);
    if (!reading.ok())
        return {};
    const QString written = BirthDateText(reading.Date, calendar);
    if (ReadBirthDate(written, calendar).Date != reading.Date)
        return QStringLiteral("%1 written as %2 reads back as another day").arg(text, written);
    return {};
}

} // namespace

QString FuzzBirthText(QByteArrayView input)
{
    const QString text = QString::fromUtf8(input);
    for (const ChartCalendar calendar : {ChartCalendar::Gregorian, ChartCalendar::Julian})
        if (QString fault = CheckDate(text, calendar); !fault.isEmpty())
            return fault;
    const TimeReading time = ReadBirthTime(text);
    if (time.ok() == !time.Error.isEmpty())
        return QStringLiteral("a time both read and refused, or neither: %1").arg(text);
    if (time.ok() && ReadBirthTime(BirthTimeText(time.Time)).Time != time.Time)
        return QStringLiteral("the time %1 reads back as another").arg(text);
    // Text that spells no zone gives no value and passes; only a zone that is present but empty is
    // a fault.
    if (const std::optional<QString> zone = ZoneSpelledAs(text); zone && zone->isEmpty())
        return QStringLiteral("an empty zone spelt by %1").arg(text);
    return {};
}
