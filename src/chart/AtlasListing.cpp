#include "chart/AtlasListing.h"

#include "chart/OrderedJson.h"

#include <QTextStream>

#include <algorithm>

namespace {

// Text from the atlas as a terminal may show it: control and format characters (which could
// move the cursor, clear the screen or turn the text's direction) as U+FFFD.
QString Printable(QString text)
{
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

QString Degrees(double value)
{
    return QString::number(value, 'f', 4);
}

} // namespace

QString AtlasListingText(const std::vector<AtlasPlace> &places)
{
    QStringList labels{QStringLiteral("Place")};
    for (const AtlasPlace &place : places)
        labels.append(Printable(place.label()));
    const qsizetype width =
        std::max_element(labels.begin(), labels.end(), [](const QString &a, const QString &b) {
            return a.size() < b.size();
        })->size();
    QString text;
    QTextStream out(&text);
    out << labels.front().leftJustified(width) << "  Latitude  Longitude  "
        << QStringLiteral("Zone").leftJustified(30) << "  Population\n";
    for (std::size_t i = 0; i < places.size(); ++i) {
        const AtlasPlace &place = places[i];
        out << labels.at(qsizetype(i) + 1).leftJustified(width) << "  "
            << Degrees(place.Latitude).rightJustified(8) << "  "
            << Degrees(place.Longitude).rightJustified(9) << "  "
            << Printable(place.Zone).leftJustified(30) << "  "
            << QString::number(place.Population).rightJustified(10) << '\n';
    }
    return text;
}

QByteArray AtlasListingJson(const std::vector<AtlasPlace> &places)
{
    QByteArrayList items;
    for (const AtlasPlace &place : places)
        items << JsonObjectText({{"name", place.Name},
                                 {"region", place.Region},
                                 {"country", place.Country},
                                 {"latitude", place.Latitude},
                                 {"longitude", place.Longitude},
                                 {"zone", place.Zone},
                                 {"population", place.Population}});
    return "{\"places\": " + JsonLinesText(items, "  ") + "}\n";
}
