// Chart file specs of birth charts for the tests of the chart entry and the Chart menu.
#pragma once

#include "chart/ChartFileSpec.h"

#include <initializer_list>
#include <variant>

inline ChartFileSpec BirthCharts(std::initializer_list<BirthData> births)
{
    ChartFileSpec spec;
    for (const BirthData &birth : births)
        spec.Charts.push_back(ChartEntry{birth, {}, {}});
    return spec;
}

// The birth data of chart k (1..5); the spec must outlive the reference.
inline const BirthData &BirthOf(const ChartFileSpec &spec, std::size_t chart)
{
    return std::get<BirthData>(spec.Charts.at(chart - 1).Data);
}
