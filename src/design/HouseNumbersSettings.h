// House numbers of one chart slot.
#pragma once

#include "design/FieldTypes.h"

// Takes 14 bytes in a file (2 + 2 + 4 + 4 + 2), a sum made by walking describe, so a field
// declared here but not visited there would drop out of every forEachField walk.
struct HouseNumbersSettings
{
    Int16 InnerCircle = 0;
    Int16 OuterCircle = 0;
    Real PositionRatio = 0;
    Real NumbersFontSize = 0;
    Flag NumbersBold = 0;

    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        visit("InnerCircle", self.InnerCircle);
        visit("OuterCircle", self.OuterCircle);
        visit("PositionRatio", self.PositionRatio);
        visit("NumbersFontSize", self.NumbersFontSize);
        visit("NumbersBold", self.NumbersBold);
    }
};
