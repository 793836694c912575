#include "editor/ObjectList.h"
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

inline void PrintTo(const ObjectListEntry &entry, std::ostream *out)
{
    *out << '{' << '"' << entry.text.toStdString() << "\", " << entry.code << '}';
}

namespace {

WheelDesign DefaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

TEST(ObjectListTest, ANewDesignListsEveryObjectWithItsCodeAndMarker)
{
    // Each chart has ten entries: its planets, its extra ring points and two rings of each of
    // the four house-related kinds; of a new design's only the first slots are placed.
    const QList<ObjectListEntry> expected = {
        {"General Properties", 0},
        {"Circle 1", 10001},
        {"Circle 2", 20001},
        {"Circle 3", 30001},
        {"Circle 4", 40001},
        {"Circle 5", 50001},
        {"Chart 1 Planets", 107},
        {" - Chart 1 Extra Ring Points", 108},
        {"Chart 1 House Lines (1)", 10102},
        {" - Chart 1 House Lines (2)", 20102},
        {"Chart 1 Cusp Annotation (1)", 10103},
        {" - Chart 1 Cusp Annotation (2)", 20103},
        {"Chart 1 House Numbers (1)", 10104},
        {" - Chart 1 House Numbers (2)", 20104},
        {"Chart 1 Zodiac/Dial (1)", 10105},
        {" - Chart 1 Zodiac/Dial (2)", 20105},
        {"Aspect Lines", 6},
    };
    EXPECT_EQ(ObjectListEntries(DefaultDesign()), expected);
}

TEST(ObjectListTest, TheLargestDesignListsSeventyTwoEntriesInChartOrder)
{
    WheelDesign design = DefaultDesign();
    design.NumCircles = 20;
    design.NumCharts = 5;
    const QList<ObjectListEntry> entries = ObjectListEntries(design);
    ASSERT_EQ(entries.size(), 2 + 20 + 10 * 5);
    EXPECT_EQ(entries[20].text, QStringLiteral("Circle 20"));
    EXPECT_EQ(entries[21 + 10 * 4].text, QStringLiteral(" - Chart 5 Planets"));
    EXPECT_EQ(entries[21 + 10 * 4].code, 507);
    EXPECT_EQ(entries[21 + 10 * 4 + 9].text, QStringLiteral(" - Chart 5 Zodiac/Dial (2)"));
    EXPECT_EQ(entries[21 + 10 * 4 + 9].code, 20505);
    EXPECT_EQ(entries.back().code, 6);
}

TEST(ObjectListTest, ARingIsMarkedUnlessBothItsCirclesAreSet)
{
    struct Case
    {
        int inner;
        int outer;
        bool marked;
    };
    constexpr Case cases[] = {
        {3, 0, true}, {0, 3, true}, {0, 0, true}, {1, 1, false}, {3, 2, false}};
    using Setter = std::function<void(WheelDesign &, int, int)>;
    const std::pair<int, Setter> objects[] = {
        {10104,
         [](WheelDesign &d, int i, int o) {
             d.HouseNumbers(1, 1).InnerCircle = i, d.HouseNumbers(1, 1).OuterCircle = o;
         }},
        {108,
         [](WheelDesign &d, int i, int o) {
             d.ExtraRingPoints(1).InnerCircle = i, d.ExtraRingPoints(1).OuterCircle = o;
         }},
        {6,
         [](WheelDesign &d, int i, int o) {
             d.AspectLines.FromCircle = i, d.AspectLines.ToCircle = o;
         }},
    };
    for (const auto &[code, set] : objects) {
        for (const Case &c : cases) {
            WheelDesign design = DefaultDesign();
            set(design, c.inner, c.outer);
            const QList<ObjectListEntry> entries = ObjectListEntries(design);
            const auto entry = std::find_if(
                entries.begin(), entries.end(), [&](const auto &e) { return e.code == code; });
            ASSERT_NE(entry, entries.end());
            EXPECT_EQ(entry->text.startsWith(" - "), c.marked)
                << code << ": " << c.inner << ", " << c.outer;
        }
    }
}

TEST(ObjectListTest, CirclePositionFindsTheCircleEntries)
{
    const QList<ObjectListEntry> entries = ObjectListEntries(DefaultDesign());
    EXPECT_EQ(CirclePosition(entries, 1), 1);
    EXPECT_EQ(CirclePosition(entries, 5), 5);
    EXPECT_EQ(CirclePosition(entries, 6), -1);
    EXPECT_EQ(CirclePosition(entries, 0), -1);
}

TEST(ObjectListTest, CountsBeyondTheTablesListWhatTheTablesHold)
{
    WheelDesign design = DefaultDesign();
    design.NumCircles = 300;
    design.NumCharts = -4;
    EXPECT_EQ(ObjectListEntries(design).size(), 2 + 20);
}

} // namespace
