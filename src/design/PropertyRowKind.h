// The kinds of property row: how a row's value is offered, shown and limited. The numeric codes
// are fixed; kinds with fixed limits carry them here, the others take the limits their page
// passes.
#pragma once

#include "design/FieldTypes.h"
#include "design/TextSizes.h"

#include <array>
#include <optional>

enum class PropertyRowKind : Int16 {
    RowBoolean = 1,
    RowIntegerRange = 2,
    RowReal = 3,
    RowLineStyle = 4,
    RowColor = 5,
    RowTextSize = 6,
    RowCuspStyle = 7,
    RowZodiacGlyphType = 8,
    RowLineWidth = 9,
    RowZodiacType = 10,
    RowSignGlyphOption = 11,
};

struct RowLimits
{
    float Min = 0;
    float Max = 0;
};

namespace PropertyRowKindDetail {

// Indexed by kind code; a kind without fixed limits has none.
inline constexpr std::array<std::optional<RowLimits>, 12> FixedLimits = {{
    std::nullopt,                        // no kind has code 0
    RowLimits{-1, 0},                    // RowBoolean: -1 true, 0 false
    std::nullopt,                        // RowIntegerRange: as the page says
    std::nullopt,                        // RowReal: as the page says
    RowLimits{0, 5},                     // RowLineStyle
    std::nullopt,                        // RowColor: no limits
    RowLimits{TextSizeMin, TextSizeMax}, // RowTextSize
    RowLimits{1, 4},                     // RowCuspStyle
    RowLimits{1, 11},                    // RowZodiacGlyphType
    RowLimits{1, 5},                     // RowLineWidth
    RowLimits{0, 3},                     // RowZodiacType
    RowLimits{-1, 1},                    // RowSignGlyphOption
}};

} // namespace PropertyRowKindDetail

// The limits a kind always has, whatever its page passes; none for integer ranges, reals,
// colours and codes outside 1..11.
constexpr std::optional<RowLimits> FixedRowLimits(PropertyRowKind kind)
{
    const auto code = static_cast<int>(kind);
    if (code < 1 || code >= static_cast<int>(PropertyRowKindDetail::FixedLimits.size()))
        return std::nullopt;
    return PropertyRowKindDetail::FixedLimits[static_cast<std::size_t>(code)];
}
