// The design file named on the program's command line: which file, if any, the editor starts
// with.
#pragma once

#include <QString>

#include <optional>

// The path to open for the command line (the program's arguments joined by blanks), or nothing
// when it names no readable regular file. A path with a "/" is taken as given, a relative one
// from currentFolder; a bare name is looked for in currentFolder, then in wheelsFolder (the
// "Wheels & Dials" folder, with or without its final separator). The path is never changed in
// case, and the file tested is the file returned. Only a regular file counts, and the test never
// waits on what it finds (a FIFO or a device is passed over at once).
std::optional<QString> CommandLineFile(const QString &commandLine,
                                       const QString &currentFolder,
                                       const QString &wheelsFolder);
