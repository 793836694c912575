// The SVG of a wheel and the page around it, written from the vector items the drawing kept: SVG
// 1.1 a web page can show, scale, style and script. Each ring is a <g> whose class names it
// (circles, zodiac, houses, axes, cusps, house-numbers, aspects, planets, extra) with data-chart;
// each drawn point's texts a <g> with data-chart and data-point, each sign label data-sign, each
// cusp label data-cusp, each house number data-house, and each aspect line carries data-from and
// data-to ("chart.point") and data-aspect (its angle). Texts are drawn from glyph outlines, each
// written once in <defs> and placed with <use>, so no font is needed to show the picture; the text
// itself is kept as an invisible <text> for search, copy and screen readers. Colours and widths
// are presentation attributes, which a page's style sheet overrides.
//
// Written by hand rather than through Qt's SVG generator, which writes SVG Tiny, every glyph as a
// path of its own and no structure.
#pragma once

#include "render/PageFurniture.h"

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class VectorDrawing;

struct SvgPage
{
    QSizeF size;            // the page, in pixels
    QRectF wheel;           // where the wheel's drawing stands on the page
    QString title;          // the charts the picture shows
    QString idPrefix;       // the ids' prefix; empty for one made from the picture itself
    bool thinLines = false; // the wheel's lines 0.1 mm a pixel of their width
};

QByteArray WriteSvg(const VectorDrawing &wheel,
                    const std::vector<FurnitureItem> &furniture,
                    const SvgPage &page);
