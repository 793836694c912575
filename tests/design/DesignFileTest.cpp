/*
 * Checks how a WheelDesign is turned into the bytes of a design file and back, first in memory and
 * then on disk. The layout tests set single fields and look for them at fixed offsets in the
 * 2964-byte form, then push arbitrary bytes through decoding and encoding. The reading tests cover
 * the accepted lengths, 2964, 962 and 742, and the refusal of others. Decoding, reading and
 * writing report through a QString that is empty on success and otherwise holds the error text, so
 * most tests compare it with QString() before using the result.
 */
#include "design/DesignFile.h"
#include "design/WheelDesign.h"

#include "support/DesignBytes.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray encode(const WheelDesign &design)
{
    return EncodeDesignBytes(design);
}

// EXPECT is used because gtest's ASSERT macros need a function returning void. A failed decode is
// therefore reported, but the design is still returned and the caller goes on.
WheelDesign decodeCurrent(const QByteArray &bytes)
{
    WheelDesign design;
    EXPECT_EQ(DecodeDesign(bytes, design), QString());
    return design;
}

// One row of the layout table: set changes a single field of a zero record, and the other members
// say which bytes must change and to what.
struct OffsetCase
{
    const char *field;
    std::function<void(WheelDesign &)> set;
    qsizetype offset;
    std::uint32_t expected; // little-endian value of `width` bytes at `offset`
    // At most 4, since the bytes are gathered into a 32-bit value. It has to cover each byte that
    // set makes non-zero, or the check on the remaining bytes fails.
    int width;
};

} // namespace

TEST(DesignFileLayout, FieldsLandAtTheirFileOffsets)
{
    // Offsets are written as array start + record size * index + offset within the record. In the
    // arrays by chart and slot the chart runs fastest, with five charts per slot, so the index is
    // (chart - 1) + 5 * (slot - 1). HouseLines(3,2) gives 2 + 5 = 7 and lands at 514 + 32 * 7 =
    // 738. Floats are expected as their IEEE single-precision bits, so 1.0f is 0x3F800000, and
    // negative numbers in two's complement, so -2 is 0xFFFFFFFE.
    const OffsetCase cases[] = {
        {"Version", [](WheelDesign &d) { d.Version = 0x1234; }, 0, 0x1234, 2},
        {"Description", [](WheelDesign &d) { d.Description.bytes[0] = 'W'; }, 2, 'W', 1},
        {"NumCircles", [](WheelDesign &d) { d.NumCircles = 7; }, 82, 7, 2},
        {"BackgroundColor",
         [](WheelDesign &d) { d.BackgroundColor = 0x00C0FFEE; },
         92,
         0x00C0FFEE,
         4},
        {"ReservedLong", [](WheelDesign &d) { d.ReservedLong = -2; }, 110, 0xFFFFFFFE, 4},
        {"CircleRadius(1)", [](WheelDesign &d) { d.CircleRadius(1) = 1.0f; }, 114, 0x3F800000, 4},
        {"CircleRadius(20)",
         [](WheelDesign &d) { d.CircleRadius(20) = 0.5f; },
         114 + 4 * 19,
         0x3F000000,
         4},
        {"CircleFillColor(20)",
         [](WheelDesign &d) { d.CircleFillColor(20) = 0x00ABCDEF; },
         434 + 4 * 19,
         0x00ABCDEF,
         4},
        {"HouseLines(3,2)",
         [](WheelDesign &d) { d.HouseLines(3, 2).InnerCircle = 9; },
         514 + 32 * (2 + 5),
         9,
         2},
        {"CuspAnnotation(1,1).MinutesBold",
         [](WheelDesign &d) { d.CuspAnnotation(1, 1).MinutesBold = -1; },
         834 + 40,
         0xFFFF,
         2},
        {"HouseNumbers(5,2).NumbersBold",
         [](WheelDesign &d) { d.HouseNumbers(5, 2).NumbersBold = -1; },
         1254 + 14 * 9 + 12,
         0xFFFF,
         2},
        {"Zodiac(2,1)", [](WheelDesign &d) { d.Zodiac(2, 1).InnerCircle = 4; }, 1462, 4, 2},
        {"Zodiac(1,1).ZodiacType",
         [](WheelDesign &d) { d.Zodiac(1, 1).ZodiacType = 3; },
         1394 + 66,
         3,
         2},
        {"ExtraRingPoints(1)",
         [](WheelDesign &d) { d.ExtraRingPoints(1).InnerCircle = 2; },
         2074,
         2,
         2},
        {"AspectLines.ToTickWidth",
         [](WheelDesign &d) { d.AspectLines.ToTickWidth = 5; },
         2454 + 18,
         5,
         2},
        {"Planets(1)", [](WheelDesign &d) { d.Planets(1).InnerCircle = 3; }, 2474, 3, 2},
        {"Planets(4).SignsFontSize",
         [](WheelDesign &d) { d.Planets(4).SignsFontSize = 8.25f; },
         2474 + 76 * 3 + 52,
         0x41040000,
         4},
        {"DialDegrees", [](WheelDesign &d) { d.DialDegrees = 360.0f; }, 2854, 0x43B40000, 4},
        {"DegreesAlwaysOnLeft",
         [](WheelDesign &d) { d.DegreesAlwaysOnLeft = -1; },
         2864,
         0xFFFF,
         2},
        {"Spare(98)", [](WheelDesign &d) { d.Spare.bytes[97] = 0xA5; }, 2963, 0xA5, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        WheelDesign design;
        c.set(design);
        const QByteArray bytes = encode(design);
        // The loops below index into bytes, so a wrong size has to end the test here.
        ASSERT_EQ(bytes.size(), 2964);
        std::uint32_t value = 0;
        // The lowest byte comes first: 0x00C0FFEE is stored as EE FF C0 00. The cast to unsigned
        // char matters where char is signed, as 0xFF would otherwise widen to 0xFFFFFFFF and swamp
        // the higher bytes.
        for (int i = 0; i < c.width; ++i)
            value |= std::uint32_t(static_cast<unsigned char>(bytes[c.offset + i])) << (8 * i);
        EXPECT_EQ(value, c.expected);
        // Nothing else is written: the record was zero apart from this field.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (i < c.offset || i >= c.offset + c.width) {
                ASSERT_EQ(bytes[i], '\0') << "byte " << i;
            }
        }
        EXPECT_EQ(encode(decodeCurrent(bytes)), bytes);
    }
}

TEST(DesignFileLayout, AnyCurrentFormBytesSurviveDecodeAndEncode)
{
    // Random bytes hold NaNs with payloads, negative zeros, every text byte and counts far out of
    // range; reading stores them as they are and writing gives them back unchanged.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const QByteArray bytes = RandomBytes(2964, seed);
        // Comparing bytes, not fields, is what makes NaNs usable here, since a NaN never equals
        // itself as a float. The seed in the message identifies the failing input.
        ASSERT_EQ(encode(decodeCurrent(bytes)), bytes) << "seed " << seed;
    }
}

TEST(DesignFileLayout, TextFieldsKeepEveryByteIncludingTrailingSpaces)
{
    WheelDesign design;
    // Sixteen bytes: six of plain text, seven from 0x80 up, and three spaces. 81, 8D, 8F, 90 and
    // 9D have no character in Windows-1252, so a detour through that code page could lose them.
    design.Description.assign("Wheel \x80\x81\x8D\x8F\x90\x9D\xFF   ");
    // The leading zero byte would end a C string at once, so this field has to travel as raw
    // bytes. The seven bytes not listed become zero.
    design.ReservedText.bytes = {0x00, 0x7F, 0x80, 0xFF, 0x20};
    const WheelDesign back = decodeCurrent(encode(design));
    EXPECT_EQ(back.Description, design.Description);
    EXPECT_EQ(back.Description.view().substr(0, 16), design.Description.view().substr(0, 16));
    EXPECT_EQ(back.Description.bytes[79], ' ');
    EXPECT_EQ(back.ReservedText, design.ReservedText);
}

TEST(DesignFileRead, RefusesEveryOtherLengthAndLeavesTheDesignAlone)
{
    // Each accepted length is approached from one byte below and one above; 5928 is two full
    // records, which must not pass as one.
    const qsizetype lengths[] = {0, 1, 741, 743, 961, 963, 1000, 2963, 2965, 5928};
    for (const qsizetype length : lengths) {
        SCOPED_TRACE(length);
        WheelDesign design;
        // The input is all zeros, so a decoder that stored anything before refusing the length
        // would turn this 5 into 0.
        design.NumCircles = 5;
        const QString error = DecodeDesign(QByteArray(length, '\0'), design);
        EXPECT_TRUE(error.contains(QStringLiteral("wrong length: %1 bytes").arg(length)))
            << error.toStdString();
        EXPECT_EQ(design.NumCircles, 5);
    }
}

TEST(DesignFileRead, FormFollowsTheLength)
{
    EXPECT_EQ(DesignFileFormOfLength(2964), DesignFileForm::Current);
    EXPECT_EQ(DesignFileFormOfLength(962), DesignFileForm::Form962);
    EXPECT_EQ(DesignFileFormOfLength(742), DesignFileForm::Form742);
    EXPECT_EQ(DesignFileFormOfLength(2965), std::nullopt);
    EXPECT_EQ(DesignFileFormLength(DesignFileForm::Form742), 742);
}

TEST(DesignFileIo, WritesExactlyTheRecordAndReadsItBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("wheel.wh1"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // 5000 bytes is more than the 2964 of a record, so a leftover tail would show up in readAll
    // below.
    old.write(QByteArray(5000, 'x')); // a longer file is replaced, not overwritten in place
    old.close();

    WheelDesign design;
    const QByteArray random = RandomBytes(2964, 7);
    ASSERT_EQ(DecodeDesign(random, design), QString());
    ASSERT_EQ(WriteDesignFile(path, design), QString());

    // Reading through plain QFile checks the writer by itself; with ReadDesignFile alone, matching
    // mistakes in writing and reading could cancel out.
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), random);

    WheelDesign back;
    ASSERT_EQ(ReadDesignFile(path, back), QString());
    EXPECT_EQ(encode(back), random);
}

TEST(DesignFileIo, ErrorsNameTheFileAndTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WheelDesign design;

    const QString missing = dir.filePath(QStringLiteral("missing.wh1"));
    const QString missingError = ReadDesignFile(missing, design);
    // The check stops at the fixed wording, leaving whatever follows it in the message free to
    // vary.
    EXPECT_TRUE(missingError.startsWith(missing + QStringLiteral(": cannot be read")))
        << missingError.toStdString();

    const QString short1 = dir.filePath(QStringLiteral("short.wh1"));
    QFile file(short1);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2963, '\0'));
    file.close();
    // Here the whole message is fixed, including the path in front and the list of accepted
    // lengths, so a change to those lengths must be made in this text as well.
    EXPECT_EQ(ReadDesignFile(short1, design),
              short1 +
                  QStringLiteral(
                      ": wrong length: 2963 bytes (a design file holds 2964, 962 or 742 bytes)"));

    // The parent folders do not exist in the new temporary directory, and writing is expected to
    // fail, not to create them.
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/out.wh1"));
    EXPECT_TRUE(WriteDesignFile(unwritable, design)
                    .startsWith(unwritable + QStringLiteral(": cannot be written")));
}
