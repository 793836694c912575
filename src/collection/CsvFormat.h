// Births as CSV: UTF-8, a header row naming the columns in any order (name, date, time, zone,
// latitude, longitude, place and any other record field by its key), cells separated by ',' or
// ';' (the header tells which), quoted with '"' where they hold a separator, a quote or a line
// break. A row that cannot be read is refused with its line; the others are read.
#pragma once

#include "collection/CollectionRecord.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

RecordsRead ReadCsv(QByteArrayView bytes);

// Every field but the id, in the listing's order, separated by ','.
QByteArray WriteCsv(const std::vector<CollectionRecord> &records);
