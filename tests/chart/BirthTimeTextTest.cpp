// Birth dates and times read as written, in either calendar, and the text they are shown as.
#include "chart/BirthTimeText.h"

#include <gtest/gtest.h>

namespace {

struct DateCase
{
    const char *typed;
    ChartCalendar calendar;
    QDate day;               // invalid: refused
    const char *reason = ""; // a word the refusal must contain
};

const DateCase DateCases[] = {
    {"1985-03-14", ChartCalendar::Gregorian, QDate(1985, 3, 14)},
    {" 2000-02-29 ", ChartCalendar::Gregorian, QDate(2000, 2, 29)},
    {"0001-01-01", ChartCalendar::Gregorian, QDate(1, 1, 1)},
    {"2999-12-31", ChartCalendar::Gregorian, QDate(2999, 12, 31)},
    // The last Julian day before the reform is the day before the first Gregorian one.
    {"1582-10-04", ChartCalendar::Julian, QDate(1582, 10, 14)},
    {"1500-02-29", ChartCalendar::Julian, QDate(1500, 3, 10)},
    {"1500-02-29", ChartCalendar::Gregorian, QDate(), "Gregorian"},
    {"1985-02-30", ChartCalendar::Gregorian, QDate(), "no day"},
    {"1985-13-01", ChartCalendar::Gregorian, QDate(), "no day"},
    {"0000-01-01", ChartCalendar::Gregorian, QDate(), "2999"},
    {"3000-01-01", ChartCalendar::Gregorian, QDate(), "2999"},
    // The month by name, either side of the day, in full or by its first three letters.
    {"14 March 1985", ChartCalendar::Gregorian, QDate(1985, 3, 14)},
    {"14 Mar 1985", ChartCalendar::Gregorian, QDate(1985, 3, 14)},
    {"14  march  1985", ChartCalendar::Gregorian, QDate(1985, 3, 14)},
    {"March 14, 1985", ChartCalendar::Gregorian, QDate(1985, 3, 14)},
    {"MAR 14 1985", ChartCalendar::Gregorian, QDate(1985, 3, 14)},
    {"4 October 1582", ChartCalendar::Julian, QDate(1582, 10, 14)},
    {"29 February 1985", ChartCalendar::Gregorian, QDate(), "no day"},
    {"14 Marc 1985", ChartCalendar::Gregorian, QDate(), "\"Marc\" is no month"},
    {"14 März 1985", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
    // Dots: the day first.
    {"14.3.1985", ChartCalendar::Gregorian, QDate(1985, 3, 14)},
    {"14.03.1985", ChartCalendar::Gregorian, QDate(1985, 3, 14)},
    {"3.4.1985", ChartCalendar::Gregorian, QDate(1985, 4, 3)},
    {"3.14.1985", ChartCalendar::Gregorian, QDate(), "no day"},
    // Slashes: taken only when one reading alone is a day.
    {"3/14/1985", ChartCalendar::Gregorian, QDate(1985, 3, 14)},
    {"14/3/1985", ChartCalendar::Gregorian, QDate(1985, 3, 14)},
    {"5/5/1985", ChartCalendar::Gregorian, QDate(1985, 5, 5)},
    {"3/4/1985", ChartCalendar::Gregorian, QDate(), "may be 4 March 1985 or 3 April 1985"},
    {"13/13/1985", ChartCalendar::Gregorian, QDate(), "no day"},
    // Two-digit years and unpadded ISO dates are no forms: never guessed.
    {"14.03.85", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
    {"3/14/85", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
    {"1985-3-14", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
    {"85-03-14", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
    {"1985/03/14", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
    {"", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
};

TEST(BirthTimeText, DatesAreReadAsWrittenInTheirCalendar)
{
    for (const DateCase &c : DateCases) {
        const DateReading reading = ReadBirthDate(QString::fromUtf8(c.typed), c.calendar);
        EXPECT_EQ(reading.Date, c.day) << c.typed;
        EXPECT_EQ(reading.ok(), c.day.isValid()) << c.typed;
        EXPECT_TRUE(reading.Error.contains(QString::fromUtf8(c.reason)))
            << c.typed << ": " << reading.Error.toStdString();
        if (reading.ok() && QString::fromLatin1(c.typed).contains(u'-')) {
            EXPECT_EQ(BirthDateText(reading.Date, c.calendar),
                      QString::fromLatin1(c.typed).trimmed());
        }
    }
}

struct TimeCase
{
    const char *typed;
    QTime time; // invalid: refused
    const char *shown = "";
};

const TimeCase TimeCases[] = {
    {"06:45", QTime(6, 45), "06:45"},
    {"18:45", QTime(18, 45), "18:45"},
    {"06:45:30", QTime(6, 45, 30), "06:45:30"},
    {"00:00:00", QTime(0, 0), "00:00"},
    {"23:59:59", QTime(23, 59, 59), "23:59:59"},
    {"6:45", QTime(6, 45), "06:45"},
    {"18.45", QTime(18, 45), "18:45"},
    // The twelve-hour clock, with or without a space and dots; 12 am is midnight.
    {"6:45 pm", QTime(18, 45), "18:45"},
    {"6:45pm", QTime(18, 45), "18:45"},
    {"6.45 pm", QTime(18, 45), "18:45"},
    {"06:45 PM", QTime(18, 45), "18:45"},
    {"6:45 a.m.", QTime(6, 45), "06:45"},
    {"6 pm", QTime(18, 0), "18:00"},
    {"12:00 am", QTime(0, 0), "00:00"},
    {"12:30 pm", QTime(12, 30), "12:30"},
    {"11:59:30 pm", QTime(23, 59, 30), "23:59:30"},
    {"18h45", QTime(18, 45), "18:45"},
    {"18h", QTime(18, 0), "18:00"},
    {"noon", QTime(12, 0), "12:00"},
    {"Midnight", QTime(0, 0), "00:00"},
    {"13:00 pm", QTime()},
    {"0:30 am", QTime()},
    {"24:00", QTime()},
    {"12:60", QTime()},
    {"12:00:60", QTime()},
    {"25h", QTime()},
    {"18:45.30", QTime()},
    {"0645", QTime()},
    {"", QTime()},
};

TEST(BirthTimeText, TimesAreReadOnEitherClock)
{
    for (const TimeCase &c : TimeCases) {
        const TimeReading reading = ReadBirthTime(QString::fromLatin1(c.typed));
        EXPECT_EQ(reading.Time, c.time) << c.typed;
        EXPECT_EQ(reading.Error.isEmpty(), c.time.isValid()) << c.typed;
        EXPECT_EQ(BirthTimeText(reading.Time), QString::fromLatin1(c.shown)) << c.typed;
    }
}

// What stands beside the field: the weekday (1985-03-14 was a Thursday; the last Julian day,
// 1582 October 4, a Thursday too) and the day in its own calendar.
TEST(BirthTimeText, TheDayReadIsShownWithItsWeekday)
{
    EXPECT_EQ(BirthDateShown(QDate(1985, 3, 14), ChartCalendar::Gregorian),
              QStringLiteral("Thursday 14 March 1985"));
    EXPECT_EQ(BirthDateShown(QDate(1582, 10, 14), ChartCalendar::Julian),
              QStringLiteral("Thursday 4 October 1582"));
    EXPECT_EQ(BirthDateShown(QDate(), ChartCalendar::Gregorian), QString());
}

TEST(BirthTimeText, TheReformIsWhereTheCalendarMatters)
{
    EXPECT_TRUE(BeforeGregorianReform(QDate(1582, 10, 14)));
    EXPECT_FALSE(BeforeGregorianReform(QDate(1582, 10, 15)));
    EXPECT_FALSE(BeforeGregorianReform(QDate()));
}

} // namespace
