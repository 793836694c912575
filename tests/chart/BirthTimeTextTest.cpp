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
    {"14.03.1985", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
    {"1985-3-14", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
    {"85-03-14", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
    {"", ChartCalendar::Gregorian, QDate(), "YYYY-MM-DD"},
};

TEST(BirthTimeText, DatesAreReadAsWrittenInTheirCalendar)
{
    for (const DateCase &c : DateCases) {
        const DateReading reading = ReadBirthDate(QString::fromLatin1(c.typed), c.calendar);
        EXPECT_EQ(reading.Date, c.day) << c.typed;
        EXPECT_EQ(reading.ok(), c.day.isValid()) << c.typed;
        EXPECT_TRUE(reading.Error.contains(QString::fromLatin1(c.reason)))
            << c.typed << ": " << reading.Error.toStdString();
        if (reading.ok()) {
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
    {"24:00", QTime()},
    {"12:60", QTime()},
    {"12:00:60", QTime()},
    {"6:45", QTime()},
    {"06:45 PM", QTime()},
    {"0645", QTime()},
    {"", QTime()},
};

TEST(BirthTimeText, TimesAreReadOnTheTwentyFourHourClock)
{
    for (const TimeCase &c : TimeCases) {
        const TimeReading reading = ReadBirthTime(QString::fromLatin1(c.typed));
        EXPECT_EQ(reading.Time, c.time) << c.typed;
        EXPECT_EQ(reading.Error.isEmpty(), c.time.isValid()) << c.typed;
        EXPECT_EQ(BirthTimeText(reading.Time), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(BirthTimeText, TheReformIsWhereTheCalendarMatters)
{
    EXPECT_TRUE(BeforeGregorianReform(QDate(1582, 10, 14)));
    EXPECT_FALSE(BeforeGregorianReform(QDate(1582, 10, 15)));
    EXPECT_FALSE(BeforeGregorianReform(QDate()));
}

} // namespace
