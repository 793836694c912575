// Upgrading the older forms of a design record to the current form: 742 bytes to 962 bytes,
// and 962 bytes to the current 2964-byte record.
#pragma once

#include <QString>

struct WheelDesign;
struct WheelDesign742;
struct WheelDesign962;

// Gives the 742-byte record the planet fields it lacks; cannot fail.
WheelDesign962 UpgradeDesign742(const WheelDesign742 &old);

// Builds the current record from a 962-byte one. Returns an empty string, or the inconsistency
// that stops the upgrade (more than 10 circles, an anchor chart outside 1..5, more than 5
// charts); on failure the design is left as it was.
QString UpgradeDesign962(const WheelDesign962 &old, WheelDesign &design);
