// The files births come from and go to, chosen by the name's extension: AAF (.aaf), CSV (.csv)
// and chart files (.json, up to five charts). Reading refuses a file too large to be one;
// writing makes a private file (0600), whole or not at all.
#pragma once

#include "collection/CollectionRecord.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

enum class CollectionFormat { Aaf, Csv, ChartFile };

// The format the name's extension (any case) says, or none.
std::optional<CollectionFormat> CollectionFormatOf(const QString &path);

// The birth charts of a chart file; its ready and "now" charts are refused by number.
RecordsRead ReadChartFileRecords(QByteArrayView json);

// The records of a file; Error names the file and the reason it cannot be read.
RecordsRead ReadCollectionFile(const QString &path);

// Writes the records into path in its format; an empty string or why nothing was written. A
// chart file takes up to five.
QString WriteCollectionFile(const QString &path, const std::vector<CollectionRecord> &records);

// "line 12: ..." for a refusal, or the reason alone when it has no line.
QString RefusalText(const RecordRefusal &refusal);
