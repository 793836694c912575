// The value types of the design record's fields, with the widths they have in a design file.
#pragma once

#include <cstdint>

using Int16 = std::int16_t;
using Int32 = std::int32_t;
using Flag = std::int16_t;    // -1 true, 0 false; any non-zero value reads as true
using Colour = std::uint32_t; // 0x00BBGGRR, red in the low byte
using Real = float;

inline constexpr Flag FlagTrue = -1;
inline constexpr Flag FlagFalse = 0;

inline constexpr bool isSet(Flag flag)
{
    return flag != 0;
}
