/*
 * Turns single field values into JSON text and reads the less simple ones back. Reals take one of
 * two routes: a finite one becomes its shortest decimal text, and one that a JSON number would
 * lose becomes a quoted bit pattern, each with its own reader here. Text goes byte by byte through
 * Windows-1252 to UTF-8 with escapes, and reserved bytes become plain hex pairs. The functions
 * share no state, and malformed hex is reported through the return value, not by an exception.
 */
#include "design/JsonScalars.h"

#include "design/Windows1252.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr std::uint32_t ExponentBits = 0x7F800000;
constexpr std::uint32_t NegativeZeroBits = 0x80000000;
constexpr char HexDigits[] = "0123456789abcdef";
constexpr int BitPatternDigits = 8;

// An exponent of all ones marks an infinity or a NaN. Testing bits instead of comparing values
// also tells -0 from 0, which compare equal as floats.
bool needsBitPattern(std::uint32_t bits)
{
    return (bits & ExponentBits) == ExponentBits || bits == NegativeZeroBits;
}

void appendHexByte(std::string &out, unsigned value)
{
    out += HexDigits[(value >> 4) & 0xF];
    out += HexDigits[value & 0xF];
}

// One UTF-16 unit needs at most three bytes here: the euro sign, U+20AC, becomes E2 82 AC.
void appendUtf8(std::string &out, char16_t character)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// Quotes and backslashes are escaped, and so are the control characters (C0, DEL and C1, the
// last being where the code page's undefined bytes land) so that the output stays printable.
void appendJsonCharacter(std::string &out, char16_t character)
{
    if (character == u'"' || character == u'\\') {
        out += '\\';
        out += static_cast<char>(character);
    } else if (character < 0x20 || (character >= 0x7F && character <= 0x9F)) {
        out += "\\u00";
        appendHexByte(out, character);
    } else {
        appendUtf8(out, character);
    }
}

// The shortest text of a finite real, as few digits as read back to the same float.
std::string shortestRealText(Real value)
{
    // The longest shortest-form float, such as -1.17549435e-38, has 15 characters, so the
    // conversion cannot run out of room and its error code is not checked.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The double that a JSON reader makes of a finite real's shortest text.
double shortestTextAsDouble(Real value)
{
    const std::string text = shortestRealText(value);
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::optional<unsigned> hexDigitValue(char16_t digit)
{
    if (digit >= u'0' && digit <= u'9')
        return digit - u'0';
    if (digit >= u'a' && digit <= u'f')
        return digit - u'a' + 10;
    if (digit >= u'A' && digit <= u'F')
        return digit - u'A' + 10;
    return std::nullopt;
}

} // namespace

std::string JsonIntegerText(std::int64_t value)
{
    return std::to_string(value);
}

std::string JsonRealText(Real value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if (needsBitPattern(bits)) {
        std::string text = "\"";
        text += RealBitPatternPrefix;
        // The highest byte goes first, so negative zero is written as "0x80000000"; appendHexByte
        // masks off the bits above the byte it is given.
        for (int shift = 24; shift >= 0; shift -= 8)
            appendHexByte(text, bits >> shift);
        return text + '"';
    }
    return shortestRealText(value);
}

std::string JsonTextString(std::span<const char> text)
{
    std::string out = "\"";
    for (const char byte : text)
        appendJsonCharacter(out, Windows1252ToUnicode(static_cast<unsigned char>(byte)));
    return out + '"';
}

std::string JsonHexString(std::span<const unsigned char> bytes)
{
    std::string out = "\"";
    for (const unsigned char byte : bytes)
        appendHexByte(out, byte);
    return out + '"';
}

std::optional<Real> RealFromBitPattern(std::u16string_view text)
{
    // The length is tested first, so that indexing the two prefix characters stays inside the
    // text. The x must be lowercase, while the digits may be in either case.
    if (text.size() != RealBitPatternPrefix.size() + BitPatternDigits || text[0] != u'0' ||
        text[1] != u'x')
        return std::nullopt;
    std::uint32_t bits = 0;
    for (const char16_t digit : text.substr(RealBitPatternPrefix.size())) {
        const auto value = hexDigitValue(digit);
        if (!value)
            return std::nullopt;
        // Eight digits of four bits fill the 32-bit pattern exactly, so no digit is shifted out.
        bits = (bits << 4) | *value;
    }
    return std::bit_cast<Real>(bits);
}

Real RealFromJsonNumber(double number)
{
    constexpr Real largest = std::numeric_limits<Real>::max();
    constexpr Real infinity = std::numeric_limits<Real>::infinity();
    // Between the largest float and the point where rounding gives infinity, a float rounds to
    // the largest float.
    const Real nearest = std::fabs(number) <= largest ? static_cast<Real>(number)
                         : number < 0                 ? -largest
                                                      : largest;
    // Rounding through a double can miss the written float by one step, so both neighbours are
    // tried after the nearest one. Next to the largest float a neighbour is infinite, and the loop
    // passes over it.
    const Real candidates[] = {
        nearest, std::nextafter(nearest, -infinity), std::nextafter(nearest, infinity)};
    for (const Real candidate : candidates) {
        if (std::isfinite(candidate) && shortestTextAsDouble(candidate) == number)
            return candidate;
    }
    // Reached for numbers that are no float's shortest text, such as 0.10000000149011612, which
    // simply gives the float nearest to 0.1.
    return nearest;
}

// On a bad digit the pairs before it have already been written to the output, so a caller must not
// treat the bytes as unchanged after false.
bool BytesFromHex(std::u16string_view text, std::span<unsigned char> bytes)
{
    if (text.size() != 2 * bytes.size())
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto high = hexDigitValue(text[2 * i]);
        const auto low = hexDigitValue(text[2 * i + 1]);
        if (!high || !low)
            return false;
        bytes[i] = static_cast<unsigned char>((*high << 4) | *low);
    }
    return true;
}
