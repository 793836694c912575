/*
 * Draws a planet ring through DrawPlanetRing onto a recording surface and checks the texts and
 * lines that come out. The fixture holds a ring, a chart and an ascendant; a test changes these or
 * the design, calls draw(), then reads the recorder. Texts are found by index, so the checks lean
 * on the print order: a block of glyphs, then signs, degrees, minutes and retrograde marks, where
 * a block whose position is 0 is missing and later indices move up. Expected places are worked out
 * from the longitude, the ascendant and a radius between the ring's two circles. The last test
 * feeds spoiled settings and expects either a drawing or a RunTimeError.
 */
#include "render/PlanetRing.h"
#include "design/RunTimeError.h"
#include "render/AnnotationTexts.h"
#include "render/GlyphFaces.h"
#include "render/LayoutMap.h"
#include "render/MarkCharacters.h"
#include "render/SignTables.h"
#include "render/WheelRenderContext.h"

#include "support/RingFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The red component sits in the low byte, so 0x0000FF is red here, not blue as in web notation.
constexpr Colour Red = 0x0000FF;

// Common ground of the tests: the ring under test, the chart drawn on it, and helpers that turn a
// ring position into a radius and a recorded text into its centre point.
class PlanetRing : public RingFixture
{
protected:
    PlanetRing() { ring = design.Planets(1); } // circles 4 and 3, every item and the inner tick

    void draw(PointRingKind kind = PointRingKind::Planets)
    {
        // Clearing first lets one test draw several times and still index the recorder from 0. The
        // context is asked for anew on each call, after the test has changed its settings.
        recorder.clear();
        DrawPlanetRing(context(), ring, chart, asc, kind);
    }

    // The sample chart unless a test replaces it; a chart with IsSample false takes its points
    // from its own lists and may be printed differently.
    ChartRecord chart = SampleChartRecord();

    // Looked up at each call, so the radii follow a test that changes the ring's circles after
    // construction.
    float rIn() const { return radiusOf(ring.InnerCircle); }
    float rOut() const { return radiusOf(ring.OuterCircle); }
    // Position 0 is the inner circle, 1 the outer and 0.5 halfway between. The formula needs no
    // order of sizes: when the inner circle is the larger, the difference is negative and
    // positions run towards the centre.
    float radiusAt(float position) const { return rIn() + (rOut() - rIn()) * position; }

    // Half the extent of a measuring text in the font a text was printed with.
    PointXY halfExtentOf(std::string_view measure, const RecordedText &printed)
    {
        // The surface measures in its current font, so size, bold and italic must all be set
        // before TextWidth and TextHeight are called. The surface keeps this font afterwards.
        surface.FontSize = printed.fontSize;
        surface.FontBold = printed.bold;
        surface.FontItalic = printed.italic;
        return {surface.TextWidth(measure) / 2, surface.TextHeight(measure) / 2};
    }

    // A recorded text's position is its top left corner, so adding half the extent gives the
    // centre. The caller passes the extent because many texts are centred by a fixed measuring
    // text and not by their own width.
    void expectCentredOn(const RecordedText &text, PointXY halfExtent, float lon, float r)
    {
        const PointXY expected = PolarToXY(lon, asc, r);
        EXPECT_NEAR(text.at.x + halfExtent.x, expected.x, 1e-3) << text.text;
        EXPECT_NEAR(text.at.y + halfExtent.y, expected.y, 1e-3) << text.text;
    }

    // A copy of the design's first planet ring: changing it leaves the design as it was, and
    // changing the design's rings later does not reach it.
    PlanetRingSettings ring;
    // Straight down on the wheel is 90° further on, at 102.75, which is where the right half
    // begins for the tests of DegreesAlwaysOnLeft.
    float asc = 12.75f;
};

// One expected line for a sample point. The sign counts from 1, so the longitude is (sign - 1) *
// 30 plus degrees and minutes: entry 7 is 90 + 22°45', or 112.75.
struct SampleRow
{
    // Counts from 1, while the recorder's index counts from 0; hence the "- 1" wherever a text is
    // looked up.
    int entry;
    const char *degrees;
    const char *minutes;
    int sign;
};

// What the planet ring prints for the sample points.
constexpr SampleRow SampleRows[] = {
    {1, "22\xB0", "45\xB4", 1},
    {2, "07\xB0", "45\xB4", 2},
    {3, "22\xB0", "45\xB4", 2},
    {4, "07\xB0", "45\xB4", 3},
    {5, "22\xB0", "45\xB4", 3},
    {6, "07\xB0", "45\xB4", 4},
    {7, "22\xB0", "45\xB4", 4},
    {8, "22\xB0", "45\xB4", 5},
    {9, "22\xB0", "45\xB4", 6},
    {10, "22\xB0", "45\xB4", 7},
    {11, "22\xB0", "45\xB4", 8},
    {12, "22\xB0", "45\xB4", 9},
};

TEST_F(PlanetRing, EverySamplePointShowsItsGlyphSignDegreesAndMinutes)
{
    draw();
    // Each section prints one text per point, in entry order: glyphs, signs, degrees, minutes,
    // then the one retrograde mark.
    ASSERT_EQ(recorder.texts.size(), 12u * 4 + 1);
    // The glyphs are centred by the size of this one character, whichever glyph is printed, so the
    // expected place must be measured with it too.
    const std::string sun = CharacterOfCode(184);
    for (const SampleRow &row : SampleRows) {
        SCOPED_TRACE(row.entry);
        const float lon = sample.Longitudes(row.entry);
        const int point = sample.PointNumbers(row.entry);

        // With twelve points to a block, entry 3 has its glyph at index 2, its sign at 14, its
        // degrees at 26 and its minutes at 38.
        const RecordedText &glyph = recorder.texts[row.entry - 1];
        EXPECT_EQ(glyph.text, PointGlyphText(point));
        EXPECT_EQ(glyph.colour, PointColor(point));
        EXPECT_TRUE(glyph.bold);
        expectCentredOn(glyph, halfExtentOf(sun, glyph), lon, radiusAt(ring.GlyphPosition));

        const RecordedText &sign = recorder.texts[12 + row.entry - 1];
        EXPECT_EQ(sign.text, SignGlyphChar(row.sign));
        EXPECT_EQ(sign.colour, SignColor(row.sign));
        // A sign is centred by its own printed size, unlike the glyphs and the numbers.
        expectCentredOn(sign, {sign.width / 2, sign.height / 2}, lon, radiusAt(ring.SignPosition));

        const RecordedText &degrees = recorder.texts[24 + row.entry - 1];
        EXPECT_EQ(degrees.text, row.degrees);
        EXPECT_EQ(degrees.colour, 0u);
        EXPECT_FLOAT_EQ(degrees.fontSize, ring.DegreesFontSize);
        expectCentredOn(
            degrees, halfExtentOf("00\xB0", degrees), lon, radiusAt(ring.DegreesPosition));

        // Minutes are measured with a plain apostrophe after the two zeros, although the printed
        // mark is another character; measuring with the printed text could shift the expected
        // centre.
        const RecordedText &minutes = recorder.texts[36 + row.entry - 1];
        EXPECT_EQ(minutes.text, row.minutes);
        EXPECT_EQ(minutes.colour, 0u);
        expectCentredOn(minutes, halfExtentOf("00'", minutes), lon, radiusAt(ring.MinutesPosition));
    }
}

TEST_F(PlanetRing, EachSectionPrintsInItsOwnFont)
{
    ring.GlyphsFontSize = 14.25f;
    ring.GlyphsBold = FlagTrue;
    ring.GlyphsItalic = FlagTrue;
    ring.SignsFontSize = 12.75f;
    ring.DegreesFontSize = 11.25f;
    ring.DegreesBold = FlagTrue;
    ring.MinutesFontSize = 9;
    // Must be set before draw(), since the context is made there.
    fontScale = 2; // every size but the smallest follows the preview
    draw();
    ASSERT_EQ(recorder.texts.size(), 12u * 4 + 1);
    struct Section
    {
        const char *name;
        std::size_t first;
        float size;
        bool bold;
        bool italic;
    };
    // Sizes are the settings times the scale of 2, such as 14.25 * 2 = 28.5 for the glyphs. The
    // retrograde mark has no size of its own here: it takes the minutes' 9 and also comes out at
    // 18.
    const Section sections[] = {
        {"glyphs", 0, 28.5f, true, true},
        {"signs", 12, 25.5f, false, false},
        {"degrees", 24, 22.5f, true, false},
        {"minutes", 36, 18, false, false},
        {"retrograde mark", 48, 18, false, false},
    };
    for (const Section &section : sections) {
        SCOPED_TRACE(section.name);
        // Only the first text of a block is looked at; it stands for the whole block.
        const RecordedText &text = recorder.texts[section.first];
        EXPECT_FLOAT_EQ(text.fontSize, section.size);
        EXPECT_EQ(text.bold, section.bold);
        EXPECT_EQ(text.italic, section.italic);
    }
}

TEST_F(PlanetRing, OneRetrogradeMarkInRedAtTheLastEntry)
{
    draw();
    const std::vector<RecordedText> marks = recorder.textsReading(std::string(1, RetrogradeGlyph));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].colour, Red);
    // The mark follows the minutes' font size but never goes below 6.75, so small minutes still
    // leave a readable mark.
    EXPECT_FLOAT_EQ(marks[0].fontSize, ring.MinutesFontSize < 6.75f ? 6.75f : ring.MinutesFontSize);
    // 262.75 is the longitude of entry 12: its sign, the ninth, begins at 240, and 22°45' is
    // added.
    expectCentredOn(
        marks[0], {marks[0].width / 2, marks[0].height / 2}, 262.75f, radiusAt(ring.RetroPosition));
}

// A chart of ready positions: the Moon, the Sun, Mercury and Saturn, two of them retrograde.
ChartRecord FourPointChart()
{
    ChartRecord chart;
    // This flag makes the ring treat the chart as a real one: it shows the points listed for the
    // ring and marks those flagged retrograde.
    chart.IsSample = false;
    // A point is its number, longitude, daily speed and retrograde flag. The two retrograde points
    // have a negative speed as well as the flag, so the two agree.
    chart.Points = {{1, 200.5, 13.2, false},
                    {3, 43.9, 0.97, false},
                    {5, 30.25, -0.4, true},
                    {9, 290.0, -0.05, true}};
    return chart;
}

TEST_F(PlanetRing, ARealChartShowsTheListedPointsWithEveryRetrogradeMark)
{
    chart = FourPointChart();
    // This list, and not the order of the chart's points, sets the order of printing; it differs
    // from that order here so the test can tell them apart.
    chart.PlanetRingPoints = {3, 1, 5, 9};
    ring.MinutesPosition = 0; // without the minutes' room, points 3 and 5 are not spread apart
    draw();
    // The four glyphs are copied out as the first block, one for each listed point.
    const std::vector<RecordedText> glyphs(recorder.texts.begin(), recorder.texts.begin() + 4);
    const int order[] = {3, 1, 5, 9};
    const float longitudes[] = {43.9f, 200.5f, 30.25f, 290.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(glyphs[i].text, PointGlyphText(order[i])) << i;
        EXPECT_EQ(glyphs[i].colour, PointColor(order[i])) << i;
        expectCentredOn(glyphs[i],
                        halfExtentOf(CharacterOfCode(184), glyphs[i]),
                        longitudes[i],
                        radiusAt(ring.GlyphPosition));
    }
    // Points 5 and 9 are the retrograde ones and stand third and fourth in the list, so mark i
    // belongs to longitude i + 2.
    const std::vector<RecordedText> marks = recorder.textsReading(std::string(1, RetrogradeGlyph));
    ASSERT_EQ(marks.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(marks[i].colour, Red);
        expectCentredOn(marks[i],
                        {marks[i].width / 2, marks[i].height / 2},
                        longitudes[i + 2],
                        radiusAt(ring.RetroPosition));
    }
}

// A real chart's ring whose degree, sign and minute share one place prints them as one line,
// side by side in their own colours and centred on the column point, and maps the line as one
// text; the sample on the same ring prints the three texts as it always did.
TEST_F(PlanetRing, ARealChartPrintsDegreeSignAndMinuteSharingAPlaceAsOneLine)
{
    // Equal positions for all three parts are what makes a real chart's ring join them into one
    // line.
    ring.DegreesPosition = ring.SignPosition = ring.MinutesPosition = 0.5f;
    LayoutMap map;
    // Draws with a layout map attached. The map is emptied first, or the counts for the sample
    // would include the items left by the real chart.
    const auto drawMapped = [&] {
        recorder.clear();
        map.clear();
        WheelRenderContext mapped = context();
        mapped.layoutMap = &map;
        DrawPlanetRing(mapped, ring, chart, asc, PointRingKind::Planets);
    };
    chart = FourPointChart();
    chart.PlanetRingPoints = {3, 1, 5, 9};
    drawMapped();
    // Worked from the longitudes: 43.9 is 13.9° into the second sign, so 13 and 0.9 * 60 = 54; 290
    // is 20° into the tenth, which begins at 270. In the joined line the numbers carry no degree
    // or minute mark.
    const struct
    {
        int point;
        const char *degrees;
        int sign;
        const char *minutes;
    } lines[] = {{3, "13", 2, "54"}, {1, "20", 7, "30"}, {5, "00", 2, "15"}, {9, "20", 10, "00"}};
    for (const auto &line : lines) {
        SCOPED_TRACE(line.point);
        std::vector<LayoutItem> items;
        // Leaves out the glyph and the retrograde mark, so separate items for degrees, sign or
        // minutes would push the count above one.
        for (const LayoutItem &item : map.items())
            if (item.number == line.point && item.kind != LayoutKind::Glyph &&
                item.kind != LayoutKind::Retrograde)
                items.push_back(item);
        ASSERT_EQ(items.size(), 1u);
        // The map's text holds the sign as StandInGlyph's character, while the recorder holds the
        // one from SignGlyphChar; the two are compared separately.
        const QString sign = StandInGlyph(static_cast<unsigned char>(SignGlyphCode(line.sign)));
        EXPECT_EQ(items[0].kind, LayoutKind::Position);
        EXPECT_EQ(items[0].text, QString::fromLatin1(line.degrees) + sign + line.minutes);

        // The three parts, printed after the four glyphs in the ring's order, left to right on
        // one middle line, the line's middle on the column.
        const std::size_t first = 4 + 3 * static_cast<std::size_t>(&line - lines);
        // Guards the three lookups that follow. For the third line, first is 4 + 3 * 2 = 10, so
        // its parts are texts 10 to 12.
        ASSERT_GE(recorder.texts.size(), first + 3);
        const RecordedText &degrees = recorder.texts[first];
        const RecordedText &signPart = recorder.texts[first + 1];
        const RecordedText &minutes = recorder.texts[first + 2];
        EXPECT_EQ(degrees.text, line.degrees);
        EXPECT_EQ(signPart.text, SignGlyphChar(line.sign));
        EXPECT_EQ(minutes.text, line.minutes);
        EXPECT_EQ(signPart.colour, SignColor(line.sign));
        // Each part begins exactly where the one before it ends, with no gap added.
        EXPECT_NEAR(signPart.at.x, degrees.at.x + degrees.width, 1e-3);
        EXPECT_NEAR(minutes.at.x, signPart.at.x + signPart.width, 1e-3);
        const float middle = degrees.at.y + degrees.height / 2;
        EXPECT_NEAR(signPart.at.y + signPart.height / 2, middle, 1e-3);
        EXPECT_NEAR(minutes.at.y + minutes.height / 2, middle, 1e-3);
        // The angle comes from the map and not from the chart, because close points may be spread
        // apart and the column then no longer stands at the point's longitude.
        const PointXY column = PolarToXY(static_cast<float>(items[0].angle), asc, radiusAt(0.5f));
        EXPECT_NEAR((degrees.at.x + minutes.at.x + minutes.width) / 2, column.x, 1e-2);
        EXPECT_NEAR(middle, column.y, 1e-2);
        // The map's box holds the whole line.
        EXPECT_GE(items[0].box.width(), degrees.width + signPart.width + minutes.width - 2);
        EXPECT_LE(items[0].box.width(), degrees.width + signPart.width + minutes.width + 2);
    }

    chart = SampleChartRecord();
    drawMapped();
    for (int entry = 1; entry <= 12; ++entry) {
        // Counts the separate items of one point; a joined line would be of kind Position and
        // leave the count at 0.
        int texts = 0;
        for (const LayoutItem &item : map.items())
            if (item.number == sample.PointNumbers(entry))
                texts += item.kind == LayoutKind::Degrees || item.kind == LayoutKind::Sign ||
                         item.kind == LayoutKind::Minutes;
        EXPECT_EQ(texts, 3) << entry;
    }
    EXPECT_EQ(recorder.texts.size(), 4u * 12 + 1); // glyphs, signs, degrees, minutes, the mark
}

TEST_F(PlanetRing, EachRingShowsItsOwnListOfTheChartsPoints)
{
    // The first two lists go into the chart, the last two are what PointsShown should give back,
    // in that order.
    struct Case
    {
        std::vector<int> planets;
        std::vector<int> extra;
        std::vector<int> shownPlanets;
        std::vector<int> shownExtra;
    };
    const Case cases[] = {
        {{1, 3, 5, 9}, {}, {1, 3, 5, 9}, {}},
        {{9}, {3, 1}, {9}, {3, 1}},
        {{1, 14, 3}, {25}, {1, 3}, {}},   // points the chart lacks are left out
        {{3, 3, 1}, {5, 5}, {3, 1}, {5}}, // a number listed twice is shown once
    };
    chart = FourPointChart();
    for (const Case &c : cases) {
        chart.PlanetRingPoints = c.planets;
        chart.ExtraRingPoints = c.extra;
        // Reduces the shown points to their numbers. It reads the fixture's chart when called, so
        // the lists must be assigned before.
        const auto numbers = [this](PointRingKind kind) {
            std::vector<int> shown;
            for (const ChartPoint &point : PointsShown(chart, kind))
                shown.push_back(point.Number);
            return shown;
        };
        EXPECT_EQ(numbers(PointRingKind::Planets), c.shownPlanets);
        EXPECT_EQ(numbers(PointRingKind::ExtraRingPoints), c.shownExtra);
    }
}

TEST_F(PlanetRing, GlyphsAsTextAreCentredByTheSunGlyph)
{
    ring.GlyphsAsText = FlagTrue;
    draw();
    // The first text belongs to entry 1, the Moon, here with three letters in place of the glyph.
    const RecordedText &moon = recorder.texts[0];
    EXPECT_EQ(moon.text, "Mon");
    // The three letters are centred with the half extent of the one-character Sun glyph, so
    // they stand off-centre towards the right.
    expectCentredOn(moon,
                    halfExtentOf(CharacterOfCode(184), moon),
                    sample.Longitudes(1),
                    radiusAt(ring.GlyphPosition));
}

TEST_F(PlanetRing, ExtraRingPointsAreLettered)
{
    // Position 0 leaves the signs out; the glyph block stays first either way.
    ring.SignPosition = 0;
    draw(PointRingKind::ExtraRingPoints);
    // The letter is counted from A by the point's number: 1 gives A, 13 gives M and 20 gives T,
    // whatever the point's place in the list.
    EXPECT_EQ(recorder.texts[0].text, "A");  // The Moon, point 1
    EXPECT_EQ(recorder.texts[1].text, "C");  // The Sun, point 3
    EXPECT_EQ(recorder.texts[10].text, "T"); // North Node, point 20
    EXPECT_EQ(recorder.texts[11].text, "M"); // Chiron, point 13

    ring.GlyphsAsText = FlagTrue;
    draw(PointRingKind::ExtraRingPoints);
    // As text, the same letter is followed by "aa".
    EXPECT_EQ(recorder.texts[0].text, "Aaa");
    EXPECT_EQ(recorder.texts[10].text, "Taa");

    // A real chart's extra ring shows the points' glyphs, as its planets ring does.
    ring.GlyphsAsText = FlagFalse;
    chart = FourPointChart();
    chart.ExtraRingPoints = {9, 3};
    draw(PointRingKind::ExtraRingPoints);
    EXPECT_EQ(recorder.texts[0].text, PointGlyphText(9));
    EXPECT_EQ(recorder.texts[1].text, PointGlyphText(3));
}

// On the right half the two numbers trade radii, so that degrees stand left of minutes on both
// sides. The order of printing does not change, and the block indices stay at 24 and 36.
TEST_F(PlanetRing, DegreesAlwaysOnLeftSwapsDegreesAndMinutesOnTheRightHalf)
{
    design.DegreesAlwaysOnLeft = FlagTrue;
    draw();
    for (int entry = 1; entry <= 12; ++entry) {
        const float lon = sample.Longitudes(entry);
        // The expectation relies on the IsRightHalf function itself, so the two checks after the
        // loop pin it to known longitudes: 112.75 is right, 97.75 is not.
        const bool right = IsRightHalf(lon, asc);
        const RecordedText &degrees = recorder.texts[24 + entry - 1];
        const RecordedText &minutes = recorder.texts[36 + entry - 1];
        expectCentredOn(degrees,
                        halfExtentOf("00\xB0", degrees),
                        lon,
                        radiusAt(right ? ring.MinutesPosition : ring.DegreesPosition));
        expectCentredOn(minutes,
                        halfExtentOf("00'", minutes),
                        lon,
                        radiusAt(right ? ring.DegreesPosition : ring.MinutesPosition));
    }
    // Entries 7 to 12 (112.75 … 262.75, past straight down at 102.75) lie on the right half.
    EXPECT_TRUE(IsRightHalf(sample.Longitudes(7), asc));
    EXPECT_FALSE(IsRightHalf(sample.Longitudes(6), asc));
}

TEST_F(PlanetRing, DegreesAlwaysOnLeftWithoutMinutesPutsRightHalfDegreesOnTheInnerCircle)
{
    design.DegreesAlwaysOnLeft = FlagTrue;
    // Position 0 switches the minutes off, yet the swap still hands that 0 to the degrees of the
    // right half, which puts them at radiusAt(0), the inner circle.
    ring.MinutesPosition = 0;
    draw();
    ASSERT_EQ(recorder.texts.size(), 12u * 3 + 1);
    // Without minutes the degrees still start at 24. Entry 8 lies at 142.75, past 102.75 and so on
    // the right half.
    const RecordedText &uranus = recorder.texts[24 + 8 - 1];
    expectCentredOn(uranus, halfExtentOf("00\xB0", uranus), sample.Longitudes(8), rIn());
}

TEST_F(PlanetRing, TicksInPointColoursAtBothEdges)
{
    ring.InnerTickLength = 0.1f;
    ring.OuterTickLength = 0.2f;
    ring.TickWidth = 3;
    draw();
    // Twelve inner ticks come first, then twelve outer ones, which gives the offset of 12 below.
    ASSERT_EQ(recorder.lines.size(), 24u);
    const float span = rOut() - rIn();
    for (int entry = 1; entry <= 12; ++entry) {
        const RecordedLine &inner = recorder.lines[entry - 1];
        const RecordedLine &outer = recorder.lines[12 + entry - 1];
        EXPECT_EQ(inner.colour, PointColor(sample.PointNumbers(entry)));
        EXPECT_EQ(inner.width, 3);
        EXPECT_NEAR(RadiusOf(inner.from), rIn(), 1e-3);
        // Tick lengths are fractions of the ring's width: an inner tick grows outwards from the
        // inner circle, an outer one inwards from the outer circle.
        EXPECT_NEAR(RadiusOf(inner.to), rIn() + span * 0.1f, 1e-3);
        EXPECT_NEAR(RadiusOf(outer.from), rOut(), 1e-3);
        EXPECT_NEAR(RadiusOf(outer.to), rOut() - span * 0.2f, 1e-3);
        EXPECT_NEAR(AngleBetween(LongitudeOf(inner.to, asc), sample.Longitudes(entry)), 0, 1e-3);
    }
}

TEST_F(PlanetRing, RingWithTheLargerInnerCircleMeasuresFromItAndTicksOutwards)
{
    // Circle 3 has the larger radius, so this turns the ring inside out.
    ring.InnerCircle = 3;
    ring.OuterCircle = 4;
    ring.InnerTickLength = 0.1f;
    draw();
    const RecordedLine &tick = recorder.lines[0];
    EXPECT_NEAR(RadiusOf(tick.from), radiusOf(3), 1e-3);
    // The tick uses the width without its sign and still points outwards, while the glyph's
    // position follows the signed difference. With radii of 200 and 150, the tick would run from
    // 200 to 205 and a glyph at 0.5 would stand at 175.
    EXPECT_NEAR(RadiusOf(tick.to), radiusOf(3) + (radiusOf(3) - radiusOf(4)) * 0.1f, 1e-3);
    const RecordedText &moon = recorder.texts[0];
    expectCentredOn(moon,
                    halfExtentOf(CharacterOfCode(184), moon),
                    sample.Longitudes(1),
                    radiusOf(3) + (radiusOf(4) - radiusOf(3)) * ring.GlyphPosition);
}

TEST_F(PlanetRing, SwitchedOffOrEmptyRingDrawsNothing)
{
    // Circle number 0 turns the whole ring off, ticks included.
    ring.InnerCircle = 0;
    draw();
    EXPECT_TRUE(recorder.texts.empty());
    EXPECT_TRUE(recorder.lines.empty());

    // Takes the settings afresh from the design, so that only the zeros below, and not the missing
    // circle, keep the ring empty.
    ring = design.Planets(1);
    ring.GlyphPosition = ring.DegreesPosition = ring.SignPosition = 0;
    ring.MinutesPosition = ring.RetroPosition = 0;
    ring.InnerTickLength = ring.OuterTickLength = 0;
    ring.MinutesFontSize = 12;
    ring.TickWidth = 4;
    draw();
    EXPECT_TRUE(recorder.texts.empty());
    EXPECT_TRUE(recorder.lines.empty());
    // An empty ring still sets the surface's font size and line width, so a later drawing step
    // finds these values there.
    EXPECT_FLOAT_EQ(surface.FontSize, 12);
    EXPECT_EQ(surface.DrawWidth, 4);
}

// One spoiled setting and whether drawing with it must raise a RunTimeError.
struct BadInput
{
    const char *name;
    // A plain function pointer, which the table's lambdas fit because they capture nothing. It
    // gets both objects, since some cases spoil the design and others the ring.
    void (*spoil)(WheelDesign &, PlanetRingSettings &);
    bool raises;
};

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Being out of range does not decide the outcome alone: a NaN glyph position and a negative wheel
// radius are drawn without an error, while a NaN circle radius or sign size raises one.
const BadInput BadInputs[] = {
    {"inner circle 21", [](WheelDesign &, PlanetRingSettings &r) { r.InnerCircle = 21; }, true},
    {"glyph position NaN",
     [](WheelDesign &, PlanetRingSettings &r) { r.GlyphPosition = NaN; },
     false},
    {"degrees position infinite",
     [](WheelDesign &, PlanetRingSettings &r) {
         r.DegreesPosition = std::numeric_limits<float>::infinity();
     },
     true},
    {"sign size NaN", [](WheelDesign &, PlanetRingSettings &r) { r.SignsFontSize = NaN; }, true},
    {"tick width 0",
     [](WheelDesign &, PlanetRingSettings &r) {
         r.TickWidth = 0;
         // Gives the ring a tick to draw with that width, whatever length the design starts with.
         r.InnerTickLength = 0.1f;
     },
     true},
    {"tick length 1e38",
     [](WheelDesign &, PlanetRingSettings &r) { r.InnerTickLength = 1e38f; },
     true},
    {"wheel radius negative",
     [](WheelDesign &d, PlanetRingSettings &) { d.WheelRadius = -206; },
     false},
    {"circle radius NaN",
     [](WheelDesign &d, PlanetRingSettings &) { d.CircleRadius(4) = NaN; },
     true},
};

TEST_F(PlanetRing, InputFromFilesIsDrawnOrRaisesARunTimeError)
{
    const PlanetRingSettings original = ring;
    const WheelDesign originalDesign = design;
    for (const BadInput &input : BadInputs) {
        SCOPED_TRACE(input.name);
        // Both are restored before the next case is spoiled; otherwise an earlier bad value could
        // raise the error that a later case is meant to show.
        ring = original;
        design = originalDesign;
        input.spoil(design, ring);
        // A different exception type fails the first check, and any exception fails the second;
        // what is drawn in the cases without an error is not compared.
        if (input.raises)
            EXPECT_THROW(draw(), RunTimeError);
        else
            EXPECT_NO_THROW(draw());
    }
}

} // namespace
