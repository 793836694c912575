// The offline atlas: places of the world with 1,000 inhabitants or more (GeoNames, CC BY 4.0),
// looked up by name as the user types, or by the nearest to given coordinates. Loaded on first
// use; a query ignores case and accents.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct AtlasPlace
{
    QString Name;         // as the place writes it: "São Paulo"
    QString Region;       // the first-level division: "São Paulo", "Île-de-France"; may be empty
    QString Country;      // ISO 3166 two-letter code: "BR"
    double Latitude = 0;  // degrees, north positive
    double Longitude = 0; // degrees, east positive
    QString Zone;         // IANA name: "America/Sao_Paulo"
    qint64 Population = 0;
    QString AsciiName; // the name in plain ASCII letters when it has others: "Sao Paulo"

    // "Name, Region, Country" (without the region when it is empty or the name, accents aside),
    // the country by its English name when it has one: "Paris, Île-de-France, France".
    QString label() const;
};

// A place and how far it lies from where it was looked for.
struct NearPlace
{
    AtlasPlace Place;
    double DistanceKm = 0; // along the great circle, on a sphere of the Earth's mean radius
};

class Atlas
{
public:
    Atlas() = default;
    // An atlas of the given places, in any order.
    explicit Atlas(std::vector<AtlasPlace> places);

    // The atlas shipped with the program, loaded on first use; empty if its data is missing.
    static const Atlas &Shipped();
    // Reads the shipped data anew (what Shipped() does once).
    static Atlas LoadShipped();
    // The atlas of a data file as scripts/make-atlas.py writes it (qCompress'ed UTF-8 lines:
    // a format line, then name, ASCII name, country, region, latitude, longitude, zone and
    // population, tab-separated); empty when the data is not such a file. Lines that cannot be
    // read are left out.
    static Atlas FromData(const QByteArray &compressed);

    // The best matches for what the user typed, best first: a name that starts with the query
    // before one that only contains it, the larger population first among equal matches.
    // A name equal to the query comes first, one with a word starting with it before one that
    // holds it elsewhere. Text after a comma narrows by region or country, each part by the
    // start of its name or by the country's code: "Paris, Texas", "Paris, FR".
    std::vector<AtlasPlace> find(QStringView query, int limit = 10) const;
    // The places nearest to the coordinates (degrees north and east), nearest first; none when
    // the coordinates are no place on Earth.
    std::vector<NearPlace> nearest(double latitude, double longitude, int limit = 1) const;
    qsizetype size() const;
    const std::vector<AtlasPlace> &places() const { return Places; } // largest population first

    // The great-circle distance between two places on a sphere of the Earth's mean radius.
    static double
    DistanceKm(double latitude1, double longitude1, double latitude2, double longitude2);

    // The text a name is searched by: lower case, accents dropped, letters that have no
    // decomposition spelt in ASCII ("ß" as "ss"), dashes and runs of spaces as one space.
    static std::string SearchKey(QStringView text);

private:
    void buildKeys();
    struct NearSearch;
    void searchNearest(std::size_t first, std::size_t last, int depth, NearSearch &search) const;
    bool qualifies(std::size_t place, const std::vector<std::string> &qualifiers) const;

    std::vector<AtlasPlace> Places;       // largest population first
    std::string Keys;                     // the search keys, each followed by '\n'
    std::vector<std::uint32_t> KeyStarts; // where each key starts in Keys, then Keys's size
    std::vector<std::uint32_t> KeyPlaces; // the place of each key
    // What a qualifier after a comma is matched with: the search keys of the regions and of
    // the countries' codes and names, and each place's region and country among them.
    std::vector<std::string> RegionKeys;
    std::vector<std::string> CountryCodeKeys;
    std::vector<std::string> CountryNameKeys;
    std::vector<std::uint32_t> PlaceRegions;
    std::vector<std::uint32_t> PlaceCountries;
    // A k-d tree of the places as points on the unit sphere, where the nearest in a straight
    // line is the nearest along the surface: each range's middle entry splits the rest by one
    // axis (x, y, z in turn by depth). Built once; a query visits a few dozen places.
    std::vector<std::array<double, 3>> TreePoints;
    std::vector<std::uint32_t> TreePlaces;
};
