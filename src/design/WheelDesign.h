// The wheel design record: circles, charts with their rings, aspect lines and general
// properties. A plain fixed-capacity value, copied and compared whole; circles and charts are
// numbered from 1, and every index is checked (see OneBasedArray, ChartSlotArray).
#pragma once

#include "design/AspectLinesSettings.h"
#include "design/ChartSlotArray.h"
#include "design/CuspAnnotationSettings.h"
#include "design/FieldTypes.h"
#include "design/FixedText.h"
#include "design/HouseLinesSettings.h"
#include "design/HouseNumbersSettings.h"
#include "design/OneBasedArray.h"
#include "design/PlanetRingSettings.h"
#include "design/ZodiacSettings.h"

inline constexpr int MaxCircles = 20;
inline constexpr int DescriptionLength = 80;

// The fields from Version to ReservedLong, laid out alike in every form of the record.
template<class Self, class Visitor>
constexpr void describeDesignHeader(Self &self, Visitor &&visit)
{
    visit("Version", self.Version);
    visit("Description", self.Description);
    visit("NumCircles", self.NumCircles);
    visit("NumCharts", self.NumCharts);
    visit("WheelRadius", self.WheelRadius);
    visit("HouseAnchorChart", self.HouseAnchorChart);
    visit("FillBackground", self.FillBackground);
    visit("BackgroundColor", self.BackgroundColor);
    visit("ThinPrinterLines", self.ThinPrinterLines);
    visit("ReservedText", self.ReservedText);
    visit("ReservedLong", self.ReservedLong);
}

// The seven parallel circle arrays; their capacity differs between the forms of the record.
template<class Self, class Visitor>
constexpr void describeCircles(Self &self, Visitor &&visit)
{
    visit("CircleRadius", self.CircleRadius);
    visit("CircleVisible", self.CircleVisible);
    visit("CircleLineStyle", self.CircleLineStyle);
    visit("CircleLineWidth", self.CircleLineWidth);
    visit("CircleLineColor", self.CircleLineColor);
    visit("CircleFill", self.CircleFill);
    visit("CircleFillColor", self.CircleFillColor);
}

struct WheelDesign
{
    Int16 Version = 0;
    FixedText<DescriptionLength> Description;
    Int16 NumCircles = 0;
    Int16 NumCharts = 0;
    Int16 WheelRadius = 0; // rewritten by every redraw; not an edit (see DesignsDiffer)
    Int16 HouseAnchorChart = 0;
    Flag FillBackground = 0;
    Colour BackgroundColor = 0;
    Flag ThinPrinterLines = 0;
    RawBytes<12> ReservedText;
    Int32 ReservedLong = 0;

    OneBasedArray<Real, MaxCircles> CircleRadius;
    OneBasedArray<Flag, MaxCircles> CircleVisible;
    OneBasedArray<Int16, MaxCircles> CircleLineStyle;
    OneBasedArray<Int16, MaxCircles> CircleLineWidth;
    OneBasedArray<Colour, MaxCircles> CircleLineColor;
    OneBasedArray<Flag, MaxCircles> CircleFill;
    OneBasedArray<Colour, MaxCircles> CircleFillColor;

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
