#include "render/PageFurniture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

constexpr double FurnitureTextShare = 0.7; // the text size over the line height
constexpr double LegendSampleLines = 2;    // a legend's line sample, in lines

QFont FurnitureFont(double lineHeight, bool bold = false)
{
    return PageFont(lineHeight * FurnitureTextShare, bold);
}

FurnitureItem
Text(const QRectF &box, int alignment, const QString &text, const QFont &font, const QColor &colour)
{
    FurnitureItem item;
    item.box = box;
    item.alignment = alignment;
    item.text = text;
    item.font = font;
    item.colour = colour;
    return item;
}

FurnitureItem Stroke(FurnitureItem::Shape shape, const QColor &colour, double width)
{
    FurnitureItem item;
    item.shape = shape;
    item.colour = colour;
    item.width = width;
    return item;
}

// The line height whose text fits each of the heading's lines into the room: the header's own,
// or smaller for a heading that would otherwise be cut at its column's edge.
double FittingLineHeight(const QStringList &heading, double lineHeight, double room)
{
    const auto widest = [&](double height) {
        double width = 0;
        for (qsizetype i = 0; i < heading.size(); ++i)
            width = std::max(width,
                             QFontMetricsF(FurnitureFont(height, i == 0))
                                 .horizontalAdvance(heading.at(i)));
        return width;
    };
    constexpr double Step = 0.95;
    constexpr int MostSteps = 60;
    double height = lineHeight;
    for (int step = 0; step < MostSteps && widest(height) > room; ++step)
        height *= Step;
    return height;
}

void AddHeader(std::vector<FurnitureItem> &items,
               const PageBoxes &boxes,
               const PageContents &contents)
{
    const auto charts = static_cast<double>(contents.headings.size());
    const double width = boxes.header.width() / charts;
    const double gap = boxes.lineHeight / 2; // between a column's text and the next column
    double left = boxes.header.left();
    for (const QStringList &heading : contents.headings) {
        const double textHeight = FittingLineHeight(heading, boxes.lineHeight, width - gap);
        double top = boxes.header.top();
        for (qsizetype i = 0; i < heading.size(); ++i) {
            items.push_back(Text(QRectF(left, top, width, boxes.lineHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 heading.at(i),
                                 FurnitureFont(textHeight, i == 0),
                                 Qt::black));
            top += boxes.lineHeight;
        }
        left += width;
    }
}

void AddLegend(std::vector<FurnitureItem> &items,
               const PageBoxes &boxes,
               const PageContents &contents)
{
    const double line = boxes.lineHeight;
    const auto perColumn = std::max(1, static_cast<int>(std::lround(boxes.legend.height() / line)));
    const auto columns = static_cast<int>((contents.legend.size() + perColumn - 1) / perColumn);
    const double columnWidth = boxes.legend.width() / std::max(1, columns);
    const QFont font = FurnitureFont(line);
    for (std::size_t i = 0; i < contents.legend.size(); ++i) {
        const LegendEntry &entry = contents.legend[i];
        const double left = boxes.legend.left() +
                            static_cast<double>(static_cast<int>(i) / perColumn) * columnWidth;
        const double top = boxes.legend.top() + (static_cast<int>(i) % perColumn) * line;
        FurnitureItem sample = Stroke(FurnitureItem::Shape::Line, entry.colour, line / 8);
        sample.line = QLineF(QPointF(left, top + line / 2),
                             QPointF(left + line * LegendSampleLines * 0.8, top + line / 2));
        items.push_back(sample);
        items.push_back(Text(QRectF(left + line * LegendSampleLines, top, columnWidth, line),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             entry.symbol + QLatin1Char(' ') + entry.name,
                             font,
                             Qt::black));
    }
}

void AddGrid(std::vector<FurnitureItem> &items, const PageBoxes &boxes, const AspectGrid &grid)
{
    const double cell = boxes.cellSize;
    const QPointF origin = boxes.grid.topLeft() + QPointF(cell, cell);
    const auto cellBox = [&](int row, int column) {
        return QRectF(origin + QPointF(column * cell, row * cell), QSizeF(cell, cell));
    };
    for (qsizetype r = 0; r < grid.rows.size(); ++r) {
        const int columns = grid.triangle ? static_cast<int>(r) + 1 : grid.columns.size();
        for (int c = 0; c < columns; ++c) {
            FurnitureItem box = Stroke(FurnitureItem::Shape::Box, QColor(160, 160, 160), cell / 40);
            box.box = cellBox(static_cast<int>(r), c);
            items.push_back(box);
        }
    }
    const QFont headings = FurnitureFont(cell / 1.5);
    for (qsizetype r = 0; r < grid.rows.size(); ++r)
        items.push_back(Text(cellBox(static_cast<int>(r), -1),
                             Qt::AlignCenter,
                             grid.rows.at(r),
                             headings,
                             Qt::black));
    for (qsizetype c = 0; c < grid.columns.size(); ++c)
        items.push_back(Text(cellBox(-1, static_cast<int>(c)),
                             Qt::AlignCenter,
                             grid.columns.at(c),
                             headings,
                             Qt::black));
    const QFont cells = FurnitureFont(cell / 2.2);
    for (const AspectGrid::Cell &aspect : grid.cells) {
        const int degrees = static_cast<int>(aspect.orb);
        const int minutes = static_cast<int>((aspect.orb - degrees) * 60);
        items.push_back(Text(cellBox(aspect.row, aspect.column),
                             Qt::AlignCenter,
                             QStringLiteral("%1\n%2°%3′%4")
                                 .arg(aspect.symbol)
                                 .arg(degrees)
                                 .arg(minutes, 2, 10, QLatin1Char('0'))
                                 .arg(aspect.motion),
                             cells,
                             aspect.colour));
    }
}

} // namespace

std::vector<FurnitureItem>
FurnitureOf(const PageBoxes &boxes, const PageOptions &options, const PageContents &contents)
{
    std::vector<FurnitureItem> items;
    if (options.header && !boxes.header.isEmpty())
        AddHeader(items, boxes, contents);
    if (options.legend && !boxes.legend.isEmpty())
        AddLegend(items, boxes, contents);
    if (options.grid && !boxes.grid.isEmpty())
        AddGrid(items, boxes, contents.grid);
    return items;
}

void PaintFurniture(QPainter &painter, const std::vector<FurnitureItem> &items)
{
    for (const FurnitureItem &item : items) {
        switch (item.shape) {
        case FurnitureItem::Shape::Text:
            painter.setPen(item.colour);
            painter.setFont(item.font);
            painter.drawText(item.box, item.alignment, item.text);
            break;
        case FurnitureItem::Shape::Line:
            painter.setPen(QPen(item.colour, item.width));
            painter.drawLine(item.line);
            break;
        case FurnitureItem::Shape::Box:
            painter.setPen(QPen(item.colour, item.width));
            painter.drawRect(item.box);
            break;
        }
    }
}
