// What a page says around the wheel (the charts' headers, the legend of aspect colours, the
// aspect grid) as a list of texts, lines and boxes in the page's units: painted on a PDF or a
// printer's page, written into an SVG, the same list either way.
#pragma once

#include "render/PageLayout.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

struct FurnitureItem
{
    enum class Shape { Text, Line, Box };

    Shape shape = Shape::Text;
    QRectF box;        // a text's box, a box's outline
    QLineF line;       // a line
    int alignment = 0; // a text's Qt::Alignment within its box
    QString text;      // lines apart by '\n'
    QFont font;
    QColor colour;
    double width = 0;    // a line's or box's pen width
    QList<qreal> dashes; // a dashed line's dashes and gaps, in pen widths; none for a solid one
};

// The furniture the options ask for, laid out in the boxes.
std::vector<FurnitureItem>
FurnitureOf(const PageBoxes &boxes, const PageOptions &options, const PageContents &contents);

void PaintFurniture(QPainter &painter, const std::vector<FurnitureItem> &items);
