// The layout map's longitudes and angles stay on the circle as printed, [0, 360).
#include "render/LayoutMap.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutMapDegrees, StayBelow360AsPrinted)
{
    const struct
    {
        double degrees;
        const char *printed;
    } cases[] = {{359.99999, "0"},
                 {359.99994, "359.9999"},
                 {360, "0"},
                 {0, "0"},
                 {-0.00001, "0"},
                 {-90, "270"},
                 {12.5, "12.5"},
                 {720.25, "0.25"}};
    for (const auto &c : cases) {
        LayoutMap map;
        map.add({LayoutRing::Planets,
                 1,
                 3,
                 LayoutKind::Glyph,
                 QStringLiteral("a"),
                 c.degrees,
                 c.degrees,
                 QRectF(1, 2, 3, 4)});
        const QByteArray json = LayoutMapJson(map, QSize(10, 10));
        const QByteArray expected =
            QByteArray("\"longitude\": ") + c.printed + ", \"angle\": " + c.printed + ",";
        EXPECT_TRUE(json.contains(expected)) << c.degrees << "\n" << json.toStdString();
    }
}

} // namespace
