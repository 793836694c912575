// Chart file data of birth charts for the tests of the chart entry and the Chart menu.
#pragma once

#include "chart/ChartFileData.h"

#include <initializer_list>
#include <variant>

inline ChartFileData BirthCharts(std::initializer_list<BirthData> births)
{
    ChartFileData fileData;
    for (const BirthData &birth : births)
        fileData.Charts.push_back(ChartEntry{birth, {}, {}});
    return fileData;
}

// The birth data of chart k (1..5); the data must outlive the reference.
inline const BirthData &BirthOf(const ChartFileData &fileData, std::size_t chart)
{
    return std::get<BirthData>(fileData.Charts.at(chart - 1).Data);
}
