#include "render/PageFurniture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

constexpr double FurnitureTextShare = 0.7; // the text size over the line height
constexpr double LegendSampleLines = 2;    // a legend's line sample, in lines

// The dashes and gaps of each line style, in pen widths, in the order of AspectLine.
const std::array<QList<qreal>, 5> LineDashes = {{
    {},
    {4, 2},
    {1, 2},
    {4, 2, 1, 2},
    {4, 2, 1, 2, 1, 2},
}};
static_assert(std::size(AspectLineNames) == LineDashes.size());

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

void AddHeader(std::vector<FurnitureItem> &items, const PageBoxes &boxes)
{
    const double width = boxes.header.width() / static_cast<double>(boxes.headings.size());
    double left = boxes.header.left();
    for (const FittedHeading &heading : boxes.headings) {
        double top = boxes.header.top();
        for (qsizetype i = 0; i < heading.lines.size(); ++i) {
            items.push_back(Text(QRectF(left, top, width, heading.lineHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 heading.lines.at(i),
                                 PageFont(heading.text, i < heading.nameLines),
                                 Qt::black));
            top += heading.lineHeight;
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
        sample.dashes = LineDashes[static_cast<std::size_t>(entry.line)];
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

// The caption naming the charts over the grid, the From chart's points down the left, the To
// chart's across the top, and the cells.
void AddGrid(std::vector<FurnitureItem> &items, const PageBoxes &boxes, const AspectGrid &grid)
{
    const QFont headings = PageFont(boxes.headingText);
    double top = boxes.grid.top();
    for (const QString &line : grid.caption) {
        items.push_back(Text(QRectF(boxes.grid.left(), top, boxes.grid.width(), boxes.captionLine),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             line,
                             headings,
                             Qt::black));
        top += boxes.captionLine;
    }
    const QSizeF cell = boxes.cell;
    const QPointF origin(boxes.grid.left() + cell.width(), top + cell.height());
    const auto cellBox = [&](int row, int column) {
        return QRectF(origin + QPointF(column * cell.width(), row * cell.height()), cell);
    };
    for (qsizetype r = 0; r < grid.rows.size(); ++r) {
        const int columns = grid.triangle ? static_cast<int>(r) + 1 : grid.columns.size();
        for (int c = 0; c < columns; ++c) {
            FurnitureItem box =
                Stroke(FurnitureItem::Shape::Box, QColor(160, 160, 160), boxes.cellText / 16);
            box.box = cellBox(static_cast<int>(r), c);
            items.push_back(box);
        }
    }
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
    const QFont cells = PageFont(boxes.cellText);
    for (const AspectGrid::Cell &aspect : grid.cells)
        items.push_back(Text(cellBox(aspect.row, aspect.column),
                             Qt::AlignCenter,
                             aspect.text(),
                             cells,
                             aspect.colour));
}

} // namespace

std::vector<FurnitureItem>
FurnitureOf(const PageBoxes &boxes, const PageOptions &options, const PageContents &contents)
{
    std::vector<FurnitureItem> items;
    if (options.header && !boxes.header.isEmpty())
        AddHeader(items, boxes);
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
        case FurnitureItem::Shape::Line: {
            QPen pen(item.colour, item.width);
            if (!item.dashes.isEmpty())
                pen.setDashPattern(item.dashes);
            painter.setPen(pen);
            painter.drawLine(item.line);
            break;
        }
        case FurnitureItem::Shape::Box:
            painter.setPen(QPen(item.colour, item.width));
            painter.drawRect(item.box);
            break;
        }
    }
}
