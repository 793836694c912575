// Picture-wide checks over a layout map: no two texts of the whole picture overlap, and no text
// crosses a circle of the design. The spreading tests and the ready-made designs' tests share
// them.
#pragma once

#include "design/WheelDesign.h"
#include "render/LayoutMap.h"

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace LayoutChecks {

inline std::string Describe(const LayoutItem &item)
{
    static const char *const rings[] = {
        "planets", "extra", "zodiac", "cusps", "houses", "aspects", "axes"};
    std::ostringstream text;
    text << rings[static_cast<int>(item.ring)] << " of chart " << item.chart << " #" << item.number
         << " kind " << static_cast<int>(item.kind) << " \"" << item.text.toStdString() << "\"";
    return text.str();
}

// Every pair of texts whose boxes share more than a sliver (tolerance pixels either way).
inline std::vector<std::string> OverlappingTexts(const LayoutMap &map, double tolerance = 0.5)
{
    std::vector<std::string> found;
    const std::vector<LayoutItem> &items = map.items();
    for (std::size_t a = 0; a < items.size(); ++a) {
        const QRectF boxA = items[a].box.adjusted(tolerance, tolerance, -tolerance, -tolerance);
        if (boxA.isEmpty())
            continue;
        for (std::size_t b = a + 1; b < items.size(); ++b) {
            if (boxA.intersects(items[b].box))
                found.push_back(Describe(items[a]) + " and " + Describe(items[b]));
        }
    }
    return found;
}

// The texts whose box has a circle of the design passing through it: the circle's radius lies
// between the nearest and the farthest point of the box from the wheel's centre.
inline std::vector<std::string> TextsCrossingCircles(const LayoutMap &map,
                                                     const WheelDesign &design,
                                                     QPointF centre,
                                                     double wheelRadius,
                                                     double tolerance = 0.5)
{
    std::vector<std::string> found;
    for (const LayoutItem &item : map.items()) {
        const QRectF box = item.box.adjusted(tolerance, tolerance, -tolerance, -tolerance);
        if (box.isEmpty())
            continue;
        const double dx = std::max({box.left() - centre.x(), 0.0, centre.x() - box.right()});
        const double dy = std::max({box.top() - centre.y(), 0.0, centre.y() - box.bottom()});
        const double nearest = std::hypot(dx, dy);
        const double farX =
            std::max(std::fabs(box.left() - centre.x()), std::fabs(box.right() - centre.x()));
        const double farY =
            std::max(std::fabs(box.top() - centre.y()), std::fabs(box.bottom() - centre.y()));
        const double farthest = std::hypot(farX, farY);
        for (int n = 1; n <= design.NumCircles; ++n) {
            const double r = wheelRadius * design.CircleRadius(n);
            if (isSet(design.CircleVisible(n)) && nearest < r && r < farthest)
                found.push_back(Describe(item) + " crosses circle " + std::to_string(n));
        }
    }
    return found;
}

} // namespace LayoutChecks
