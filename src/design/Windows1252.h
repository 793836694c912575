// The 8-bit code page of the design's text fields. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the code points of the same value, so that every byte
// has a character and every such character its byte.
#pragma once

#include <optional>

char16_t Windows1252ToUnicode(unsigned char byte);

// The byte of a character, if the code page has one.
std::optional<unsigned char> UnicodeToWindows1252(char16_t character);
