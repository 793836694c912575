#include "editor/SetAllLinesColors.h"

#include "design/WheelDesign.h"

void SetAllLinesColors(WheelDesign &design, Colour colour)
{
    for (int n = 1; n <= MaxCircles; ++n)
        design.CircleLineColor(n) = colour;
    for (int c = 1; c <= MaxCharts; ++c) {
        design.HouseLines(c, 1).AngularLineColor = colour;
        design.HouseLines(c, 1).OtherLineColor = colour;
    }
}
