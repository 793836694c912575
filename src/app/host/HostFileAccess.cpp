#include "app/host/HostFileAccess.h"

#include "files/FileNameCase.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString FileInFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return {};
    const QString folderWithSeparator =
        folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return FindFileIgnoringCase(folderWithSeparator, name);
}

bool OpenRegularFileForReading(QFile &file, const QString &path)
{
    // The first check keeps devices from being opened at all (opening some has effects); the
    // second, on the open descriptor, covers a file replaced between the two. The open does not
    // block on a FIFO; the flag changes nothing for the reads of a regular file.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
}
