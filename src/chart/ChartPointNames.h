// The chart points' numbers and full names, 0..35, as the chart listing prints them, and the
// signs' names.
#pragma once

#include <array>
#include <string_view>

inline constexpr int ChartPointCount = 35; // point numbers 1..35; 0 is "None"

// The point table's numbers; a ChartPoint's Number holds one of them as an int.
enum class PointNumber : int {
    None,
    Moon,
    Earth,
    Sun,
    Vulcan,
    Mercury,
    Venus,
    Mars,
    Jupiter,
    Saturn,
    Uranus,
    Neptune,
    Pluto,
    Chiron,
    Vesta,
    Pallas,
    Juno,
    Ceres,
    Hygeia,
    Astraea,
    NorthNode,
    SouthNode,
    Ascendant,
    Midheaven,
    Vertex,
    EastPoint,
    PartOfFortune,
    Cupido,
    Hades,
    Zeus,
    Kronos,
    Apollon,
    Admetos,
    Vulcanus,
    Poseidon,
    TransPluto,
};
static_assert(static_cast<int>(PointNumber::TransPluto) == ChartPointCount);

constexpr int NumberOf(PointNumber point)
{
    return static_cast<int>(point);
}

inline constexpr std::array<std::string_view, ChartPointCount + 1> ChartPointNames = {
    "None",   "The Moon",  "The Earth",  "The Sun",    "Vulcan",    "Mercury",
    "Venus",  "Mars",      "Jupiter",    "Saturn",     "Uranus",    "Neptune",
    "Pluto",  "Chiron",    "Vesta",      "Pallas",     "Juno",      "Ceres",
    "Hygeia", "Astraea",   "North Node", "South Node", "Ascendant", "Midheaven",
    "Vertex", "EastPoint", "Pt Fortune", "Cupido",     "Hades",     "Zeus",
    "Kronos", "Apollon",   "Admetos",    "Vulcanus",   "Poseidon",  "TransPluto",
};

inline constexpr std::array<std::string_view, 12> ZodiacSignNames = {
    "Aries",
    "Taurus",
    "Gemini",
    "Cancer",
    "Leo",
    "Virgo",
    "Libra",
    "Scorpio",
    "Sagittarius",
    "Capricorn",
    "Aquarius",
    "Pisces",
};

// The name of point `number`, or an empty view outside 0..35.
constexpr std::string_view ChartPointName(int number)
{
    return number >= 0 && number <= ChartPointCount ? ChartPointNames[std::size_t(number)]
                                                    : std::string_view();
}
