// Chart file data of birth charts for the tests of the chart entry and the Chart menu.
#pragma once

#include "chart/ChartFileData.h"

#include <QDate>
#include <QString>
#include <QTime>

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

// A Berlin birth of 1990 with Koch houses: the tests' usual entered chart.
inline BirthData AdaBirth()
{
    BirthData birth;
    birth.Name = QStringLiteral("Ada");
    birth.Date = QDate(1990, 5, 4);
    birth.Time = QTime(13, 20);
    birth.Zone = QStringLiteral("Europe/Berlin");
    birth.Latitude = 52.52;
    birth.Longitude = 13.405;
    birth.Houses = HouseSystem::Koch;
    return birth;
}
