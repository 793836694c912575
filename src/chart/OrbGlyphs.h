// The symbol astrologers write for each aspect, found by the aspect's angle: the page's legend and
// aspect grid and the layout map name an aspect by it. The quintile family has no symbol of its
// own in Unicode; astrologers write Q and bQ for it.
#pragma once

#include "chart/OrbTable.h"

#include <array>
#include <string_view>

struct OrbGlyph
{
    double Angle = 0;
    std::string_view Text; // UTF-8
};

inline constexpr std::array<OrbGlyph, 11> OrbGlyphs = {{
    {0, "\u260C"},   // ☌ conjunction
    {30, "\u26BA"},  // ⚺ semi-sextile
    {45, "\u2220"},  // ∠ semi-square
    {60, "\u26B9"},  // ⚹ sextile
    {72, "Q"},       // quintile
    {90, "\u25A1"},  // □ square
    {120, "\u25B3"}, // △ trine
    {135, "\u26BC"}, // ⚼ sesquiquadrate
    {144, "bQ"},     // bi-quintile
    {150, "\u26BB"}, // ⚻ quincunx
    {180, "\u260D"}, // ☍ opposition
}};

// The symbol of the aspect at this angle; empty for an angle without one.
constexpr std::string_view OrbGlyphOf(double angle)
{
    for (const OrbGlyph &glyph : OrbGlyphs) {
        if (glyph.Angle == angle)
            return glyph.Text;
    }
    return {};
}

constexpr bool EveryKindHasAGlyph()
{
    for (const AspectKind &kind : DefaultAspectKinds) {
        if (OrbGlyphOf(kind.Angle).empty())
            return false;
    }
    return true;
}
static_assert(EveryKindHasAGlyph(), "each aspect the finder looks for has its symbol");
