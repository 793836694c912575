#include "render/VectorDrawing.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

constexpr double ThinLineMillimetres = 0.1;
constexpr double MillimetresPerInch = 25.4;

// The renderers' polar angle (0 at nine o'clock, counter-clockwise on screen) as the painter's
// (0 at three o'clock, counter-clockwise on screen).
double PainterAngle(double polar)
{
    return 180.0 + polar;
}

// The centre of a device pixel, where the vector items draw what the pixels draw there.
QPointF PixelCentre(PointXY at)
{
    return {at.x + 0.5, at.y + 0.5};
}

QPointF PixelCentre(PointXYLong at)
{
    return {at.x + 0.5, at.y + 0.5};
}

QRectF CircleBox(QPointF centre, double radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

QPen PenFor(QRgb colour, double width, const DashPattern &pattern, Qt::PenCapStyle cap)
{
    QPen pen(QColor(colour), width, Qt::SolidLine, cap, Qt::RoundJoin);
    if (!pattern.isSolid()) {
        QList<qreal> dashes;
        for (int i = 0; i < pattern.count; ++i)
            dashes << pattern.runs[static_cast<std::size_t>(i)] / width;
        if (dashes.size() % 2 == 1)
            dashes << dashes.back();
        pen.setDashPattern(dashes);
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

} // namespace

FillRegion FillRegion::OutsideCircle(PointXY centre, float radius)
{
    return {Shape::OutsideCircle, centre, 0, radius, 0, 0};
}

FillRegion FillRegion::Annulus(PointXY centre, float inner, float outer)
{
    return {Shape::Annulus, centre, inner, outer, 0, 0};
}

FillRegion FillRegion::Sector(PointXY centre, float inner, float outer, double from, double to)
{
    return {Shape::AnnularSector, centre, inner, outer, from, to};
}

void VectorDrawing::Clear(QSize size, QRgb background, double ratio)
{
    m_size = size;
    m_ratio = ratio;
    m_items.clear();
    m_fillsEnd = 0;
    QPainterPath page;
    page.addRect(QRectF(QPointF(0, 0), m_size));
    fill(page, background);
}

void VectorDrawing::stroke(const QPainterPath &path,
                           QRgb colour,
                           int units,
                           const DashPattern &pattern,
                           Qt::PenCapStyle cap)
{
    m_items.emplace_back(StrokeItem{path, colour, units, pattern, cap});
}

void VectorDrawing::fill(const QPainterPath &path, QRgb colour)
{
    m_items.emplace_back(FillItem{path, colour});
    m_fillsEnd = m_items.size();
}

// A segment as the pixels draw it: a one-unit pen covers both end pixels when the end is included.
void VectorDrawing::segment(
    QPointF a, QPointF b, QRgb colour, const DevicePen &pen, bool includeEnd)
{
    if (!pen.visible)
        return;
    QPainterPath path(a);
    path.lineTo(b);
    const Qt::PenCapStyle cap = !pen.oneUnit ? Qt::RoundCap
                                : includeEnd ? Qt::SquareCap
                                             : Qt::FlatCap;
    stroke(path, colour, pen.units, pen.pattern, cap);
}

void VectorDrawing::Line(const DevicePoint &from,
                         const DevicePoint &to,
                         QRgb colour,
                         const DevicePen &pen,
                         LineForm form,
                         std::optional<QRgb> fillColour,
                         bool overlay)
{
    if (overlay)
        return;
    const QPointF a = PixelCentre(from.exact);
    const QPointF b = PixelCentre(to.exact);
    if (form == LineForm::Segment) {
        segment(a, b, colour, pen, true);
        return;
    }
    // A box covers its corner pixels whole.
    QPainterPath box;
    box.addRect(QRectF(a, b).normalized().adjusted(-0.5, -0.5, 0.5, 0.5));
    if (form == LineForm::FilledBox) {
        fill(box, colour);
        return;
    }
    if (fillColour)
        fill(box, *fillColour);
    const QPointF corners[4] = {a, {b.x(), a.y()}, b, {a.x(), b.y()}};
    for (int i = 0; i < 4; ++i)
        segment(corners[i], corners[(i + 1) % 4], colour, pen, true);
}

void VectorDrawing::Circle(const DevicePoint &centre,
                           double radius,
                           QRgb colour,
                           const DevicePen &pen,
                           std::optional<QRgb> fillColour,
                           bool overlay)
{
    if (overlay)
        return;
    QPainterPath circle;
    circle.addEllipse(PixelCentre(centre.exact), radius, radius);
    if (fillColour)
        fill(circle, *fillColour);
    if (pen.visible)
        stroke(circle, colour, pen.units, pen.pattern, Qt::FlatCap);
}

void VectorDrawing::Text(const DeviceText &text, bool overlay)
{
    if (overlay)
        return;
    m_items.emplace_back(TextItem{text.font,
                                  text.text,
                                  text.origin,
                                  text.ascent,
                                  text.escapement / 10.0,
                                  text.colour,
                                  text.runs,
                                  text.drop});
}

void VectorDrawing::Arc(const DeviceArc &arc, QRgb colour, const DevicePen &pen, bool overlay)
{
    const auto [cx, cy, rx, ry, start, end] = arc;
    if (overlay)
        return;
    const QRectF box(cx - rx + 0.5, cy - ry + 0.5, 2 * rx, 2 * ry);
    double sweep = end - start;
    if (sweep <= 0)
        sweep += 2 * Pi;
    QPainterPath path;
    path.arcMoveTo(box, start * 180 / Pi);
    path.arcTo(box, start * 180 / Pi, sweep * 180 / Pi);
    stroke(path, colour, pen.units, pen.pattern, Qt::FlatCap);
}

void VectorDrawing::Polygon(std::span<const PointXYLong> points,
                            QRgb colour,
                            const DevicePen &pen,
                            std::optional<QRgb> fillColour,
                            bool overlay)
{
    if (overlay)
        return;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PointXYLong &point : points)
        polygon << PixelCentre(point);
    QPainterPath outline;
    outline.setFillRule(Qt::OddEvenFill);
    outline.addPolygon(polygon);
    outline.closeSubpath();
    if (fillColour)
        fill(outline, *fillColour);
    if (pen.visible)
        stroke(outline, colour, pen.units, pen.pattern, Qt::FlatCap);
}

void VectorDrawing::Segment(
    PointXYLong from, PointXYLong to, QRgb colour, const DevicePen &pen, bool overlay)
{
    if (!overlay)
        segment(PixelCentre(from), PixelCentre(to), colour, pen, false);
}

bool VectorDrawing::FloodFill(PointXYLong seed,
                              QRgb colour,
                              FloodMode mode,
                              QRgb fillColour,
                              const FillRegion *region,
                              QPointF centre)
{
    const Colour found = PixelAt(seed.x, seed.y);
    if (found == 0xFFFFFFFFu)
        return false;
    const bool same = found == ToColour(colour);
    if (same != (mode == FloodMode::Surface))
        return false;
    if (region) {
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(m_fillsEnd),
                       FillItem{RegionPath(*region, centre, m_ratio), fillColour});
        ++m_fillsEnd;
    }
    return true;
}

Colour VectorDrawing::PixelAt(Int32 x, Int32 y) const
{
    if (x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height())
        return 0xFFFFFFFFu;
    const QPointF at = PixelCentre(PointXYLong{x, y});
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (const auto *filled = std::get_if<FillItem>(&*it)) {
            if (filled->path.contains(at))
                return ToColour(filled->colour);
        } else if (const auto *line = std::get_if<StrokeItem>(&*it)) {
            const double half = std::max(1.0, line->units * m_ratio) / 2;
            if (!line->path.controlPointRect().adjusted(-half, -half, half, half).contains(at))
                continue;
            QPainterPathStroker stroker;
            stroker.setWidth(2 * half);
            stroker.setCapStyle(line->cap);
            if (stroker.createStroke(line->path).contains(at))
                return ToColour(line->colour);
        }
    }
    return 0xFFFFFFFFu;
}

void VectorDrawing::BeginGroup(const DrawingGroup &group)
{
    m_items.emplace_back(GroupStart{group});
}

void VectorDrawing::EndGroup()
{
    m_items.emplace_back(GroupEnd{});
}

QPainterPath VectorDrawing::RegionPath(const FillRegion &region, QPointF centre, double scale) const
{
    const double outer = static_cast<double>(region.outerRadius) * scale;
    const double inner = static_cast<double>(region.innerRadius) * scale;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    if (!std::isfinite(outer) || !std::isfinite(inner) || !std::isfinite(region.from) ||
        !std::isfinite(region.to))
        return path;
    switch (region.shape) {
    case FillRegion::Shape::OutsideCircle:
        path.addRect(QRectF(QPointF(0, 0), m_size));
        if (outer > 0)
            path.addEllipse(centre, outer, outer);
        break;
    case FillRegion::Shape::Annulus:
        path.addEllipse(centre, outer, outer);
        if (inner > 0)
            path.addEllipse(centre, inner, inner);
        break;
    case FillRegion::Shape::AnnularSector: {
        double span = std::fmod(region.to - region.from, 360.0);
        if (span <= 0)
            span += 360.0;
        const double start = PainterAngle(region.from);
        path.arcMoveTo(CircleBox(centre, outer), start);
        path.arcTo(CircleBox(centre, outer), start, span);
        path.arcTo(CircleBox(centre, inner), start + span, -span);
        path.closeSubpath();
        break;
    }
    }
    return path;
}

void VectorDrawing::Paint(QPainter &painter,
                          const QRectF &target,
                          const VectorPaintOptions &options) const
{
    const double scale =
        std::min(target.width() / m_size.width(), target.height() / m_size.height());
    if (!(scale > 0))
        return;
    painter.save();
    painter.translate(target.center() -
                      QPointF(m_size.width() * scale / 2, m_size.height() * scale / 2));
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), m_size), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A pen one surface unit wide, in the picture's device pixels.
    double unitWidth = m_ratio;
    if (options.thinPrinterLines) {
        const double devicePerPicturePixel =
            std::sqrt(std::fabs(painter.deviceTransform().determinant()));
        const double dpi = painter.device() ? painter.device()->logicalDpiX() : 72;
        unitWidth = ThinLineMillimetres * dpi / MillimetresPerInch / devicePerPicturePixel;
    }
    for (const Item &item : m_items)
        paintItem(painter, item, unitWidth, options);
    painter.restore();
}

void VectorDrawing::paintItem(QPainter &painter,
                              const Item &item,
                              double unitWidth,
                              const VectorPaintOptions &options) const
{
    if (const auto *stroke = std::get_if<StrokeItem>(&item)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            PenFor(stroke->colour, stroke->units * unitWidth, stroke->pattern, stroke->cap));
        painter.drawPath(stroke->path);
    } else if (const auto *fill = std::get_if<FillItem>(&item)) {
        painter.fillPath(fill->path, QColor(fill->colour));
    } else if (const auto *text = std::get_if<TextItem>(&item)) {
        painter.save();
        painter.translate(text->origin);
        if (text->turn != 0)
            painter.rotate(-text->turn);
        const QPointF baseline(0, text->ascent);
        painter.setFont(text->font);
        if (options.textAsOutlines) {
            QPainterPath outline;
            outline.addText(baseline, text->font, text->text);
            painter.fillPath(outline, QColor(text->colour));
            painter.setPen(QColor(0, 0, 0, 0));
        } else {
            painter.setPen(QColor(text->colour));
        }
        painter.drawText(baseline, text->text);
        painter.restore();
    }
}
