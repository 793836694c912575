// The aspects the finder looks for: each exact angle with its orb (how far from exact it still
// counts) and the colour of its line. The defaults are written down here, once; a chart file
// may change orbs and colours.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct AspectKind
{
    double Angle = 0;         // degrees, 0..180
    double Orb = 0;           // degrees, >= 0
    std::uint32_t Colour = 0; // 0x00BBGGRR
    std::string_view Name;
    bool Show = true; // false: this aspect is neither searched for nor drawn

    bool operator==(const AspectKind &) const = default;
};

// Which kinds of point take part in aspects: the planets (with Chiron and the other bodies not
// named below), the angles (Ascendant, Midheaven, Vertex, East Point), the lunar nodes, and
// the asteroids (Ceres, Pallas, Juno, Vesta and the rest).
struct AspectPointGroups
{
    bool Planets = true;
    bool Angles = true;
    bool Nodes = true;
    bool Asteroids = true;

    bool operator==(const AspectPointGroups &) const = default;
};

// The groups by the names a chart file gives them, in the order it writes them.
struct AspectPointGroupName
{
    bool AspectPointGroups::*group;
    std::string_view name;
};

inline constexpr std::array<AspectPointGroupName, 4> AspectPointGroupNames = {{
    {&AspectPointGroups::Planets, "planets"},
    {&AspectPointGroups::Angles, "angles"},
    {&AspectPointGroups::Nodes, "nodes"},
    {&AspectPointGroups::Asteroids, "asteroids"},
}};

inline constexpr std::uint32_t AspectRed = 0x0000FF;
inline constexpr std::uint32_t AspectBlue = 0xFF0000;
inline constexpr std::uint32_t AspectGreen = 0x008000;
inline constexpr std::uint32_t AspectDarkMagenta = 0x800080;

// The five Ptolemaic aspects first, then the common minor ones; hard aspects red, soft ones blue,
// the quincunx and the quintile family green (the sample chart's colours).
inline constexpr std::array<AspectKind, 11> DefaultAspectKinds = {{
    {0, 8, AspectDarkMagenta, "conjunction"},
    {60, 6, AspectBlue, "sextile"},
    {90, 8, AspectRed, "square"},
    {120, 8, AspectBlue, "trine"},
    {180, 8, AspectRed, "opposition"},
    {30, 2, AspectGreen, "semi-sextile"},
    {45, 2, AspectRed, "semi-square"},
    {72, 2, AspectGreen, "quintile"},
    {135, 2, AspectRed, "sesquiquadrate"},
    {144, 2, AspectGreen, "bi-quintile"},
    {150, 3, AspectGreen, "quincunx"},
}};

using AspectTable = std::array<AspectKind, DefaultAspectKinds.size()>;

inline constexpr double MaxAspectOrb = 15;
