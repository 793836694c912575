// The design a new document starts with: "Simple Wheel with Zodiac Ring".
#pragma once

struct WheelDesign;

// Overwrites the whole record with the new-design values.
void MakeDefaultDesign(WheelDesign &design);
