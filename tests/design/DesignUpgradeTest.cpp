/*
 * Checks that design files of 962 and 742 bytes are turned into the current 2964-byte form when
 * they are decoded. The expected result is put together separately from raw file offsets, so a
 * mistake in the record types cannot cancel itself out in the comparison. Decoding reads the
 * circle count, chart count and anchor chart to decide what is copied and where, which is why the
 * tests set these three and leave other bytes random. Counts or anchors that do not fit are
 * refused, and the caller's design then stays as it was.
 */
#include "design/DesignUpgrade.h"
#include "design/DesignFile.h"
#include "design/LegacyDesigns.h"
#include "design/WheelDesign.h"

#include "support/DesignBytes.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// File offsets of the older forms and of the current form, as the host lays them out.
struct CircleArray
{
    // The older arrays hold 10 elements and the current ones 20, so the offsets drift apart after
    // the first array: radius starts at 114 in both, but visible starts at 114 + 10 * 4 = 154 in
    // one and 114 + 20 * 4 = 194 in the other.
    qsizetype oldOffset;
    qsizetype currentOffset;
    qsizetype width;
};
constexpr CircleArray CircleArrays[] = {
    {114, 114, 4}, // radius
    {154, 194, 2}, // visible
    {174, 234, 2}, // line style
    {194, 274, 2}, // line width
    {214, 314, 4}, // line colour
    {254, 394, 2}, // fill
    {274, 434, 4}, // fill colour
};
// The older forms store one record of each ring kind, so the differences are record sizes: 346 -
// 314 = 32 bytes for the house lines. Five planet records of 52 bytes end at 742; five of 76 end
// at 862, and 100 reserved bytes make up 962.
constexpr qsizetype OldHouseLines = 314, OldCuspAnnotation = 346, OldHouseNumbers = 388,
                    OldZodiac = 402, OldAspectLines = 462, OldPlanets = 482;

// Gives the position of a one-based chart and slot when the chart runs fastest. With base 514 and
// size 32, chart 2 slot 1 is at 514 + 32 = 546, and chart 2 slot 2 at 514 + 32 * 6 = 706.
qsizetype slotOffset(qsizetype base, qsizetype size, int chart, int slot)
{
    return base + size * ((chart - 1) + 5 * (slot - 1));
}

void copyBytes(QByteArray &to,
               qsizetype toOffset,
               const QByteArray &from,
               qsizetype fromOffset,
               qsizetype count)
{
    // Replaces as many bytes as it inserts, so the target keeps its length, provided the source
    // really has count bytes from fromOffset on; near its end mid would return fewer and shift all
    // that follows.
    to.replace(toOffset, count, from.mid(fromOffset, count));
}

// An older-form file of random bytes with the three counts the upgrade checks set.
QByteArray oldFile(qsizetype length, unsigned seed, int circles, int charts, int anchor)
{
    // The counts are written after the random fill, or they would be overwritten; offsets 82, 84
    // and 88 lie in the header that all forms share.
    QByteArray bytes = RandomBytes(length, seed);
    PutInt16(bytes, 82, circles);
    PutInt16(bytes, 84, charts);
    PutInt16(bytes, 88, anchor);
    return bytes;
}

// The 2964 bytes the upgrade must give, built from the file's bytes at the host's offsets.
QByteArray expectedUpgrade(const QByteArray &old, int circles, int charts, int anchor)
{
    const bool oldest = old.size() == 742;
    // Starts from zeros, so any part without a source in the older form is required to come out as
    // zero.
    QByteArray expected(2964, '\0');
    // The header is taken over whole, and then its first two bytes are replaced by version 2; in
    // the other order the old version would come back.
    copyBytes(expected, 0, old, 0, 114);
    PutInt16(expected, 0, 2);
    for (const auto &array : CircleArrays)
        copyBytes(expected,
                  array.currentOffset,
                  old,
                  array.oldOffset,
                  array.width * std::max(circles, 0));
    // The house records go to the anchor chart, slot 1. The anchor must be 1 to 5 here, as another
    // value would place them in a different record.
    copyBytes(expected, slotOffset(514, 32, anchor, 1), old, OldHouseLines, 32);
    copyBytes(expected, slotOffset(834, 42, anchor, 1), old, OldCuspAnnotation, 42);
    copyBytes(expected, slotOffset(1254, 14, anchor, 1), old, OldHouseNumbers, 14);
    // The zodiac record does not follow the anchor but goes to chart 1, slot 1, the first of its
    // array.
    copyBytes(expected, 1394, old, OldZodiac, 60);
    PutInt16(expected, 1394 + 60, 2); // TinyTickFraction; TinyTickRatio and ZodiacType stay 0
    copyBytes(expected, 2454, old, OldAspectLines, 20);
    for (int chart = 1; chart <= charts; ++chart) {
        const qsizetype to = 2474 + 76 * (chart - 1);
        // The oldest planet records stop after 52 bytes. The next four bytes receive 8.25 as the
        // signs font size, and the remaining 20 of the 76 stay zero.
        if (oldest) {
            copyBytes(expected, to, old, OldPlanets + 52 * (chart - 1), 52);
            PutReal(expected, to + 52, 8.25f);
        } else {
            copyBytes(expected, to, old, OldPlanets + 76 * (chart - 1), 76);
        }
    }
    // These three values lie inside the 60 zodiac bytes copied above; the current form also has
    // them as top-level fields, so they appear in both places.
    copyBytes(expected, 2854, old, OldZodiac + 24, 4); // DialDegrees
    copyBytes(expected, 2858, old, OldZodiac + 28, 2); // FixedAnchor
    copyBytes(expected, 2860, old, OldZodiac + 30, 4); // AnchorDegrees
    return expected;
}

struct UpgradeCase
{
    int circles;
    int charts;
    int anchor;
};

} // namespace

TEST(DesignUpgrade, OlderFormsGiveTheCurrentFormByteForByte)
{
    // Covers the full counts, a minimum of one, and none at all. With {0, 0, 3} no circle or
    // planet is copied, yet the house records still go to chart 3: the house lines land at 514 +
    // 32 * 2 = 578.
    const UpgradeCase cases[] = {
        {4, 2, 2},
        {10, 5, 5},
        {1, 1, 1},
        {0, 0, 3},
        {-7, -2, 1}, // negative counts copy nothing and are left for the opening to clamp
    };
    for (const qsizetype length : {962, 742}) {
        for (const auto &c : cases) {
            for (unsigned seed = 1; seed <= 5; ++seed) {
                SCOPED_TRACE(testing::Message()
                             << length << " bytes, " << c.circles << " circles, " << c.charts
                             << " charts, anchor " << c.anchor << ", seed " << seed);
                const QByteArray old = oldFile(length, seed, c.circles, c.charts, c.anchor);
                WheelDesign design;
                // Must succeed whatever the random bytes hold, the stored version number among
                // them.
                ASSERT_EQ(DecodeDesign(old, design), QString());
                EXPECT_EQ(EncodeDesignBytes(design),
                          expectedUpgrade(old, c.circles, c.charts, c.anchor));
            }
        }
    }
}

TEST(DesignUpgrade, HouseRingsFollowTheAnchorChartAndTheZodiacStaysInChartOne)
{
    // Zero bytes with a few distinct marks make it visible where a record ends up; the random
    // comparison above would show only that some byte differs.
    QByteArray old(962, '\0');
    PutInt16(old, 82, 4);
    PutInt16(old, 84, 2);
    PutInt16(old, 88, 2);
    PutInt16(old, OldHouseLines, 3);
    PutInt16(old, OldCuspAnnotation, 2);
    PutInt16(old, OldHouseNumbers, 3);
    PutInt16(old, OldZodiac, 1);
    PutReal(old, OldZodiac + 24, 90.0f);
    // All five stored records are marked although the file claims two charts, so that the check of
    // Planets(3) can show that records beyond the count are dropped.
    for (int chart = 1; chart <= 5; ++chart)
        PutInt16(old, OldPlanets + 76 * (chart - 1), chart);

    WheelDesign design;
    ASSERT_EQ(DecodeDesign(old, design), QString());
    EXPECT_EQ(design.Version, 2);
    EXPECT_EQ(design.HouseLines(2, 1).InnerCircle, 3);
    EXPECT_EQ(design.CuspAnnotation(2, 1).InnerCircle, 2);
    EXPECT_EQ(design.HouseNumbers(2, 1).InnerCircle, 3);
    EXPECT_EQ(design.Zodiac(1, 1).InnerCircle, 1);
    EXPECT_EQ(design.Zodiac(1, 1).LegacyDialDegrees, 90.0f);
    EXPECT_EQ(design.DialDegrees, 90.0f);
    EXPECT_EQ(design.Planets(1).InnerCircle, 1);
    EXPECT_EQ(design.Planets(2).InnerCircle, 2);
    EXPECT_EQ(design.Planets(3).InnerCircle, 0);
    for (int chart = 1; chart <= 5; ++chart) {
        for (int slot = 1; slot <= 2; ++slot) {
            // Chart 2, slot 1 is the anchor's place and holds the house marks; every other slot
            // must still be empty.
            if (slot == 1 && chart == 2)
                continue;
            EXPECT_EQ(design.HouseLines(chart, slot).InnerCircle, 0);
            EXPECT_EQ(design.CuspAnnotation(chart, slot).InnerCircle, 0);
            EXPECT_EQ(design.HouseNumbers(chart, slot).InnerCircle, 0);
            // The zodiac has its own exception at chart 1, slot 1, because it ignores the anchor.
            if (chart != 1 || slot != 1) {
                EXPECT_EQ(design.Zodiac(chart, slot).InnerCircle, 0);
            }
        }
        EXPECT_EQ(design.ExtraRingPoints(chart).InnerCircle, 0);
    }
}

TEST(DesignUpgrade, OldestPlanetRecordsGainTheSignsFontSizeInEveryChart)
{
    WheelDesign742 old;
    for (int chart = 1; chart <= 5; ++chart) {
        old.Planets(chart).record.TickWidth = static_cast<Int16>(chart);
        // Not part of the stored prefix: must not be carried over.
        old.Planets(chart).record.GlyphsAsText = -1;
        old.Planets(chart).record.ReservedText.bytes.fill(0xEE);
    }
    // Calls the single step from the 742-byte to the 962-byte form directly, as the in-memory
    // record can hold values in fields that a decoded file would never fill.
    const WheelDesign962 upgraded = UpgradeDesign742(old);
    for (int chart = 1; chart <= 5; ++chart) {
        SCOPED_TRACE(chart);
        EXPECT_EQ(upgraded.Planets(chart).TickWidth, chart);
        EXPECT_EQ(upgraded.Planets(chart).SignsFontSize, 8.25f);
        EXPECT_EQ(upgraded.Planets(chart).GlyphsAsText, 0);
        EXPECT_EQ(upgraded.Planets(chart).ReservedText, RawBytes<12>{});
    }
    EXPECT_EQ(upgraded.ReservedText100, RawBytes<100>{});
}

TEST(DesignUpgrade, InconsistentOlderFormsAreRefused)
{
    struct Case
    {
        int circles;
        int charts;
        int anchor;
        const char *reason;
    };
    // Reasons are matched anywhere in the message, so some cases give only the telling part. They
    // probe just past each limit, such as 11 circles or anchor 6, and the largest 16-bit count.
    // Negative counts are absent because they are accepted.
    const Case cases[] = {
        {11, 2, 1, "inconsistent older form: 11 circles, more than the 10 it holds"},
        {32767, 2, 1, "32767 circles"},
        {5, 2, 0, "inconsistent older form: house anchor chart 0 outside 1 to 5"},
        {5, 2, 6, "house anchor chart 6 outside 1 to 5"},
        {5, 2, -1, "house anchor chart -1"},
        {5, 6, 1, "inconsistent older form: 6 charts, more than 5"},
    };
    for (const qsizetype length : {962, 742}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << length << " bytes: " << c.reason);
            WheelDesign design;
            // A marker that differs from every circle count in the table, so a partly applied
            // upgrade would be noticed.
            design.NumCircles = 3;
            const QString error =
                DecodeDesign(oldFile(length, 1, c.circles, c.charts, c.anchor), design);
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
            EXPECT_EQ(design.NumCircles, 3);
        }
    }
}

TEST(DesignUpgrade, AnyOlderFormBytesUpgradeOrAreRefusedWithoutHarm)
{
    for (const qsizetype length : {962, 742}) {
        for (unsigned seed = 1; seed <= 500; ++seed) {
            QByteArray bytes = RandomBytes(length, seed);
            if (seed % 2 == 0) { // half of them with counts the upgrade accepts
                // Gives -12 to 10 circles, -5 to 5 charts and an anchor of 1 to 5. Seed 22 yields
                // 22 - 12 = 10 circles, 0 - 5 = -5 charts and anchor 2 + 1 = 3.
                PutInt16(bytes, 82, static_cast<int>(seed % 23) - 12);
                PutInt16(bytes, 84, static_cast<int>(seed % 11) - 5);
                PutInt16(bytes, 88, static_cast<int>(seed % 5) + 1);
            }
            WheelDesign design;
            const QString error = DecodeDesign(bytes, design);
            if (seed % 2 == 0) {
                // Files with acceptable counts must decode; the others may go either way, but a
                // refusal has to be the one about inconsistent counts.
                EXPECT_EQ(error, QString()) << "seed " << seed;
            } else if (!error.isEmpty()) {
                EXPECT_TRUE(error.startsWith(QLatin1String("inconsistent older form")));
            }
        }
    }
}
