// The offline atlas: places of the world with 1,000 inhabitants or more (GeoNames, CC BY 4.0),
// looked up by name as the user types. Loaded on first use; a query ignores case and accents.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

struct AtlasPlace
{
    QString Name;    // as the place writes it: "São Paulo"
    QString Region;  // the first-level division: "São Paulo", "Île-de-France"; may be empty
    QString Country; // ISO 3166 two-letter code: "BR"
    double Latitude = 0;  // degrees, north positive
    double Longitude = 0; // degrees, east positive
    QString Zone;         // IANA name: "America/Sao_Paulo"
    qint64 Population = 0;

    // "Name, Region, Country" (without the region when it is empty or equals the name).
    QString label() const;
};

class Atlas
{
public:
    // The atlas shipped with the program, loaded on first use; empty if its data is missing.
    static const Atlas &Shipped();

    // The best matches for what the user typed, best first: a name that starts with the query
    // before one that only contains it, the larger population first among equal matches.
    std::vector<AtlasPlace> find(QStringView query, int limit = 10) const;
    qsizetype size() const;
};
