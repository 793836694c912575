// The line break of messages and the marks printed after degree and minute numbers and as the
// retrograde sign: 8-bit codes in the astrological faces.
#pragma once

#include <string_view>

inline constexpr std::string_view NewLine = "\r\n";

inline constexpr char DegreeMark = '\xB0';      // code 176
inline constexpr char MinuteMark = '\xB4';      // code 180
inline constexpr char RetrogradeGlyph = '\x8C'; // code 140

inline constexpr unsigned char DegreeMarkCode = 176;
inline constexpr unsigned char MinuteMarkCode = 180;
inline constexpr unsigned char RetrogradeGlyphCode = 140;
