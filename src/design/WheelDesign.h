// The wheel design record: circles, charts with their rings, aspect lines and general
// properties. A plain fixed-capacity value, copied and compared whole; circles and charts are
// numbered from 1, and every index is checked (see OneBasedArray, ChartSlotArray).
#pragma once

#include "design/ChartSlotArray.h"
#include "design/CircleTable.h"
#include "design/CuspAnnotationSettings.h"
#include "design/DesignHeader.h"
#include "design/FieldTypes.h"
#include "design/FixedText.h"
#include "design/HouseLinesSettings.h"
#include "design/HouseNumbersSettings.h"
#include "design/OneBasedArray.h"
#include "design/PlanetRingSettings.h"
#include "design/ZodiacSettings.h"

inline constexpr int MaxCircles = 20;

// The aspect lines of the wheel, drawn between the points of two charts; a design has one set.
struct AspectLinesSettings
{
    Int16 FromCircle = 0;
    Int16 ToCircle = 0;
    Int16 FromChart = 0;
    Int16 ToChart = 0;
    Real FromTickRatio = 0;
    Real ToTickRatio = 0;
    Int16 FromTickWidth = 0;
    Int16 ToTickWidth = 0;

    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        visit("FromCircle", self.FromCircle);
        visit("ToCircle", self.ToCircle);
        visit("FromChart", self.FromChart);
        visit("ToChart", self.ToChart);
        visit("FromTickRatio", self.FromTickRatio);
        visit("ToTickRatio", self.ToTickRatio);
        visit("FromTickWidth", self.FromTickWidth);
        visit("ToTickWidth", self.ToTickWidth);
    }
};

struct WheelDesign : DesignHeader, CircleTable<MaxCircles>
{
    ChartSlotArray<HouseLinesSettings> HouseLines;
    ChartSlotArray<CuspAnnotationSettings> CuspAnnotation;
    ChartSlotArray<HouseNumbersSettings> HouseNumbers;
    ChartSlotArray<ZodiacSettings> Zodiac;
    OneBasedArray<PlanetRingSettings, MaxCharts> ExtraRingPoints;
    AspectLinesSettings AspectLines;
    OneBasedArray<PlanetRingSettings, MaxCharts> Planets;

    Real DialDegrees = 0; // exactly 360 makes a wheel, anything else a dial
    Flag FixedAnchor = 0;
    Real AnchorDegrees = 0;
    Flag DegreesAlwaysOnLeft = 0;
    RawBytes<98> Spare;

    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        describeDesignHeader(self, visit);
        describeCircles(self, visit);
        visit("HouseLines", self.HouseLines);
        visit("CuspAnnotation", self.CuspAnnotation);
        visit("HouseNumbers", self.HouseNumbers);
        visit("Zodiac", self.Zodiac);
        visit("ExtraRingPoints", self.ExtraRingPoints);
        visit("AspectLines", self.AspectLines);
        visit("Planets", self.Planets);
        visit("DialDegrees", self.DialDegrees);
        visit("FixedAnchor", self.FixedAnchor);
        visit("AnchorDegrees", self.AnchorDegrees);
        visit("DegreesAlwaysOnLeft", self.DegreesAlwaysOnLeft);
        visit("Spare", self.Spare);
    }

    bool isWheel() const { return DialDegrees == 360.0f; }
};
