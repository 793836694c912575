#include "structure/RingPick.h"

#include "design/WheelDesign.h"

#include <algorithm>
#include <cmath>

namespace {

int CirclesInUse(const WheelDesign &design)
{
    return std::clamp<int>(design.NumCircles, 0, MaxCircles);
}

int SignOf(float value)
{
    return (value > 0) - (value < 0);
}

// Among the circles that pass the filter, the one nearest to d; a later circle wins only when
// strictly nearer. 0 when none passes.
template<class Filter>
int NearestCircle(const WheelDesign &design, float d, Int16 wheelRadius, Filter &&passes)
{
    int best = 0;
    float bestDistance = 0;
    for (int i = 1; i <= CirclesInUse(design); ++i) {
        const float difference = d - CirclePixelRadius(design, i, wheelRadius);
        if (!passes(difference))
            continue;
        if (best == 0 || std::abs(difference) < bestDistance) {
            best = i;
            bestDistance = std::abs(difference);
        }
    }
    return best;
}

} // namespace

float DistanceFromCentre(float x, float y)
{
    return static_cast<float>(std::hypot(static_cast<double>(x), static_cast<double>(y)));
}

float CirclePixelRadius(const WheelDesign &design, int n, Int16 wheelRadius)
{
    return static_cast<float>(wheelRadius) * design.CircleRadius(n);
}

RingPick PickRing(const WheelDesign &design, float d, Int16 wheelRadius)
{
    RingPick pick;
    pick.nearest = NearestCircle(design, d, wheelRadius, [](float) { return true; });
    if (pick.nearest == 0)
        return pick;
    const int side = SignOf(d - CirclePixelRadius(design, pick.nearest, wheelRadius));
    pick.opposite = NearestCircle(
        design, d, wheelRadius, [side](float difference) { return SignOf(difference) != side; });
    if (pick.opposite == 0)
        pick.opposite = pick.nearest == 1 ? 2 : CirclesInUse(design) - 1;
    // A ring lies between two different circles: with the nearest circle the next-to-last
    // itself (the last one as large), there is none.
    if (pick.opposite == pick.nearest)
        pick.opposite = 0;
    return pick;
}
