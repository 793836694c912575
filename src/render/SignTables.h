// The twelve signs, Aries first: their two-letter abbreviations and the 8-bit character codes
// that select each sign's glyph in the astrological faces. Signs are numbered 1..12; a number
// outside that range raises a run-time error, since sign numbers are computed from file values.
#pragma once

#include "design/RunTimeError.h"

#include <string>
#include <string_view>

inline constexpr int SignCount = 12;

namespace SignTablesDetail {

// Two characters a sign, in sign order.
inline constexpr std::string_view Abbreviations = "ArTaGeCnLeViLiScSgCpAqPi";

// One character a sign: 127 + sign number, except Aries and Taurus (220, 221).
inline constexpr char GlyphCodes[SignCount] = {
    '\xDC', '\xDD', '\x82', '\x83', '\x84', '\x85', '\x86', '\x87', '\x88', '\x89', '\x8A', '\x8B'};

constexpr int checkedSign(int sign)
{
    if (sign < 1 || sign > SignCount)
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           "sign " + std::to_string(sign) + " outside 1..12");
    return sign - 1;
}

} // namespace SignTablesDetail

// "Ar" for Aries … "Pi" for Pisces; always two characters.
constexpr std::string_view SignAbbrev(int sign)
{
    return SignTablesDetail::Abbreviations.substr(2 * SignTablesDetail::checkedSign(sign), 2);
}

// The sign's glyph as a one-character 8-bit text, ready to print in a glyph face.
constexpr std::string_view SignGlyphChar(int sign)
{
    return {&SignTablesDetail::GlyphCodes[SignTablesDetail::checkedSign(sign)], 1};
}

// The sign opposite a sign: Libra for Aries, Aries for Libra.
constexpr int OppositeSign(int sign)
{
    return (sign + 5) % 12 + 1;
}

// The character code of the sign's glyph (220, 221, 130 … 139).
constexpr int SignGlyphCode(int sign)
{
    return static_cast<unsigned char>(SignGlyphChar(sign).front());
}
