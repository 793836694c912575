// A ring of points of one chart: its planets, or its extra ring points.
#pragma once

#include "design/FieldTypes.h"
#include "design/FixedText.h"

// Takes 76 bytes in a file, of which the oldest form stores only the first 52. The order in
// describe is the stored order, so a field inserted before TickWidth would move the point where
// LegacyDesigns.h cuts the record.
struct PlanetRingSettings
{
    Int16 InnerCircle = 0;
    Int16 OuterCircle = 0;
    Real GlyphPosition = 0;
    Real DegreesPosition = 0;
    Real SignPosition = 0;
    Real MinutesPosition = 0;
    Real RetroPosition = 0;
    Real GlyphsFontSize = 0;
    Flag GlyphsBold = 0;
    Flag GlyphsItalic = 0;
    Real DegreesFontSize = 0;
    Flag DegreesBold = 0;
    Real MinutesFontSize = 0;
    Real InnerTickLength = 0;
    Real OuterTickLength = 0;
    // Ends at stored byte 52: circles 4, positions 20, glyph size and flags 8, degrees size and
    // flag 6, minutes size 4, tick lengths 8 and this width 2.
    Int16 TickWidth = 0; // the oldest file form ends after this field
    Real SignsFontSize = 0;
    Flag InnerTickSegmented = 0;
    Flag OuterTickSegmented = 0;
    Flag GlyphsAsText = 0;
    Flag SignsAsText = 0;
    // No property row shows these bytes; they survive an edit because StorePage changes a copy of
    // the whole record and writes that back.
    RawBytes<12> ReservedText;

    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        visit("InnerCircle", self.InnerCircle);
        visit("OuterCircle", self.OuterCircle);
        visit("GlyphPosition", self.GlyphPosition);
        visit("DegreesPosition", self.DegreesPosition);
        visit("SignPosition", self.SignPosition);
        visit("MinutesPosition", self.MinutesPosition);
        visit("RetroPosition", self.RetroPosition);
        visit("GlyphsFontSize", self.GlyphsFontSize);
        visit("GlyphsBold", self.GlyphsBold);
        visit("GlyphsItalic", self.GlyphsItalic);
        visit("DegreesFontSize", self.DegreesFontSize);
        visit("DegreesBold", self.DegreesBold);
        visit("MinutesFontSize", self.MinutesFontSize);
        visit("InnerTickLength", self.InnerTickLength);
        visit("OuterTickLength", self.OuterTickLength);
        visit("TickWidth", self.TickWidth);
        visit("SignsFontSize", self.SignsFontSize);
        visit("InnerTickSegmented", self.InnerTickSegmented);
        visit("OuterTickSegmented", self.OuterTickSegmented);
        visit("GlyphsAsText", self.GlyphsAsText);
        visit("SignsAsText", self.SignsAsText);
        visit("ReservedText", self.ReservedText);
    }
};
