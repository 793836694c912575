// The names under which the property grid shows and offers the coded values of its rows: line
// styles, cusp styles, zodiac glyph types, sign glyph options and zodiac types. Built once, read
// only; each table keeps the index range of the values it names, and a value outside it raises
// IndexOutOfRange.
#pragma once

#include "design/RunTimeError.h"

#include <array>
#include <string>
#include <string_view>

template<int First, std::size_t N>
struct ValueNameTable
{
    static constexpr int FirstIndex = First;
    static constexpr int LastIndex = First + static_cast<int>(N) - 1;
    std::array<std::string_view, N> names;

    constexpr std::string_view operator()(int index) const
    {
        if (index < FirstIndex || index > LastIndex)
            throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                               "name " + std::to_string(index) + " outside " +
                                   std::to_string(FirstIndex) + ".." + std::to_string(LastIndex));
        return names[static_cast<std::size_t>(index - FirstIndex)];
    }
};

inline constexpr ValueNameTable<0, 6> LineStyleNames{
    {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot", "Invisible"}};

inline constexpr ValueNameTable<1, 4> CuspStyleNames{{"Normal", "Crystal", "Teardrop", "Lotus"}};

inline constexpr ValueNameTable<1, 11> ZodiacGlyphTypeNames{{"None",
                                                             "Vertical",
                                                             "Rotated",
                                                             "Degrees",
                                                             "Vertical Text Abbr",
                                                             "Rotated Text Abbr",
                                                             "Rotated Degrees",
                                                             "Ruler - Vertical",
                                                             "Ruler - Rotated",
                                                             "Ruler Abbr - Vertical",
                                                             "Ruler Abbr - Rotated"}};

inline constexpr ValueNameTable<-1, 3> SignGlyphOptionNames{
    {"Sign Glyphs On", "No Sign Glyphs", "Sign Abbr On"}};

// Indexed by position 1..4; the stored zodiac type is the position minus one.
inline constexpr ValueNameTable<1, 4> ZodiacTypeNames{
    {"Default", "Tropical", "Sidereal", "Constellations"}};
