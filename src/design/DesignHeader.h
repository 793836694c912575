// The general fields at the head of every form of the design record, from Version to
// ReservedLong: laid out alike in the current form and in both older forms.
#pragma once

#include "design/FieldTypes.h"
#include "design/FixedText.h"

inline constexpr int DescriptionLength = 80;

struct DesignHeader
{
    Int16 Version = 0;
    FixedText<DescriptionLength> Description;
    Int16 NumCircles = 0;
    Int16 NumCharts = 0;
    Int16 WheelRadius = 0; // kept as read and written back; the preview keeps its own radius
    Int16 HouseAnchorChart = 0;
    Flag FillBackground = 0;
    Colour BackgroundColor = 0;
    Flag ThinPrinterLines = 0;
    RawBytes<12> ReservedText;
    Int32 ReservedLong = 0;
};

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
