// Reading a regular file whole, and the words for a file that cannot be read or written: the
// design, chart file, JSON and thumbnail readers share one reader, so that a FIFO is never
// waited on, a file too large is refused before it is read and a file that grows while it is
// read is noticed, and every message about a file says it the same way.
#pragma once

#include "base/Outcome.h"

#include <QByteArray>
#include <QString>

#include <functional>

// "PATH: cannot be read (REASON)" and "PATH: cannot be written (REASON)": the one wording of the
// files the editor and the CLI read and write.
QString CannotBeReadMessage(const QString &path, const QString &reason);
QString CannotBeWrittenMessage(const QString &path, const QString &reason);
// "cannot write PATH: REASON": the CLI's pictures and maps, kept as scripts read it.
QString CannotWriteMessage(const QString &path, const QString &reason);

// Why a file of that many bytes is refused before it is read ("wrong length: ..."), or an empty
// string when it may be read. The reason follows the path in the message: "PATH: REASON".
using FileSizeRule = std::function<QString(qint64 size)>;

// The bytes of the regular file at path. A file larger than `limit` is refused, as "cannot be
// read (larger than LIMIT bytes)" or as `sizeRule` says when one is given (which then decides
// alone, `limit` bounding only what is read); a file whose length changes while it is read as
// "cannot be read (the file changed while it was read)". Every error names the path.
Outcome<QByteArray> ReadWholeFile(const QString &path,
                                  qint64 limit,
                                  const FileSizeRule &sizeRule = {});
