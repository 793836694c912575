// The drawing surface's pixel back end, for the preview and the PNG: a persistent 32-bit image
// plus an erasable overlay. Lines, circles, arcs and polygons are drawn without antialiasing (the
// flood fills and GetPixel see exact colours), text antialiased; flood fills and pixel reads work
// on the image.
#pragma once

#include "render/DrawingBackEnd.h"
#include "render/TurnedTextCache.h"

#include <QImage>
#include <QPainter>

class RasterDrawing final : public DrawingBackEnd
{
public:
    RasterDrawing();
    ~RasterDrawing() override;
    RasterDrawing(const RasterDrawing &) = delete;
    RasterDrawing &operator=(const RasterDrawing &) = delete;

    void Clear(QSize size, QRgb background, double ratio) override;
    void ClearOverlay() override;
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
    bool FloodFill(PointXYLong seed,
                   QRgb colour,
                   FloodMode mode,
                   QRgb fill,
                   const FillRegion *region,
                   QPointF centre) override;
    Colour PixelAt(Int32 x, Int32 y) const override;

    // The persistent image (RGB32).
    const QImage &Image();
    // The image with the overlay on top.
    QImage Composed();
    // Paints the composed picture with its top-left corner at the painter's origin, one pixel of
    // the picture on each device pixel of a painter whose device has the ratio.
    void PaintTo(QPainter &painter, double ratio);

private:
    QImage &target(bool overlay);
    QPainter &painterOn(QImage &onto);
    void endPainting();
    void segment(QImage &onto,
                 PointXYLong a,
                 PointXYLong b,
                 QRgb colour,
                 const DevicePen &pen,
                 bool includeEnd);

    QImage m_image{1, 1, QImage::Format_RGB32};
    QImage m_overlay; // made on first use: most surfaces never draw on it
    bool m_overlayUsed = false;
    TurnedTextCache m_turnedTexts;
    // The painter stays open on its image between calls; any use of the image from outside ends
    // it first.
    QPainter m_painter;
    QImage *m_painted = nullptr;
    int m_painterFontId = 0; // the font the painter has, 0 for none yet
};
