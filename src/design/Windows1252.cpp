#include "design/Windows1252.h"

#include <array>

namespace {

constexpr unsigned char FirstSpecialByte = 0x80;
constexpr unsigned char LastSpecialByte = 0x9F;

// The characters of 0x80..0x9F; everything else maps to the code point of the same value.
constexpr std::array<char16_t, 32> SpecialCharacters{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

bool isSpecialByte(unsigned value)
{
    return value >= FirstSpecialByte && value <= LastSpecialByte;
}

} // namespace

char16_t Windows1252ToUnicode(unsigned char byte)
{
    if (isSpecialByte(byte))
        return SpecialCharacters[byte - FirstSpecialByte];
    return byte;
}

std::optional<unsigned char> UnicodeToWindows1252(char16_t character)
{
    if (character <= 0xFF && !isSpecialByte(character))
        return static_cast<unsigned char>(character);
    for (unsigned offset = 0; offset < SpecialCharacters.size(); ++offset) {
        if (SpecialCharacters[offset] == character)
            return static_cast<unsigned char>(FirstSpecialByte + offset);
    }
    return std::nullopt;
}
