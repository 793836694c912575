// Colour names and the host's colour tables. The sign, point and aspect colours come from the
// host's colour files at start-up and are black until then; the renderers read them through the
// WheelRenderContext. A sign, point or aspect number outside its table raises IndexOutOfRange.
#pragma once

#include "design/FieldTypes.h"
#include "design/OneBasedArray.h"
#include "design/RunTimeError.h"

#include <array>
#include <string>
#include <string_view>

inline constexpr int ColorNameCount = 17;

// The display names of the palette colours 0..15 and of 16, any other colour.
inline constexpr std::array<std::string_view, ColorNameCount> ColorNameTable = {"Black",
                                                                                "Dark Blue",
                                                                                "Dark Green",
                                                                                "Dark Cyan",
                                                                                "Dark Red",
                                                                                "Dark Magenta",
                                                                                "Brown",
                                                                                "Light Grey",
                                                                                "Dark Grey",
                                                                                "Blue",
                                                                                "Green",
                                                                                "Cyan",
                                                                                "Red",
                                                                                "Magenta",
                                                                                "Yellow",
                                                                                "White",
                                                                                "Custom"};

constexpr std::string_view ColorNames(int index)
{
    if (index < 0 || index >= ColorNameCount)
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           "colour name " + std::to_string(index) + " outside 0..16");
    return ColorNameTable[static_cast<std::size_t>(index)];
}

inline constexpr int SignColorCount = 12;
inline constexpr int PointColorCount = 35;
inline constexpr int AspectColorCount = 26;

// The colour tables as start-up leaves them before the colour files are read: all black.
struct HostColorTables
{
    OneBasedArray<Colour, SignColorCount> SignColors;   // by sign 1..12
    OneBasedArray<Colour, PointColorCount> PointColors; // by point number 1..35
    OneBasedArray<Colour, AspectColorCount> AspectColors;
    // Whether the host's aspect colour file was read: real charts' aspect lines then take their
    // colours from it, entry k for the k-th aspect of the default aspect table.
    bool AspectColorsGiven = false;
};
