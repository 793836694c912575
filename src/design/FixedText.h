// Fixed-length byte fields of the design record. FixedText holds 8-bit text in the host's code
// page (Windows-1252), padded to its full length; RawBytes holds reserved bytes with no meaning.
// Both keep every byte exactly as read, so that a file survives a round trip unchanged.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

template<int N>
struct FixedText
{
    static constexpr int Length = N;
    std::array<char, N> bytes{};

    // Cuts the text to N bytes and pads a shorter one with the given byte.
    constexpr void assign(std::string_view text, char padding = ' ')
    {
        const auto used = std::min<std::size_t>(text.size(), N);
        std::copy_n(text.begin(), used, bytes.begin());
        std::fill(bytes.begin() + used, bytes.end(), padding);
    }

    std::string_view view() const { return {bytes.data(), bytes.size()}; }

    constexpr bool operator==(const FixedText &) const = default;
};

template<int N>
struct RawBytes
{
    static constexpr int Length = N;
    std::array<unsigned char, N> bytes{};

    constexpr bool operator==(const RawBytes &) const = default;
};
