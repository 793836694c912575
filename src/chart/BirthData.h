// What a chart is computed from: a name, a moment (a date and a local time in a zone, or "now"),
// a place and the choices of house system, node and ayanamsa.
#pragma once

#include "chart/ChartOptions.h"

#include <QDate>
#include <QString>
#include <QTime>

// The local time a birth of unknown time is cast for.
inline const QTime UnknownBirthTimeNoon{12, 0};

struct BirthData
{
    QString Name;
    bool Now = false; // the moment of computing: a transit chart; Date, Time and Zone unused
    QDate Date;       // the day itself: a Julian date is made with QCalendar's Julian calendar
    QTime Time;
    // The birth time is not known: the chart is cast for local noon (Time), without angles,
    // cusps or houses.
    bool TimeUnknown = false;
    ChartCalendar Calendar = ChartCalendar::Gregorian; // the calendar Date is written and shown in
    QString Zone;  // an IANA name or alias ("Europe/Berlin"), a fixed offset ("+05:30") or "LMT"
    QString Place; // the place as the user named it ("Paris, Ile-de-France, FR"); shown only
    double Latitude = 0;  // degrees, north positive, -90..90
    double Longitude = 0; // degrees, east positive, -180..180
    HouseSystem Houses = HouseSystem::Placidus;
    LunarNode Node = LunarNode::True;
    Ayanamsa SiderealMode = Ayanamsa::Lahiri;
};
