#include "render/VectorDrawing.h"

#include <QPaintDevice>
#include <QPainter>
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

void VectorDrawing::Clear(QSizeF size, QRgb background, double ratio)
{
    m_size = size;
    m_ratio = ratio;
    m_items.clear();
    m_fillsEnd = 0;
    QPainterPath page;
    page.addRect(QRectF(QPointF(0, 0), size));
    Fill(page, background);
}

void VectorDrawing::Stroke(const QPainterPath &path,
                           QRgb colour,
                           int units,
                           const DashPattern &pattern,
                           Qt::PenCapStyle cap)
{
    m_items.emplace_back(StrokeItem{path, colour, units, pattern, cap});
}

void VectorDrawing::Fill(const QPainterPath &path, QRgb colour)
{
    m_items.emplace_back(FillItem{path, colour});
    m_fillsEnd = m_items.size();
}

void VectorDrawing::FillBeneath(const QPainterPath &path, QRgb colour)
{
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(m_fillsEnd),
                   FillItem{path, colour});
    ++m_fillsEnd;
}

void VectorDrawing::Text(
    const QFont &font, const QString &text, QPointF origin, double ascent, double turn, QRgb colour)
{
    m_items.emplace_back(TextItem{font, text, origin, ascent, turn, colour});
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
