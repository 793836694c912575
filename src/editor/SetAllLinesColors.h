// One colour for every line of a design at once: the circles' lines and the lines of each
// chart's first house-lines ring.
#pragma once

#include "design/FieldTypes.h"

struct WheelDesign;

void SetAllLinesColors(WheelDesign &design, Colour colour);
