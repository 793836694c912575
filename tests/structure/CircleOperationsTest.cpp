#include "structure/CircleOperations.h"

#include "StructureFixtures.h"
#include "structure/CircleReferences.h"
#include "support/RecordDifference.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {

std::vector<float> Radii(const WheelDesign &design)
{
    std::vector<float> radii;
    for (int n = 1; n <= design.NumCircles; ++n)
        radii.push_back(design.CircleRadius(n));
    return radii;
}

float AtRatio(double ratio)
{
    return static_cast<float>(ratio * PreviewRadius);
}

// One circle reference of the record, by name, for tables over every reference.
struct Reference
{
    std::string name;
    std::function<Int16 &(WheelDesign &)> of;
};

// Every circle reference of chart 2, slot 2 (and both aspect-line circles): the walk must find
// each of them, whatever the ring kind or side.
std::vector<Reference> EveryReferenceOfChart2Slot2()
{
    std::vector<Reference> references;
    auto add = [&](std::string name, std::function<Int16 &(WheelDesign &)> of) {
        references.push_back({std::move(name), std::move(of)});
    };
    add("HouseLines.Inner",
        [](WheelDesign &d) -> Int16 & { return d.HouseLines(2, 2).InnerCircle; });
    add("HouseLines.Outer",
        [](WheelDesign &d) -> Int16 & { return d.HouseLines(2, 2).OuterCircle; });
    add("Cusp.Inner", [](WheelDesign &d) -> Int16 & { return d.CuspAnnotation(2, 2).InnerCircle; });
    add("Cusp.Outer", [](WheelDesign &d) -> Int16 & { return d.CuspAnnotation(2, 2).OuterCircle; });
    add("Numbers.Inner",
        [](WheelDesign &d) -> Int16 & { return d.HouseNumbers(2, 2).InnerCircle; });
    add("Numbers.Outer",
        [](WheelDesign &d) -> Int16 & { return d.HouseNumbers(2, 2).OuterCircle; });
    add("Zodiac.Inner", [](WheelDesign &d) -> Int16 & { return d.Zodiac(2, 2).InnerCircle; });
    add("Zodiac.Outer", [](WheelDesign &d) -> Int16 & { return d.Zodiac(2, 2).OuterCircle; });
    add("Planets.Inner", [](WheelDesign &d) -> Int16 & { return d.Planets(2).InnerCircle; });
    add("Planets.Outer", [](WheelDesign &d) -> Int16 & { return d.Planets(2).OuterCircle; });
    add("Extra.Inner", [](WheelDesign &d) -> Int16 & { return d.ExtraRingPoints(2).InnerCircle; });
    add("Extra.Outer", [](WheelDesign &d) -> Int16 & { return d.ExtraRingPoints(2).OuterCircle; });
    add("Aspects.From", [](WheelDesign &d) -> Int16 & { return d.AspectLines.FromCircle; });
    add("Aspects.To", [](WheelDesign &d) -> Int16 & { return d.AspectLines.ToCircle; });
    return references;
}

} // namespace

TEST(RoundToThousandths, RoundsAsTheThreeDecimalPatternDoes)
{
    const struct
    {
        double ratio;
        float expected;
    } cases[] = {
        {0.6, 0.6f},
        {0.12345, 0.123f},
        {0.0625, 0.063f}, // an exact half rounds away from zero
        {0.1875, 0.188f},
        {0.99949, 0.999f},
        {0.0004, 0.0f},
        // Ratios whose text is longer than a short buffer, as a drag on a far circle can give.
        {3.3739875738299614e+28, 3.3739875738299614e+28f},
        {-1e30, -1e30f},
        {double(std::numeric_limits<float>::max()), std::numeric_limits<float>::max()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(RoundToThousandths(c.ratio), c.expected);
    }
}

TEST(Renumber, MovesReferencesAtOrAboveTheThreshold)
{
    const struct
    {
        int threshold;
        Int16 reference;
        Int16 up;
        Int16 down;
    } cases[] = {
        {3, 2, 2, 2},
        {3, 3, 4, 2},
        {3, 7, 8, 6},
        {2, 0, 0, 0}, // not placed stays not placed
        {1, 1, 2, 1}, // a reference to 1 never goes down
        {1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.threshold << " " << c.reference);
        Int16 up = c.reference;
        RenumberUp(c.threshold, up);
        EXPECT_EQ(up, c.up);
        Int16 down = c.reference;
        RenumberDown(c.threshold, down);
        EXPECT_EQ(down, c.down);
    }
}

TEST(AddCircleAt, InsertsByRadiusAndKeepsEveryRingOnItsCircles)
{
    WheelDesign design = DefaultWheel();
    design.CircleLineColor(4) = 0x123456; // the old circle 4 moves to 5 with all its fields

    EXPECT_EQ(AddCircleAt(design, AtRatio(0.6), PreviewRadius), 4);

    EXPECT_EQ(design.NumCircles, 6);
    EXPECT_EQ(Radii(design), (std::vector<float>{1.0f, 0.9f, 0.8f, 0.6f, 0.3f, 0.2f}));
    EXPECT_EQ(design.CircleLineColor(5), 0x123456u);
    EXPECT_EQ(design.CircleVisible(4), FlagTrue);
    EXPECT_EQ(design.CircleLineStyle(4), 0);
    EXPECT_EQ(design.CircleLineWidth(4), 1);
    EXPECT_EQ(design.CircleLineColor(4), 0u);
    EXPECT_EQ(design.CircleFill(4), FlagFalse);
    EXPECT_EQ(design.CircleFillColor(4), 0xFFFFFFu);
    // Chart 1's planets were between 4 and 3: now between 5 and 3.
    EXPECT_EQ(design.Planets(1).InnerCircle, 5);
    EXPECT_EQ(design.Planets(1).OuterCircle, 3);
    EXPECT_EQ(design.HouseLines(1, 1).InnerCircle, 6);
    EXPECT_EQ(design.HouseNumbers(1, 1).OuterCircle, 5);
    EXPECT_EQ(design.CuspAnnotation(1, 1).InnerCircle, 3);
    EXPECT_EQ(design.Zodiac(1, 1).OuterCircle, 1);
    EXPECT_EQ(design.ExtraRingPoints(1).InnerCircle, 0);
    EXPECT_EQ(design.AspectLines.FromCircle, 6);
    EXPECT_EQ(design.AspectLines.ToCircle, 6);
}

TEST(AddCircleAt, PlacesTheNewCircleByItsRoundedRatio)
{
    const struct
    {
        const char *what;
        double ratio;
        int position;
        float radius;
    } cases[] = {
        {"outside the wheel", 1.5, 2, 0.999f},
        {"on the wheel's edge", 1.0, 2, 0.999f},
        {"just inside the edge, rounding up to 1", 0.9997, 2, 0.999f},
        {"equal to circle 3: after it", 0.8, 4, 0.8f},
        {"rounded to equal circle 2: after it", 0.9003, 3, 0.9f},
        {"at the centre: last", 0.0, 6, 0.0f},
        {"between 2 and 3", 0.85, 3, 0.85f},
    };
    // By ratio, as the templates add them, and at that distance on the preview, as a click does;
    // the radius the file stores plays no part in either.
    const std::function<int(WheelDesign &, double)> ways[] = {
        [](WheelDesign &design, double ratio) { return AddCircle(design, ratio); },
        [](WheelDesign &design, double ratio) {
            design.WheelRadius = 150;
            return AddCircleAt(design, AtRatio(ratio), PreviewRadius);
        },
    };
    for (const auto &add : ways) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            WheelDesign design = DefaultWheel();
            EXPECT_EQ(add(design, c.ratio), c.position);
            EXPECT_EQ(design.CircleRadius(c.position), c.radius);
            EXPECT_EQ(design.NumCircles, 6);
            EXPECT_EQ(design.CircleRadius(1), 1.0f);
        }
    }
}

TEST(AddCircleAt, AWheelNotYetDrawnAddsInsideTheEdge)
{
    WheelDesign design = DefaultWheel();
    EXPECT_EQ(AddCircleAt(design, 0.0f, 0), 2);
    EXPECT_EQ(design.CircleRadius(2), 0.999f);
}

TEST(AddCircleAt, AFullTableTakesNoMoreCircles)
{
    WheelDesign design = DefaultWheel();
    design.NumCircles = MaxCircles;
    for (int n = 1; n <= MaxCircles; ++n)
        design.CircleRadius(n) = 1.0f - 0.04f * static_cast<float>(n - 1);
    const WheelDesign before = design;

    EXPECT_EQ(AddCircleAt(design, AtRatio(0.5), PreviewRadius), 0);
    EXPECT_EQ(FirstDifference(design, before), "");
}

TEST(DeleteCircle, ReferencesFollowTheirCircles)
{
    WheelDesign design = DefaultWheel();
    design.HouseLines(1, 2).InnerCircle = 4;
    design.HouseLines(1, 2).OuterCircle = 3;
    ScriptedDialogs dialogs;

    EXPECT_TRUE(DeleteCircle(design, 3, dialogs));

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(design.NumCircles, 4);
    EXPECT_EQ(Radii(design), (std::vector<float>{1.0f, 0.9f, 0.3f, 0.2f}));
    EXPECT_EQ(design.CircleRadius(5), 0.2f); // the freed slot keeps its old values
    // A ring on circle 3 moves to circle 2, the next outwards; rings on 4 and 5 move to 3, 4.
    EXPECT_EQ(design.Planets(1).InnerCircle, 3);
    EXPECT_EQ(design.Planets(1).OuterCircle, 2);
    EXPECT_EQ(design.CuspAnnotation(1, 1).InnerCircle, 2);
    EXPECT_EQ(design.CuspAnnotation(1, 1).OuterCircle, 2);
    EXPECT_EQ(design.HouseLines(1, 1).InnerCircle, 4);
    EXPECT_EQ(design.HouseLines(1, 1).OuterCircle, 2);
    EXPECT_EQ(design.HouseLines(1, 2).InnerCircle, 3);
    EXPECT_EQ(design.HouseNumbers(1, 1).InnerCircle, 4);
    EXPECT_EQ(design.HouseNumbers(1, 1).OuterCircle, 3);
    EXPECT_EQ(design.Zodiac(1, 1).InnerCircle, 2);
    EXPECT_EQ(design.Zodiac(1, 1).OuterCircle, 1);
    EXPECT_EQ(design.AspectLines.FromCircle, 4);
}

TEST(DeleteCircle, RefusesTheOutermostCircleWithAMessage)
{
    WheelDesign design = DefaultWheel();
    const WheelDesign before = design;
    ScriptedDialogs dialogs;
    dialogs.busyPointer = true;

    EXPECT_FALSE(DeleteCircle(design, 1, dialogs));

    EXPECT_EQ(FirstDifference(design, before), "");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("You are not allowed to delete the outermost circle!"));
    EXPECT_EQ(dialogs.messages[0].flags, 16);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Cannot Delete"));
    EXPECT_FALSE(dialogs.busyPointer);
}

TEST(DeleteCircle, ACircleThatIsNotThereChangesNothing)
{
    for (int n : {-1, 0, 6, 20, 21}) {
        SCOPED_TRACE(n);
        WheelDesign design = DefaultWheel();
        const WheelDesign before = design;
        ScriptedDialogs dialogs;
        EXPECT_FALSE(DeleteCircle(design, n, dialogs));
        EXPECT_EQ(FirstDifference(design, before), "");
        EXPECT_TRUE(dialogs.messages.empty());
    }
    WheelDesign twoCircles = WheelOf({1.0f, 0.5f}, {{2, 1}});
    const WheelDesign before = twoCircles;
    ScriptedDialogs dialogs;
    EXPECT_FALSE(DeleteCircle(twoCircles, 2, dialogs));
    EXPECT_EQ(FirstDifference(twoCircles, before), "");
}

// Each reference, on its own, is renumbered by an insertion before its circle and by a deletion
// before it; the other references stay as they were.
TEST(CircleReferences, EveryReferenceIsRenumbered)
{
    for (const Reference &reference : EveryReferenceOfChart2Slot2()) {
        SCOPED_TRACE(reference.name);
        WheelDesign design = WheelOf({1.0f, 0.8f, 0.6f, 0.4f, 0.2f}, {{4, 3}, {0, 0}});
        reference.of(design) = 4;
        ScriptedDialogs dialogs;

        ASSERT_EQ(AddCircleAt(design, AtRatio(0.9), PreviewRadius), 2);
        EXPECT_EQ(reference.of(design), 5);
        ASSERT_TRUE(DeleteCircle(design, 3, dialogs));
        ASSERT_TRUE(DeleteCircle(design, 2, dialogs));
        EXPECT_EQ(reference.of(design), 3);
    }
}

// A chart slot beyond the charts in use still names circles: deleting a chart and then a circle
// leaves the slot's rings on their circles, ready for a chart added there later.
TEST(CircleReferences, RingsOfAFreedChartSlotFollowTheirCircles)
{
    WheelDesign design = WheelOf({1.0f, 0.8f, 0.6f, 0.4f, 0.2f}, {{5, 4}});
    design.Zodiac(3, 1).InnerCircle = 5;
    design.Zodiac(3, 1).OuterCircle = 4;
    ScriptedDialogs dialogs;

    ASSERT_TRUE(DeleteCircle(design, 3, dialogs));

    EXPECT_EQ(design.Zodiac(3, 1).InnerCircle, 4);
    EXPECT_EQ(design.Zodiac(3, 1).OuterCircle, 3);
}

TEST(CopyCircle, CopiesAllSevenFields)
{
    WheelDesign design = DefaultWheel();
    design.CircleRadius(2) = 0.5f;
    design.CircleVisible(2) = FlagFalse;
    design.CircleLineStyle(2) = 3;
    design.CircleLineWidth(2) = 4;
    design.CircleLineColor(2) = 0xABCDEF;
    design.CircleFill(2) = FlagTrue;
    design.CircleFillColor(2) = 0x102030;
    WheelDesign expected = design;
    expected.CircleRadius(20) = 0.5f;
    expected.CircleVisible(20) = FlagFalse;
    expected.CircleLineStyle(20) = 3;
    expected.CircleLineWidth(20) = 4;
    expected.CircleLineColor(20) = 0xABCDEF;
    expected.CircleFill(20) = FlagTrue;
    expected.CircleFillColor(20) = 0x102030;

    CopyCircle(design, 2, 20);

    EXPECT_EQ(FirstDifference(design, expected), "");
}
