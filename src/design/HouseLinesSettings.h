// House lines of one chart slot: the cusp lines between two circles, with optional arrows.
#pragma once

#include "design/FieldTypes.h"

struct HouseLinesSettings
{
    Int16 InnerCircle = 0;
    Int16 OuterCircle = 0;
    Int16 AngularLineStyle = 0;
    Int16 OtherLineStyle = 0;
    Int16 AngularLineWidth = 0;
    Int16 OtherLineWidth = 0;
    Colour AngularLineColor = 0;
    Colour OtherLineColor = 0;
    Flag ArrowOn10th = 0;
    Flag ArrowOn1st = 0;
    Real ArrowWidth = 0;
    Real ArrowLength = 0;

    // Every field in stored order; the reader, writer, JSON and comparison all walk this.
    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        visit("InnerCircle", self.InnerCircle);
        visit("OuterCircle", self.OuterCircle);
        visit("AngularLineStyle", self.AngularLineStyle);
        visit("OtherLineStyle", self.OtherLineStyle);
        visit("AngularLineWidth", self.AngularLineWidth);
        visit("OtherLineWidth", self.OtherLineWidth);
        visit("AngularLineColor", self.AngularLineColor);
        visit("OtherLineColor", self.OtherLineColor);
        visit("ArrowOn10th", self.ArrowOn10th);
        visit("ArrowOn1st", self.ArrowOn1st);
        visit("ArrowWidth", self.ArrowWidth);
        visit("ArrowLength", self.ArrowLength);
    }
};
