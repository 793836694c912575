// The offline atlas: places found by what a user types (without accents, in any case), in the
// order a user expects, with their coordinates and zones; the data file read safely.
#include "chart/Atlas.h"
#include "chart/AtlasListing.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <ostream>

namespace {

// One row of the table below: a query and what its first match must hold. The strings are UTF-8,
// so the test decodes the query with fromUtf8 and compares names through toStdString, which gives
// UTF-8 back.
struct KnownPlace
{
    const char *query;
    const char *name; // of the first match
    const char *country;
    const char *zone;
    double latitude; // published coordinates of the city centre, degrees
    double longitude;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside KnownPlace. Without it
// a failing row would be shown as raw bytes, mostly pointers.
void PrintTo(const KnownPlace &place, std::ostream *out)
{
    *out << '"' << place.query << '"';
}

class KnownPlaces : public ::testing::TestWithParam<KnownPlace>
{
};

TEST_P(KnownPlaces, AreTheFirstMatch)
{
    const KnownPlace &known = GetParam();
    const std::vector<AtlasPlace> found = Atlas::Shipped().find(QString::fromUtf8(known.query));
    // Has to end the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(found.empty());
    const AtlasPlace &first = found.front();
    EXPECT_EQ(first.Name.toStdString(), known.name);
    EXPECT_EQ(first.Country.toStdString(), known.country);
    EXPECT_EQ(first.Zone.toStdString(), known.zone);
    // 0.05 degrees of latitude is about 5.6 km, which leaves room for sources that put a city's
    // centre at slightly different points.
    EXPECT_NEAR(first.Latitude, known.latitude, 0.05);
    EXPECT_NEAR(first.Longitude, known.longitude, 0.05);
}

// Several rows reach one place by different spellings, so a change to the matching shows which
// spelling it breaks. The part after a comma narrows the search by region ("Texas"), country name
// ("united states") or country code ("ca", here Canada), with or without a space after the comma.
INSTANTIATE_TEST_SUITE_P(
    Queries,
    KnownPlaces,
    ::testing::Values(
        KnownPlace{"sao paulo", "São Paulo", "BR", "America/Sao_Paulo", -23.55, -46.633},
        KnownPlace{"SAO PAULO", "São Paulo", "BR", "America/Sao_Paulo", -23.55, -46.633},
        KnownPlace{"São Paulo", "São Paulo", "BR", "America/Sao_Paulo", -23.55, -46.633},
        KnownPlace{"reykjavik", "Reykjavík", "IS", "Atlantic/Reykjavik", 64.147, -21.94},
        KnownPlace{"zurich", "Zürich", "CH", "Europe/Zurich", 47.374, 8.541},
        KnownPlace{"ZÜRICH", "Zürich", "CH", "Europe/Zurich", 47.374, 8.541},
        KnownPlace{"paris", "Paris", "FR", "Europe/Paris", 48.857, 2.352},
        KnownPlace{"Paris, Texas", "Paris", "US", "America/Chicago", 33.661, -95.556},
        KnownPlace{"paris,united states", "Paris", "US", "America/Chicago", 33.661, -95.556},
        KnownPlace{"paris, ca", "Paris", "CA", "America/Toronto", 43.19, -80.38},
        KnownPlace{"munchen", "München", "DE", "Europe/Berlin", 48.1375, 11.575},
        KnownPlace{"muenchen", "München", "DE", "Europe/Berlin", 48.1375, 11.575},
        KnownPlace{"krakow", "Kraków", "PL", "Europe/Warsaw", 50.061, 19.938},
        KnownPlace{"lodz", "Łódź", "PL", "Europe/Warsaw", 51.77, 19.457},
        KnownPlace{"saint etienne", "Saint-Étienne", "FR", "Europe/Paris", 45.435, 4.39},
        KnownPlace{"new york", "New York City", "US", "America/New_York", 40.713, -74.006}));

TEST(ShippedAtlas, HoldsThePlacesOfAThousandOrMore)
{
    // A lower bound rather than the exact count, so that a data file with more places still
    // passes.
    EXPECT_GT(Atlas::Shipped().size(), 130000);
    // Compares addresses: both calls must give the same object, not two equal ones. Other tests
    // here hold references to it.
    EXPECT_EQ(&Atlas::Shipped(), &Atlas::Shipped());
}

TEST(ShippedAtlas, LabelsNameRegionAndCountry)
{
    // The lookups below ask for one match and use at(0), which throws when nothing is found, so a
    // missing place fails the test instead of reading past the end.
    const Atlas &atlas = Atlas::Shipped();
    EXPECT_EQ(atlas.find(u"paris", 1).at(0).label(),
              QStringLiteral("Paris, Île-de-France, France"));
    EXPECT_EQ(atlas.find(u"paris, texas", 1).at(0).label(),
              QStringLiteral("Paris, Texas, United States"));
    // A region named as its place is not repeated.
    EXPECT_EQ(atlas.find(u"sao paulo", 1).at(0).label(), QStringLiteral("São Paulo, Brazil"));
    EXPECT_EQ(atlas.find(u"zurich", 1).at(0).label(), QStringLiteral("Zürich, Switzerland"));
}

// Sets only what the ranking tests need. AsciiName, Region, Zone and the coordinates keep the
// defaults of AtlasPlace, so a test that depends on one of them must set it itself.
AtlasPlace Place(const char16_t *name, qint64 population, const char *country = "FR")
{
    AtlasPlace place;
    place.Name = QString::fromUtf16(name);
    place.Population = population;
    place.Country = QString::fromLatin1(country);
    return place;
}

// The population is added because names repeat: the two places called Paris come out as
// "Paris/100" and "Paris/50", which makes their order visible.
QStringList Names(const std::vector<AtlasPlace> &places)
{
    QStringList names;
    for (const AtlasPlace &place : places)
        names.append(place.Name + QLatin1Char('/') + QString::number(place.Population));
    return names;
}

// A small atlas with each kind of match for "paris", given out of order.
Atlas ParisAtlas()
{
    // The populations work against the kinds of match: "Comparison" with 1000000 must still come
    // after "Paris" with 50. Sorting by population alone would therefore fail, and Lyon, the
    // largest, must not be found at all.
    return Atlas({Place(u"Comparison", 1000000),
                  Place(u"Parisot", 200),
                  Place(u"Paris", 50, "US"),
                  Place(u"Le Paris", 800000),
                  Place(u"Paris", 100),
                  Place(u"Parisville", 900000),
                  Place(u"Lyon", 2000000)});
}

// All places made here have the same population, so it cannot account for their order in the
// results.
AtlasPlace PlaceAt(const char16_t *name, double latitude, double longitude)
{
    AtlasPlace place = Place(name, 1000);
    place.Latitude = latitude;
    place.Longitude = longitude;
    return place;
}

QStringList Names(const std::vector<NearPlace> &places)
{
    QStringList names;
    for (const NearPlace &near : places)
        names.append(near.Place.Name);
    return names;
}

// Worked by hand on a sphere of 6371.0088 km: a degree of a great circle is 111.1951 km.
TEST(AtlasNearest, MeasuresAlongTheSurfaceAcrossTheDateLineAndThePoles)
{
    const Atlas atlas({PlaceAt(u"West", 0, 178),
                       PlaceAt(u"Across", 0, -179.5),
                       PlaceAt(u"North", 89, 0),
                       PlaceAt(u"Beyond the pole", 89.5, 180),
                       PlaceAt(u"Origin", 0, 0)});
    // Asks for as many places as the atlas holds, so the far end of the order is checked too.
    // "Across" is 1 degree away over the date line and "West" 1.5 degrees; "Beyond the pole" is
    // about 89.5 degrees away, "North" about 91 and "Origin" 179.5.
    const std::vector<NearPlace> near = atlas.nearest(0, 179.5, 5);
    EXPECT_EQ(Names(near), QStringList({"Across", "West", "Beyond the pole", "North", "Origin"}));
    ASSERT_EQ(near.size(), 5u);
    EXPECT_NEAR(near[0].DistanceKm, 111.1951, 1e-3);
    EXPECT_NEAR(near[1].DistanceKm, 1.5 * 111.1951, 1e-3);
    // The tolerance is wider because 111.1951 is itself rounded: an error of up to 0.00005 km in a
    // degree grows to about 0.009 km over 179.5 degrees.
    EXPECT_NEAR(near[4].DistanceKm, 179.5 * 111.1951, 1e-2);
    // From 89.8° N 0°, the place half a degree beyond the pole is 0.7° away, nearer than 89° N.
    const std::vector<NearPlace> polar = atlas.nearest(89.8, 0, 2);
    // "North" is 0.8 degrees away on the near side, so a search that stayed on the query's own
    // meridian half would put it first.
    EXPECT_EQ(Names(polar), QStringList({"Beyond the pole", "North"}));
    EXPECT_NEAR(polar[0].DistanceKm, 0.7 * 111.1951, 1e-3);
    EXPECT_NEAR(Atlas::DistanceKm(0, 0, 0, 90), 10007.557, 1e-3); // a quarter of the equator
    // A latitude beyond 90, a coordinate that is not a number and a count of zero each give an
    // empty result. A count above the number of places gives all of them, as the line with 100
    // shows.
    EXPECT_TRUE(atlas.nearest(91, 0).empty());
    EXPECT_TRUE(atlas.nearest(0, qQNaN()).empty());
    EXPECT_TRUE(atlas.nearest(0, 0, 0).empty());
    EXPECT_EQ(atlas.nearest(0, 0, 100).size(), 5u);
    EXPECT_TRUE(Atlas().nearest(0, 0).empty());
}

// The index finds what a look at every place finds, all over the world.
TEST(AtlasNearest, FindsWhatAWholeSearchFinds)
{
    const Atlas &atlas = Atlas::Shipped();
    const std::vector<AtlasPlace> &all = atlas.places();
    ASSERT_GT(all.size(), 130000u);
    // Six latitudes by eight longitudes make 48 points. Each is compared with every place, over
    // six million distances in all, so a finer grid slows the test in proportion.
    for (int latitude = -85; latitude <= 85; latitude += 34) {
        for (int longitude = -180; longitude < 180; longitude += 45) {
            // The fractions move the points off whole degrees, and even the highest latitude,
            // 85.37, stays within range.
            const double lat = latitude + 0.37;
            const double lon = longitude + 0.61;
            double best = std::numeric_limits<double>::infinity();
            for (const AtlasPlace &place : all)
                best = std::min(best, Atlas::DistanceKm(lat, lon, place.Latitude, place.Longitude));
            const std::vector<NearPlace> near = atlas.nearest(lat, lon, 5);
            ASSERT_EQ(near.size(), 5u);
            // Compares distances and not places, so two places equally far away cannot make the
            // test fail. Only the first result is held against the full scan; the other four are
            // checked for their order alone.
            EXPECT_DOUBLE_EQ(near[0].DistanceKm, best) << lat << ", " << lon;
            for (std::size_t i = 1; i < near.size(); ++i)
                EXPECT_LE(near[i - 1].DistanceKm, near[i].DistanceKm);
        }
    }
}

// Hand-picked places: the nearest is the town itself, its zone the database's for it.
TEST(AtlasNearest, HandPickedCoordinatesFindTheirTown)
{
    // Where degrees and minutes are given, the divisor is 60.0 because 38 / 60 in whole numbers
    // would be 0. The first latitude is thus 49.6333.
    const struct
    {
        double latitude, longitude;
        const char *name; // UTF-8
        const char *zone;
        double withinKm;
    } cases[] = {
        {49 + 38 / 60.0, 18 + 8 / 60.0, "Příbor", "Europe/Prague", 2},
        {40.7, -74.0, "New York City", "America/New_York", 5},
        {39.8017, -89.6437, "Springfield", "America/Chicago", 2},
        {-33.87, 151.21, "Sydney", "Australia/Sydney", 3},
        {64.1355, -21.8954, "Reykjavík", "Atlantic/Reykjavik", 3},
    };
    for (const auto &c : cases) {
        // Adds the town's name to any failure in this pass of the loop, which would otherwise show
        // only the shared line.
        SCOPED_TRACE(c.name);
        const std::vector<NearPlace> near = Atlas::Shipped().nearest(c.latitude, c.longitude);
        // Called without a count, nearest gives a single place.
        ASSERT_EQ(near.size(), 1u);
        EXPECT_EQ(near[0].Place.Name.toStdString(), c.name);
        EXPECT_EQ(near[0].Place.Zone.toStdString(), c.zone);
        EXPECT_LT(near[0].DistanceKm, c.withinKm);
    }
}

TEST(AtlasRanking, EqualNameThenStartThenWordThenInside)
{
    // The kind of match decides first and population only within a kind: Paris/100 comes before
    // Paris/50, and both before Parisville with its 900000.
    EXPECT_EQ(Names(ParisAtlas().find(u"paris")),
              QStringList({"Paris/100",
                           "Paris/50",
                           "Parisville/900000",
                           "Parisot/200",
                           "Le Paris/800000",
                           "Comparison/1000000"}));
}

TEST(AtlasRanking, KeepsTheBestWithinTheLimit)
{
    const Atlas atlas = ParisAtlas();
    // The limit must cut the ranked list, not the places in the order they were given: the first
    // two given are "Comparison" and "Parisot", and neither belongs in the best three.
    EXPECT_EQ(Names(atlas.find(u"paris", 3)),
              QStringList({"Paris/100", "Paris/50", "Parisville/900000"}));
    EXPECT_EQ(Names(atlas.find(u"PARI", 1)), QStringList({"Parisville/900000"}));
    // The name itself after the other kinds have their one place each.
    EXPECT_EQ(Names(atlas.find(u"paris", 1)), QStringList({"Paris/100"}));
    EXPECT_EQ(atlas.find(u"paris", 100).size(), 6u);
    // Zero and negative limits mean no results; neither is taken as "no limit".
    EXPECT_TRUE(atlas.find(u"paris", 0).empty());
    EXPECT_TRUE(atlas.find(u"paris", -1).empty());
}

TEST(AtlasRanking, ShippedAtlasHasTheLimitAndLargerPlacesFirst)
{
    const std::vector<AtlasPlace> found = Atlas::Shipped().find(u"san", 25);
    ASSERT_EQ(found.size(), 25u);
    for (std::size_t i = 1; i < found.size(); ++i) {
        // Populations can be compared only between matches of one kind. The check on the spelling
        // is exact, so pairs with a name in another case or with an accent in these letters are
        // passed over.
        const bool bothStart = found[i - 1].Name.startsWith(QLatin1String("San")) &&
                               found[i].Name.startsWith(QLatin1String("San"));
        // A name of just three letters is the query itself. It ranks as an equal name whatever its
        // population, so it may stand before a larger place.
        if (bothStart && found[i - 1].Name.size() > 3 && found[i].Name.size() > 3) {
            EXPECT_GE(found[i - 1].Population, found[i].Population) << i;
        }
    }
}

TEST(AtlasQueries, ThatMatchNothingFindNothing)
{
    const Atlas &atlas = Atlas::Shipped();
    // ", FR" has a country but no name, and "paris, nowhere" has a known name with an unknown
    // region. The latter must give nothing rather than fall back to plain "paris".
    for (const char16_t *query : {u"", u"   ", u"xqzzyqxw", u", FR", u"paris, nowhere", u"\n"})
        EXPECT_TRUE(atlas.find(query).empty()) << QString::fromUtf16(query).toStdString();
    EXPECT_TRUE(Atlas().find(u"paris").empty());
}

TEST(AtlasQueries, FindAPlaceByItsAsciiName)
{
    // The two spellings share no letters, so each query can succeed only through its own field.
    // The last query also shows that case is dropped outside the Latin alphabet.
    AtlasPlace moscow = Place(u"Москва", 10000000, "RU");
    moscow.AsciiName = QStringLiteral("Moskva");
    const Atlas atlas({moscow});
    EXPECT_EQ(atlas.find(u"moskva").size(), 1u);
    EXPECT_EQ(atlas.find(u"москва").size(), 1u);
    EXPECT_EQ(atlas.find(u"МОСКВА").size(), 1u);
}

TEST(AtlasSearchKey, DropsCaseAccentsAndPunctuationVariants)
{
    // Letters such as ł, ø, æ and þ have no Unicode decomposition into a base letter and an
    // accent, so stripping accents alone would leave them as they are. White space is trimmed at
    // the ends and each run inside becomes one space; a hyphen becomes a space too.
    const struct
    {
        const char16_t *text;
        const char *key;
    } cases[] = {
        {u"São Paulo", "sao paulo"},
        {u"Reykjavík", "reykjavik"},
        {u"ZÜRICH", "zurich"},
        {u"Straße", "strasse"},
        {u"Łódź", "lodz"},
        {u"Saint-Étienne", "saint etienne"},
        {u"  A \t b  ", "a b"},
        {u"Ørsta", "orsta"},
        {u"İstanbul", "istanbul"},
        {u"Ærøskøbing", "aeroskobing"},
        {u"Hà Nội", "ha noi"},
        {u"L’Aquila", "l'aquila"},
        {u"Þórshöfn", "thorshofn"},
        {u"line\nbreak", "line break"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Atlas::SearchKey(c.text), c.key) << QString::fromUtf16(c.text).toStdString();
}

// Builds data in the form FromData reads: a header line, then one line for each place with eight
// fields separated by tabs, the whole compressed by qCompress.
QByteArray AtlasData(const char *lines)
{
    return qCompress(QByteArray("gyrelle-atlas 1\n") + lines);
}

TEST(AtlasData, ReadsEachField)
{
    const Atlas atlas = Atlas::FromData(
        AtlasData("Zürich\tZurich\tCH\tZurich\t47.36667\t8.55\tEurope/Zurich\t341730\n"));
    ASSERT_EQ(atlas.size(), 1);
    const AtlasPlace place = atlas.find(u"zurich").at(0);
    EXPECT_EQ(place.Name, QStringLiteral("Zürich"));
    EXPECT_EQ(place.AsciiName, QStringLiteral("Zurich"));
    EXPECT_EQ(place.Country, QStringLiteral("CH"));
    EXPECT_EQ(place.Region, QStringLiteral("Zurich"));
    EXPECT_DOUBLE_EQ(place.Latitude, 47.36667);
    EXPECT_DOUBLE_EQ(place.Longitude, 8.55);
    EXPECT_EQ(place.Zone, QStringLiteral("Europe/Zurich"));
    EXPECT_EQ(place.Population, 341730);
}

TEST(AtlasData, LeavesOutLinesThatHoldNoPlace)
{
    // Each line that is left out breaks one rule, mostly told by its name: a coordinate out of
    // range or not a number, a missing field, a bad count, a three-letter country, an empty name.
    // The last line is kept although its region and zone are empty, its population is 0 and no
    // line break ends it.
    const Atlas atlas = Atlas::FromData(AtlasData("Good\t\tFR\tR\t1\t2\tEurope/Paris\t5\n"
                                                  "North\t\tFR\tR\t90.5\t2\tEurope/Paris\t5\n"
                                                  "East\t\tFR\tR\t1\t-180.1\tEurope/Paris\t5\n"
                                                  "Few\t\tFR\tR\t1\t2\tEurope/Paris\n"
                                                  "Count\t\tFR\tR\t1\t2\tEurope/Paris\tmany\n"
                                                  "Negative\t\tFR\tR\t1\t2\tEurope/Paris\t-5\n"
                                                  "Country\t\tFRA\tR\t1\t2\tEurope/Paris\t5\n"
                                                  "\t\tFR\tR\t1\t2\tEurope/Paris\t5\n"
                                                  "Nan\t\tFR\tR\tnan\t2\tEurope/Paris\t5\n"
                                                  "Also good\t\tFR\t\t-1.5\t2.5\t\t0"));
    EXPECT_EQ(atlas.size(), 2);
    EXPECT_EQ(atlas.find(u"good").size(), 2u);
}

TEST(AtlasData, RefusesWhatIsNotAnAtlas)
{
    // Empty data, data that does not decompress, another header and a header without any place
    // lines all give an atlas of no places.
    EXPECT_EQ(Atlas::FromData(QByteArray()).size(), 0);
    EXPECT_EQ(Atlas::FromData(QByteArray("not compressed at all")).size(), 0);
    EXPECT_EQ(Atlas::FromData(qCompress("other-format 1\nA\t\tFR\tR\t1\t2\tZ\t5\n")).size(), 0);
    EXPECT_EQ(Atlas::FromData(qCompress("gyrelle-atlas 1")).size(), 0);
}

TEST(AtlasListing, KeepsControlCharactersFromTheTerminal)
{
    // The name holds a terminal escape sequence, a right-to-left override and a carriage return;
    // the region gets a line separator, and the zone a bell and a line break.
    AtlasPlace place = Place(u"Evil\x1b[2J\u202Eville\rX", 5);
    place.Region = QStringLiteral("Line\u2028Two");
    place.Zone = QStringLiteral("Europe/\aParis\n");
    const QString text = AtlasListingText({place});
    // Two line breaks belong to the listing of a single place. A third would mean that the one in
    // the zone came through.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 2);
    for (const QChar c : text) {
        EXPECT_TRUE(c == QLatin1Char('\n') ||
                    (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format &&
                     c.category() != QChar::Separator_Line))
            << std::hex << int(c.unicode());
    }
    // Each such character is replaced by one U+FFFD and not dropped, so a reader sees that
    // something stood there. The "[2J" after it is left as plain text.
    EXPECT_TRUE(text.contains(QStringLiteral("Evil\uFFFD[2J\uFFFDville\uFFFDX, Line\uFFFDTwo")))
        << text.toStdString();

    // JSON escapes them, so that a reader gets the names as they are.
    const QByteArray json = AtlasListingJson({place});
    EXPECT_FALSE(json.contains('\x1b'));
    // A missing key or element gives an empty value at each step of this chain, so a changed
    // layout shows up as a failed comparison below, not as a crash.
    const QJsonObject read = QJsonDocument::fromJson(json)
                                 .object()
                                 .value(QStringLiteral("places"))
                                 .toArray()
                                 .at(0)
                                 .toObject();
    EXPECT_EQ(read.value(QStringLiteral("name")).toString(), place.Name);
    EXPECT_EQ(read.value(QStringLiteral("zone")).toString(), place.Zone);
}

} // namespace
