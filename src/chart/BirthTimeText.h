// A birth's date and clock time as typed: "YYYY-MM-DD" in the Gregorian or the Julian calendar,
// "HH:MM" or "HH:MM:SS" on the 24-hour clock. Read as written, section by section: nothing is
// reordered, completed or carried into another field.
#pragma once

#include "chart/ChartOptions.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

inline constexpr int FirstChartYear = 1;
inline constexpr int LastChartYear = 2999;

struct DateReading
{
    QDate Date; // the day; invalid when the text is refused
    QString Error;

    bool ok() const { return Date.isValid(); }
};

struct TimeReading
{
    QTime Time; // invalid when the text is refused
    QString Error;

    bool ok() const { return Time.isValid(); }
};

DateReading ReadBirthDate(QStringView text, ChartCalendar calendar);
TimeReading ReadBirthTime(QStringView text);

// The day as the calendar writes it: "1582-10-04" for the last Julian day before the reform.
QString BirthDateText(QDate date, ChartCalendar calendar);
// "06:45", or "06:45:30" when the seconds are not zero.
QString BirthTimeText(QTime time);

// Whether the day falls before the Gregorian reform (1582-10-15), where the calendar matters.
bool BeforeGregorianReform(QDate date);
