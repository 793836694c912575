// Latitudes and longitudes in the forms people type, each read to its value or refused with a
// reason, and the canonical form shown beside the field.
#include "chart/CoordinateText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

enum class Axis { Latitude, Longitude };

struct CoordinateCase
{
    Axis axis;
    const char *typed;             // UTF-8
    std::optional<double> degrees; // none: refused
    const char *reason = "";       // a word the refusal must contain
};

void PrintTo(const CoordinateCase &c, std::ostream *out)
{
    *out << (c.axis == Axis::Latitude ? "latitude " : "longitude ") << c.typed;
}

constexpr double Arc(double degrees, double minutes, double seconds = 0)
{
    return degrees + minutes / 60 + seconds / 3600;
}

const CoordinateCase CoordinateCases[] = {
    // Decimal degrees with a sign, a point or a comma.
    {Axis::Latitude, "48.85", 48.85},
    {Axis::Longitude, "-2.35", -2.35},
    {Axis::Longitude, "+2.35", 2.35},
    {Axis::Latitude, "48,85", 48.85},
    {Axis::Latitude, "  -33.8688 ", -33.8688},
    {Axis::Latitude, "0", 0},
    {Axis::Latitude, "90", 90},
    {Axis::Longitude, "-180", -180},
    // The hemisphere letter where the sign goes: degrees, letter, minutes, seconds.
    {Axis::Latitude, "48N51", Arc(48, 51)},
    {Axis::Latitude, "48n51'30", Arc(48, 51, 30)},
    {Axis::Latitude, "33S52", -Arc(33, 52)},
    {Axis::Longitude, "2E21", Arc(2, 21)},
    {Axis::Longitude, "002W21", -Arc(2, 21)},
    {Axis::Longitude, "151e12'33\"", Arc(151, 12, 33)},
    // The letter at either end, with marks or spaces between the numbers.
    {Axis::Latitude, "48°51'N", Arc(48, 51)},
    {Axis::Latitude, "48 51 N", Arc(48, 51)},
    {Axis::Latitude, "S 33 52", -Arc(33, 52)},
    {Axis::Latitude, "48°51'30\"", Arc(48, 51, 30)},
    {Axis::Latitude, "48°51'30\" S", -Arc(48, 51, 30)},
    {Axis::Latitude, "48:51", Arc(48, 51)},
    {Axis::Latitude, "48 51", Arc(48, 51)},
    {Axis::Latitude, "48°51'", Arc(48, 51)},
    {Axis::Latitude, "48°51'30''", Arc(48, 51, 30)},
    {Axis::Latitude, "48°51''30", std::nullopt, "after the seconds"},
    {Axis::Latitude, "48°51,5'N", Arc(48, 51.5)},
    {Axis::Latitude, "48.85N", 48.85},
    {Axis::Longitude, "2°21′07″ W", -Arc(2, 21, 7)},
    {Axis::Longitude, "w2.35", -2.35},
    // Every digit of a double as the shortest decimal writes it.
    {Axis::Latitude, "48.858333333333334", 48.858333333333334},
    // Refused, with the reason.
    {Axis::Latitude, "", std::nullopt, "no latitude"},
    {Axis::Latitude, "48N60", std::nullopt, "60"},
    {Axis::Latitude, "48N51'60", std::nullopt, "60"},
    {Axis::Latitude, "90.01", std::nullopt, "90"},
    {Axis::Latitude, "90N0'1", std::nullopt, "90"},
    {Axis::Longitude, "180E1", std::nullopt, "180"},
    {Axis::Longitude, "-181", std::nullopt, "180"},
    {Axis::Latitude, "48E51", std::nullopt, "N or S"},
    {Axis::Longitude, "2N21", std::nullopt, "E or W"},
    {Axis::Latitude, "-48N51", std::nullopt, "sign"},
    {Axis::Latitude, "N48S", std::nullopt, "letter"},
    {Axis::Latitude, "48 51 N 30", std::nullopt, "letter"},
    {Axis::Latitude, "48.5 30", std::nullopt, "decimal"},
    {Axis::Latitude, "51' 48°", std::nullopt, "order"},
    {Axis::Latitude, "48 51 30 10", std::nullopt, "seconds"},
    {Axis::Latitude, "48, 51", std::nullopt, ","},
    {Axis::Latitude, "abc", std::nullopt, "\"a\""},
    {Axis::Latitude, "N", std::nullopt, "number"},
    {Axis::Latitude, "°48", std::nullopt, "no number"},
    {Axis::Latitude, "1234567890123456789012345", std::nullopt, "digits"},
};

class CoordinateTexts : public ::testing::TestWithParam<CoordinateCase>
{
};

TEST_P(CoordinateTexts, ReadAsTypedOrRefusedWithAReason)
{
    const CoordinateCase &c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    const CoordinateReading reading =
        c.axis == Axis::Latitude ? ReadLatitude(typed) : ReadLongitude(typed);
    if (c.degrees) {
        ASSERT_TRUE(reading.ok()) << reading.Error.toStdString();
        EXPECT_NEAR(*reading.Degrees, *c.degrees, 1e-12);
        EXPECT_TRUE(reading.Error.isEmpty());
    } else {
        ASSERT_FALSE(reading.ok()) << *reading.Degrees;
        EXPECT_TRUE(reading.Error.contains(QString::fromUtf8(c.reason)))
            << reading.Error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Typed, CoordinateTexts, ::testing::ValuesIn(CoordinateCases));

TEST(CoordinateText, TheCanonicalFormShowsTheValueAsReadToTheSecond)
{
    struct Shown
    {
        double degrees;
        const char *latitude;
        const char *longitude;
    };
    const Shown cases[] = {
        {48.85, "48°51'00\" N", "48°51'00\" E"},
        {-2.35, "2°21'00\" S", "2°21'00\" W"},
        {Arc(48, 51, 30), "48°51'30\" N", "48°51'30\" E"},
        {-Arc(179, 59, 59.6), "180°00'00\" S", "180°00'00\" W"},
        {0, "0°00'00\" N", "0°00'00\" E"},
        {-0.0001, "0°00'00\" N", "0°00'00\" E"},
        {48.0, "48°00'00\" N", "48°00'00\" E"},
    };
    for (const Shown &c : cases) {
        EXPECT_EQ(LatitudeText(c.degrees).toStdString(), c.latitude) << c.degrees;
        EXPECT_EQ(LongitudeText(c.degrees).toStdString(), c.longitude) << c.degrees;
    }
    // What was typed comes back in the form shown.
    EXPECT_EQ(LatitudeText(*ReadLatitude(u"48N51").Degrees), QString::fromUtf8("48°51'00\" N"));
    EXPECT_EQ(LongitudeText(*ReadLongitude(u"2E21").Degrees), QString::fromUtf8("2°21'00\" E"));
}

} // namespace
