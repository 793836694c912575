// How the host's files are reached: a file named by a bare name is found in its folder without
// regard to case, and only a regular file is opened, so that a FIFO or a device standing in a
// host file's place never blocks start-up and is never read.
#pragma once

#include <QString>

#include <memory>

class QFile;

// The file named `name` in `folder`, found ignoring case and joined to the folder with exactly
// one "/"; empty when the folder is unknown (empty), so that nothing is looked for in the
// current folder or the root.
QString FileInFolder(const QString &folder, const QString &name);

// Opens `path` for reading when it is a regular file (symbolic links followed); null for a
// missing file, a folder, a FIFO, a device or a file that cannot be opened, without telling the
// user. The opened file has no name of its own: keep `path` where it is needed.
std::unique_ptr<QFile> OpenRegularFileForReading(const QString &path);
