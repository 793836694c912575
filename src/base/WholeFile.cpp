#include "base/WholeFile.h"

#include "base/RegularFile.h"

#include <QFile>

#include <fcntl.h>

QString CannotBeReadMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: cannot be read (%2)").arg(path, reason);
}

QString CannotBeWrittenMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: cannot be written (%2)").arg(path, reason);
}

QString CannotWriteMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("cannot write %1: %2").arg(path, reason);
}

Outcome<QByteArray> ReadWholeFile(const QString &path, qint64 limit, const FileSizeRule &sizeRule)
{
    using Read = Outcome<QByteArray>;
    const RegularFileOpen opened = OpenRegularFile(path, O_RDONLY);
    if (!opened.file)
        return Read::Refused(CannotBeReadMessage(path, RegularFileOpenError(opened)));
    const auto sizeProblem = [&](qint64 size) {
        if (sizeRule)
            return sizeRule(size);
        return size > limit ? QStringLiteral("cannot be read (larger than %1 bytes)").arg(limit)
                            : QString();
    };
    QFile &file = *opened.file;
    if (const QString problem = sizeProblem(file.size()); !problem.isEmpty())
        return Read::Refused(path + QStringLiteral(": ") + problem);
    // One byte past the bound tells a file that grew while it was read. A file whose length the
    // system does not tell (some of /proc) is read up to the bound.
    Read read;
    read.Value = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return Read::Refused(CannotBeReadMessage(path, file.errorString()));
    if (read.Value.size() > limit || !sizeProblem(read.Value.size()).isEmpty())
        return Read::Refused(
            CannotBeReadMessage(path, QStringLiteral("the file changed while it was read")));
    return read;
}
