// The per-chart ring arrays of the design: (chart 1..5, slot 1..2), stored with the chart index
// running fastest, so that element (c, s) is element (c - 1) + 5 * (s - 1) as in the file.
#pragma once

#include "design/RunTimeError.h"

#include <array>
#include <string>

inline constexpr int MaxCharts = 5;
inline constexpr int SlotsPerChart = 2;

template<class T>
struct ChartSlotArray
{
    static constexpr int Count = MaxCharts * SlotsPerChart;
    std::array<T, Count> items{};

    constexpr T &operator()(int chart, int slot) { return items[checkedIndex(chart, slot)]; }
    constexpr const T &operator()(int chart, int slot) const
    {
        return items[checkedIndex(chart, slot)];
    }

private:
    static constexpr std::size_t checkedIndex(int chart, int slot)
    {
        if (chart < 1 || chart > MaxCharts || slot < 1 || slot > SlotsPerChart)
            throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                               "chart " + std::to_string(chart) + " slot " + std::to_string(slot) +
                                   " outside the chart table");
        return static_cast<std::size_t>((chart - 1) + MaxCharts * (slot - 1));
    }
};
