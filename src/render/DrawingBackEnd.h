// What a drawing surface draws on: the pixels of the preview and the PNG (RasterDrawing), or the
// vector items of PDF, SVG and print (VectorDrawing). The surface keeps the drawing state, checks
// every call and turns it into device pixels; a back end only draws what it is handed, so the
// renderers draw the same way whichever back end is behind their surface.
#pragma once

#include "design/FieldTypes.h"
#include "render/DrawingGroup.h"
#include "render/Geometry.h"
#include "render/PixelRaster.h"

#include <QList>
#include <QPointF>
#include <QRgb>
#include <QSize>
#include <QString>

#include <optional>
#include <span>
#include <string_view>

class QFont;
class QGlyphRun;
enum class LineForm;
struct FillRegion;

// A pen in device pixels: a one-unit pen is a pixel-exact line 'width' pixels thick with its dash
// pattern, a wider one is solid with round ends.
struct DevicePen
{
    int width = 1;
    bool oneUnit = true;
    bool visible = true;
    DashPattern pattern;
    Int16 units = 1; // the width asked for, in surface units
};

// A point both as the whole device pixel the pixels are drawn at and as the exact device position
// the vector items are drawn at.
struct DevicePoint
{
    PointXYLong pixel;
    PointXY exact;
};

// The arc of the ellipse around (cx, cy) from the screen angle 'start' counter-clockwise to 'end'
// (radians; equal angles draw the whole ellipse), in device pixels.
struct DeviceArc
{
    double cx, cy, rx, ry, start, end;
};

// A text laid out by the surface, ready to draw.
struct DeviceText
{
    const QFont &font;
    int fontId;                   // the same for every text of the same font
    int pixelSize;                // the font's size in device pixels
    std::string_view bytes;       // the 8-bit text as printed
    const QString &text;          // the characters it shows
    const QList<QGlyphRun> &runs; // glyph positions from the text's top-left corner, before drop
    QPointF origin;               // the text's top-left corner, device pixels
    double ascent;                // the font's ascent: the baseline lies this far below the top
    double drop;                  // what the runs move down to stand on that baseline
    int escapement;               // the turn counter-clockwise about the origin, tenths of a degree
    QRgb colour;
};

class DrawingBackEnd
{
public:
    virtual ~DrawingBackEnd() = default;

    // A clear picture of 'size' device pixels in 'background'; one surface unit is 'ratio'
    // device pixels.
    virtual void Clear(QSize size, QRgb background, double ratio) = 0;
    // Erases what was drawn on the overlay.
    virtual void ClearOverlay() = 0;

    // Every drawing call below draws on the erasable overlay when 'overlay' is true (the surface's
    // AutoRedraw false) and into the picture otherwise.

    // A segment, box or filled box between two points; 'fill' fills a box's interior.
    virtual void Line(const DevicePoint &from,
                      const DevicePoint &to,
                      QRgb colour,
                      const DevicePen &pen,
                      LineForm form,
                      std::optional<QRgb> fill,
                      bool overlay) = 0;
    virtual void Circle(const DevicePoint &centre,
                        double radius,
                        QRgb colour,
                        const DevicePen &pen,
                        std::optional<QRgb> fill,
                        bool overlay) = 0;
    virtual void Text(const DeviceText &text, bool overlay) = 0;
    virtual void Arc(const DeviceArc &arc, QRgb colour, const DevicePen &pen, bool overlay) = 0;
    virtual void Polygon(std::span<const PointXYLong> points,
                         QRgb colour,
                         const DevicePen &pen,
                         std::optional<QRgb> fill,
                         bool overlay) = 0;
    // A segment without its end pixel.
    virtual void
    Segment(PointXYLong from, PointXYLong to, QRgb colour, const DevicePen &pen, bool overlay) = 0;

    // Floods the picture from the seed pixel with 'fill' (see RasterFloodFill); 'region' is the
    // shape the renderer states the flood covers, its centre at the device point 'centre'.
    // Returns false when nothing could be filled.
    virtual bool FloodFill(PointXYLong seed,
                           QRgb colour,
                           FloodMode mode,
                           QRgb fill,
                           const FillRegion *region,
                           QPointF centre) = 0;
    // The colour the picture has at the pixel, 0xFFFFFFFF outside it.
    virtual Colour PixelAt(Int32 x, Int32 y) const = 0;

    // Everything drawn from BeginGroup to its EndGroup belongs to the group; groups nest.
    virtual void BeginGroup(const DrawingGroup &) {}
    virtual void EndGroup() {}
};
