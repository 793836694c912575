// Every place a design refers to a circle or a chart by number. The structure operations walk
// these references from here, so that adding or deleting a circle or a chart keeps each ring on
// the circles it had, whatever the ring's kind.
#pragma once

#include "design/WheelDesign.h"

#include <algorithm>
#include <concepts>
#include <type_traits>

// A ring's circle on its inner or its outer side; for the aspect lines, the "from" or the "to"
// circle.
enum class CircleSide { Inner, Outer };

// A reference at or above the threshold moves up by one.
void RenumberUp(int threshold, Int16 &reference);
// A reference at or above the threshold moves down by one; a reference of 1 stays 1.
void RenumberDown(int threshold, Int16 &reference);

// The charts whose rings are maintained: 1..NumCharts, never beyond the table whatever the
// count says.
inline int ChartsInUse(const WheelDesign &design)
{
    return std::clamp<int>(design.NumCharts, 0, MaxCharts);
}

template<class Design>
concept DesignRecord = std::same_as<std::remove_const_t<Design>, WheelDesign>;

template<class Ring>
auto &CircleOnSide(Ring &ring, CircleSide side)
{
    return side == CircleSide::Inner ? ring.InnerCircle : ring.OuterCircle;
}

// Calls visit(reference) for every circle reference on one side, charts 1..5 and slots 1..2,
// then the aspect lines' circle on that side. The chart slots above NumCharts are walked too:
// a chart added later takes up the rings its slot still holds, and they must still name the
// circles they were placed on.
template<DesignRecord Design, class Visit>
void ForEachCircleReferenceOnSide(Design &design, CircleSide side, Visit &&visit)
{
    for (int chart = 1; chart <= MaxCharts; ++chart) {
        for (int slot = 1; slot <= SlotsPerChart; ++slot) {
            visit(CircleOnSide(design.HouseLines(chart, slot), side));
            visit(CircleOnSide(design.CuspAnnotation(chart, slot), side));
            visit(CircleOnSide(design.HouseNumbers(chart, slot), side));
            visit(CircleOnSide(design.Zodiac(chart, slot), side));
        }
        visit(CircleOnSide(design.Planets(chart), side));
        visit(CircleOnSide(design.ExtraRingPoints(chart), side));
    }
    visit(side == CircleSide::Inner ? design.AspectLines.FromCircle : design.AspectLines.ToCircle);
}

// Every circle reference: first all inner sides, then all outer sides.
template<DesignRecord Design, class Visit>
void ForEachCircleReference(Design &design, Visit &&visit)
{
    ForEachCircleReferenceOnSide(design, CircleSide::Inner, visit);
    ForEachCircleReferenceOnSide(design, CircleSide::Outer, visit);
}

// The chart references: the aspect lines' "from" and "to" charts. HouseAnchorChart is not one
// of them; it keeps its number whatever happens to the charts.
template<DesignRecord Design, class Visit>
void ForEachChartReference(Design &design, Visit &&visit)
{
    visit(design.AspectLines.FromChart);
    visit(design.AspectLines.ToChart);
}
