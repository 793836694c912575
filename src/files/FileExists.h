// The file-exists test: whether a path names a file that can be opened for reading.
#pragma once

#include <QString>

// Opens the file for reading and closes it again at once; false on any error (a missing file,
// a bad name, no access), for a folder, and for anything but a regular file: the test never
// waits on what it finds (a FIFO or a device is passed over at once).
bool FileExists(const QString &path);
