/*
 * Moves births between files on disk and collection records. The extension alone picks the format,
 * for reading and for writing, and an unknown one ends the work before the file is read or
 * written. Reading loads the bytes up to a size limit and hands them to that format's parser,
 * which knows nothing of the path. Writing builds the whole content in memory first and saves it
 * in one call, so a refusal on the way leaves an existing file as it was.
 */
#include "collection/CollectionFiles.h"

#include "base/WholeFile.h"
#include "base/SaveWholeFile.h"
#include "chart/ChartFileData.h"
#include "collection/AafFormat.h"
#include "collection/CsvFormat.h"

#include <QFileInfo>

namespace {

// Far beyond any real collection (100,000 AAF records are some 20 MB).
constexpr qint64 MaxCollectionFileBytes = qint64(512) << 20;

struct Extension
{
    const char *suffix;
    CollectionFormat format;
};

constexpr Extension Extensions[] = {
    {"aaf", CollectionFormat::Aaf},
    {"csv", CollectionFormat::Csv},
    {"json", CollectionFormat::ChartFile},
};

} // namespace

std::optional<CollectionFormat> CollectionFormatOf(const QString &path)
{
    // suffix() is what follows the last dot: "births.csv.json" counts as a chart file, and
    // "births" has no format.
    const QString suffix = QFileInfo(path).suffix();
    for (const Extension &extension : Extensions)
        if (suffix.compare(QLatin1String(extension.suffix), Qt::CaseInsensitive) == 0)
            return extension.format;
    return std::nullopt;
}

// A parse error refuses the whole file, while a chart that holds no fixed birth refuses only
// itself and the rest are still read.
RecordsRead ReadChartFileRecords(QByteArrayView json)
{
    RecordsRead read;
    const ParsedChartFile parsed = ParseChartFile(json);
    if (!parsed.ok()) {
        read.Error = parsed.Error;
        return read;
    }
    for (std::size_t i = 0; i < parsed.Value.Charts.size(); ++i) {
        const BirthData *birth = std::get_if<BirthData>(&parsed.Value.Charts[i].Data);
        const QString chart = QStringLiteral("Chart %1").arg(i + 1);
        if (!birth)
            read.Refused.push_back({0, chart + QStringLiteral(": positions without a birth")});
        else if (birth->Now)
            read.Refused.push_back({0, chart + QStringLiteral(": the moment of drawing")});
        else {
            read.Records.push_back(RecordOf(*birth));
            // Lines gets an entry for each record kept, to stay in step with Records.
            read.Lines.push_back(0);
        }
    }
    return read;
}

RecordsRead ReadCollectionFile(const QString &path)
{
    RecordsRead read;
    const std::optional<CollectionFormat> format = CollectionFormatOf(path);
    if (!format) {
        read.Error = QStringLiteral("%1: not an AAF (.aaf), CSV (.csv) or chart file (.json)").arg(path);
        return read;
    }
    const Outcome<QByteArray> bytes = ReadWholeFile(path, MaxCollectionFileBytes);
    if (!bytes.ok()) {
        read.Error = bytes.Error;
        return read;
    }
    switch (*format) {
    case CollectionFormat::Aaf:
        read = ReadAaf(bytes.Value);
        break;
    case CollectionFormat::Csv:
        read = ReadCsv(bytes.Value);
        break;
    case CollectionFormat::ChartFile:
        read = ReadChartFileRecords(bytes.Value);
        break;
    }
    // The parsers see only bytes, so the path is put before their errors here.
    if (!read.Error.isEmpty())
        read.Error = path + QStringLiteral(": ") + read.Error;
    return read;
}

QString WriteCollectionFile(const QString &path, const std::vector<CollectionRecord> &records)
{
    const std::optional<CollectionFormat> format = CollectionFormatOf(path);
    if (!format)
        return QStringLiteral("%1: not an AAF (.aaf), CSV (.csv) or chart file (.json)").arg(path);
    QByteArray bytes;
    switch (*format) {
    case CollectionFormat::Aaf:
        bytes = WriteAaf(records);
        break;
    case CollectionFormat::Csv:
        bytes = WriteCsv(records);
        break;
    case CollectionFormat::ChartFile: {
        // A chart file needs at least one chart, so an empty list is refused here, though not for
        // AAF or CSV.
        if (records.empty() || records.size() > std::size_t(MaxChartsDrawn))
            return QStringLiteral("a chart file holds one to %1 charts, not %2")
                .arg(MaxChartsDrawn)
                .arg(records.size());
        ChartFileData data;
        // Only what BirthOf copies reaches a chart file: the type, rating, tags, source, note and
        // stamps are left out.
        for (const CollectionRecord &record : records)
            data.Charts.push_back(ChartEntry{BirthOf(record), {}, {}});
        bytes = WriteChartFile(data);
        break;
    }
    }
    if (const QString problem = SaveWholeFile(path, bytes, FileAccess::Private); !problem.isEmpty())
        return CannotBeWrittenMessage(path, problem);
    return {};
}

QString RefusalText(const RecordRefusal &refusal)
{
    return refusal.Line > 0 ? QStringLiteral("line %1: %2").arg(refusal.Line).arg(refusal.Reason)
                            : refusal.Reason;
}
