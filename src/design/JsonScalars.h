// The JSON text of the design's single values, shared by the JSON dump and the field listings:
// integers and colours as numbers, reals as the shortest text that reads back to the same float,
// text decoded from Windows-1252, reserved bytes as lowercase hex.
#pragma once

#include "design/FieldTypes.h"
#include "design/FieldWalk.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// A real that JSON numbers cannot carry exactly (NaN, an infinity, a negative zero, which JSON
// readers take for zero) is written as this prefix and the 8 hex digits of its bit pattern.
inline constexpr std::string_view RealBitPatternPrefix = "0x";

std::string JsonIntegerText(std::int64_t value);
std::string JsonRealText(Real value);
std::string JsonTextString(std::span<const char> text);
std::string JsonHexString(std::span<const unsigned char> bytes);

// Reads a real's bit-pattern text ("0x" and 8 hex digits).
std::optional<Real> RealFromBitPattern(std::u16string_view text);

// The real a JSON number stands for, given the number as the JSON reader parsed it (finite, of
// magnitude below where a float rounds to infinity). A real's shortest text, parsed first as a
// double and then rounded to a float, can land on the real's neighbour; the real whose own text
// parses to exactly this double is the one that was written.
Real RealFromJsonNumber(double number);

// Reads exactly two hex digits for each byte; false when the text is not that.
bool BytesFromHex(std::u16string_view text, std::span<unsigned char> bytes);

template<class T>
inline constexpr bool IsJsonScalar =
    std::is_arithmetic_v<T> || IsFixedText<T>::value || IsRawBytes<T>::value;

template<class T>
std::string JsonScalarText(const T &value)
{
    if constexpr (std::is_same_v<T, Real>)
        return JsonRealText(value);
    else if constexpr (std::is_integral_v<T>)
        return JsonIntegerText(value);
    else if constexpr (IsFixedText<T>::value)
        return JsonTextString(value.bytes);
    else
        return JsonHexString(value.bytes);
}
