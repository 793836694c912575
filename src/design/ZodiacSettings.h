// Zodiac or dial ring of one chart slot: sign labels, divisions and ticks.
#pragma once

#include "design/FieldTypes.h"

struct ZodiacSettings
{
    Int16 InnerCircle = 0;
    Int16 OuterCircle = 0;
    Int16 GlyphType = 0;
    Flag FillSigns = 0;
    Real GlyphsPosition = 0;
    Real GlyphsFontSize = 0;
    Flag GlyphsBold = 0;
    Flag GlyphsItalic = 0;
    Real GlyphWidening = 0;
    Real LegacyDialDegrees = 0; // the older file forms kept the dial settings here
    Flag LegacyFixedAnchor = 0;
    Real LegacyAnchorDegrees = 0;
    Int16 LegacyReserved = 0;
    Int16 DivisionInterval = 0;
    Real DivisionTickRatio = 0;
    Flag TickOnInner = 0;
    Colour TickColor = 0;
    Real LargeTickRatio = 0;
    Real SmallTickRatio = 0;
    Int16 LargeTickInterval = 0;
    Int16 SmallTickInterval = 0; // the older file forms end after this field
    Int16 TinyTickFraction = 0;
    Real TinyTickRatio = 0;
    Int16 ZodiacType = 0;

    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        visit("InnerCircle", self.InnerCircle);
        visit("OuterCircle", self.OuterCircle);
        visit("GlyphType", self.GlyphType);
        visit("FillSigns", self.FillSigns);
        visit("GlyphsPosition", self.GlyphsPosition);
        visit("GlyphsFontSize", self.GlyphsFontSize);
        visit("GlyphsBold", self.GlyphsBold);
        visit("GlyphsItalic", self.GlyphsItalic);
        visit("GlyphWidening", self.GlyphWidening);
        visit("LegacyDialDegrees", self.LegacyDialDegrees);
        visit("LegacyFixedAnchor", self.LegacyFixedAnchor);
        visit("LegacyAnchorDegrees", self.LegacyAnchorDegrees);
        visit("LegacyReserved", self.LegacyReserved);
        visit("DivisionInterval", self.DivisionInterval);
        visit("DivisionTickRatio", self.DivisionTickRatio);
        visit("TickOnInner", self.TickOnInner);
        visit("TickColor", self.TickColor);
        visit("LargeTickRatio", self.LargeTickRatio);
        visit("SmallTickRatio", self.SmallTickRatio);
        visit("LargeTickInterval", self.LargeTickInterval);
        visit("SmallTickInterval", self.SmallTickInterval);
        visit("TinyTickFraction", self.TinyTickFraction);
        visit("TinyTickRatio", self.TinyTickRatio);
        visit("ZodiacType", self.ZodiacType);
    }
};
