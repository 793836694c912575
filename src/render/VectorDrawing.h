// The drawing surface's vector back end: what the surface draws, kept as vector items at the
// wheel's true geometry (the surface's device pixels, unrounded), to be painted again on any paint
// device at any size: a PDF, an SVG, a printer, a print preview.
//
// The surface still draws its pixels (the renderers read them back), and hands each drawing call
// here too. A flood fill has no meaning on paper: the renderer states the shape it floods (see
// FillRegion) and the fill is kept beneath what was drawn since the last fill, as the flood
// replaces only the pixels of the colour it starts on and leaves the lines drawn over it.
#pragma once

#include "render/DrawingSurface.h"
#include "render/PixelRaster.h"

#include <QFont>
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

class VectorDrawing
{
public:
    // Forgets every item: the picture is now 'size' device pixels cleared to 'background'; a pen
    // of one surface unit is 'ratio' device pixels wide.
    void Clear(QSizeF size, QRgb background, double ratio);

    // A line along the path; 'units' is the pen's width in surface units.
    void Stroke(const QPainterPath &path,
                QRgb colour,
                int units,
                const DashPattern &pattern,
                Qt::PenCapStyle cap);
    // A shape filled where it is drawn, over everything before it.
    void Fill(const QPainterPath &path, QRgb colour);
    // A flood's region: beneath what was drawn since the last fill.
    void FillBeneath(const QPainterPath &path, QRgb colour);
    // A text with its top-left corner at 'origin', turned counter-clockwise by 'turn' degrees
    // about it; its baseline lies 'ascent' below the top.
    void Text(const QFont &font,
              const QString &text,
              QPointF origin,
              double ascent,
              double turn,
              QRgb colour);

    // The region's path in device pixels, its centre at 'centre', surface lengths times 'scale';
    // outside a circle means inside the picture.
    QPainterPath RegionPath(const FillRegion &region, QPointF centre, double scale) const;

    QSizeF Size() const { return m_size; }
    std::size_t ItemCount() const { return m_items.size(); }

    // Paints the picture into 'target' (its aspect ratio kept, centred), clipped to it.
    void Paint(QPainter &painter, const QRectF &target, const VectorPaintOptions &options) const;

private:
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
        double turn;
        QRgb colour;
    };
    using Item = std::variant<StrokeItem, FillItem, TextItem>;

    void paintItem(QPainter &painter,
                   const Item &item,
                   double unitWidth,
                   const VectorPaintOptions &options) const;

    QSizeF m_size{1, 1};
    double m_ratio = 1;
    std::vector<Item> m_items;
    std::size_t m_fillsEnd = 0; // where the next flood's region goes
};
