#include "design/NormaliseDesign.h"
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "support/RecordDifference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

WheelDesign DefaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

} // namespace

// Only the aspect lines' second chart and tick width, which a new design leaves at 0, are
// brought up to the lowest values their page offers.
TEST(NormaliseDesign, ChangesNothingElseInTheDefaultDesign)
{
    WheelDesign design = DefaultDesign();
    NormaliseDesign(design);
    WheelDesign expected = DefaultDesign();
    expected.AspectLines.ToChart = 1;
    expected.AspectLines.ToTickWidth = 1;
    EXPECT_EQ(FirstDifference(design, expected), "");

    NormaliseDesign(design);
    EXPECT_EQ(FirstDifference(design, expected), "");
}

TEST(NormaliseDesign, ClampsEveryObjectInUse)
{
    WheelDesign design = DefaultDesign();
    design.NumCharts = 2;
    design.CircleLineWidth(3) = 9;
    design.CircleVisible(2) = 1; // a true written as 1 reads as false
    design.AspectLines.FromCircle = 12;
    design.AspectLines.FromTickRatio = -3.0f;
    design.Planets(2).GlyphsFontSize = 30.0f;
    design.ExtraRingPoints(1).TickWidth = 0;
    design.HouseLines(1, 2).ArrowWidth = 2.0f;
    design.CuspAnnotation(2, 1).CuspStyle = 7;
    design.CuspAnnotation(2, 2).GlyphsVisible = -5;
    design.HouseNumbers(1, 1).NumbersFontSize = 1.0f;
    design.Zodiac(2, 2).ZodiacType = 4;
    design.Zodiac(1, 1).InnerCircle = 25;

    NormaliseDesign(design);

    EXPECT_EQ(design.CircleLineWidth(3), 5);
    EXPECT_EQ(design.CircleVisible(2), 0);
    EXPECT_EQ(design.AspectLines.FromCircle, 5);
    EXPECT_EQ(design.AspectLines.FromTickRatio, -1.0f);
    EXPECT_EQ(design.Planets(2).GlyphsFontSize, 22.5f);
    EXPECT_EQ(design.ExtraRingPoints(1).TickWidth, 1);
    EXPECT_EQ(design.HouseLines(1, 2).ArrowWidth, 1.0f);
    EXPECT_EQ(design.CuspAnnotation(2, 1).CuspStyle, 4);
    EXPECT_EQ(design.CuspAnnotation(2, 2).GlyphsVisible, -1);
    EXPECT_EQ(design.HouseNumbers(1, 1).NumbersFontSize, 3.75f);
    EXPECT_EQ(design.Zodiac(2, 2).ZodiacType, 3);
    EXPECT_EQ(design.Zodiac(1, 1).InnerCircle, 5);
}

// The general page and every object beyond the counts keep what the file held.
TEST(NormaliseDesign, LeavesTheGeneralPageAndUnusedObjectsAlone)
{
    WheelDesign design = DefaultDesign();
    design.DialDegrees = 0.0f;
    design.AnchorDegrees = 400.0f;
    design.HouseAnchorChart = 4;
    design.ThinPrinterLines = 1;
    design.CircleLineWidth(6) = 9;
    design.Planets(2).GlyphsFontSize = 30.0f;
    design.CuspAnnotation(3, 2).CuspStyle = 7;
    const WheelDesign before = design;

    NormaliseDesign(design);

    EXPECT_EQ(design.DialDegrees, 0.0f);
    EXPECT_EQ(design.AnchorDegrees, 400.0f);
    EXPECT_EQ(design.HouseAnchorChart, 4);
    EXPECT_EQ(design.ThinPrinterLines, 1);
    EXPECT_EQ(design.CircleLineWidth(6), 9);
    EXPECT_EQ(FirstDifference(design.Planets(2), before.Planets(2)), "");
    EXPECT_EQ(FirstDifference(design.CuspAnnotation(3, 2), before.CuspAnnotation(3, 2)), "");
}

// Circles are done from the outside in, each against the circle outside it as already
// normalised, so that the radii strictly decrease afterwards.
TEST(NormaliseDesign, RadiiDecreaseFromTheOutsideIn)
{
    WheelDesign design = DefaultDesign();
    design.CircleRadius(2) = 1.5f;
    design.CircleRadius(3) = 0.95f;
    design.CircleRadius(4) = 0.96f;
    design.CircleRadius(5) = -0.2f;

    NormaliseDesign(design);

    EXPECT_EQ(design.CircleRadius(1), 1.0f);
    EXPECT_FLOAT_EQ(design.CircleRadius(2), 0.999f);
    EXPECT_FLOAT_EQ(design.CircleRadius(3), 0.961f); // just outside circle 4 as read
    EXPECT_FLOAT_EQ(design.CircleRadius(4), 0.96f);
    EXPECT_EQ(design.CircleRadius(5), 0.0f);
    for (int n = 2; n <= design.NumCircles; ++n)
        EXPECT_LT(design.CircleRadius(n), design.CircleRadius(n - 1)) << n;
}

TEST(NormaliseDesign, NoNumberOfAnObjectInUseStaysNotANumber)
{
    WheelDesign design = DefaultDesign();
    design.CircleRadius(3) = NaN;
    design.CircleRadius(5) = NaN;
    design.AspectLines.ToTickRatio = NaN;
    design.Planets(1).GlyphPosition = NaN;
    design.CuspAnnotation(1, 1).DegreesFontSize = NaN;
    design.Zodiac(1, 2).GlyphWidening = NaN;

    NormaliseDesign(design);

    EXPECT_FLOAT_EQ(design.CircleRadius(3), 0.301f); // just outside circle 4
    EXPECT_EQ(design.CircleRadius(5), 0.0f);
    EXPECT_EQ(design.AspectLines.ToTickRatio, -1.0f);
    EXPECT_EQ(design.Planets(1).GlyphPosition, 0.0f);
    EXPECT_EQ(design.CuspAnnotation(1, 1).DegreesFontSize, 3.75f);
    EXPECT_EQ(design.Zodiac(1, 2).GlyphWidening, 0.1f);
}

// Counts beyond the tables (which the file reader normally rules out) make the steps for the
// missing circles and charts fail; those are skipped and every other step still runs.
TEST(NormaliseDesign, SkipsFailingStepsAndGoesOn)
{
    WheelDesign design = DefaultDesign();
    design.NumCircles = 25;
    design.NumCharts = 7;
    design.CircleLineWidth(19) = 0;
    design.CircleLineWidth(20) = 0; // its inner neighbour would be circle 21: skipped
    design.AspectLines.FromTickWidth = 8;
    design.Planets(5).InnerCircle = 30;
    design.Zodiac(5, 2).GlyphType = 0;

    NormaliseDesign(design);

    EXPECT_EQ(design.CircleLineWidth(19), 1);
    EXPECT_EQ(design.CircleLineWidth(20), 0);
    EXPECT_EQ(design.AspectLines.FromTickWidth, 5);
    EXPECT_EQ(design.Planets(5).InnerCircle, 25);
    EXPECT_EQ(design.Zodiac(5, 2).GlyphType, 1);
}
