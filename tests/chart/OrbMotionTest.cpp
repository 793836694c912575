// Applying or separating, worked by hand: where each point is, how fast it goes, and whether
// the separation is closing on the exact angle.
#include "chart/OrbMotion.h"

#include <gtest/gtest.h>

namespace {

struct MotionCase
{
    const char *what;
    ChartPoint from;
    ChartPoint to;
    double angle;
    AspectMotion motion;
};

const MotionCase MotionCases[] = {
    // The Moon (13°/day) 5° behind Mars (0.5°/day): it catches up.
    {"faster behind slower", {2, 10, 13}, {7, 15, 0.5}, 0, AspectMotion::Applying},
    {"faster ahead of slower", {2, 20, 13}, {7, 15, 0.5}, 0, AspectMotion::Separating},
    // The Sun at 100° and Saturn at 192°: 92° apart, the Sun gaining 0.9°/day, closing on 90.
    {"square closing from wide", {3, 100, 1}, {9, 192, 0.1}, 90, AspectMotion::Applying},
    // Saturn at 188°: 88° apart and still closing, away from 90.
    {"square past exact", {3, 100, 1}, {9, 188, 0.1}, 90, AspectMotion::Separating},
    // Across 0° Aries: the Moon at 358° is 5° behind Venus at 3°.
    {"across Aries", {2, 358, 13}, {6, 3, 1.2}, 0, AspectMotion::Applying},
    // Mercury retrograde at 50° (-1°/day) runs back onto Jupiter at 45°.
    {"retrograde onto", {4, 50, -1}, {8, 45, 0.2}, 0, AspectMotion::Applying},
    {"retrograde away", {4, 40, -1}, {8, 45, 0.2}, 0, AspectMotion::Separating},
    // The Moon 178° from the Sun and widening towards 180: the opposition applies.
    {"opposition widening", {3, 0, 1}, {2, 178, 13}, 180, AspectMotion::Applying},
    {"opposition past exact", {3, 0, 1}, {2, 182, 13}, 180, AspectMotion::Separating},
    // Ready positions without speeds, and an exact aspect.
    {"no speeds", {3, 0, 0}, {2, 93, 0}, 90, AspectMotion::Unmoving},
    {"exact", {3, 10, 1}, {2, 130, 13}, 120, AspectMotion::Unmoving},
};

TEST(AspectMotion, HandWorkedCasesEitherWayRound)
{
    for (const MotionCase &c : MotionCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MotionOf(c.from, c.to, c.angle), c.motion);
        EXPECT_EQ(MotionOf(c.to, c.from, c.angle), c.motion);
    }
}

TEST(AspectMotion, AnAspectsPointsAreFoundInTheirCharts)
{
    ChartRecord natal;
    natal.Points = {{7, 15, 0.5}};
    ChartRecord transits;
    transits.Points = {{2, 10, 13}};
    const ChartAspect conjunction{2, 7, 0, 5, 0};
    EXPECT_EQ(MotionOf(conjunction, transits, natal), AspectMotion::Applying);
    const ChartAspect missing{3, 7, 0, 5, 0};
    EXPECT_EQ(MotionOf(missing, transits, natal), AspectMotion::Unmoving);
}

} // namespace
