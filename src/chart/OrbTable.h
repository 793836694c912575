// The aspects the finder looks for: each exact angle with its orbs (how far from exact it still
// counts, within one chart and between two) and the colour and style of its line. The defaults
// are written down here, once; a chart file and the user's settings may change them.
#pragma once

#include "chart/ChartOptions.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

// How an aspect's line is drawn: the styles of a one-pixel pen.
enum class AspectLine : std::uint8_t { Solid, Dashed, Dotted, DashDot, DashDotDot };

inline constexpr NamedChoice<AspectLine> AspectLineNames[] = {
    {AspectLine::Solid, "solid"},
    {AspectLine::Dashed, "dashed"},
    {AspectLine::Dotted, "dotted"},
    {AspectLine::DashDot, "dash-dot"},
    {AspectLine::DashDotDot, "dash-dot-dot"},
};

struct AspectKind
{
    double Angle = 0;         // degrees, 0..180
    double Orb = 0;           // degrees, >= 0: two points of one chart
    double OrbBetween = 0;    // degrees, >= 0: a point of one chart and a point of another
    std::uint32_t Colour = 0; // 0x00BBGGRR
    std::string_view Name;
    bool Show = true; // false: this aspect is neither searched for nor drawn
    AspectLine Line = AspectLine::Solid;

    bool operator==(const AspectKind &) const = default;
};

// The settings of an aspect that can be changed, by the names the chart file and the user's
// settings give them, in the order a file writes them. Reading, writing and comparing an
// aspect's settings walk this table; the type of the member tells how its value is written
// (an orb in degrees, a colour, yes or no, a line style by its name).
using AspectSettingMember = std::variant<double AspectKind::*,
                                         std::uint32_t AspectKind::*,
                                         bool AspectKind::*,
                                         AspectLine AspectKind::*>;

struct AspectSetting
{
    std::string_view key;
    AspectSettingMember member;
};

inline constexpr std::array<AspectSetting, 5> AspectSettings = {{
    {"orb", &AspectKind::Orb},
    {"orbBetween", &AspectKind::OrbBetween},
    {"colour", &AspectKind::Colour},
    {"show", &AspectKind::Show},
    {"line", &AspectKind::Line},
}};

// Whether the two hold the same value of that setting.
inline bool SameSetting(const AspectSetting &setting, const AspectKind &a, const AspectKind &b)
{
    return std::visit([&](auto member) { return a.*member == b.*member; }, setting.member);
}

// The same aspect with the same settings (the name aside).
inline bool SameAspectSettings(const AspectKind &a, const AspectKind &b)
{
    if (a.Angle != b.Angle)
        return false;
    for (const AspectSetting &setting : AspectSettings)
        if (!SameSetting(setting, a, b))
            return false;
    return true;
}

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
// the quincunx and the quintile family green (the sample chart's colours). Between two charts
// (transits to a natal chart, synastry) the orbs are narrower: 2 degrees for the Ptolemaic
// aspects, 1 for the minor ones. The minor aspects' lines are dashed.
inline constexpr std::array<AspectKind, 11> DefaultAspectKinds = {{
    {0, 8, 2, AspectDarkMagenta, "conjunction"},
    {60, 6, 2, AspectBlue, "sextile"},
    {90, 8, 2, AspectRed, "square"},
    {120, 8, 2, AspectBlue, "trine"},
    {180, 8, 2, AspectRed, "opposition"},
    {30, 2, 1, AspectGreen, "semi-sextile", true, AspectLine::Dashed},
    {45, 2, 1, AspectRed, "semi-square", true, AspectLine::Dashed},
    {72, 2, 1, AspectGreen, "quintile", true, AspectLine::Dashed},
    {135, 2, 1, AspectRed, "sesquiquadrate", true, AspectLine::Dashed},
    {144, 2, 1, AspectGreen, "bi-quintile", true, AspectLine::Dashed},
    {150, 3, 1, AspectGreen, "quincunx", true, AspectLine::Dashed},
}};

using AspectTable = std::array<AspectKind, DefaultAspectKinds.size()>;

inline constexpr double MaxAspectOrb = 15;
