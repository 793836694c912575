// Writing a file whole or not at all: the design, the picture and the layout map are saved
// through one helper, so that a failed write never leaves half a file in place of the old one.
#pragma once

#include <QByteArray>
#include <QString>

// Replaces what path names with bytes, through a temporary file committed only when every byte
// is written; the old file stays as it was when anything fails. A target that is no regular file
// is refused as WriteTargetProblem tells. Returns an empty string, or the reason of the failure.
// A private file (births) is readable by its owner alone (0600) from its first byte on.
enum class FileAccess { Shared, Private };
QString SaveWholeFile(const QString &path,
                      const QByteArray &bytes,
                      FileAccess access = FileAccess::Shared);
