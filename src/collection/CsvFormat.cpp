/*
 * Turns CSV bytes into records and records back into CSV bytes. Reading decodes the text, picks
 * the separator, splits the text into rows, maps the header cells to record fields and then tries
 * to build a record from each later row. A fault in the header ends the read with Error, while a
 * bad row only goes to Refused. Writing guards a value and then quotes it; reading undoes this in
 * reverse, RowsOf taking off the quotes before Unguarded takes off the guard.
 */
#include "collection/CsvFormat.h"

#include <algorithm>
#include <string_view>

namespace {

// Columns a row cannot do without.
constexpr const char *RequiredColumns[] = {"name", "date", "zone", "latitude", "longitude"};

struct Row
{
    QStringList cells;
    int line = 0; // where the row starts
};

// Splits the text into rows of cells, quotes and line breaks inside them honoured.
std::vector<Row> RowsOf(const QString &text, QChar separator)
{
    std::vector<Row> rows;
    Row row{{}, 1};
    QString cell;
    bool quoted = false;
    // Set once a quote opens, so that a line holding only "" still counts as a row with one empty
    // cell, while a blank line is dropped.
    bool anything = false;
    int line = 1;
    const auto endRow = [&] {
        row.cells.append(cell);
        if (anything || row.cells.size() > 1 || !row.cells.front().isEmpty())
            rows.push_back(row);
        row = Row{{}, line};
        cell.clear();
        anything = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote inside a quoted cell stands for one: "a""b" gives a"b. This test
            // must come before the closing one, which would end the cell at the first of the pair.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = anything = true;
        } else if (c == separator) {
            row.cells.append(cell);
            cell.clear();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            // Counted before endRow, which stamps the number on the next row as its starting line.
            // Blank lines are dropped as rows but still counted.
            ++line;
            endRow();
        } else {
            cell += c;
        }
    }
    // Ends a last row that has no line break after it. After a final line break this is one empty
    // cell, which endRow drops.
    endRow();
    return rows;
}

// The separator the header row uses more of.
QChar SeparatorOf(const QString &text)
{
    // A tie, as in a header of one column, gives the comma.
    const QString header = text.section(QLatin1Char('\n'), 0, 0);
    return header.count(QLatin1Char(';')) > header.count(QLatin1Char(',')) ? QLatin1Char(';')
                                                                           : QLatin1Char(',');
}

// A cell a spreadsheet would take for a formula (= + - @, or a tab or carriage return before
// one) is written after a single quote, which spreadsheets show as text; a cell that starts with
// the quote itself gets a second one, so that the reader can take the guard off again. Numbers
// (a longitude of -2.35) are no formula and stay as they are.
constexpr char16_t FormulaGuard = u'\'';
constexpr std::u16string_view FormulaStarts = u"=+-@\t\r";

bool StartsLikeAFormula(QStringView text)
{
    return !text.isEmpty() && (text.front() == FormulaGuard ||
                               FormulaStarts.find(text.front().unicode()) != FormulaStarts.npos);
}

// The zone +01:00 is no number, so it becomes '+01:00; -2.35 parses as one and stays; 'x becomes
// ''x.
QString Guarded(const QString &text)
{
    bool number = false;
    text.toDouble(&number);
    return StartsLikeAFormula(text) && !number ? QChar(FormulaGuard) + text : text;
}

// The guard comes off only before a character that calls for it: '+01:00 gives +01:00, but 'abc, a
// form Guarded does not write, stays whole.
QString Unguarded(const QString &cell)
{
    if (cell.startsWith(FormulaGuard) && StartsLikeAFormula(QStringView(cell).sliced(1)))
        return cell.sliced(1);
    return cell;
}

// The guard is added first so that it ends up inside the quotes. Outer spaces also force quotes,
// and inner quotes are doubled: a "b" is written "a ""b""".
QString CellText(const QString &field)
{
    const QString text = Guarded(field);
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';')) ||
                       text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')) ||
                       text.contains(QLatin1Char('\r')) || text != text.trimmed();
    if (!quote)
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

std::vector<const RecordField *> WrittenFields()
{
    std::vector<const RecordField *> fields;
    for (const RecordField &field : RecordFields())
        if (field.kind != RecordFieldKind::Integer)
            fields.push_back(&field);
    return fields;
}

} // namespace

RecordsRead ReadCsv(QByteArrayView bytes)
{
    RecordsRead read;
    const QString text = DecodeExchangeText(bytes);
    const std::vector<Row> rows = RowsOf(text, SeparatorOf(text));
    if (rows.empty()) {
        read.Error = QStringLiteral("the file has no header row");
        return read;
    }
    // Runs parallel to the header cells, with null for a column to skip, so that a row's cell i
    // belongs to columns[i].
    std::vector<const RecordField *> columns;
    for (qsizetype i = 0; i < rows.front().cells.size(); ++i) {
        const QString name = rows.front().cells.at(i).trimmed();
        const RecordField *field = FindRecordField(name);
        if (field && std::find(columns.begin(), columns.end(), field) != columns.end()) {
            read.Error = QStringLiteral("the header names \"%1\" twice").arg(name);
            return read;
        }
        // The collection gives its own ids.
        if (field && field->kind == RecordFieldKind::Integer)
            field = nullptr;
        else if (!field)
            read.Notes.append(QStringLiteral("column %1 (\"%2\") is no record field, left out")
                                  .arg(i + 1)
                                  .arg(name));
        columns.push_back(field);
    }
    // Only the header is checked here. The time is not required: without that column a record
    // keeps its empty Time, which means unknown.
    for (const char *required : RequiredColumns) {
        const RecordField *field = FindRecordField(QString::fromLatin1(required));
        if (std::find(columns.begin(), columns.end(), field) == columns.end()) {
            read.Error = QStringLiteral("the header has no \"%1\" column").arg(QLatin1String(required));
            return read;
        }
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Row &row = rows[r];
        // A surplus cell has no column to belong to, so the row is refused. A shorter row goes on,
        // and the fields it has no cell for keep their defaults.
        if (row.cells.size() > qsizetype(columns.size())) {
            read.Refused.push_back({row.line, QStringLiteral("%1 cells, the header names %2")
                                                  .arg(row.cells.size())
                                                  .arg(columns.size())});
            continue;
        }
        std::vector<RecordFieldValue> values;
        for (qsizetype i = 0; i < row.cells.size(); ++i)
            if (columns[std::size_t(i)])
                values.push_back({columns[std::size_t(i)], Unguarded(row.cells.at(i))});
        CollectionRecord record;
        // The values go in together because SetRecordFields must set the calendar before the date,
        // whatever the column order. RecordProblem then judges the finished record, but only if
        // every value was accepted.
        QString problem = SetRecordFields(record, values);
        if (problem.isEmpty())
            problem = RecordProblem(record);
        if (!problem.isEmpty()) {
            read.Refused.push_back({row.line, problem});
            continue;
        }
        // Records and Lines grow together, so the same index serves both.
        read.Records.push_back(record);
        read.Lines.push_back(row.line);
    }
    return read;
}

// With no records the result is the header row alone, which ReadCsv accepts as a file of no
// births.
QByteArray WriteCsv(const std::vector<CollectionRecord> &records)
{
    const std::vector<const RecordField *> fields = WrittenFields();
    QStringList header;
    for (const RecordField *field : fields)
        header.append(QString::fromLatin1(field->key));
    QString out = header.join(QLatin1Char(',')) + QLatin1String("\r\n");
    for (const CollectionRecord &record : records) {
        QStringList cells;
        for (const RecordField *field : fields)
            cells.append(CellText(RecordFieldText(*field, record)));
        out += cells.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return out.toUtf8();
}
