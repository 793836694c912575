// Crowded real charts on the point rings: spread columns whose texts never overlap, in zodiacal
// order, with connectors from the true longitudes; the sample never spread.
#include "design/RunTimeError.h"
#include "render/DrawWheel.h"
#include "render/LayoutMap.h"
#include "render/PlanetRing.h"
#include "render/PointSpreading.h"
#include "render/PointTables.h"
#include "render/WheelCharts.h"

#include "support/RingFixture.h"
#include "support/StelliumChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace {

// 1993-09-12 08:30 in Rome (06:30 UT) at 41.9 N 12.5 E, from the same source: Uranus and Neptune
// a seventh of a degree apart, Mars and Jupiter under three degrees.
ChartRecord Rome1993()
{
    ChartRecord chart;
    chart.Name = "Rome 1993-09-12";
    chart.IsSample = false;
    chart.Points = {{1, 116.2903, 13.9384, false}, // Moon
                    {3, 169.5107, 0.9734, false},  // Sun
                    {5, 181.3542, 1.6858, false},  // Mercury
                    {6, 138.6892, 1.2073, false},  // Venus
                    {7, 200.1136, 0.6596, false},  // Mars
                    {8, 197.3705, 0.2030, false},  // Jupiter
                    {9, 325.2773, -0.0651, true},  // Saturn
                    {10, 288.3246, -0.0125, true}, // Uranus
                    {11, 288.4630, -0.0095, true}, // Neptune
                    {12, 233.1772, 0.0221, false}, // Pluto
                    {20, 246.9608, -0.0530, true}, // mean node
                    {21, 66.9608, -0.0530, true}}; // south node
    chart.PlanetRingPoints = {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21};
    chart.Cusps = {188.8463,
                   215.3963,
                   246.2999,
                   280.3691,
                   313.9935,
                   343.8323,
                   8.8463,
                   35.3963,
                   66.2999,
                   100.3691,
                   133.9935,
                   163.8323};
    chart.Ascendant = 188.8463;
    chart.Midheaven = 100.3691;
    return chart;
}

// All 35 points of a chart within one sign, on the planets ring.
ChartRecord AllPointsInOneSign()
{
    ChartRecord chart;
    chart.IsSample = false;
    for (int point = 1; point <= MaxPointNumber; ++point) {
        const double longitude = 120 + 29.5 * (point - 1) / MaxPointNumber;
        chart.Points.push_back(ChartPoint{point, longitude, 1, point % 4 == 0});
        chart.PlanetRingPoints.push_back(point);
    }
    for (int k = 0; k < ChartCuspCount; ++k)
        chart.Cusps[static_cast<std::size_t>(k)] = 30.0 * k;
    return chart;
}

class CrowdedChart : public RingFixture
{
protected:
    // Draws the whole design with the chart as chart 1 at the size, with a map of its texts.
    void drawWith(const ChartRecord &chart, int size = PreviewSize)
    {
        ChartSet drawn;
        drawn.SetChart(1, chart);
        drawChart(drawn, size);
    }

    void drawChart(const ChartSet &drawn, int size)
    {
        map.clear();
        recorder.clear();
        surface.Resize(size, size);
        surface.CentreOrigin();
        DrawWheel(design, surface, colors, drawn, nullptr, &map);
    }

    std::vector<LayoutItem> itemsOf(LayoutRing ring) const
    {
        std::vector<LayoutItem> found;
        std::copy_if(map.items().begin(),
                     map.items().end(),
                     std::back_inserter(found),
                     [ring](const LayoutItem &item) { return item.ring == ring; });
        return found;
    }

    // No two texts of different points on one ring of one chart overlap. (Where a column's own
    // texts stand, one above the other, is the design's choice: the new design's glyph boxes, a
    // full line high, reach into the degrees below them.)
    void expectNoOverlaps() const
    {
        const std::vector<LayoutItem> &items = map.items();
        for (std::size_t a = 0; a < items.size(); ++a) {
            for (std::size_t b = a + 1; b < items.size(); ++b) {
                if (items[a].ring != items[b].ring || items[a].chart != items[b].chart ||
                    items[a].number == items[b].number)
                    continue;
                EXPECT_FALSE(items[a].box.intersects(items[b].box))
                    << items[a].text.toStdString() << " of point " << items[a].number << " and "
                    << items[b].text.toStdString() << " of point " << items[b].number;
            }
        }
    }

    // The glyphs of the ring in zodiacal order of their true longitudes stand in the same order
    // round the circle.
    void expectZodiacalOrder(LayoutRing ring, int chart = 1) const
    {
        std::vector<LayoutItem> glyphs;
        for (const LayoutItem &item : itemsOf(ring))
            if (item.kind == LayoutKind::Glyph && item.chart == chart)
                glyphs.push_back(item);
        ASSERT_FALSE(glyphs.empty());
        std::sort(glyphs.begin(), glyphs.end(), [](const LayoutItem &a, const LayoutItem &b) {
            return a.longitude < b.longitude;
        });
        double turn = 0;
        for (std::size_t k = 0; k < glyphs.size(); ++k) {
            const double next = glyphs[(k + 1) % glyphs.size()].angle;
            double gap = std::fmod(next - glyphs[k].angle + 720, 360.0);
            if (glyphs.size() == 1)
                gap = 360;
            EXPECT_GT(gap, 0) << "after point " << glyphs[k].number;
            turn += gap;
        }
        EXPECT_NEAR(turn, 360, 1e-3);
    }

    LayoutMap map;
};

struct DesignVariant
{
    const char *name;
    void (*change)(WheelDesign &);
};

const DesignVariant Variants[] = {
    {"the new design", [](WheelDesign &) {}},
    {"degrees always on the left",
     [](WheelDesign &design) { design.DegreesAlwaysOnLeft = FlagTrue; }},
    {"glyphs and signs as text",
     [](WheelDesign &design) {
         design.Planets(1).GlyphsAsText = FlagTrue;
         design.Planets(1).SignsAsText = FlagTrue;
     }},
    {"large texts",
     [](WheelDesign &design) {
         design.Planets(1).GlyphsFontSize = 24;
         design.Planets(1).DegreesFontSize = 14;
         design.Planets(1).MinutesFontSize = 14;
     }},
};

TEST_F(CrowdedChart, TheStelliumIsDrawnInOrderWithoutOverlappingTexts)
{
    for (const DesignVariant &variant : Variants) {
        for (const int size : {421, 1000}) {
            SCOPED_TRACE(testing::Message() << variant.name << " at " << size);
            MakeDefaultDesign(design);
            variant.change(design);
            drawWith(Stellium(), size);
            expectNoOverlaps();
            expectZodiacalOrder(LayoutRing::Planets);
            // The stellium has moved.
            for (const LayoutItem &item : itemsOf(LayoutRing::Planets)) {
                if (item.number == 11) { // Neptune, at the stellium's edge
                    EXPECT_GT(std::fabs(AngleBetween(item.angle, item.longitude)), 0.01);
                }
            }
        }
    }
}

// A synastry: the stellium inside, the Rome chart on a ring of its own outside; each ring is
// spread on its own.
TEST_F(CrowdedChart, EachChartOfASynastryIsSpreadOnItsOwnRing)
{
    design.NumCharts = 2;
    design.Planets(2) = design.Planets(1);
    design.Planets(2).InnerCircle = 3;
    design.Planets(2).OuterCircle = 2;
    ChartSet drawn;
    drawn.SetChart(1, Stellium());
    drawn.SetChart(2, Rome1993());
    drawChart(drawn, 800);
    expectNoOverlaps();
    expectZodiacalOrder(LayoutRing::Planets, 1);
    expectZodiacalOrder(LayoutRing::Planets, 2);
    std::map<int, double> romeColumns;
    for (const LayoutItem &item : itemsOf(LayoutRing::Planets))
        if (item.chart == 2 && item.kind == LayoutKind::Glyph)
            romeColumns[item.number] = item.angle;
    EXPECT_GT(AngleBetween(romeColumns.at(11), romeColumns.at(10)), 5); // Neptune after Uranus
}

// The new design's planets ring cannot hold 35 columns of its texts: they stand evenly all round,
// in order.
TEST_F(CrowdedChart, ThirtyFivePointsInOneSignStandEvenlyInOrder)
{
    drawWith(AllPointsInOneSign(), 800);
    std::vector<double> angles;
    for (const LayoutItem &item : itemsOf(LayoutRing::Planets))
        if (item.kind == LayoutKind::Glyph)
            angles.push_back(item.angle);
    ASSERT_EQ(angles.size(), 35u);
    for (std::size_t k = 0; k < angles.size(); ++k) // listed and drawn in zodiacal order
        EXPECT_NEAR(std::fmod(angles[(k + 1) % 35] - angles[k] + 360, 360.0), 360.0 / 35, 1e-3);
    expectZodiacalOrder(LayoutRing::Planets);
}

// A moved point gets a line in its colour from its true longitude to its column; the ticks stay
// at the true longitudes.
TEST_F(CrowdedChart, MovedPointsAreJoinedToTheirTrueLongitudes)
{
    design.NumCharts = 1;
    drawWith(Stellium());
    const float asc = 97.6151f;                      // the chart's own frame
    std::map<int, std::pair<double, double>> glyphs; // point: longitude, angle
    for (const LayoutItem &item : itemsOf(LayoutRing::Planets))
        if (item.kind == LayoutKind::Glyph)
            glyphs[item.number] = {item.longitude, item.angle};
    int moved = 0;
    for (const auto &[point, place] : glyphs) {
        SCOPED_TRACE(point);
        const bool isMoved = std::fabs(place.first - place.second) > 0.01;
        moved += isMoved ? 1 : 0;
        bool joined = false;
        bool ticked = false;
        for (const RecordedLine &line : recorder.lines) {
            if (line.colour != PointColor(point))
                continue;
            const double from = LongitudeOf(line.from, asc);
            const double to = LongitudeOf(line.to, asc);
            if (std::fabs(AngleBetween(from, place.first)) < 0.05 &&
                std::fabs(AngleBetween(to, place.first)) < 0.05)
                ticked = true;
            if (std::fabs(AngleBetween(from, place.first)) < 0.05 &&
                std::fabs(AngleBetween(to, place.second)) < 0.05 && isMoved)
                joined = true;
        }
        EXPECT_TRUE(ticked);
        EXPECT_EQ(joined, isMoved);
    }
    EXPECT_GE(moved, 5);
}

// The sample keeps every text at its point's longitude however large its texts are, and the map
// changes nothing in the picture.
TEST_F(CrowdedChart, TheSampleIsNeverSpread)
{
    design.Planets(1).GlyphsFontSize = 40;
    design.Planets(1).MinutesFontSize = 30;
    drawChart(charts, 421);
    const QImage mapped = surface.Image().copy();
    const std::vector<LayoutItem> planets = itemsOf(LayoutRing::Planets);
    ASSERT_FALSE(planets.empty());
    for (const LayoutItem &item : planets)
        EXPECT_EQ(item.angle, static_cast<double>(static_cast<float>(item.longitude)));

    DrawWheel(design, surface, colors, charts);
    EXPECT_EQ(surface.Image(), mapped);
}

// A text size that cannot be drawn fails the ring where that text is drawn, after what comes
// before it, as for the sample; the ring is not spread.
TEST_F(CrowdedChart, ARingWithATextItCannotDrawFailsThereUnspread)
{
    ChartRecord chart = Stellium();
    design.Planets(1).MinutesFontSize = std::numeric_limits<float>::quiet_NaN();
    ChartSet drawn;
    drawn.SetChart(1, chart);
    const WheelRenderContext wheel{
        design, surface, drawn, colors, fontScale, design.WheelRadius, &map};
    recorder.clear();
    EXPECT_THROW(DrawPlanetRing(wheel, design.Planets(1), chart, 97.6f, PointRingKind::Planets),
                 RunTimeError);
    ASSERT_EQ(map.items().size(), 3 * chart.PlanetRingPoints.size()); // glyphs, signs, degrees
    for (const LayoutItem &item : map.items())
        EXPECT_EQ(item.angle, static_cast<double>(static_cast<float>(item.longitude)));
}

// Points already far enough apart are drawn at their own longitudes, with no connectors.
TEST_F(CrowdedChart, PointsFarEnoughApartDoNotMove)
{
    ChartRecord chart = Stellium();
    chart.PlanetRingPoints = {1, 7, 9, 3}; // Moon, Mars, Saturn, Sun: 30 degrees and more apart
    drawWith(chart);
    for (const LayoutItem &item : itemsOf(LayoutRing::Planets))
        EXPECT_EQ(item.angle, static_cast<double>(static_cast<float>(item.longitude)))
            << item.number;
}

} // namespace
