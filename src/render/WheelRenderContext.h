// What one redraw of the wheel hands to every ring renderer: the design, the surface, the charts
// drawn, the host's colour tables, the text scale and wheel radius of this redraw and, when one is
// wanted, the map the rings report their texts to.
#pragma once

#include "design/WheelDesign.h"
#include "render/ColorTables.h"
#include "render/DrawingSurface.h"
#include "render/Geometry.h"
#include "render/LayoutMap.h"
#include "render/WheelCharts.h"

struct WheelRenderContext
{
    const WheelDesign &design;
    DrawingSurface &surface;
    const ChartSet &charts;
    const HostColorTables &colors;
    float FontScale = 1;            // the preview's smaller side over 421 pixels
    Int16 WheelRadius = 0;          // the whole wheel's radius in pixels at this size
    LayoutMap *layoutMap = nullptr; // null when no map of the drawn texts is wanted

    // A text size in points as this redraw draws it (see ScaledFontSize in Geometry.h).
    float ScaledFontSize(float size) const { return ::ScaledFontSize(size, FontScale); }

    // The radius of a circle in pixels: WheelRadius times the circle's radius ratio, as a
    // single-precision product. A circle number outside 1..20 raises IndexOutOfRange.
    float CircleRadiusPixels(int circle) const
    {
        return static_cast<float>(WheelRadius) * design.CircleRadius(circle);
    }
};
