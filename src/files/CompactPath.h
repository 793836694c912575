// Shortening a file path for display in the window caption.
#pragma once

#include <QString>

// A path of 20 characters or fewer, or one without a '/', as it is; a longer one as its first
// three characters, "..." and the rest from its last '/' on. The case is kept: on a file system
// that tells cases apart the caption must name the file as it is.
QString CompactPath(const QString &path);
