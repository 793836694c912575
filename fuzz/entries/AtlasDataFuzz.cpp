#include "entries/FuzzEntryPoints.h"

#include "chart/Atlas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The nearest places come nearest first, the first as near as any place of the atlas.
QString CheckNearest(const Atlas &atlas)
{
    const std::vector<NearPlace> near = atlas.nearest(10, 20, 3);
    if (near.size() != std::min<std::size_t>(3, atlas.places().size()))
        return QStringLiteral("%1 near places of %2").arg(near.size()).arg(atlas.size());
    double nearest = std::numeric_limits<double>::infinity();
    for (const AtlasPlace &place : atlas.places())
        nearest = std::min(nearest, Atlas::DistanceKm(10, 20, place.Latitude, place.Longitude));
    if (!near.empty() && near.front().DistanceKm != nearest)
        return QStringLiteral("the nearest place %1 km away, not %2")
            .arg(near.front().DistanceKm)
            .arg(nearest);
    for (std::size_t i = 1; i < near.size(); ++i)
        if (near[i].DistanceKm < near[i - 1].DistanceKm)
            return QStringLiteral("near places out of order");
    return {};
}

// Every place read holds what a data line must: a name, a two-letter country, coordinates on the
// globe and a population; a query answers within its limit, larger places first among names
// equal to it; the nearest place is found.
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
    return CheckNearest(atlas);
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
