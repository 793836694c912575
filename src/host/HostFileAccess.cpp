#include "host/HostFileAccess.h"

#include "base/RegularFile.h"
#include "files/FileNameCase.h"
#include "host/FolderTable.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

QString FileInFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return {};
    return FindFileIgnoringCase(WithTrailingSeparator(folder), name);
}

std::unique_ptr<QFile> OpenRegularFileForReading(const QString &path)
{
    // Devices are not opened at all (opening some has effects); the open itself refuses a file
    // replaced by one between the check and the open.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    return OpenRegularFile(path, O_RDONLY).file;
}
