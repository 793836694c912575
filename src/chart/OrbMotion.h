// Whether an aspect is applying or separating: the two points, each at its own speed, moving
// towards the exact angle or away from it. The orb's change over time decides, whichever point
// is the faster and whichever way either moves (retrograde included).
#pragma once

#include "chart/ChartRecord.h"

enum class AspectMotion {
    Applying,   // the orb shrinks
    Separating, // the orb grows
    Unmoving,   // the points keep their distance (no speeds given), or the aspect is exact
};

AspectMotion MotionOf(const ChartPoint &from, const ChartPoint &to, double angle);
// The aspect's points found by number in their charts; Unmoving when one is missing.
AspectMotion MotionOf(const ChartAspect &aspect, const ChartRecord &from, const ChartRecord &to);
