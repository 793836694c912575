// An observer a drawing surface reports its drawing calls to, with the values each call drew
// with; the surface's own state (pen, fill, font) can be read from the surface passed along.
// Nothing in the program attaches one: the renderer tests record the calls to check the geometry
// of a drawing without comparing pictures, whose text differs between machines.
#pragma once

#include "design/FieldTypes.h"
#include "render/Geometry.h"

#include <span>
#include <string_view>

class DrawingSurface;
enum class LineForm;
struct LogicalFont;

class DrawingObserver
{
public:
    virtual ~DrawingObserver() = default;

    // Line, in surface coordinates and the colour it was drawn in.
    virtual void
    LineDrawn(const DrawingSurface &, PointXY /*from*/, PointXY /*to*/, Colour, LineForm)
    {}
    virtual void CircleDrawn(const DrawingSurface &, PointXY /*centre*/, float /*r*/, Colour) {}
    // Print: the text's top-left corner and the selected created font, null for the surface's
    // own font.
    virtual void TextPrinted(const DrawingSurface &,
                             std::string_view /*text*/,
                             PointXY /*at*/,
                             const LogicalFont * /*font*/)
    {}

    // The device-level operations, in device pixels.
    virtual void ArcDrawn(const DrawingSurface &,
                          PointXYLong /*boxTopLeft*/,
                          PointXYLong /*boxBottomRight*/,
                          PointXYLong /*start*/,
                          PointXYLong /*end*/)
    {}
    virtual void PolygonDrawn(const DrawingSurface &, std::span<const PointXYLong> /*points*/) {}
    virtual void LineToDrawn(const DrawingSurface &, PointXYLong /*from*/, PointXYLong /*to*/) {}
    virtual void
    FloodFilled(const DrawingSurface &, PointXYLong /*start*/, Colour /*colour*/, int /*fillType*/)
    {}
};
