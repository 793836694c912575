// Stepping the charts in use through time: the moving chart (the highest-numbered chart of
// transits, progressions or directions, a "now" chart included, else the highest-numbered
// return) moved by one step forward or back. A moving chart's moment is kept as a date and time
// in its zone, so that a saved chart file holds the moment stepped to.
#pragma once

#include "chart/ChartFile.h"
#include "chart/ChartFileData.h"

#include <optional>
#include <utility>

enum class TimeStep { Minute, Hour, Day, Week, Month, Year };

inline constexpr std::pair<TimeStep, const char *> TimeStepNames[] = {
    {TimeStep::Minute, "1 minute"},
    {TimeStep::Hour, "1 hour"},
    {TimeStep::Day, "1 day"},
    {TimeStep::Week, "1 week"},
    {TimeStep::Month, "1 month"},
    {TimeStep::Year, "1 year"},
};

// The number (1..5) of the chart that steps; none when no chart does.
std::optional<int> MovingChartNumber(const ChartFileData &charts);

// The moment moved by `direction` (+1 or -1) steps: minutes and hours exactly, days to years by
// the calendar and clock of `zone` (an IANA name or offset; anything else UTC).
QDateTime
SteppedMoment(const QDateTime &universal, TimeStep step, int direction, const QString &zone);

// The charts with the moving chart stepped; `computed` are the charts as computed from them
// (their moments). A return steps to the next or previous return whatever the step. None when
// no chart steps.
std::optional<ChartFileData> StepCharts(const ChartFileData &charts,
                                        const std::vector<LoadedChart> &computed,
                                        TimeStep step,
                                        int direction);
