// The file-exists test: whether a path names a file that can be opened for reading.
#pragma once

#include <QString>

// Opens the file for reading and closes it again at once; false on any error (a missing file,
// a bad name, no access) and for a folder.
bool FileExists(const QString &path);
