// Secondary progressions and solar-arc directions of a birth chart: a day after birth for each
// tropical year of life. Pure functions of a computed birth chart and the moment they are for.
#pragma once

#include "chart/ChartFile.h"
#include "chart/ComputeChart.h"

#include <QDateTime>

inline constexpr double TropicalYearDays = 365.24219;
// Naibod's rate: the Sun's mean daily motion, 0°59'08" of right ascension a year.
inline constexpr double NaibodDegreesAYear = 59.0 / 60.0 + 8.0 / 3600.0;

// The tropical years from birth to `forMoment` (negative before birth).
double YearsOfLife(const QDateTime &birthUniversal, const QDateTime &forMoment);

// The progressed moment: birth plus the years of life as days, to the millisecond.
QDateTime ProgressedMoment(const QDateTime &birthUniversal, const QDateTime &forMoment);

// Error "field: reason" when nothing was computed.
using DerivedComputation = Outcome<LoadedChart>;

// The chart's points at the progressed moment; its houses as `angles` moves them. `natal` has
// Birth and Universal; `settings` gives the ring lists, aspects and ephemeris folder.
DerivedComputation ProgressedChart(const LoadedChart &natal,
                                   const QDateTime &forMoment,
                                   ProgressedAngles angles,
                                   const ChartRequest &settings);

// The solar arc for `forMoment`: the progressed Sun's longitude less the natal Sun's, -180..180.
// None when the natal chart has no Sun or the Sun cannot be computed.
std::optional<double>
SolarArc(const LoadedChart &natal, const QDateTime &forMoment, const QString &ephemerisFolder);

// Every point, angle and cusp of `natal` advanced by `arc` degrees; no aspects (found by the
// caller for what it draws).
ChartRecord DirectedChart(const ChartRecord &natal, double arc);
