// The texts the ring renderers print for a longitude (two-digit degrees and minutes with their
// marks, the sign number) and single characters chosen by code (point glyphs, letters). Every
// longitude is checked before it becomes an integer, so a NaN raises a run-time error.
#pragma once

#include <string>

// The point glyph of point n in the astrological faces is the character with code n + 181.
inline constexpr int FirstPointGlyphCode = 181;

// The one-character text with the given 8-bit code; a code outside 0..255 raises
// IndexOutOfRange.
std::string CharacterOfCode(int code);

// The glyph of a point number: the character with code point + 181.
std::string PointGlyphText(int point);

// The number with at least two digits, with a leading zero below 10 ("07", "22", "123").
std::string TwoDigits(int value);

// The sign a longitude lies in: floor(lon / 30) + 1 (1..12 for 0 <= lon < 360).
int SignOfLongitude(double lon);

// The whole degrees within the sign: floor(lon) mod 30.
int DegreesInSign(double lon);

// The whole minutes within the degree: floor((lon mod 1 + 0.0001) * 60); the small addition
// keeps a longitude stored a hair below a whole minute on that minute.
int MinutesInDegree(double lon);

// "22" + DegreeMark, "45" + MinuteMark.
std::string DegreeText(double lon);
std::string MinuteText(double lon);
