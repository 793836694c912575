// Drawing routines built on the surface: text centred on a point, an arc around a device point,
// the marker box and the circle marker (the selection marker and rubber band of a circle, drawn
// as an overlay).
#pragma once

#include "design/FieldTypes.h"
#include "render/Geometry.h"

#include <string_view>

class DrawingSurface;

// Prints the text in the current font with its centre on the surface point; returns the text's
// top-left corner.
PointXY PrintCentred(DrawingSurface &surface, std::string_view text, PointXY point);

// The arc of radius r around the device point (cx, cy) from angle a1 to angle a2 (radians, in
// the wheel convention: 0 towards the left, increasing counter-clockwise), with the current pen.
void DrawArc(DrawingSurface &surface, float cx, float cy, float r, float a1, float a2);

// A 4 x 4 pixel black square outline around the surface point (x, y).
void DrawMarkerBox(DrawingSurface &surface, float x, float y);

// Erases the previous overlay and draws a circle of radius r around the centre as a wide grey
// ring with a dotted black line and four marker boxes, on the overlay. A radius of WheelRadius
// or more is first reduced to WheelRadius - 1, for the caller too.
void DrawCircleMarker(DrawingSurface &surface, float &r, Int16 WheelRadius);

// The surface's text state, put back when the texts' extents have been measured.
struct TextState
{
    explicit TextState(DrawingSurface &surface);
    ~TextState();
    TextState(const TextState &) = delete;
    TextState &operator=(const TextState &) = delete;

private:
    DrawingSurface &m_surface;
    float m_size = 0;
    bool m_bold = false;
    bool m_italic = false;
};
