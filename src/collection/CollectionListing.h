// The collection's records listed for people (a table) and for programs (JSON: {"charts": [{"id",
// "name", "place", "date", "time", "calendar", "zone", "latitude", "longitude", "houses", "type",
// "rating", "tags", "source", "note"}]}, in that key order), and an import's report.
#pragma once

#include "collection/ChartCollection.h"

#include <QByteArray>
#include <QString>

#include <vector>

QString CollectionListingText(const std::vector<CollectionRecord> &records);
QByteArray CollectionListingJson(const std::vector<CollectionRecord> &records);

// "12 read: 10 added, 1 duplicate skipped, 1 refused".
QString ImportSummary(const ImportReport &report);
