// The unsaved-changes test: two designs differ when their stored forms differ.
#pragma once

struct WheelDesign;

// True when the 2964-byte stored forms of the two records differ in any byte. Every field
// counts, the stored WheelRadius too.
bool DesignsDiffer(const WheelDesign &a, const WheelDesign &b);
