/*
 * Pins the record that MakeDefaultDesign produces: a wheel of five circles with one chart. Two
 * helpers feed the tests: DefaultDesign fills a new record, and DirtyDesign hands over one with
 * stray values so that a test can see them overwritten. The value tests spell out the top-level
 * fields, the circles and the rings of chart 1, slot 1. The last two tests take those chart 1
 * records as the reference for other charts and slots, comparing them with both circle numbers set
 * to 0. Circles, charts and slots are counted from 1.
 */
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "support/RecordDifference.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// MakeDefaultDesign fills its argument in place; returning the result by value lets a test hold it
// as const and keeps one test's record apart from another's.
WheelDesign DefaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

// A record full of non-zero bytes, to show that the default design clears everything.
WheelDesign DirtyDesign()
{
    WheelDesign design;
    design.Spare.bytes.fill(0xAB);
    design.ReservedText.bytes.fill(0x7F);
    design.ReservedLong = 12345;
    design.FillBackground = FlagTrue;
    design.DegreesAlwaysOnLeft = FlagTrue;
    // Circles 1 to 5 get a stray radius too, which the default design replaces with its own; from
    // circle 6 on the 0.5 has to go back to 0.
    for (int n = 1; n <= MaxCircles; ++n)
        design.CircleRadius(n) = 0.5f;
    // Chart 3, slot 2 and chart 4 are not the placed records, so these two values show whether
    // clearing reaches the far entries of the ring arrays.
    design.Zodiac(3, 2).LegacyDialDegrees = 45.0f;
    design.Planets(4).ReservedText.bytes.fill(1);
    return design;
}

} // namespace

TEST(DefaultDesign, TopLevelFields)
{
    const WheelDesign design = DefaultDesign();
    EXPECT_EQ(design.Version, 2);
    const std::string description = "Simple Wheel with Zodiac Ring";
    // The text is compared at its full fixed width, so the padding is part of the contract: 29
    // characters, then spaces, not zero bytes, up to DescriptionLength.
    EXPECT_EQ(design.Description.view(),
              description + std::string(DescriptionLength - description.size(), ' '));
    EXPECT_EQ(design.NumCircles, 5);
    EXPECT_EQ(design.NumCharts, 1);
    EXPECT_EQ(design.WheelRadius, 207);
    EXPECT_EQ(design.HouseAnchorChart, 1);
    EXPECT_EQ(design.BackgroundColor, 0xFFFFFFu);
    EXPECT_EQ(design.DialDegrees, 360.0f);
    EXPECT_TRUE(design.isWheel());
    EXPECT_EQ(design.FixedAnchor, 0);
    EXPECT_EQ(design.AnchorDegrees, 0.0f);
}

TEST(DefaultDesign, ClearsEverythingItDoesNotSet)
{
    WheelDesign design = DirtyDesign();
    // Running on a record already in use is what tells real clearing apart from fields that were
    // zero to begin with.
    MakeDefaultDesign(design);
    EXPECT_EQ(design.FillBackground, 0);
    EXPECT_EQ(design.ThinPrinterLines, 0);
    EXPECT_EQ(design.DegreesAlwaysOnLeft, 0);
    EXPECT_EQ(design.ReservedLong, 0);
    EXPECT_EQ(design.ReservedText, RawBytes<12>{});
    EXPECT_EQ(design.Spare, RawBytes<98>{});
    EXPECT_EQ(design.Zodiac(3, 2).LegacyDialDegrees, 0.0f);
    EXPECT_EQ(design.Planets(4).ReservedText, RawBytes<12>{});
    // The default uses five circles, so the unused ones start at 6. They must be entirely zero,
    // including the fill colour, which is 0xFFFFFF on the circles in use.
    for (int n = 6; n <= MaxCircles; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(design.CircleRadius(n), 0.0f);
        EXPECT_EQ(design.CircleVisible(n), 0);
        EXPECT_EQ(design.CircleFillColor(n), 0u);
    }
}

TEST(DefaultDesign, FiveCirclesFromTheOutsideIn)
{
    const WheelDesign design = DefaultDesign();
    // Exact comparison works here because both sides hold the same float literal. A radius
    // computed in steps, such as 1.0f - 0.1f, may differ from 0.9f in its last bit and fail.
    constexpr Real radii[] = {1.0f, 0.9f, 0.8f, 0.3f, 0.2f};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(design.CircleRadius(n), radii[n - 1]);
        EXPECT_EQ(design.CircleVisible(n), FlagTrue);
        EXPECT_EQ(design.CircleLineStyle(n), 0);
        EXPECT_EQ(design.CircleLineWidth(n), 1);
        EXPECT_EQ(design.CircleLineColor(n), 0u);
        EXPECT_EQ(design.CircleFill(n), FlagFalse);
        EXPECT_EQ(design.CircleFillColor(n), 0xFFFFFFu);
    }
}

TEST(DefaultDesign, ChartOneSlotOneIsPlacedFromTheOutsideIn)
{
    const WheelDesign design = DefaultDesign();
    // Circle 1 is the outermost, so InnerCircle has the larger number. With radii 1.0, 0.9, 0.8,
    // 0.3 and 0.2, the zodiac lies between 0.9 and 1.0, the cusps between 0.8 and 0.9, the planets
    // between 0.3 and 0.8, and the house numbers between 0.2 and 0.3.
    EXPECT_EQ(design.Zodiac(1, 1).InnerCircle, 2);
    EXPECT_EQ(design.Zodiac(1, 1).OuterCircle, 1);
    EXPECT_EQ(design.CuspAnnotation(1, 1).InnerCircle, 3);
    EXPECT_EQ(design.CuspAnnotation(1, 1).OuterCircle, 2);
    EXPECT_EQ(design.Planets(1).InnerCircle, 4);
    EXPECT_EQ(design.Planets(1).OuterCircle, 3);
    EXPECT_EQ(design.HouseNumbers(1, 1).InnerCircle, 5);
    EXPECT_EQ(design.HouseNumbers(1, 1).OuterCircle, 4);
    // House lines share space with other rings: from circle 5 to circle 3 they cross both the
    // house number band and the planet band, from radius 0.2 to 0.8.
    EXPECT_EQ(design.HouseLines(1, 1).InnerCircle, 5);
    EXPECT_EQ(design.HouseLines(1, 1).OuterCircle, 3);

    const AspectLinesSettings &aspects = design.AspectLines;
    // Both ends sit on circle 5, the innermost one, but the two sides are not symmetric: the From
    // side has a chart and a tick, while the To side keeps zeros.
    EXPECT_EQ(aspects.FromCircle, 5);
    EXPECT_EQ(aspects.ToCircle, 5);
    EXPECT_EQ(aspects.FromChart, 1);
    EXPECT_EQ(aspects.ToChart, 0);
    EXPECT_EQ(aspects.FromTickRatio, 0.01f);
    EXPECT_EQ(aspects.ToTickRatio, 0.0f);
    EXPECT_EQ(aspects.FromTickWidth, 2);
    EXPECT_EQ(aspects.ToTickWidth, 0);
}

TEST(DefaultDesign, RingStyles)
{
    const WheelDesign design = DefaultDesign();
    const HouseLinesSettings &lines = design.HouseLines(1, 1);
    EXPECT_EQ(lines.AngularLineWidth, 2);
    EXPECT_EQ(lines.OtherLineWidth, 1);
    EXPECT_EQ(lines.ArrowWidth, 0.03f);
    EXPECT_EQ(lines.ArrowLength, 0.1f);
    EXPECT_EQ(lines.ArrowOn10th, 0);

    const CuspAnnotationSettings &cusps = design.CuspAnnotation(1, 1);
    EXPECT_EQ(cusps.CuspStyle, 1);
    EXPECT_EQ(cusps.ShowInterceptions, FlagFalse);
    EXPECT_EQ(cusps.InnerTickLength, 0.0f);
    // This compares with the literal -1, unlike the flags around it, so it fixes the stored number
    // itself and not just agreement with FlagTrue.
    EXPECT_EQ(cusps.GlyphsVisible, -1);
    EXPECT_EQ(cusps.GlyphsFontSize, 11.25f);
    EXPECT_EQ(cusps.GlyphsBold, FlagTrue);
    EXPECT_EQ(cusps.GlyphsItalic, FlagFalse);
    EXPECT_EQ(cusps.DegreesVisible, FlagTrue);
    EXPECT_EQ(cusps.DegreesFontSize, 9.0f);
    EXPECT_EQ(cusps.DegreesBold, FlagFalse);
    EXPECT_EQ(cusps.MinutesVisible, FlagTrue);
    EXPECT_EQ(cusps.MinutesFontSize, 8.25f);
    EXPECT_EQ(cusps.MinutesBold, FlagFalse);

    const HouseNumbersSettings &numbers = design.HouseNumbers(1, 1);
    EXPECT_EQ(numbers.PositionRatio, 0.5f);
    EXPECT_EQ(numbers.NumbersFontSize, 8.25f);
    EXPECT_EQ(numbers.NumbersBold, FlagFalse);

    const ZodiacSettings &zodiac = design.Zodiac(1, 1);
    EXPECT_EQ(zodiac.GlyphType, 2);
    EXPECT_EQ(zodiac.FillSigns, FlagFalse);
    EXPECT_EQ(zodiac.GlyphsPosition, 0.55f);
    EXPECT_EQ(zodiac.GlyphsFontSize, 11.25f);
    EXPECT_EQ(zodiac.GlyphsBold, FlagTrue);
    EXPECT_EQ(zodiac.GlyphWidening, 1.0f);
    EXPECT_EQ(zodiac.DivisionTickRatio, 1.0f);
    EXPECT_EQ(zodiac.TickColor, 0u);
    EXPECT_EQ(zodiac.TinyTickRatio, 0.0f);
    EXPECT_EQ(zodiac.DivisionInterval, 30);
    EXPECT_EQ(zodiac.TickOnInner, FlagTrue);
    EXPECT_EQ(zodiac.LargeTickRatio, 0.25f);
    EXPECT_EQ(zodiac.SmallTickRatio, 0.15f);
    EXPECT_EQ(zodiac.LargeTickInterval, 10);
    EXPECT_EQ(zodiac.SmallTickInterval, 1);
    EXPECT_EQ(zodiac.TinyTickFraction, 2);
    EXPECT_EQ(zodiac.ZodiacType, 0);

    const PlanetRingSettings &planets = design.Planets(1);
    // The five positions descend from 0.85 to 0.2 in the order glyph, degrees, sign, minutes,
    // retro; moving one past its neighbour changes that order.
    EXPECT_EQ(planets.GlyphPosition, 0.85f);
    EXPECT_EQ(planets.DegreesPosition, 0.67f);
    EXPECT_EQ(planets.SignPosition, 0.51f);
    EXPECT_EQ(planets.MinutesPosition, 0.35f);
    EXPECT_EQ(planets.RetroPosition, 0.2f);
    EXPECT_EQ(planets.GlyphsFontSize, 13.5f);
    EXPECT_EQ(planets.GlyphsBold, FlagTrue);
    EXPECT_EQ(planets.DegreesFontSize, 9.0f);
    EXPECT_EQ(planets.DegreesBold, FlagFalse);
    EXPECT_EQ(planets.MinutesFontSize, 8.25f);
    EXPECT_EQ(planets.SignsFontSize, 8.25f);
    EXPECT_EQ(planets.InnerTickLength, 0.01f);
    EXPECT_EQ(planets.OuterTickLength, 0.0f);
    EXPECT_EQ(planets.TickWidth, 2);
    EXPECT_EQ(planets.GlyphsAsText, 0);
}

// A ring switched on later must draw with the full default styles: every switched-off record
// equals the placed one of its kind except for its two circles.
TEST(DefaultDesign, SwitchedOffRingsKeepFullStyles)
{
    const WheelDesign design = DefaultDesign();
    // The ring is taken by value, so the edits touch a copy and the const design stays as it was.
    // The auto parameter lets one lambda serve all five record types, as each has the two circle
    // fields.
    const auto withoutCircles = [](auto ring) {
        ring.InnerCircle = 0;
        ring.OuterCircle = 0;
        return ring;
    };
    for (int c = 1; c <= MaxCharts; ++c) {
        for (int s = 1; s <= SlotsPerChart; ++s) {
            // Chart 1, slot 1 is the reference and has real circle numbers, so comparing it with
            // its own circle-free copy would fail.
            if (c == 1 && s == 1)
                continue;
            SCOPED_TRACE(testing::Message() << "chart " << c << " slot " << s);
            EXPECT_EQ(
                FirstDifference(design.HouseLines(c, s), withoutCircles(design.HouseLines(1, 1))),
                "");
            EXPECT_EQ(FirstDifference(design.CuspAnnotation(c, s),
                                      withoutCircles(design.CuspAnnotation(1, 1))),
                      "");
            EXPECT_EQ(FirstDifference(design.HouseNumbers(c, s),
                                      withoutCircles(design.HouseNumbers(1, 1))),
                      "");
            EXPECT_EQ(FirstDifference(design.Zodiac(c, s), withoutCircles(design.Zodiac(1, 1))),
                      "");
        }
        // Planet rings have one record per chart and no slot, so they are compared outside the
        // slot loop; chart 1 is again the reference.
        if (c > 1) {
            SCOPED_TRACE(testing::Message() << "chart " << c);
            EXPECT_EQ(FirstDifference(design.Planets(c), withoutCircles(design.Planets(1))), "");
        }
    }
}

TEST(DefaultDesign, ExtraRingPointsCopyThePlanetsWithoutCircles)
{
    const WheelDesign design = DefaultDesign();
    // Chart 1 is included this time: the reference is its planet ring, a different record, and
    // even its extra ring has no circles.
    for (int c = 1; c <= MaxCharts; ++c) {
        SCOPED_TRACE(c);
        const PlanetRingSettings &extra = design.ExtraRingPoints(c);
        EXPECT_EQ(extra.InnerCircle, 0);
        EXPECT_EQ(extra.OuterCircle, 0);
        PlanetRingSettings expected = design.Planets(1);
        expected.InnerCircle = 0;
        expected.OuterCircle = 0;
        EXPECT_EQ(FirstDifference(extra, expected), "");
    }
}
