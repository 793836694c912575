// One chart as the rings draw it: its points with longitudes and speeds, its house cusps, angles
// and aspects. The fixed sample chart is one way to fill it, a computed or entered chart another.
#pragma once

#include "chart/OrbTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int ChartCuspCount = 12;
inline constexpr int MaxChartsDrawn = 5;

// One chart point: a number of the point table (1..35), its geocentric tropical longitude in
// degrees (0 <= longitude < 360), its speed in degrees a day, and whether it is retrograde.
struct ChartPoint
{
    int Number = 0;
    double Longitude = 0;
    double Speed = 0;
    bool Retrograde = false; // speed < 0 for a computed point; the sample's last entry

    bool operator==(const ChartPoint &) const = default;
};

// One aspect between a point of one chart and a point of the same or another chart.
struct ChartAspect
{
    int FromPoint = 0;        // point number in the chart aspects are drawn from
    int ToPoint = 0;          // point number in the chart aspects are drawn to
    double Angle = 0;         // the exact aspect: 0, 60, 90, 120, 180, ...
    double Orb = 0;           // degrees away from exact, >= 0
    std::uint32_t Colour = 0; // 0x00BBGGRR, as the design's colours
    AspectLine Line = AspectLine::Solid;
};

struct ChartRecord
{
    std::string Name;      // UTF-8; empty for the sample
    bool IsSample = false; // the fixed sample: turned 35 degrees per chart, never spread
    std::vector<ChartPoint> Points;
    // Which points each point ring shows, as point numbers in drawing order.
    std::vector<int> PlanetRingPoints;
    std::vector<int> ExtraRingPoints;
    std::array<double, ChartCuspCount> Cusps{}; // cusp k at Cusps[k - 1], degrees
    double Ascendant = 0;
    double Midheaven = 0;
    double Ayanamsa = 0; // turns a sidereal zodiac ring of a real chart
    // False for a birth of unknown time: Cusps, Ascendant and Midheaven mean nothing (zero) and
    // no house-based point is among Points.
    bool HasHouses = true;
    std::vector<ChartAspect> Aspects; // the chart's aspects within itself
};
