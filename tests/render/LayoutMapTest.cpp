#include "render/LayoutMap.h"
#include "render/GlyphFaces.h"
#include "render/SignTables.h"
#include "render/ZodiacRing.h"

#include "support/QStringPrinter.h"
#include "support/RingFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ZodiacLayout : public RingFixture
{
protected:
    const std::vector<LayoutItem> &draw()
    {
        map.clear();
        recorder.clear();
        WheelRenderContext wheel = context();
        wheel.layoutMap = &map;
        DrawZodiacRing(wheel, design.Zodiac(1, 1), design.HouseLines(1, 1), ChartOf(charts, 1), asc);
        return map.items();
    }

    // A surface point in picture pixels.
    QPointF inPicture(PointXY point) const
    {
        return {point.x - surface.ScaleLeft, point.y - surface.ScaleTop};
    }

    LayoutMap map;
    float asc = 12.75f;
};

TEST_F(ZodiacLayout, UprightSignLabelsAreMappedWithTheirPrintedBoxes)
{
    map.setChart(2);
    const std::vector<LayoutItem> &items = draw();
    ASSERT_EQ(items.size(), 12u);
    ASSERT_EQ(recorder.texts.size(), 12u);
    for (int s = 1; s <= 12; ++s) {
        SCOPED_TRACE(s);
        const LayoutItem &item = items[s - 1];
        const RecordedText &printed = recorder.texts[s - 1];
        EXPECT_EQ(item.ring, LayoutRing::Zodiac);
        EXPECT_EQ(item.chart, 2);
        EXPECT_EQ(item.number, s);
        EXPECT_EQ(item.kind, LayoutKind::Sign);
        EXPECT_EQ(item.text, StandInGlyph(static_cast<unsigned char>(SignGlyphChar(s)[0])));
        EXPECT_DOUBLE_EQ(item.longitude, 30.0 * s - 15);
        EXPECT_DOUBLE_EQ(item.angle, item.longitude);
        // The printed box, its corners in the pixels they are drawn in.
        const PointXYLong topLeft = surface.ToDevice(printed.at.x, printed.at.y);
        EXPECT_EQ(item.box.topLeft(), QPointF(topLeft.x, topLeft.y));
        EXPECT_NEAR(item.box.width(), printed.width, 1);
        EXPECT_NEAR(item.box.height(), printed.height, 1);
    }
}

TEST_F(ZodiacLayout, TurnedAndSiderealLabelsAreMappedWhereTheyStand)
{
    design.Zodiac(1, 1).GlyphType = GlyphTypeRulerRotated;
    design.Zodiac(1, 1).ZodiacType = ZodiacSidereal;
    const std::vector<LayoutItem> &items = draw();
    ASSERT_EQ(items.size(), 12u);
    for (int s = 1; s <= 12; ++s) {
        SCOPED_TRACE(s);
        const LayoutItem &item = items[s - 1];
        EXPECT_EQ(item.kind, LayoutKind::Label);
        EXPECT_EQ(item.number, s);
        EXPECT_DOUBLE_EQ(item.longitude, 30.0 * s - 15);
        // A sidereal label stands 26 degrees further along the chart's zodiac.
        EXPECT_NEAR(item.angle, std::fmod(30.0 * s - 15 + 26, 360.0), 1e-4);
        // The turned text's box is centred on the label's point.
        const ZodiacSettings &ring = design.Zodiac(1, 1);
        const float rIn = radiusOf(ring.InnerCircle);
        const float rGlyph = rIn + (radiusOf(ring.OuterCircle) - rIn) * ring.GlyphsPosition;
        const QPointF point = inPicture(PolarToXY(static_cast<float>(item.angle), asc, rGlyph));
        EXPECT_NEAR(item.box.center().x(), point.x(), 1);
        EXPECT_NEAR(item.box.center().y(), point.y(), 1);
        EXPECT_GT(item.box.width(), 0);
        EXPECT_GT(item.box.height(), 0);
    }
}

TEST(LayoutMapJson, WritesTheItemsInTheirOwnForm)
{
    LayoutMap map;
    map.add({LayoutRing::Planets,
             1,
             3,
             LayoutKind::Glyph,
             QStringLiteral("\u2609"),
             43.9,
             41.25,
             QRectF(10.5, 20.25, 12, 14.126)});
    map.add({LayoutRing::ExtraRing, 2, 20, LayoutKind::Minutes, "4\"5\\", 0.0, 359.99999, {}});
    map.add({LayoutRing::Zodiac, 1, 12, LayoutKind::Label, "12", 345, 345, QRectF(1, 2, 3, 4)});
    EXPECT_EQ(LayoutMapJson(map, QSize(800, 600)),
              QByteArray("{\"size\": [800, 600], \"items\": [\n"
                         "  {\"ring\": \"planets\", \"chart\": 1, \"point\": 3, \"kind\": "
                         "\"glyph\", \"text\": \"\u2609\", \"longitude\": 43.9, \"angle\": "
                         "41.25, \"box\": [10.5, 20.25, 12, 14.13]},\n"
                         "  {\"ring\": \"extra\", \"chart\": 2, \"point\": 20, \"kind\": "
                         "\"minutes\", \"text\": \"4\\\"5\\\\\", \"longitude\": 0, \"angle\": "
                         "0, \"box\": [0, 0, 0, 0]},\n"
                         "  {\"ring\": \"zodiac\", \"chart\": 1, \"sign\": 12, \"kind\": "
                         "\"label\", \"text\": \"12\", \"longitude\": 345, \"angle\": 345, "
                         "\"box\": [1, 2, 3, 4]}\n"
                         "]}\n"));
    EXPECT_EQ(LayoutMapJson(LayoutMap{}, QSize(421, 421)),
              QByteArray("{\"size\": [421, 421], \"items\": []}\n"));
}

TEST(LayoutMapJson, WritesCuspsHousesAndThenTheLines)
{
    LayoutMap map;
    map.add({LayoutRing::Cusps, 1, 7, LayoutKind::Degrees, "07\u00b0", 187.52, 182.52, {}});
    map.add({LayoutRing::Cusps, 2, 1, LayoutKind::Minutes, "31'", 7.52, 12.52, {}});
    map.add({LayoutRing::Houses, 1, 12, LayoutKind::Number, "12", 80, 80, QRectF(1, 2, 3, 4)});
    LayoutLine aspect;
    aspect.chart = 1;
    aspect.point = 3;
    aspect.toChart = 2;
    aspect.toPoint = 11;
    aspect.aspect = 90;
    aspect.line = QLineF(10, 20.5, 30, 40);
    LayoutLine axis;
    axis.ring = LayoutRing::Axes;
    axis.point = 23;
    axis.longitude = 333.7479;
    axis.line = QLineF(1, 2, 3, 4);
    DrawingSurface surface(10, 10);
    map.addLine(surface, aspect, {10, 20}, {30, 40});
    aspect.aspect = 72; // the quintile's letters; an angle of no kind, no text
    map.addLine(surface, aspect, {10, 20}, {30, 40});
    aspect.aspect = 20;
    map.addLine(surface, aspect, {10, 20}, {30, 40});
    map.addLine(surface, axis, {1, 2}, {3, 4});
    EXPECT_EQ(LayoutMapJson(map, QSize(10, 10)),
              QByteArray("{\"size\": [10, 10], \"items\": [\n"
                         "  {\"ring\": \"cusps\", \"chart\": 1, \"cusp\": 7, \"kind\": "
                         "\"degree\", \"text\": \"07\u00b0\", \"longitude\": 187.52, \"angle\": "
                         "182.52, \"box\": [0, 0, 0, 0]},\n"
                         "  {\"ring\": \"cusps\", \"chart\": 2, \"cusp\": 1, \"kind\": "
                         "\"minute\", \"text\": \"31'\", \"longitude\": 7.52, \"angle\": "
                         "12.52, \"box\": [0, 0, 0, 0]},\n"
                         "  {\"ring\": \"houses\", \"chart\": 1, \"house\": 12, \"kind\": "
                         "\"number\", \"text\": \"12\", \"longitude\": 80, \"angle\": 80, "
                         "\"box\": [1, 2, 3, 4]},\n"
                         "  {\"ring\": \"aspects\", \"from\": [1, 3], \"to\": [2, 11], "
                         "\"aspect\": 90, \"text\": \"\u25a1\", \"line\": [10, 20, 30, 40]},\n"
                         "  {\"ring\": \"aspects\", \"from\": [1, 3], \"to\": [2, 11], "
                         "\"aspect\": 72, \"text\": \"Q\", \"line\": [10, 20, 30, 40]},\n"
                         "  {\"ring\": \"aspects\", \"from\": [1, 3], \"to\": [2, 11], "
                         "\"aspect\": 20, \"text\": \"\", \"line\": [10, 20, 30, 40]},\n"
                         "  {\"ring\": \"axes\", \"chart\": 1, \"point\": 23, \"longitude\": "
                         "333.7479, \"line\": [1, 2, 3, 4]}\n"
                         "]}\n"));
}

TEST(LayoutMapJson, AFileIsWrittenWholeOrNotAtAll)
{
    QTemporaryDir directory;
    LayoutMap map;
    map.add({LayoutRing::Zodiac, 1, 1, LayoutKind::Sign, "x", 15, 15, QRectF(1, 2, 3, 4)});
    const QString path = directory.filePath(QStringLiteral("map.json"));
    ASSERT_EQ(WriteLayoutMapFile(map, QSize(10, 10), path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), LayoutMapJson(map, QSize(10, 10)));

    const QString missing = directory.filePath(QStringLiteral("no/folder/map.json"));
    const QString error = WriteLayoutMapFile(map, QSize(10, 10), missing);
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
