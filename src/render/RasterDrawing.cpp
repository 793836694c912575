#include "render/RasterDrawing.h"

#include "render/DrawingSurface.h"

#include <QGlyphRun>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// From this size on the painter draws text as outlines rather than from its glyph cache.
constexpr int PainterCachedPixels = 64;

// Clips the segment to the rectangle (Liang-Barsky); false when nothing of it lies inside.
bool ClipSegment(double &x0, double &y0, double &x1, double &y1, const QRectF &box)
{
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - box.left(), box.right() - x0, y0 - box.top(), box.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

} // namespace

RasterDrawing::RasterDrawing() = default;

RasterDrawing::~RasterDrawing()
{
    endPainting();
}

void RasterDrawing::Clear(QSize size, QRgb background, double)
{
    endPainting();
    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(background);
}

void RasterDrawing::ClearOverlay()
{
    if (!m_overlayUsed)
        return;
    if (m_painted == &m_overlay)
        endPainting();
    m_overlay.fill(Qt::transparent);
    m_overlayUsed = false;
}

QImage &RasterDrawing::target(bool overlay)
{
    if (!overlay)
        return m_image;
    if (m_overlay.size() != m_image.size()) {
        m_overlay = QImage(m_image.size(), QImage::Format_ARGB32_Premultiplied);
        m_overlay.fill(Qt::transparent);
    }
    m_overlayUsed = true;
    return m_overlay;
}

QPainter &RasterDrawing::painterOn(QImage &onto)
{
    if (m_painted != &onto) {
        endPainting();
        m_painter.begin(&onto);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        m_painterFontId = 0;
        m_painted = &onto;
    }
    return m_painter;
}

void RasterDrawing::endPainting()
{
    if (m_painted) {
        m_painter.end();
        m_painted = nullptr;
    }
}

void RasterDrawing::segment(
    QImage &onto, PointXYLong a, PointXYLong b, QRgb colour, const DevicePen &pen, bool includeEnd)
{
    if (!pen.visible)
        return;
    if (pen.oneUnit) {
        RasterLine(onto, a.x, a.y, b.x, b.y, colour, pen.pattern, includeEnd, pen.width);
        return;
    }
    const int width = pen.width;
    // Pixel centres lie on whole coordinates here and at +0.5 in the painter's.
    double x0 = a.x + 0.5, y0 = a.y + 0.5, x1 = b.x + 0.5, y1 = b.y + 0.5;
    const QRectF box = QRectF(onto.rect()).adjusted(-width, -width, width, width);
    if (!ClipSegment(x0, y0, x1, y1, box))
        return;
    QPainter &painter = painterOn(onto);
    painter.setPen(QPen(QColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(x0, y0), QPointF(x1, y1));
}

void RasterDrawing::Line(const DevicePoint &from,
                         const DevicePoint &to,
                         QRgb colour,
                         const DevicePen &pen,
                         LineForm form,
                         std::optional<QRgb> fill,
                         bool overlay)
{
    QImage &onto = target(overlay);
    const PointXYLong a = from.pixel;
    const PointXYLong b = to.pixel;
    switch (form) {
    case LineForm::Segment:
        segment(onto, a, b, colour, pen, true);
        break;
    case LineForm::FilledBox:
        RasterRectangle(onto, a.x, a.y, b.x, b.y, colour);
        break;
    case LineForm::Box: {
        if (fill)
            RasterRectangle(onto, a.x, a.y, b.x, b.y, *fill);
        const PointXYLong corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        for (int i = 0; i < 4; ++i)
            segment(onto, corners[i], corners[(i + 1) % 4], colour, pen, true);
        break;
    }
    }
}

void RasterDrawing::Circle(const DevicePoint &centre,
                           double radius,
                           QRgb colour,
                           const DevicePen &pen,
                           std::optional<QRgb> fill,
                           bool overlay)
{
    QImage &onto = target(overlay);
    const PointXYLong at = centre.pixel;
    if (fill)
        RasterDisc(onto, at.x, at.y, radius, *fill);
    if (pen.visible)
        RasterCircle(onto, at.x, at.y, radius, pen.width, colour, pen.pattern);
}

void RasterDrawing::Text(const DeviceText &text, bool overlay)
{
    const double x = text.origin.x();
    const double y = text.origin.y();
    // The painter keeps the glyphs of small unturned text itself; it draws turned and large
    // glyphs as outlines every time, so those are kept here.
    const bool keptHere = text.escapement != 0 || text.pixelSize >= PainterCachedPixels;
    if (keptHere && !overlay) {
        m_turnedTexts.Draw(m_image,
                           x,
                           y,
                           text.fontId,
                           text.font,
                           text.escapement,
                           text.bytes,
                           text.runs,
                           text.drop,
                           text.colour);
        return;
    }
    QPainter &painter = painterOn(target(overlay));
    painter.setPen(QColor(text.colour));
    if (m_painterFontId != text.fontId) {
        painter.setFont(text.font);
        m_painterFontId = text.fontId;
    }
    if (text.escapement == 0) {
        for (const QGlyphRun &run : text.runs)
            painter.drawGlyphRun(QPointF(x, y + text.drop), run);
    } else {
        painter.save();
        painter.translate(x, y);
        painter.rotate(-text.escapement / 10.0);
        for (const QGlyphRun &run : text.runs)
            painter.drawGlyphRun(QPointF(0, text.drop), run);
        painter.restore();
    }
}

void RasterDrawing::Arc(const DeviceArc &arc, QRgb colour, const DevicePen &pen, bool overlay)
{
    const auto [cx, cy, rx, ry, start, end] = arc;
    QImage &onto = target(overlay);
    if (rx == ry) {
        const std::optional<ArcRange> range =
            start == end ? std::nullopt : std::optional<ArcRange>({start, end});
        RasterCircle(onto, cx, cy, rx, pen.width, colour, pen.pattern, range);
        return;
    }
    // An elliptical arc: the painter draws it.
    double span = end - start;
    if (span <= 0)
        span += 2 * Pi;
    QPainter &painter = painterOn(onto);
    painter.setPen(QPen(QColor(colour), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(cx - rx + 0.5, cy - ry + 0.5, 2 * rx, 2 * ry),
                    static_cast<int>(std::lround(start * 180 / Pi * 16)),
                    static_cast<int>(std::lround(span * 180 / Pi * 16)));
}

void RasterDrawing::Polygon(std::span<const PointXYLong> points,
                            QRgb colour,
                            const DevicePen &pen,
                            std::optional<QRgb> fill,
                            bool overlay)
{
    QImage &onto = target(overlay);
    if (fill) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(points.size()));
        for (const PointXYLong &point : points)
            polygon << QPointF(point.x + 0.5, point.y + 0.5);
        QPainter &painter = painterOn(onto);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(*fill));
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        segment(onto, points[i], points[(i + 1) % points.size()], colour, pen, false);
}

void RasterDrawing::Segment(
    PointXYLong from, PointXYLong to, QRgb colour, const DevicePen &pen, bool overlay)
{
    segment(target(overlay), from, to, colour, pen, false);
}

bool RasterDrawing::FloodFill(
    PointXYLong seed, QRgb colour, FloodMode mode, QRgb fill, const FillRegion *, QPointF)
{
    return RasterFloodFill(m_image, seed.x, seed.y, colour, mode, fill);
}

Colour RasterDrawing::PixelAt(Int32 x, Int32 y) const
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return 0xFFFFFFFFu;
    return ToColour(m_image.pixel(x, y));
}

const QImage &RasterDrawing::Image()
{
    endPainting();
    return m_image;
}

QImage RasterDrawing::Composed()
{
    endPainting();
    QImage composed = m_image;
    if (m_overlayUsed) {
        QPainter painter(&composed);
        painter.drawImage(0, 0, m_overlay);
    }
    return composed;
}

void RasterDrawing::PaintTo(QPainter &painter, double ratio)
{
    endPainting();
    if (ratio == 1.0) {
        painter.drawImage(0, 0, m_image);
        if (m_overlayUsed)
            painter.drawImage(0, 0, m_overlay);
        return;
    }
    // The whole picture on exactly its own number of device pixels.
    const QRectF shown(0, 0, m_image.width() / ratio, m_image.height() / ratio);
    painter.drawImage(shown, m_image);
    if (m_overlayUsed)
        painter.drawImage(shown, m_overlay);
}
