/*
 * Checks the JSON form of a design from both ends: designs are dumped to text, the text or its
 * parsed object is inspected or edited, and the result is imported again. Helpers build a design
 * from stored bytes, dump it, and alter one member of a valid dump, so that a refusal can be
 * traced to that one edit. Success is an empty error string, and a failure names the path of the
 * field. The last test uses the same value text and one-based paths to list the fields that differ
 * between two designs.
 */
#include "design/DesignJson.h"
#include "design/DesignFile.h"
#include "design/FieldChanges.h"
#include "design/FieldWalk.h"
#include "design/WheelDesign.h"

#include "support/DesignBytes.h"
#include "support/QStringPrinter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>

namespace {

// Uses EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
// value; after a decoding error the caller therefore carries on with whatever the design holds.
WheelDesign designFromBytes(const QByteArray &bytes)
{
    WheelDesign design;
    EXPECT_EQ(DecodeDesign(bytes, design), QString());
    return design;
}

// Text that fails to parse gives an empty object here, so a broken dump shows up as absent keys in
// the calling test.
QJsonObject dumpObject(const WheelDesign &design)
{
    return QJsonDocument::fromJson(DesignToJson(design)).object();
}

// Imports the dump of a design after an edit of its JSON object.
QString importEdited(const std::function<void(QJsonObject &)> &edit, WheelDesign &design)
{
    // Starting from a complete dump matters because the importer refuses missing and unknown
    // fields alike; a hand-written object with a few keys would fail for the wrong reason.
    QJsonObject object = dumpObject(WheelDesign{});
    edit(object);
    return DesignFromJson(QJsonDocument(object).toJson(), design);
}

// Edits one member of a member: object[outer] is an array or object reached through get/set.
void editPlanet(QJsonObject &object, int index, const QString &key, const QJsonValue &value)
{
    // Qt's toArray and toObject return copies, so the changed record goes back into the array and
    // the array back into the object; without both writes the edit would be lost. The index counts
    // from 0 while error paths count from 1, so index 1 is reported as Planets(2).
    QJsonArray planets = object[QStringLiteral("Planets")].toArray();
    QJsonObject planet = planets[index].toObject();
    // An undefined value is the caller's way to ask for the key to be removed. A JSON null would
    // not do, as the key would still be there.
    if (value.isUndefined())
        planet.remove(key);
    else
        planet[key] = value;
    planets[index] = planet;
    object[QStringLiteral("Planets")] = planets;
}

// Returns the raw text of a real as it stands in the dump, quotes included, because parsing the
// JSON first would hide how the number was spelled.
std::string realText(float value)
{
    WheelDesign design;
    design.DialDegrees = value;
    const QByteArray json = DesignToJson(design);
    // The searched text is 15 characters long: two quotes, 11 letters, a colon and a space. The
    // value ends at the next comma, which works only while another field follows DialDegrees and
    // the value itself holds no comma.
    const qsizetype start = json.indexOf("\"DialDegrees\": ") + 15;
    return json.mid(start, json.indexOf(',', start) - start).toStdString();
}

} // namespace

TEST(DesignJson, KeysFollowTheDeclaredOrderAndTheDumpIsValidJson)
{
    // 2964 bytes is the length of the current stored form; random content fills the fields with
    // varied values while the layout of the dump is examined.
    const QByteArray json = DesignToJson(designFromBytes(RandomBytes(2964, 3)));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_TRUE(document.isObject());

    qsizetype previous = -1;
    WheelDesign design;
    forEachField(design, [&](const char *name, auto &) {
        // The line break and exactly two spaces tie the match to top-level keys, since a nested
        // key of the same name is indented further. A line break inside a string value cannot
        // match, as JSON escapes it.
        const qsizetype at = json.indexOf(QByteArray("\n  \"") + name + "\": ");
        // A missing key gives -1, which is never greater than the previous position, so absence
        // fails here as well as wrong order.
        EXPECT_GT(at, previous) << name;
        previous = at;
    });
    // The walk above proves that each declared field is present; the count also rules out extra
    // keys.
    EXPECT_EQ(document.object().size(), 30);
    const QJsonArray zodiac = document[QStringLiteral("Zodiac")].toArray();
    ASSERT_EQ(zodiac.size(), 5);
    ASSERT_EQ(zodiac[0].toArray().size(), 2);
    EXPECT_TRUE(zodiac[0].toArray()[1].toObject().contains(QStringLiteral("ZodiacType")));
    EXPECT_EQ(document[QStringLiteral("CircleRadius")].toArray().size(), 20);
    EXPECT_EQ(document[QStringLiteral("Planets")].toArray().size(), 5);
    EXPECT_TRUE(document[QStringLiteral("AspectLines")].isObject());
}

TEST(DesignJson, ChartSlotsNestChartFirstThenSlot)
{
    WheelDesign design;
    // Accessors count from 1 and take the chart first, JSON arrays count from 0: Zodiac(2, 1) is
    // found at [1][0] and HouseLines(1, 2) at [0][1]. In memory the chart index runs fastest, so
    // the dump cannot simply follow the order of the items.
    design.Zodiac(2, 1).GlyphType = 7;
    design.HouseLines(1, 2).InnerCircle = 4;
    design.CircleRadius(3) = 0.5f;
    const QJsonObject object = dumpObject(design);
    EXPECT_EQ(object["Zodiac"][1][0]["GlyphType"].toInt(), 7);
    EXPECT_EQ(object["HouseLines"][0][1]["InnerCircle"].toInt(), 4);
    EXPECT_EQ(object["CircleRadius"][2].toDouble(), 0.5);
}

TEST(DesignJson, RealsAreShortestTextOrTheirBitPattern)
{
    struct Case
    {
        float value;
        const char *text;
    };
    // Finite values are written as the shortest digits that still identify the float, so 0.9f is
    // not widened to 0.899999976. Negative zero, infinities and NaNs become quoted bit patterns:
    // JSON has no infinity or NaN, and the sign of a zero is easily lost in a number. The last
    // pattern has the quiet bit clear, and its payload must appear unaltered.
    const Case cases[] = {
        {0.9f, "0.9"},
        {360.0f, "360"},
        {8.25f, "8.25"},
        {-0.001f, "-0.001"},
        {0.0f, "0"},
        {1e-45f, "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {-0.0f, "\"0x80000000\""},
        {std::numeric_limits<float>::infinity(), "\"0x7f800000\""},
        {-std::numeric_limits<float>::infinity(), "\"0xff800000\""},
        {std::bit_cast<float>(0x7fc00001u), "\"0x7fc00001\""},
        {std::bit_cast<float>(0xff800abcu), "\"0xff800abc\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(realText(c.value), c.text);
}

TEST(DesignJson, DescriptionIsWindows1252TextAndReservedBytesAreHex)
{
    WheelDesign design;
    // Byte 0x80 becomes the euro sign U+20AC and 0x93 and 0x94 become curly quotes. The bytes
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no Windows-1252 character and map to the code points of
    // the same number, which keeps them reversible.
    design.Description.assign("Caf\xE9 \x80 \x81\x8D\x8F\x90\x9D \x93q\x94 \"\\\t");
    // Only three of the 12 bytes are given; the rest are zero, hence the 18 zeros that end the
    // expected 24 digits.
    design.ReservedText.bytes = {0x00, 0xAB, 0xFF};
    const QJsonObject object = dumpObject(design);
    const QString description = object["Description"].toString();
    // The padding belongs to the text: all 80 stored characters are dumped, trailing spaces
    // included.
    EXPECT_EQ(description.size(), 80);
    EXPECT_TRUE(description.startsWith(QString::fromUtf8(
        u8"Caf\u00E9 \u20AC \u0081\u008D\u008F\u0090\u009D \u201Cq\u201D \"\\\t   ")));
    EXPECT_EQ(object["ReservedText"].toString(), QStringLiteral("00abff000000000000000000"));
    // Looks at the raw text, because the parsed string above would be the same whether these
    // control characters were escaped or not.
    EXPECT_TRUE(DesignToJson(design).contains("\\u0081\\u008d"));
}

TEST(DesignJson, DumpThenImportGivesBackEveryByte)
{
    // Random records carry NaNs with payloads, infinities, negative zeros and every byte of the
    // code page, the five it leaves undefined among them.
    for (unsigned seed = 1; seed <= 100; ++seed) {
        QByteArray bytes = RandomBytes(2964, seed);
        if (seed == 1) {
            // sizeof counts the embedded zero byte and the terminating one, 12 bytes in all, where
            // a string length function would stop at the embedded zero.
            const char special[] = "\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xFF\x00\x7F";
            // Offset 2 is the start of Description, just after the 16-bit Version. Replacing 12
            // bytes with 12 keeps the record at 2964 bytes.
            bytes.replace(2, sizeof special, special, sizeof special);
        }
        WheelDesign imported;
        ASSERT_EQ(DesignFromJson(DesignToJson(designFromBytes(bytes)), imported), QString())
            << "seed " << seed;
        ASSERT_EQ(EncodeDesignBytes(imported), bytes) << "seed " << seed;
    }
}

// The shortest text of 0x15ae43fd, "7.038531e-26", is read as a double that lies so close to
// the midpoint between that float and the next one that rounding it to a float goes up; the
// import must still give back the float that was dumped.
TEST(DesignJson, RealsComeBackExactlyWhereReadingThroughADoubleWouldRoundTwice)
{
    // Besides the float described above, the list holds its negative twin, both neighbours, the
    // smallest subnormal and the largest finite values of either sign.
    const std::uint32_t patterns[] = {
        0x15ae43fd, 0x95ae43fd, 0x15ae43fc, 0x15ae43fe, 0x00000001, 0x7f7fffff, 0xff7fffff};
    for (const std::uint32_t pattern : patterns) {
        SCOPED_TRACE(testing::Message() << std::hex << pattern);
        WheelDesign design;
        design.AnchorDegrees = std::bit_cast<float>(pattern);
        WheelDesign imported;
        ASSERT_EQ(DesignFromJson(DesignToJson(design), imported), QString());
        // Bits are compared rather than values, so a result one step away is shown by its exact
        // pattern.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(imported.AnchorDegrees), pattern);
    }
    EXPECT_EQ(realText(std::bit_cast<float>(0x15ae43fdu)), "7.038531e-26");
}

TEST(DesignJson, KeyOrderDoesNotMatterAndShortDescriptionsArePadded)
{
    WheelDesign design;
    const QString error = importEdited(
        [](QJsonObject &object) {
            object["Description"] = QStringLiteral("Short");
            object["NumCharts"] = 3;
        },
        design); // QJsonDocument writes the keys sorted, not in declared order
    ASSERT_EQ(error, QString());
    EXPECT_EQ(design.NumCharts, 3);
    // Five letters are followed by spaces up to byte 79, the last of the 80; import restores the
    // fixed width.
    EXPECT_EQ(design.Description.view().substr(0, 7), "Short  ");
    EXPECT_EQ(design.Description.bytes[79], ' ');
}

TEST(DesignJson, RealsNearTheLimitOfTheTypeRoundAsAFloatWould)
{
    WheelDesign design;
    // The largest float is about 3.40282347e38 and the midpoint to the next power of two, 2^128,
    // about 3.4028235678e38. The value 3.402823567e38 lies above the first but below the midpoint,
    // so it rounds down and is accepted.
    ASSERT_EQ(importEdited([](QJsonObject &o) { o["DialDegrees"] = 3.402823567e38; }, design),
              QString());
    EXPECT_EQ(design.DialDegrees, std::numeric_limits<float>::max());
    // 3.4028236e38 lies past that midpoint and would round to infinity, so import must refuse it.
    EXPECT_NE(importEdited([](QJsonObject &o) { o["DialDegrees"] = 3.4028236e38; }, design),
              QString());
}

TEST(DesignJson, ImportRefusesMissingWrongAndOutOfRangeFields)
{
    struct Case
    {
        const char *name;
        std::function<void(QJsonObject &)> edit;
        const char *error;
    };
    // Expected texts are prefixes of the error, so some stop before the limits are spelled out.
    // Numeric cases sit just outside a limit, such as 32768 for 16 bits. In the code page cases
    // U+0080 is refused although U+0081 is accepted, because byte 0x80 already stands for the euro
    // sign.
    const Case cases[] = {
        {"missing top-level", [](QJsonObject &o) { o.remove("Spare"); }, "Spare: field missing"},
        {"missing in a planet record",
         [](QJsonObject &o) { editPlanet(o, 1, "SignsFontSize", QJsonValue::Undefined); },
         "Planets(2).SignsFontSize: field missing"},
        {"unknown field",
         [](QJsonObject &o) { editPlanet(o, 0, "Colour", 1); },
         "Planets(1).Colour: unknown field"},
        {"integer as string",
         [](QJsonObject &o) { o["NumCircles"] = "5"; },
         "NumCircles: expected an integer"},
        {"fraction for an integer",
         [](QJsonObject &o) { o["NumCircles"] = 1.5; },
         "NumCircles: expected an integer, got 1.5"},
        {"int16 too large",
         [](QJsonObject &o) { o["NumCharts"] = 32768; },
         "NumCharts: 32768 outside the range -32768 to 32767 of a 16-bit integer"},
        {"int16 too small",
         [](QJsonObject &o) { o["Version"] = -32769; },
         "Version: -32769 outside the range"},
        {"int32 too large",
         [](QJsonObject &o) { o["ReservedLong"] = 2147483648.0; },
         "ReservedLong: 2147483648 outside the range -2147483648 to 2147483647 of a 32-bit "
         "integer"},
        {"negative colour",
         [](QJsonObject &o) { o["BackgroundColor"] = -1; },
         "BackgroundColor: -1 outside the range 0 to 4294967295 of a colour"},
        {"real as boolean",
         [](QJsonObject &o) { o["DialDegrees"] = true; },
         "DialDegrees: expected a number"},
        {"real beyond a float",
         [](QJsonObject &o) { o["AnchorDegrees"] = 1e39; },
         "AnchorDegrees: 1e+39 outside the range of a 32-bit real"},
        {"bad bit pattern",
         [](QJsonObject &o) { o["DialDegrees"] = "0x7fc0000"; },
         "DialDegrees: expected a number or \"0x\" and 8 hex digits"},
        {"description too long",
         [](QJsonObject &o) { o["Description"] = QString(81, 'x'); },
         "Description: 81 characters, more than 80"},
        {"character outside the code page",
         [](QJsonObject &o) { o["Description"] = QString::fromUtf8(u8"ab\u4E00"); },
         "Description: character U+4e00 at position 3 has no Windows-1252 byte"},
        {"U+0080 is not the euro byte",
         [](QJsonObject &o) { o["Description"] = QString(QChar(0x80)); },
         "Description: character U+0080 at position 1"},
        {"short hex",
         [](QJsonObject &o) { o["ReservedText"] = "00"; },
         "ReservedText: expected a string of 24 hex digits"},
        {"not hex",
         [](QJsonObject &o) { o["ReservedText"] = "zz0000000000000000000000"; },
         "ReservedText: expected a string of 24 hex digits"},
        {"short circle array",
         [](QJsonObject &o) {
             // Dropping one radius leaves 19; a short array is an error and is not filled up with
             // defaults.
             QJsonArray radii = o["CircleRadius"].toArray();
             radii.removeLast();
             o["CircleRadius"] = radii;
         },
         "CircleRadius: expected an array of 20 elements"},
        {"wrong element type",
         [](QJsonObject &o) {
             QJsonArray widths = o["CircleLineWidth"].toArray();
             // Index 19 is reported as element 20, since paths use the one-based numbering of the
             // accessors.
             widths[19] = QJsonValue::Null;
             o["CircleLineWidth"] = widths;
         },
         "CircleLineWidth(20): expected an integer"},
        {"one slot only",
         [](QJsonObject &o) {
             QJsonArray charts = o["Zodiac"].toArray();
             // The outer array still has five charts; only chart 4 is one slot short, so the error
             // must name that chart and not the whole field.
             QJsonArray chartSlots = charts[3].toArray();
             chartSlots.removeLast();
             charts[3] = chartSlots;
             o["Zodiac"] = charts;
         },
         "Zodiac(4): expected an array of 2 slots"},
        {"four charts",
         [](QJsonObject &o) {
             QJsonArray charts = o["CuspAnnotation"].toArray();
             charts.removeLast();
             o["CuspAnnotation"] = charts;
         },
         "CuspAnnotation: expected an array of 5 charts of 2 slots"},
        {"slot field",
         [](QJsonObject &o) {
             // Each level is a copy, so the slot is written back into its chart, the chart into
             // the array and the array into the object. Indexes 4 and 1 become (5,2) in the path.
             QJsonArray charts = o["HouseNumbers"].toArray();
             QJsonArray chartSlots = charts[4].toArray();
             QJsonObject slot = chartSlots[1].toObject();
             slot["NumbersBold"] = 65536;
             chartSlots[1] = slot;
             charts[4] = chartSlots;
             o["HouseNumbers"] = charts;
         },
         "HouseNumbers(5,2).NumbersBold: 65536 outside the range"},
        {"record as array",
         [](QJsonObject &o) { o["AspectLines"] = QJsonArray(); },
         "AspectLines: expected an object"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WheelDesign design;
        // A marker value: a refused import must leave the caller's design as it was, even when
        // fields read before the faulty one were valid.
        design.NumCircles = 9;
        const QString error = importEdited(c.edit, design);
        EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();
        EXPECT_EQ(design.NumCircles, 9);
    }
}

TEST(DesignJson, MalformedJsonIsReportedWithItsPosition)
{
    WheelDesign design;
    EXPECT_EQ(
        DesignFromJson("{\n  \"Version\": 2,\n  \"Description\": \"abc\n}", design),
        QStringLiteral("malformed JSON at line 4, column 2 (offset 41): unterminated string"));
    EXPECT_EQ(
        DesignFromJson("{\n  \"Version\": 2\n  \"NumCircles\": 3\n}", design),
        QStringLiteral("malformed JSON at line 3, column 4 (offset 20): unterminated object"));
    // Well-formed JSON of the wrong kind gets its own message without a position.
    EXPECT_EQ(DesignFromJson("[1, 2]", design),
              QStringLiteral("expected a JSON object holding a design"));
    EXPECT_TRUE(DesignFromJson("", design).startsWith(QLatin1String("malformed JSON at line 1")));
}

TEST(FieldChanges, ListsTheChangedFieldsByPathWithBothValues)
{
    WheelDesign before;
    WheelDesign after = before;
    after.NumCharts = 5;
    after.CircleRadius(3) = 0.9f;
    after.Zodiac(2, 1).GlyphType = 7;
    after.Planets(4).GlyphsFontSize = std::numeric_limits<float>::quiet_NaN();
    after.Description.bytes[0] = 'A';
    // Changes come in stored order, not in the order of the assignments above: Description was
    // altered last but is listed first.
    const std::vector<FieldChange> changes = ListFieldChanges(before, after);
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[0].path, QStringLiteral("Description"));
    EXPECT_EQ(changes[1].path, QStringLiteral("NumCharts"));
    EXPECT_EQ(changes[1].before, QStringLiteral("0"));
    EXPECT_EQ(changes[1].after, QStringLiteral("5"));
    EXPECT_EQ(changes[2].path, QStringLiteral("CircleRadius(3)"));
    EXPECT_EQ(changes[2].after, QStringLiteral("0.9"));
    EXPECT_EQ(changes[3].path, QStringLiteral("Zodiac(2,1).GlyphType"));
    EXPECT_EQ(changes[4].path, QStringLiteral("Planets(4).GlyphsFontSize"));
    // A NaN is shown as the same quoted bit pattern that the dump uses.
    EXPECT_EQ(changes[4].after, QStringLiteral("\"0x7fc00000\""));
    // The design holds a NaN, which is unequal to itself as a number; the empty list shows that
    // such a field is not taken for a change.
    EXPECT_TRUE(ListFieldChanges(after, after).empty());
}
