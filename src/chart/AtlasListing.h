// The places an atlas query found, as the command line prints them: a table (label, coordinates,
// zone, population) or JSON with the keys in their documented order.
#pragma once

#include "chart/Atlas.h"

#include <QByteArray>
#include <QString>

#include <vector>

// One line a place under a heading line; text from the data with its control characters
// replaced, so that it cannot act on the terminal. Near places add their distance.
QString AtlasListingText(const std::vector<AtlasPlace> &places);
QString AtlasListingText(const std::vector<NearPlace> &places);

// {"places": [{"name", "region", "country", "latitude", "longitude", "zone", "population"}]},
// one place a line; near places add "distance_km" after "population".
QByteArray AtlasListingJson(const std::vector<AtlasPlace> &places);
QByteArray AtlasListingJson(const std::vector<NearPlace> &places);
