// The drawing surface's vector back end, for PDF, SVG and printing: what the renderers draw, kept
// as vector items at the wheel's true geometry (the surface's device pixels, unrounded), to be
// painted again on any paint device at any size, or written as an SVG of the program's own.
//
// No pixels are drawn. A flood fill has no meaning on paper: the renderer states the shape it
// floods (see FillRegion) and the fill is kept beneath what was drawn since the last fill, as the
// flood replaces only the pixels of the colour it starts on and leaves the lines drawn over it.
// Whether a flood fills at all, and what a pixel read sees, is found from the items themselves.
#pragma once

#include "render/DrawingBackEnd.h"
#include "render/DrawingSurface.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <variant>
#include <vector>

class QPainter;
class QRectF;

// How the items are painted.
struct VectorPaintOptions
{
    // Every line 0.1 mm of the device per pixel of its width, whatever the size drawn.
    bool thinPrinterLines = false;
    // Texts as glyph outlines, each with its text kept as an invisible text item (for SVG, whose
    // viewers may lack the faces); otherwise as text in its font (a PDF embeds the fonts).
    bool textAsOutlines = false;
};

class VectorDrawing final : public DrawingBackEnd
{
public:
    // Forgets every item: the picture is now 'size' device pixels cleared to 'background'; a pen
    // of one surface unit is 'ratio' device pixels wide.
    void Clear(QSize size, QRgb background, double ratio) override;
    void ClearOverlay() override {} // the overlay's temporary marks never reach paper

    void Line(const DevicePoint &from,
              const DevicePoint &to,
              QRgb colour,
              const DevicePen &pen,
              LineForm form,
              std::optional<QRgb> fill,
              bool overlay) override;
    void Circle(const DevicePoint &centre,
                double radius,
                QRgb colour,
                const DevicePen &pen,
                std::optional<QRgb> fill,
                bool overlay) override;
    void Text(const DeviceText &text, bool overlay) override;
    void Arc(const DeviceArc &arc, QRgb colour, const DevicePen &pen, bool overlay) override;
    void Polygon(std::span<const PointXYLong> points,
                 QRgb colour,
                 const DevicePen &pen,
                 std::optional<QRgb> fill,
                 bool overlay) override;
    void Segment(
        PointXYLong from, PointXYLong to, QRgb colour, const DevicePen &pen, bool overlay) override;
    // Fills the region beneath what was drawn since the last fill where the flood would fill: the
    // seed inside the picture and, on the items drawn so far, of the colour asked for (or not of
    // the border colour).
    bool FloodFill(PointXYLong seed,
                   QRgb colour,
                   FloodMode mode,
                   QRgb fill,
                   const FillRegion *region,
                   QPointF centre) override;
    // The colour of the topmost fill or line covering the pixel's centre (texts aside).
    Colour PixelAt(Int32 x, Int32 y) const override;
    void BeginGroup(const DrawingGroup &group) override;
    void EndGroup() override;

    // The region's path in device pixels, its centre at 'centre', surface lengths times 'scale';
    // outside a circle means inside the picture.
    QPainterPath RegionPath(const FillRegion &region, QPointF centre, double scale) const;

    QSizeF Size() const { return m_size; }
    double Ratio() const { return m_ratio; }
    std::size_t ItemCount() const { return m_items.size(); }

    // Paints the picture into 'target' (its aspect ratio kept, centred), clipped to it.
    void Paint(QPainter &painter, const QRectF &target, const VectorPaintOptions &options) const;

    struct StrokeItem
    {
        QPainterPath path;
        QRgb colour;
        int units;
        DashPattern pattern;
        Qt::PenCapStyle cap;
    };
    struct FillItem
    {
        QPainterPath path;
        QRgb colour;
    };
    struct TextItem
    {
        QFont font;
        QString text;
        QPointF origin;
        double ascent;
        double turn; // degrees counter-clockwise about the origin
        QRgb colour;
        QList<QGlyphRun> runs; // from the origin, the baseline 'drop' below where they stand
        double drop;
    };
    struct GroupStart
    {
        DrawingGroup group;
    };
    struct GroupEnd
    {
    };
    using Item = std::variant<StrokeItem, FillItem, TextItem, GroupStart, GroupEnd>;

    // The items in painting order, groups marked by their start and end.
    const std::vector<Item> &Items() const { return m_items; }

private:
    void stroke(const QPainterPath &path,
                QRgb colour,
                int units,
                const DashPattern &pattern,
                Qt::PenCapStyle cap);
    void fill(const QPainterPath &path, QRgb colour);
    void segment(QPointF a, QPointF b, QRgb colour, const DevicePen &pen, bool includeEnd);
    void paintItem(QPainter &painter,
                   const Item &item,
                   double unitWidth,
                   const VectorPaintOptions &options) const;

    QSizeF m_size{1, 1};
    double m_ratio = 1;
    std::vector<Item> m_items;
    std::size_t m_fillsEnd = 0; // where the next flood's region goes
};
