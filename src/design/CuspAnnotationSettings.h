// Cusp annotation of one chart slot: the sign, degree and minute of every house cusp.
#pragma once

#include "design/FieldTypes.h"

// Plain values saying which circles bound the annotation and how its glyphs, degrees and minutes
// are shown, all 0 until set. The describe template hands each name and field to a visitor in
// declaration order; a field missing from that list would stay unseen by its visitors.
struct CuspAnnotationSettings
{
    Int16 InnerCircle = 0;
    Int16 OuterCircle = 0;
    Int16 CuspStyle = 0;
    Flag ShowInterceptions = 0;
    Real InnerTickLength = 0;
    Real OuterTickLength = 0;
    // An Int16, unlike the Flag fields DegreesVisible and MinutesVisible; the default design sets
    // it to -1 for sign glyphs.
    Int16 GlyphsVisible = 0;
    Real GlyphsFontSize = 0;
    Flag GlyphsBold = 0;
    Flag GlyphsItalic = 0;
    Flag DegreesVisible = 0;
    Real DegreesFontSize = 0;
    Flag DegreesBold = 0;
    Flag MinutesVisible = 0;
    Real MinutesFontSize = 0;
    Flag MinutesBold = 0;

    // Self is deduced, so a const object gives the visitor const references and a mutable one lets
    // it assign.
    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        visit("InnerCircle", self.InnerCircle);
        visit("OuterCircle", self.OuterCircle);
        visit("CuspStyle", self.CuspStyle);
        visit("ShowInterceptions", self.ShowInterceptions);
        visit("InnerTickLength", self.InnerTickLength);
        visit("OuterTickLength", self.OuterTickLength);
        visit("GlyphsVisible", self.GlyphsVisible);
        visit("GlyphsFontSize", self.GlyphsFontSize);
        visit("GlyphsBold", self.GlyphsBold);
        visit("GlyphsItalic", self.GlyphsItalic);
        visit("DegreesVisible", self.DegreesVisible);
        visit("DegreesFontSize", self.DegreesFontSize);
        visit("DegreesBold", self.DegreesBold);
        visit("MinutesVisible", self.MinutesVisible);
        visit("MinutesFontSize", self.MinutesFontSize);
        visit("MinutesBold", self.MinutesBold);
    }
};
