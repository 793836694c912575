/*
 * Feeds the bytes after the first to one of two record readers, checks that records, source lines
 * and refusals fit the input, then writes the records in the same format and reads them back. CSV
 * must return equal records, while AAF is held only to the same number of them; in both, none may
 * be refused the second time.
 */
#include "entries/FuzzEntryPoints.h"

#include "collection/AafFormat.h"
#include "collection/CsvFormat.h"

namespace {

QString CheckRead(const RecordsRead &read, QByteArrayView input)
{
    if (!read.Error.isEmpty())
        return read.Records.empty() ? QString() : QStringLiteral("a refused file kept records");
    if (read.Records.size() != read.Lines.size())
        return QStringLiteral("records and their lines differ in number");
    // Both line-end characters are counted, so a CR LF pair counts twice and the limit is an upper
    // bound: "a\r\nb" gives 3 for two lines. It holds whichever line end the reader goes by.
    const int lines = int(input.count('\n') + input.count('\r')) + 1;
    for (const RecordRefusal &refusal : read.Refused)
        if (refusal.Line < 1 || refusal.Line > lines || refusal.Reason.isEmpty())
            return QStringLiteral("a refusal at line %1 of %2").arg(refusal.Line).arg(lines);
    return {};
}

} // namespace

QString FuzzCollectionFiles(QByteArrayView input)
{
    if (input.isEmpty())
        return {};
    const QByteArrayView bytes = input.sliced(1);
    if (input.front() & 1) {
        const RecordsRead read = ReadCsv(bytes);
        if (QString fault = CheckRead(read, bytes); !fault.isEmpty())
            return fault;
        // What a CSV gave is kept and written as CSV again, the same records.
        const RecordsRead again = ReadCsv(WriteCsv(read.Records));
        if (!again.Refused.empty() || again.Records != read.Records)
            return QStringLiteral("written CSV reads back to other records");
        return {};
    }
    const RecordsRead read = ReadAaf(bytes);
    if (QString fault = CheckRead(read, bytes); !fault.isEmpty())
        return fault;
    // A record without a usable moment should have been refused by the reader, so one among the
    // accepted records is a fault.
    for (const CollectionRecord &record : read.Records)
        if (!MomentOf(record).Error.isEmpty())
            return QStringLiteral("a read AAF record has no moment: ") + MomentOf(record).Error;
    const RecordsRead again = ReadAaf(WriteAaf(read.Records));
    if (!again.Refused.empty() || again.Records.size() != read.Records.size())
        return QStringLiteral("written AAF reads back to other records");
    return {};
}
