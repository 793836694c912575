// A crowded real chart for the drawing tests: the stellium of 2000-02-26.
#pragma once

#include "chart/ChartRecord.h"

// The natal stellium of 2000-02-26 12:00 UT at 51.5 N 0 E: geocentric tropical apparent
// longitudes and speeds from the Swiss Ephemeris 2.10 (swe_calc_ut with the ephemeris files of
// Debian's swe-basic-data; Astrodienst publishes its ephemerides from the same), Placidus cusps
// from swe_houses. Neptune, the south node, Venus, Uranus, the Midheaven, the Sun and Mercury lie
// within 43 degrees.
inline ChartRecord Stellium()
{
    ChartRecord chart;
    chart.Name = "Stellium 2000-02-26";
    chart.IsSample = false;
    chart.Points = {{1, 239.9172, 12.0528, false}, // Moon
                    {3, 337.1916, 1.0053, false},  // Sun
                    {5, 345.1998, -0.7536, true},  // Mercury
                    {6, 310.2505, 1.2352, false},  // Venus
                    {7, 10.9630, 0.7538, false},   // Mars
                    {8, 32.0168, 0.1843, false},   // Jupiter
                    {9, 42.1274, 0.0774, false},   // Saturn
                    {10, 317.9569, 0.0557, false}, // Uranus
                    {11, 305.2513, 0.0334, false}, // Neptune
                    {12, 252.8095, 0.0103, false}, // Pluto
                    {20, 122.0753, -0.0530, true}, // mean node
                    {21, 302.0753, -0.0530, true}, // south node
                    {22, 97.6151, 0, false},       // Ascendant
                    {23, 333.7479, 0, false}};     // Midheaven
    chart.PlanetRingPoints = {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21};
    chart.ExtraRingPoints = {22, 23};
    chart.Cusps = {97.6151,
                   113.4734,
                   130.9715,
                   153.7479,
                   187.5200,
                   235.1543,
                   277.6151,
                   293.4734,
                   310.9715,
                   333.7479,
                   7.5200,
                   55.1543};
    chart.Ascendant = 97.6151;
    chart.Midheaven = 333.7479;
    return chart;
}
