// The host's file names are matched without regard to case, as on the system the host comes
// from: a settings file named "CORVANE6.INI" is found as "corvane6.ini", a colour file named
// "elements" in the settings as "Elements.csg".
#pragma once

#include <QString>

// The path of the file named `name` in `folder` (which ends in a separator, or is empty for the
// current folder): folder + name when that exists; otherwise the first entry of the folder, in
// name order, whose name equals `name` ignoring case; otherwise folder + name unchanged, so that
// opening it reports the file as missing.
QString FindFileIgnoringCase(const QString &folder, const QString &name);

// The same for a full path: its last component is matched ignoring case within its folder.
QString FindPathIgnoringCase(const QString &path);
