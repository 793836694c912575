/*
 * Turns atlas results into the command line's table or its JSON. Each public overload wraps its
 * results in light rows that refer to the places, then hands them to one shared text writer or one
 * shared JSON writer, so both kinds of result keep the same layout. The distance travels as an
 * optional value, absent for a search by name. The table passes labels and zones through
 * Printable, while the JSON writer hands the strings on unaltered.
 */
#include "chart/AtlasListing.h"

#include "chart/OrderedJson.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Text from the atlas as a terminal may show it: control and format characters (which could
// move the cursor, clear the screen or turn the text's direction) as U+FFFD.
QString Printable(QString text)
{
    // One character replaces one character, so the length stays the same and the column widths can
    // be measured on the result.
    for (QChar &c : text) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            c = QChar::ReplacementCharacter;
            break;
        default:
            break;
        }
    }
    return text;
}

// Signed decimal degrees, to about ten metres.
QString Degrees(double value)
{
    return QString::number(value, 'f', 4);
}

// The listing's rows: each place, with its distance when it was looked for by coordinates.
struct ListedPlace
{
    // Refers to the caller's place without a copy, so the rows must not outlive the vector they
    // were built from.
    const AtlasPlace &place;
    // Set in every row of a list or in none, depending on which Listed overload built it.
    std::optional<double> distanceKm;
};

std::vector<ListedPlace> Listed(const std::vector<AtlasPlace> &places)
{
    std::vector<ListedPlace> listed;
    for (const AtlasPlace &place : places)
        listed.push_back({place, std::nullopt});
    return listed;
}

std::vector<ListedPlace> Listed(const std::vector<NearPlace> &places)
{
    std::vector<ListedPlace> listed;
    for (const NearPlace &near : places)
        listed.push_back({near.Place, near.DistanceKm});
    return listed;
}

// Kilometres to the hundred metres: as far as the atlas's places are points.
double RoundedKm(double km)
{
    // 12.34 becomes 123.4, then 123, then 12.3. Table and JSON both round here, so they show the
    // same figure.
    return std::round(km * 10) / 10;
}

// withDistance may be true only when every row has a distance, because the optional is read
// unchecked. Without places the result is the heading line alone.
QString ListingText(const std::vector<ListedPlace> &places, bool withDistance)
{
    QStringList labels{QStringLiteral("Place")};
    for (const ListedPlace &listed : places)
        labels.append(Printable(listed.place.label()));
    // The heading is among the labels, so the list is never empty and the iterator can be
    // dereferenced.
    const qsizetype width =
        std::max_element(labels.begin(), labels.end(), [](const QString &a, const QString &b) {
            return a.size() < b.size();
        })->size();
    QString text;
    QTextStream out(&text);
    out << labels.front().leftJustified(width) << "  Latitude  Longitude  "
        << QStringLiteral("Zone").leftJustified(30) << "  Population"
        << (withDistance ? "  Distance\n" : "\n");
    for (std::size_t i = 0; i < places.size(); ++i) {
        const AtlasPlace &place = places[i].place;
        // Entry 0 of the labels is the heading, so row i takes label i + 1. The widths 8 and 9 are
        // those of the headings and just hold "-90.0000" and "-180.0000".
        out << labels.at(qsizetype(i) + 1).leftJustified(width) << "  "
            << Degrees(place.Latitude).rightJustified(8) << "  "
            << Degrees(place.Longitude).rightJustified(9) << "  "
            << Printable(place.Zone).leftJustified(30) << "  "
            << QString::number(place.Population).rightJustified(10);
        if (withDistance)
            out << "  "
                << (QString::number(RoundedKm(*places[i].distanceKm), 'f', 1) +
                    QStringLiteral(" km"))
                       .rightJustified(8);
        out << '\n';
    }
    return text;
}

QByteArray ListingJson(const std::vector<ListedPlace> &places)
{
    QByteArrayList items;
    for (const ListedPlace &listed : places) {
        const AtlasPlace &place = listed.place;
        std::vector<JsonField> fields{{"name", place.Name},
                                      {"region", place.Region},
                                      {"country", place.Country},
                                      {"latitude", place.Latitude},
                                      {"longitude", place.Longitude},
                                      {"zone", place.Zone},
                                      {"population", place.Population}};
        // Added last, which puts the key after "population"; without a distance the key is left
        // out rather than written as null.
        if (listed.distanceKm)
            fields.push_back({"distance_km", RoundedKm(*listed.distanceKm)});
        items << JsonObjectText(fields);
    }
    return "{\"places\": " + JsonLinesText(items, "  ") + "}\n";
}

} // namespace

QString AtlasListingText(const std::vector<AtlasPlace> &places)
{
    return ListingText(Listed(places), false);
}

QString AtlasListingText(const std::vector<NearPlace> &places)
{
    return ListingText(Listed(places), true);
}

QByteArray AtlasListingJson(const std::vector<AtlasPlace> &places)
{
    return ListingJson(Listed(places));
}

QByteArray AtlasListingJson(const std::vector<NearPlace> &places)
{
    return ListingJson(Listed(places));
}
