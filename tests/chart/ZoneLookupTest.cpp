// The zone field's lookup: database names by any spelling of spaces, underscores and case, and
// zones by an atlas place's name.
#include "chart/ZoneLookup.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Checks two lookups against the system's zone database: ZoneSpelledAs must turn a typed spelling
// into exactly one zone or none, while MatchZones lists candidates up to a limit, drawing also on
// an atlas passed in. PlaceAt builds that atlas's entries, so the place matches don't depend on
// real atlas data.
TEST(ZoneLookup, ASpellingNamesTheOneZoneItSpells)
{
    const struct
    {
        const char *typed;
        const char *zone; // empty: none
    } cases[] = {
        {"America/New_York", "America/New_York"},
        {"new york", "America/New_York"},
        {"NEW_YORK", "America/New_York"},
        {"  new   York ", "America/New_York"},
        {"america/new york", "America/New_York"},
        {"kolkata", "Asia/Kolkata"},
        {"europe/paris", "Europe/Paris"},
        {"+05:30", "+05:30"},
        {"LMT", "LMT"},
        {"york", ""},    // no zone's last part
        {"eastern", ""}, // US/Eastern and Canada/Eastern
        {"", ""},
    };
    for (const auto &c : cases) {
        const std::optional<QString> zone = ZoneSpelledAs(QString::fromLatin1(c.typed));
        // No zone becomes an empty string here, which is what the rows with an empty second column
        // expect.
        EXPECT_EQ(zone.value_or(QString()).toStdString(), c.zone) << c.typed;
    }
}

// Every place gets the country FR whatever its zone, which is why a London zone is labelled
// "France" below.
AtlasPlace PlaceAt(const char *name, const char *zone)
{
    AtlasPlace place;
    place.Name = QString::fromLatin1(name);
    place.Country = QStringLiteral("FR");
    place.Zone = QString::fromLatin1(zone);
    place.Population = 1000;
    return place;
}

TEST(ZoneLookup, OffersDatabaseNamesThenThePlacesZones)
{
    const Atlas atlas(
        {PlaceAt("Springfield", "America/Chicago"), PlaceAt("New Yorkshire", "Europe/London")});
    std::vector<ZoneMatch> found = MatchZones(u"new york", atlas, 5);
    // Fatal, because the lines below index the first two matches.
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found[0].Zone, QStringLiteral("America/New_York"));
    EXPECT_EQ(found[0].Label, QStringLiteral("America/New_York"));
    EXPECT_EQ(found[1].Zone, QStringLiteral("Europe/London"));
    EXPECT_EQ(found[1].Label, QStringLiteral("Europe/London (New Yorkshire, France)"));
    // The database's right/ tree repeats the zones with leap seconds counted, so its times differ
    // from UTC by those seconds.
    for (const ZoneMatch &match : found)
        EXPECT_FALSE(match.Zone.startsWith(QStringLiteral("right/"))) << match.Zone.toStdString();

    found = MatchZones(u"springfield", atlas, 5);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Zone, QStringLiteral("America/Chicago"));
    // The last argument caps the list: three matches here, although five were allowed above.
    EXPECT_EQ(MatchZones(u"new", atlas, 3).size(), 3u);
    EXPECT_TRUE(MatchZones(u"  ", atlas, 5).empty());
}

} // namespace
