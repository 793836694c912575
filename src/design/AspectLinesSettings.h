// The aspect lines of the wheel, drawn between the points of two charts.
#pragma once

#include "design/FieldTypes.h"

// Plain numbers for the two ends of the lines, all 0 until set. The describe template passes each
// field's name and reference to a visitor, and Self may be const, so one list serves both reading
// and changing the fields.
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
