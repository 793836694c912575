// The ecliptic longitudes (degrees) at which the 13 constellations of the "Constellations"
// zodiac begin, numbered 1..13 from the one that starts in Aries' sign. A number outside 1..13
// raises a run-time error.
#pragma once

#include "design/RunTimeError.h"

#include <array>
#include <string>

inline constexpr int ConstellationCount = 13;

inline constexpr std::array<double, ConstellationCount> ConstellationStarts = {28.39722,
                                                                               53.12805,
                                                                               89.85194,
                                                                               117.70083,
                                                                               137.75194,
                                                                               173.56583,
                                                                               217.52694,
                                                                               240.43361,
                                                                               247.35556,
                                                                               265.95583,
                                                                               299.36278,
                                                                               327.19528,
                                                                               351.65694};

constexpr double ConstellationStart(int constellation)
{
    if (constellation < 1 || constellation > ConstellationCount)
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           "constellation " + std::to_string(constellation) + " outside 1..13");
    return ConstellationStarts[static_cast<std::size_t>(constellation - 1)];
}
