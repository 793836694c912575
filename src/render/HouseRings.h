// The house rings of a chart: its twelve cusp lines between two circles (angular cusps in their
// own style, optional arrowheads on the 1st and 10th) and the house numbers 1..12.
#pragma once

#include "chart/ChartRecord.h"

class DrawingSurface;
struct HouseLinesSettings;
struct HouseNumbersSettings;
struct WheelRenderContext;

// Sets the surface's pen for the line of a cusp: the ring's angular style, width and colour on
// the 1st, 4th, 7th and 10th cusps, its other style on the rest.
void UseHouseLinePen(DrawingSurface &surface, const HouseLinesSettings &ring, int cusp);

// The longitude of cusp k (1..12) of a chart, as the rings place it.
float CuspLongitude(const ChartRecord &chart, int k);

// Draws one house-lines ring for the chart's cusps on a chart turned to asc; a statement that
// fails is skipped and the next one drawn.
void DrawHouseLines(const WheelRenderContext &wheel,
                    const HouseLinesSettings &ring,
                    const ChartRecord &chart,
                    float asc);

// Where a real chart's cusps are not its angles (Equal houses: the 10th; Whole Sign: the 1st
// and the 10th), draws the true axes, Ascendant-Descendant and Midheaven-IC, across the
// house-lines ring in the angular colour at least two pixels wide, with a short arrowhead at the
// Ascendant's and the Midheaven's end. Nothing for the sample and for quadrant houses.
void DrawTrueAxes(const WheelRenderContext &wheel,
                  const HouseLinesSettings &ring,
                  const ChartRecord &chart,
                  float asc);

// Draws one house-numbers ring in the surface's current colour; the first failure ends it.
void DrawHouseNumbers(const WheelRenderContext &wheel,
                      const HouseNumbersSettings &ring,
                      const ChartRecord &chart,
                      float asc);
