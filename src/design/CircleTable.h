// The circles of a design as seven parallel arrays, one per circle property; the current form
// holds 20 circles, the older forms 10.
#pragma once

#include "design/FieldTypes.h"
#include "design/OneBasedArray.h"

template<int Capacity>
struct CircleTable
{
    OneBasedArray<Real, Capacity> CircleRadius; // ratio of the outer radius; circle 1 is 1.0
    OneBasedArray<Flag, Capacity> CircleVisible;
    OneBasedArray<Int16, Capacity> CircleLineStyle;
    OneBasedArray<Int16, Capacity> CircleLineWidth;
    OneBasedArray<Colour, Capacity> CircleLineColor;
    OneBasedArray<Flag, Capacity> CircleFill;
    OneBasedArray<Colour, Capacity> CircleFillColor;
};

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
