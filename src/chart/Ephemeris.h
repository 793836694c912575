// The adapter to the Swiss Ephemeris: the one place that speaks to the library. Positions of the
// point table's bodies, houses and angles, and the ayanamsa, for a moment in universal time
// given as a Julian day. The library keeps its settings per thread: every call prepares the
// calling thread first.
#pragma once

#include "base/Outcome.h"
#include "chart/ChartOptions.h"

#include <QDateTime>
#include <QString>

#include <array>

// The Julian day (UT) of a moment.
double JulianDayUt(const QDateTime &moment);

// Whether the library gives point `number` as a body of its own (not an angle, the South Node
// or the Part of Fortune, nor the Earth, which has no geocentric place).
bool IsEphemerisBody(int number);

struct BodyPosition
{
    double Longitude = 0;  // apparent geocentric tropical ecliptic longitude of date, 0..360
    double Speed = 0;      // degrees a day
    bool Analytic = false; // computed by the built-in analytic ephemeris, its files missing
};

// Error: the library's reason it could not give the body.
Outcome<BodyPosition> EphemerisBody(const QString &folder, int number, double julianDayUt, LunarNode node);

struct HousePositions
{
    std::array<double, 12> Cusps{}; // as the system gives them
    double Ascendant = 0;
    double Midheaven = 0; // the ecliptic's point on the upper meridian, whatever the system
    double Vertex = 0;
    double EastPoint = 0;
    double Ramc = 0;              // the right ascension of the meridian, degrees
    double Obliquity = 0;         // the true obliquity of the ecliptic of date, degrees
    bool PolarFallback = false;   // the system fails or collapses near a pole: Porphyry given
    bool CuspTenOpposite = false; // the system puts cusp 10 opposite the Midheaven (polar)
};

Outcome<HousePositions> EphemerisHouses(const QString &folder,
                               double julianDayUt,
                               double latitude,
                               double longitude,
                               HouseSystem system);

// The houses of a meridian given by its right ascension (RAMC) at a latitude, for an obliquity:
// directed and progressed angles, whose meridian is not that of any moment at the place.
Outcome<HousePositions> EphemerisHousesOfRamc(
    const QString &folder, double ramc, double latitude, double obliquity, HouseSystem system);

// The RAMC whose upper meridian meets the ecliptic at `midheaven`.
double RamcOfMidheaven(double midheaven, double obliquity);

// The ayanamsa in degrees, or the library's refusal.
Outcome<double> EphemerisAyanamsa(const QString &folder, double julianDayUt, Ayanamsa mode);
