#include "render/Rulerships.h"
#include "design/RunTimeError.h"
#include "render/Constellations.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from, and leaves behind, the tables start-up installs.
class Rulerships : public ::testing::Test
{
protected:
    void SetUp() override { InstallRulershipSets({}); }
    void TearDown() override { InstallRulershipSets({}); }
};

TEST_F(Rulerships, StartUpHoldsTheModernSetAsSetOne)
{
    EXPECT_EQ(RulershipSetCount(), 1);
    EXPECT_EQ(CurrentRulershipSet(), 1);
    constexpr int modern[12] = {7, 6, 5, 1, 3, 5, 6, 12, 8, 9, 10, 11};
    for (int sign = 1; sign <= 12; ++sign)
        EXPECT_EQ(RulerOfSign(1, sign), modern[sign - 1]) << sign;
}

TEST_F(Rulerships, DecansAreRuledByTheSignThenFourAndEightSignsOn)
{
    struct Row
    {
        int decan;
        int ruler;
    };
    // Aries: Mars, The Sun (Leo), Jupiter (Sagittarius); Scorpio: Pluto, Neptune, The Moon;
    // the last of Pisces: Pluto (Scorpio).
    constexpr Row rows[] = {{1, 7}, {2, 3}, {3, 8}, {22, 12}, {23, 11}, {24, 1}, {36, 12}};
    for (const Row &row : rows)
        EXPECT_EQ(DecanRuler(1, row.decan), row.ruler) << row.decan;
}

TEST_F(Rulerships, IndexesOutsideTheTablesAreRunTimeErrors)
{
    EXPECT_THROW(RulerOfSign(2, 1), RunTimeError);
    EXPECT_THROW(RulerOfSign(0, 1), RunTimeError);
    EXPECT_THROW(RulerOfSign(1, 13), RunTimeError);
    EXPECT_THROW(DecanRuler(5, 1), RunTimeError);
    EXPECT_THROW(DecanRuler(1, 0), RunTimeError);
    EXPECT_THROW(DecanRuler(1, 37), RunTimeError);
}

TEST_F(Rulerships, ASetBeyondTheLoadedOnesReadsSetOne)
{
    EXPECT_EQ(ReadableRulershipSet(5), 1);
    EXPECT_EQ(ReadableRulershipSet(0), 1);

    RulershipSet second = ModernRulershipSet();
    second.signRulers[0] = 13;
    InstallRulershipSets({ModernRulershipSet(), second});
    EXPECT_EQ(ReadableRulershipSet(2), 2);
    EXPECT_EQ(ReadableRulershipSet(5), 1);
    EXPECT_EQ(RulerOfSign(2, 1), 13);
}

TEST_F(Rulerships, InstallingMakesSetOneCurrentAndNoSetsMeansTheModernSet)
{
    SetCurrentRulershipSet(5);
    InstallRulershipSets({});
    EXPECT_EQ(CurrentRulershipSet(), 1);
    EXPECT_EQ(RulershipSetCount(), 1);
    EXPECT_EQ(RulerOfSign(1, 8), 12);
}

TEST(Constellations, ThirteenStartsInAscendingOrder)
{
    EXPECT_DOUBLE_EQ(ConstellationStart(1), 28.39722);
    EXPECT_DOUBLE_EQ(ConstellationStart(13), 351.65694);
    for (int k = 2; k <= ConstellationCount; ++k)
        EXPECT_LT(ConstellationStart(k - 1), ConstellationStart(k));
    EXPECT_THROW(ConstellationStart(0), RunTimeError);
    EXPECT_THROW(ConstellationStart(14), RunTimeError);
}

} // namespace
