// A birth's date and clock time as people write them. Dates: "1985-03-14", "14 March 1985",
// "14 Mar 1985", "March 14, 1985", "14.3.1985" (day first with dots), and "3/14/1985" when only
// one reading, month first or day first, is a date; "3/4/1985" is refused, naming both readings.
// Times: "18:45", "18:45:30", "6:45 pm", "6:45pm", "6.45 pm", "18h45", "12:00 am" (midnight),
// "noon", "midnight". Read as written: nothing is completed or carried into another field, and
// the day is one of the calendar chosen. Chart files keep their own ISO forms.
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

// The day as read, shown beside the field: "Thursday 14 March 1985".
QString BirthDateShown(QDate date, ChartCalendar calendar);

// Whether the day falls before the Gregorian reform (1582-10-15), where the calendar matters.
bool BeforeGregorianReform(QDate date);
