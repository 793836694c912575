// The rulership tables: for each rulership set the point number ruling each sign and each of the
// 36 decans, and the set the zodiac ring currently reads. Start-up holds the built-in modern set
// as set 1; the host's rulerships file, when read, replaces the sets.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int DecanCount = 36;

struct RulershipSet
{
    std::array<std::uint8_t, 12> signRulers{};          // point number by sign 1..12
    std::array<std::uint8_t, DecanCount> decanRulers{}; // point number by decan 1..36

    constexpr bool operator==(const RulershipSet &) const = default;
};

// The modern rulers (Mars, Venus, Mercury, The Moon, The Sun, Mercury, Venus, Pluto, Jupiter,
// Saturn, Uranus, Neptune); a decan is ruled by the ruler of its own sign, then of the signs four
// and eight places on.
RulershipSet ModernRulershipSet();

// Replaces every set by the given ones (set 1 first) and makes set 1 current. An empty list
// installs the modern set, so that there is always a set to read.
void InstallRulershipSets(std::vector<RulershipSet> sets);

int RulershipSetCount();

// Point numbers; a set outside 1..RulershipSetCount, a sign outside 1..12 or a decan outside
// 1..36 raises a run-time error.
int RulerOfSign(int set, int sign);
int DecanRuler(int set, int decan);

int CurrentRulershipSet();
void SetCurrentRulershipSet(int set);

// The set to read for a requested one: the requested set when it is loaded, otherwise set 1, so
// that a ring asking for a set the host's file does not hold is still drawn whole.
int ReadableRulershipSet(int requested);
