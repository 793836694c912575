#include "files/FileExists.h"

#include "base/RegularFile.h"

#include <QFile>

#include <fcntl.h>

bool FileExists(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return false;
    return OpenRegularFile(path, O_RDONLY).file != nullptr;
}
