// The ready-made designs drawn at 800 pixels with the crowded stellium in every chart: no two
// texts of the picture overlap, no text crosses a circle, every chart's points stand in zodiacal
// order, and the natal wheel marks the Ascendant and the Midheaven.
#include "structure/DesignTemplates.h"
#include "render/DrawWheel.h"
#include "render/LayoutMap.h"

#include "support/LayoutChecks.h"
#include "support/RingFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/StelliumChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr int PictureSize = 800;

class DesignTemplates : public RingFixture
{
protected:
    void drawWithStelliumInEveryChart()
    {
        ChartSet drawn;
        for (int c = 1; c <= design.NumCharts; ++c)
            drawn.SetChart(c, Stellium());
        map.clear();
        surface.Resize(PictureSize, PictureSize);
        surface.CentreOrigin();
        layout = DrawWheel(design, surface, colors, drawn, nullptr, &map);
    }

    // The glyphs of chart c's planets ring stand round the circle in zodiacal order.
    void expectZodiacalOrder(int c) const
    {
        std::vector<LayoutItem> glyphs;
        for (const LayoutItem &item : map.items())
            if (item.ring == LayoutRing::Planets && item.kind == LayoutKind::Glyph &&
                item.chart == c)
                glyphs.push_back(item);
        ASSERT_EQ(glyphs.size(), Stellium().PlanetRingPoints.size());
        std::sort(glyphs.begin(), glyphs.end(), [](const auto &a, const auto &b) {
            return a.longitude < b.longitude;
        });
        double turn = 0;
        for (std::size_t k = 0; k < glyphs.size(); ++k) {
            const double gap =
                std::fmod(glyphs[(k + 1) % glyphs.size()].angle - glyphs[k].angle + 720, 360.0);
            EXPECT_GT(gap, 0);
            turn += gap;
        }
        EXPECT_NEAR(turn, 360, 1e-3);
    }

    ScriptedDialogs dialogs;
    LayoutMap map;
    WheelLayout layout;
};

TEST_F(DesignTemplates, EveryTextOfACrowdedChartStandsClear)
{
    for (const DesignTemplateName &name : DesignTemplateNames) {
        SCOPED_TRACE(std::string(name.option));
        MakeTemplateDesign(design, name.kind, dialogs);
        drawWithStelliumInEveryChart();
        ASSERT_GT(map.items().size(), 80u); // the tri-wheel: 12 signs, 3 x 12 glyphs and degrees
        for (const std::string &overlap : LayoutChecks::OverlappingTexts(map))
            ADD_FAILURE() << overlap;
        const QPointF centre(PictureSize / 2.0, PictureSize / 2.0);
        for (const std::string &crossing :
             LayoutChecks::TextsCrossingCircles(map, design, centre, layout.WheelRadius))
            ADD_FAILURE() << crossing;
        for (int c = 1; c <= design.NumCharts; ++c)
            expectZodiacalOrder(c);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DesignTemplates, EachHasItsChartsAndTheirAspects)
{
    const struct
    {
        DesignTemplate kind;
        int charts;
        int aspectsTo;
    } cases[] = {{DesignTemplate::Natal, 1, 0},
                 {DesignTemplate::BiWheel, 2, 2},
                 {DesignTemplate::TriWheel, 3, 2}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.kind));
        MakeTemplateDesign(design, entry.kind, dialogs);
        EXPECT_EQ(design.NumCharts, entry.charts);
        EXPECT_EQ(design.AspectLines.FromChart, 1);
        EXPECT_EQ(design.AspectLines.ToChart, entry.aspectsTo);
        // Chart 1 innermost, each further chart outside the one before.
        for (int c = 2; c <= entry.charts; ++c)
            EXPECT_LT(design.CircleRadius(design.Planets(c - 1).OuterCircle),
                      design.CircleRadius(design.Planets(c).OuterCircle) + 1e-6f);
    }
}

TEST_F(DesignTemplates, TheNatalWheelMarksTheAscendantAndMidheaven)
{
    MakeTemplateDesign(design, DesignTemplate::Natal, dialogs);
    drawWithStelliumInEveryChart();
    std::set<std::pair<int, LayoutKind>> marked;
    for (const LayoutItem &item : map.items())
        if (item.ring == LayoutRing::ExtraRing)
            marked.insert({item.number, item.kind});
    const std::set<std::pair<int, LayoutKind>> expected = {{22, LayoutKind::Degrees},
                                                           {22, LayoutKind::Minutes},
                                                           {23, LayoutKind::Degrees},
                                                           {23, LayoutKind::Minutes}};
    EXPECT_EQ(marked, expected);
}

// The radius the lines between points end on, as a share of the wheel's: as much as the rings
// of texts around it leave.
TEST_F(DesignTemplates, LeaveTheirRoomToTheLinesBetweenPoints)
{
    const struct
    {
        DesignTemplate kind;
        float least;
    } cases[] = {{DesignTemplate::Natal, 0.165f},
                 {DesignTemplate::BiWheel, 0.17f},
                 {DesignTemplate::TriWheel, 0.185f}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.kind));
        MakeTemplateDesign(design, entry.kind, dialogs);
        ASSERT_GT(design.AspectLines.FromCircle, 0);
        EXPECT_EQ(design.AspectLines.ToCircle, design.AspectLines.FromCircle);
        EXPECT_GE(design.CircleRadius(design.AspectLines.FromCircle), entry.least);
        // Nothing but the lines inside that circle.
        for (int n = 1; n <= design.NumCircles; ++n)
            if (n != design.AspectLines.FromCircle)
                EXPECT_GT(design.CircleRadius(n),
                          design.CircleRadius(design.AspectLines.FromCircle));
    }
}

TEST(DesignTemplateNames, AreFoundByTheirOptionNames)
{
    EXPECT_EQ(DesignTemplateNamed(QStringLiteral("natal")), DesignTemplate::Natal);
    EXPECT_EQ(DesignTemplateNamed(QStringLiteral("bi-wheel")), DesignTemplate::BiWheel);
    EXPECT_EQ(DesignTemplateNamed(QStringLiteral("tri-wheel")), DesignTemplate::TriWheel);
    EXPECT_EQ(DesignTemplateNamed(QStringLiteral("Natal")), std::nullopt);
}

} // namespace
