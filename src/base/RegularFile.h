// Opening a regular file, and only a regular file, on the platform's file API: the open never
// waits on a FIFO and never makes a terminal the program's own, and a folder, device or FIFO
// found at the path is closed again at once. The file-open helper, the design file readers and
// the quiet readers of the host's settings and language library share it; the writers ask
// WriteTargetProblem before they replace what a path names.
#pragma once

#include <QString>

#include <memory>

#include <sys/types.h>

class QFile;

struct RegularFileOpen
{
    std::unique_ptr<QFile> file; // null when the open failed
    int platformError = 0;       // errno of a failed open; 0 when the path is no regular file
};

// Opens path with the given open(2) flags (O_RDONLY, O_RDWR | O_CREAT, ...), a created file with
// createMode. The returned file has no name of its own: keep the path where it is needed.
RegularFileOpen OpenRegularFile(const QString &path, int flags, mode_t createMode = 0666);

// The reason of a failed OpenRegularFile, as a file's errorString() tells it; "not a regular
// file" when something else stands at the path.
QString RegularFileOpenError(const RegularFileOpen &opened);

// Why path must not be written, or an empty string when it may: a writer replaces only a regular
// file (a symbolic link to one is written through) or creates a new name. A FIFO, a device or a
// folder is refused and left as it is, and so is a name that the platform's file-name encoding
// cannot hold exactly (it would be written under another name).
QString WriteTargetProblem(const QString &path);
