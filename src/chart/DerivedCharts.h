// A derived chart of a chart file computed from the charts it names in "of": what the file gives
// (a moment, a year, a place, a house system) and what it takes from those charts.
#pragma once

#include "chart/ChartFileData.h"
#include "chart/ProgressedChart.h"

#include <vector>

// `of` holds the computed charts the entry names, in its order. `settings` gives the ring lists,
// aspects, ephemeris folder and the moment of "now".
DerivedComputation ComputeDerivedChart(const DerivedChartEntry &entry,
                                       const std::vector<const LoadedChart *> &of,
                                       const ChartRequest &settings);

// The moment a transit, progressed or directed chart is for (the day a lunar return is looked
// for from, at 00:00): its date and time (12:00 when none) in its zone, or else chart `of`'s.
struct DerivedMoment
{
    QDateTime Universal;
    QString Error;
};
DerivedMoment
MomentOfDerived(const DerivedChartEntry &entry, const LoadedChart &of, const QDateTime &now);
