/*
 * Turns records into an aligned text table or JSON, and an import's counts into one sentence. Both
 * listings take their values from the record field table by key, so neither reads a record's
 * members itself. The table shows a few chosen columns, while the JSON holds the listed fields
 * with numbers and lists kept as such.
 */
#include "collection/CollectionListing.h"

#include "chart/OrderedJson.h"

#include <QJsonArray>
#include <QTextStream>

#include <algorithm>

namespace {

// The field's kind picks the JSON type, so ids and coordinates come out as numbers and tags as an
// array.
QJsonValue JsonOf(const RecordField &field, const CollectionRecord &record)
{
    const QVariant value = field.get(record);
    switch (field.kind) {
    case RecordFieldKind::Integer:
        return QJsonValue(value.toLongLong());
    case RecordFieldKind::Number:
        return QJsonValue(value.toDouble());
    case RecordFieldKind::List:
        return QJsonArray::fromStringList(value.toStringList());
    case RecordFieldKind::Text:
        break;
    }
    return QJsonValue(value.toString());
}

// The table's columns: the record's key and the column's heading.
constexpr std::pair<const char *, const char *> TableColumns[] = {
    {"id", "Id"},
    {"name", "Name"},
    {"date", "Date"},
    {"time", "Time"},
    {"place", "Place"},
    {"rating", "Rating"},
    {"tags", "Tags"},
};

// A line break inside a cell would split its row and upset the columns.
QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QString CollectionListingText(const std::vector<CollectionRecord> &records)
{
    if (records.empty())
        return QStringLiteral("No chart matches.\n");
    std::vector<QStringList> cells(std::size(TableColumns));
    for (std::size_t c = 0; c < std::size(TableColumns); ++c) {
        // Each key in TableColumns must be one in the record field table, as the pointer is
        // followed without a check.
        const RecordField *field = FindRecordField(QString::fromLatin1(TableColumns[c].first));
        cells[c].append(QString::fromLatin1(TableColumns[c].second));
        for (const CollectionRecord &record : records)
            cells[c].append(OneLine(RecordFieldText(*field, record)));
    }
    // A column's width is its longest cell, heading included: ids 7 and 125 under "Id" give 3. The
    // heading also means no column is empty, so max_element has an element to point at.
    std::vector<qsizetype> widths;
    for (const QStringList &column : cells) {
        widths.push_back(
            std::max_element(column.begin(), column.end(), [](const QString &a, const QString &b) {
                return a.size() < b.size();
            })->size());
    }
    QString text;
    QTextStream out(&text);
    // Row 0 holds the headings, hence one row more than there are records.
    for (qsizetype row = 0; row <= qsizetype(records.size()); ++row) {
        QStringList line;
        for (std::size_t c = 0; c < cells.size(); ++c)
            line.append(cells[c].at(row).leftJustified(widths[c]));
        // Trimming drops the padding after the last filled cell. Each row opens with its id, so
        // nothing shifts on the left.
        out << line.join(QLatin1String("  ")).trimmed() << '\n';
    }
    return text;
}

QByteArray CollectionListingJson(const std::vector<CollectionRecord> &records)
{
    QByteArrayList items;
    for (const CollectionRecord &record : records) {
        std::vector<JsonField> fields;
        // Kept as a list of pairs to hold the table's order; a QJsonObject would sort the keys by
        // name.
        for (const RecordField &field : ListedRecordFields())
            fields.emplace_back(field.key, JsonOf(field, record));
        items << JsonObjectText(fields);
    }
    return "{\"charts\": " + JsonLinesText(items, "  ") + "}\n";
}

// Gives the counts alone; the report's notes, error and reasons for refusal do not appear.
QString ImportSummary(const ImportReport &report)
{
    return QStringLiteral("%1 read: %2 added, %3 skipped as duplicates, %4 refused")
        .arg(report.Read)
        .arg(report.Added)
        .arg(report.Duplicates)
        .arg(report.Refused.size());
}
