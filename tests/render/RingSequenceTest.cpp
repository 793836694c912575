#include "render/AnnotationTexts.h"
#include "render/DrawWheel.h"
#include "render/SignTables.h"

#include "support/RingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string CuspDegrees = "12\xB0";
const std::string PlanetDegrees = "22\xB0";

class RingSequence : public RingFixture
{
protected:
    void drawWheel()
    {
        recorder.clear();
        DrawWheel(design, surface, colors);
    }

    // Positions of the texts reading one of the given texts, in drawing order.
    std::vector<std::size_t> positionsOf(const std::vector<std::string> &wanted) const
    {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < recorder.texts.size(); ++i) {
            if (std::find(wanted.begin(), wanted.end(), recorder.texts[i].text) != wanted.end())
                found.push_back(i);
        }
        return found;
    }
};

TEST_F(RingSequence, ZodiacThenCuspAnnotationThenPlanets)
{
    // A second chart whose zodiac is labelled with abbreviations and whose planets with them.
    design.NumCharts = 2;
    design.Zodiac(2, 1) = design.Zodiac(1, 1);
    design.Zodiac(2, 1).GlyphType = 5;
    design.Planets(2) = design.Planets(1);
    design.Planets(2).GlyphsAsText = FlagTrue;
    drawWheel();

    const std::vector<std::size_t> secondZodiac = positionsOf({"Ar", "Ta", "Pi"});
    const std::vector<std::size_t> cusps = positionsOf({CuspDegrees});
    const std::vector<std::size_t> firstPlanets = positionsOf({PointGlyphText(1)});
    const std::vector<std::size_t> secondPlanets = positionsOf({"Mon"});
    ASSERT_EQ(secondZodiac.size(), 3u);
    ASSERT_EQ(cusps.size(), 12u); // chart 2 has no cusp annotation
    ASSERT_EQ(firstPlanets.size(), 1u);
    ASSERT_EQ(secondPlanets.size(), 1u);
    EXPECT_LT(secondZodiac.back(), cusps.front()); // every zodiac before any house ring
    EXPECT_LT(cusps.back(), firstPlanets.front()); // the points on top
    EXPECT_LT(firstPlanets.front(), secondPlanets.front());
}

TEST_F(RingSequence, DialShowsZodiacAndPlanetsButNoCuspAnnotation)
{
    design.DialDegrees = 90;
    drawWheel();
    EXPECT_TRUE(positionsOf({CuspDegrees}).empty());
    EXPECT_EQ(positionsOf({PlanetDegrees}).size(), 9u);
    EXPECT_FALSE(recorder.lines.empty());
}

TEST_F(RingSequence, DefaultDesignDrawsEveryRingKind)
{
    drawWheel();
    EXPECT_EQ(positionsOf({std::string(SignGlyphChar(5))}).size(), 3u); // zodiac, cusp 5, Uranus
    EXPECT_EQ(positionsOf({CuspDegrees}).size(), 12u);
    EXPECT_EQ(positionsOf({PlanetDegrees}).size(), 9u);
    EXPECT_EQ(positionsOf({"1", "12"}).size(), 2u); // house numbers
}

} // namespace
