/*
 * Fills a design with a one-chart wheel of five circles. MakeDefaultDesign first clears the whole
 * design, then sets the top-level fields, the circles, the rings of every chart and slot, and the
 * aspect lines. The ring styles are constants copied into each place, after which the rings not in
 * use lose their circle numbers but keep their styles.
 */
#include "design/DefaultDesign.h"

#include "design/WheelDesign.h"

#include <array>

namespace {

constexpr int DefaultCircleCount = 5;
// Entry n - 1 is circle n, from the outside in. The ring constants name circles by these numbers:
// the zodiac between 2 and 1 spans 0.9 to 1.0, the planets between 4 and 3 span 0.3 to 0.8.
constexpr std::array<Real, DefaultCircleCount> DefaultCircleRadii = {1.0f, 0.9f, 0.8f, 0.3f, 0.2f};
constexpr Colour White = 0xFFFFFF;
constexpr Colour Black = 0;

// The styles every chart slot starts with; only chart 1, slot 1 keeps its circles.
constexpr HouseLinesSettings DefaultHouseLines{
    .InnerCircle = 5,
    .OuterCircle = 3,
    .AngularLineWidth = 2,
    .OtherLineWidth = 1,
    .ArrowWidth = 0.03f,
    .ArrowLength = 0.1f,
};

// Fields not named here, such as both tick lengths, keep the 0 of their member initialisers.
constexpr CuspAnnotationSettings DefaultCuspAnnotation{
    .InnerCircle = 3,
    .OuterCircle = 2,
    .CuspStyle = 1,
    .ShowInterceptions = FlagFalse,
    .GlyphsVisible = -1, // sign glyphs
    .GlyphsFontSize = 11.25f,
    .GlyphsBold = FlagTrue,
    .DegreesVisible = FlagTrue,
    .DegreesFontSize = 9.0f,
    .MinutesVisible = FlagTrue,
    .MinutesFontSize = 8.25f,
};

constexpr HouseNumbersSettings DefaultHouseNumbers{
    .InnerCircle = 5,
    .OuterCircle = 4,
    .PositionRatio = 0.5f,
    .NumbersFontSize = 8.25f,
    .NumbersBold = FlagFalse,
};

constexpr ZodiacSettings DefaultZodiac{
    .InnerCircle = 2,
    .OuterCircle = 1,
    .GlyphType = 2,
    .GlyphsPosition = 0.55f,
    .GlyphsFontSize = 11.25f,
    .GlyphsBold = FlagTrue,
    .GlyphWidening = 1.0f,
    .DivisionInterval = 30,
    .DivisionTickRatio = 1.0f,
    .TickOnInner = FlagTrue,
    .LargeTickRatio = 0.25f,
    .SmallTickRatio = 0.15f,
    .LargeTickInterval = 10,
    .SmallTickInterval = 1,
    .TinyTickFraction = 2,
    .TinyTickRatio = 0.0f,
};

constexpr PlanetRingSettings DefaultPlanets{
    .InnerCircle = 4,
    .OuterCircle = 3,
    .GlyphPosition = 0.85f,
    .DegreesPosition = 0.67f,
    .SignPosition = 0.51f,
    .MinutesPosition = 0.35f,
    .RetroPosition = 0.2f,
    .GlyphsFontSize = 13.5f,
    .GlyphsBold = FlagTrue,
    .GlyphsItalic = FlagFalse,
    .DegreesFontSize = 9.0f,
    .MinutesFontSize = 8.25f,
    .InnerTickLength = 0.01f,
    .TickWidth = 2,
    .SignsFontSize = 8.25f,
    .ReservedText = {},
};

// ToChart, ToTickRatio and ToTickWidth are not named and so stay 0.
constexpr AspectLinesSettings DefaultAspectLines{
    .FromCircle = 5,
    .ToCircle = 5,
    .FromChart = 1,
    .FromTickRatio = 0.01f,
    .FromTickWidth = 2,
};

// Works on any settings type with these two members. Circles are numbered from 1, so 0 names none;
// the other settings are left alone.
template<class Ring>
void SwitchOff(Ring &ring)
{
    ring.InnerCircle = 0;
    ring.OuterCircle = 0;
}

void SetTopLevelFields(WheelDesign &design)
{
    design.Version = 2;
    design.Description.assign("Simple Wheel with Zodiac Ring", ' ');
    design.NumCircles = DefaultCircleCount;
    design.NumCharts = 1;
    design.WheelRadius = 207;
    design.HouseAnchorChart = 1;
    design.BackgroundColor = White;
    design.DialDegrees = 360.0f;
    design.FixedAnchor = FlagFalse;
    design.AnchorDegrees = 0.0f;
}

void SetCircles(WheelDesign &design)
{
    // Circles above the fifth are not touched and keep the zeros from the reset in
    // MakeDefaultDesign.
    for (int n = 1; n <= DefaultCircleCount; ++n) {
        design.CircleRadius(n) = DefaultCircleRadii[n - 1];
        design.CircleVisible(n) = FlagTrue;
        design.CircleLineStyle(n) = 0; // solid
        design.CircleLineWidth(n) = 1;
        design.CircleLineColor(n) = Black;
        design.CircleFill(n) = FlagFalse;
        design.CircleFillColor(n) = White;
    }
}

// Every chart and slot gets full styles, so that a ring switched on later draws with them;
// only chart 1 keeps its circles (and only slot 1 of the house-related rings).
void SetChartRings(WheelDesign &design)
{
    for (int c = 1; c <= MaxCharts; ++c) {
        for (int s = 1; s <= SlotsPerChart; ++s) {
            design.HouseLines(c, s) = DefaultHouseLines;
            design.CuspAnnotation(c, s) = DefaultCuspAnnotation;
            design.HouseNumbers(c, s) = DefaultHouseNumbers;
            design.Zodiac(c, s) = DefaultZodiac;
        }
        design.Planets(c) = DefaultPlanets;
        // The copy brings the circles of the planet ring with it, so they are cleared afterwards,
        // for chart 1 as well.
        design.ExtraRingPoints(c) = design.Planets(c);
        SwitchOff(design.ExtraRingPoints(c));
    }

    // Of the 10 chart and slot pairs, 9 are switched off here. This has to follow the loop above,
    // whose assignments would put the circles back.
    for (int c = 1; c <= MaxCharts; ++c) {
        for (int s = 1; s <= SlotsPerChart; ++s) {
            if (c == 1 && s == 1)
                continue;
            SwitchOff(design.HouseLines(c, s));
            SwitchOff(design.CuspAnnotation(c, s));
            SwitchOff(design.HouseNumbers(c, s));
            SwitchOff(design.Zodiac(c, s));
        }
        // Planets has one entry per chart and no slot, so it is handled outside the slot loop.
        if (c > 1)
            SwitchOff(design.Planets(c));
    }
}

} // namespace

void MakeDefaultDesign(WheelDesign &design)
{
    // Must come first: the later steps set only part of the design, so old values would survive
    // without it, and a later reset would wipe their work.
    design = WheelDesign{}; // every number 0, every text and spare byte zero
    SetTopLevelFields(design);
    SetCircles(design);
    SetChartRings(design);
    design.AspectLines = DefaultAspectLines;
}
