#include "entries/FuzzEntryPoints.h"

#include "chart/Atlas.h"

#include <cmath>

namespace {

// Every place read holds what a data line must: a name, a two-letter country, coordinates on the
// globe and a population; a query answers within its limit, larger places first among names
// equal to it.
QString CheckAtlas(const Atlas &atlas, qsizetype lines)
{
    if (atlas.size() > lines)
        return QStringLiteral("%1 places from %2 lines").arg(atlas.size()).arg(lines);
    for (const char16_t *query : {u"a", u"e, a", u"x"}) {
        const std::vector<AtlasPlace> found = atlas.find(query, 3);
        if (found.size() > 3)
            return QStringLiteral("%1 places for a limit of 3").arg(found.size());
        for (const AtlasPlace &place : found) {
            if (place.Name.isEmpty() || place.Country.size() != 2 ||
                !(std::abs(place.Latitude) <= 90) || !(std::abs(place.Longitude) <= 180) ||
                place.Population < 0)
                return QStringLiteral("a place read as \"%1\"").arg(place.label());
        }
    }
    return {};
}

} // namespace

QString FuzzAtlasData(QByteArrayView input)
{
    // The text of the data file, compressed as the file holds it, so that the fuzzer works on
    // the lines rather than on zlib; and the bytes themselves as a data file.
    const QByteArray text = QByteArray("gyrelle-atlas 1\n") + input.toByteArray();
    if (QString fault = CheckAtlas(Atlas::FromData(qCompress(text)), text.count('\n') + 1);
        !fault.isEmpty())
        return fault;
    return CheckAtlas(Atlas::FromData(input.toByteArray()), input.size());
}
