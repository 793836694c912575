// The two older forms of the design record, read from 962- and 742-byte files and upgraded to
// the current form: ten circles, one set of house rings, a shorter zodiac record, and in the
// oldest form shorter planet records.
#pragma once

#include "design/CuspAnnotationSettings.h"
#include "design/FieldTypes.h"
#include "design/FixedText.h"
#include "design/HouseLinesSettings.h"
#include "design/HouseNumbersSettings.h"
#include "design/OneBasedArray.h"
#include "design/PlanetRingSettings.h"
#include "design/StoredPrefix.h"
#include "design/WheelDesign.h"
#include "design/ZodiacSettings.h"

inline constexpr int LegacyMaxCircles = 10;

// The older zodiac record ends after SmallTickInterval; its dial fields were the wheel's.
using LegacyZodiacSettings = StoredPrefix<ZodiacSettings, 60>;
// The oldest planet record ends after TickWidth.
using OldPlanetRingSettings = StoredPrefix<PlanetRingSettings, 52>;

// Everything up to the planet records, alike in both older forms (file offsets 0 to 481).
struct LegacyDesignBase : DesignHeader, CircleTable<LegacyMaxCircles>
{
    HouseLinesSettings HouseLines;
    CuspAnnotationSettings CuspAnnotation;
    HouseNumbersSettings HouseNumbers;
    LegacyZodiacSettings Zodiac;
    AspectLinesSettings AspectLines;

    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        describeDesignHeader(self, visit);
        describeCircles(self, visit);
        visit("HouseLines", self.HouseLines);
        visit("CuspAnnotation", self.CuspAnnotation);
        visit("HouseNumbers", self.HouseNumbers);
        visit("Zodiac", self.Zodiac);
        visit("AspectLines", self.AspectLines);
    }
};

struct WheelDesign962 : LegacyDesignBase
{
    OneBasedArray<PlanetRingSettings, MaxCharts> Planets;
    RawBytes<100> ReservedText100;

    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        LegacyDesignBase::describe(self, visit);
        visit("Planets", self.Planets);
        visit("ReservedText100", self.ReservedText100);
    }
};

struct WheelDesign742 : LegacyDesignBase
{
    OneBasedArray<OldPlanetRingSettings, MaxCharts> Planets;

    template<class Self, class Visitor>
    static constexpr void describe(Self &self, Visitor &&visit)
    {
        LegacyDesignBase::describe(self, visit);
        visit("Planets", self.Planets);
    }
};

static_assert(storedSize<LegacyZodiacSettings>() == 60);
static_assert(storedSize<OldPlanetRingSettings>() == 52);
static_assert(storedSize<LegacyDesignBase>() == 482);
static_assert(storedSize<WheelDesign962>() == 962);
static_assert(storedSize<WheelDesign742>() == 742);
