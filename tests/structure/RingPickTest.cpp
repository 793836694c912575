#include "structure/RingPick.h"

#include "StructureFixtures.h"

#include <gtest/gtest.h>

// The default wheel at 207 pixels: circles at 207, 186.3, 165.6, 62.1 and 41.4 pixels.
TEST(PickRing, NamesTheNearestCircleAndTheOneAcrossFromIt)
{
    const WheelDesign design = DefaultWheel();
    const float r1 = CirclePixelRadius(design, 1, PreviewRadius);
    const float r3 = CirclePixelRadius(design, 3, PreviewRadius);
    const float r4 = CirclePixelRadius(design, 4, PreviewRadius);
    const float r5 = CirclePixelRadius(design, 5, PreviewRadius);
    // A sixth circle as large as the innermost one: no circle lies inside both.
    WheelDesign sameInnermost = DefaultWheel();
    sameInnermost.NumCircles = 6;
    sameInnermost.CircleRadius(6) = sameInnermost.CircleRadius(5);
    const struct
    {
        const char *what;
        const WheelDesign &design;
        float d;
        int nearest;
        int opposite;
    } cases[] = {
        {"nearer to 4", design, (r3 + r4) / 2 - 1, 4, 3},
        {"nearer to 3", design, (r3 + r4) / 2 + 1, 3, 4},
        {"outside circle 1", design, 250, 1, 2},
        {"just inside circle 1", design, 200, 1, 2},
        {"inside the innermost circle", design, 10, 5, 4},
        {"at the centre", design, 0, 5, 4},
        {"exactly on circle 3: the nearer of 2 and 4", design, r3, 3, 2},
        {"exactly on circle 4: the nearer of 3 and 5", design, r4, 4, 5},
        {"exactly on circle 1", design, r1, 1, 2},
        {"exactly on the innermost circle", design, r5, 5, 4},
        {"inside two innermost circles alike: no ring", sameInnermost, 10, 5, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const RingPick pick = PickRing(c.design, c.d, PreviewRadius);
        EXPECT_EQ(pick.nearest, c.nearest);
        EXPECT_EQ(pick.opposite, c.opposite);
    }
}

TEST(PickRing, TiesGoToTheLowerNumberOnBothSides)
{
    // Circles at 200, 150, 100 and 50 pixels: 125 lies exactly midway between circles 2 and 3.
    const WheelDesign quarters = WheelOf({1.0f, 0.75f, 0.5f, 0.25f}, {{3, 2}});
    const RingPick midway = PickRing(quarters, 125, 200);
    EXPECT_EQ(midway.nearest, 2);
    EXPECT_EQ(midway.opposite, 3);

    // Circles 2 and 3 at the same radius, outside the point; 4 and 5 at the same radius inside.
    const WheelDesign design = WheelOf({1.0f, 0.6f, 0.6f, 0.4f, 0.4f}, {{5, 3}});
    const RingPick pick =
        PickRing(design, 0.55f * static_cast<float>(PreviewRadius), PreviewRadius);
    EXPECT_EQ(pick.nearest, 2);
    EXPECT_EQ(pick.opposite, 4);
}

// The preview draws the wheel as large as the window allows, whatever radius the file stores: a
// point is picked on the circles as drawn at the preview's radius.
TEST(PickRing, TakesTheCirclesAtThePreviewsRadiusNotTheStoredOne)
{
    WheelDesign design = DefaultWheel();
    design.WheelRadius = 333;
    const struct
    {
        const char *what;
        float ratio; // of the preview's radius
        int nearest;
        int opposite;
    } cases[] = {
        {"between circles 3 and 4, nearer 3", 0.6f, 3, 4},
        {"between circles 1 and 2, nearer 2", 0.93f, 2, 1},
        {"inside the innermost circle", 0.1f, 5, 4},
    };
    for (const Int16 previewRadius : {Int16(100), PreviewRadius, Int16(490)}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << previewRadius << " pixels");
            const float d = c.ratio * static_cast<float>(previewRadius);
            const RingPick pick = PickRing(design, d, previewRadius);
            EXPECT_EQ(pick.nearest, c.nearest);
            EXPECT_EQ(pick.opposite, c.opposite);
            EXPECT_FLOAT_EQ(CirclePixelRadius(design, c.nearest, previewRadius),
                            design.CircleRadius(c.nearest) * static_cast<float>(previewRadius));
        }
    }
}

TEST(PickRing, ADesignWithoutCirclesNamesNone)
{
    WheelDesign design = DefaultWheel();
    design.NumCircles = 0;
    const RingPick pick = PickRing(design, 100, PreviewRadius);
    EXPECT_EQ(pick.nearest, 0);
    EXPECT_EQ(pick.opposite, 0);
}

TEST(DistanceFromCentre, IsTheEuclideanDistance)
{
    EXPECT_FLOAT_EQ(DistanceFromCentre(3, -4), 5);
    EXPECT_FLOAT_EQ(DistanceFromCentre(0, 0), 0);
}
