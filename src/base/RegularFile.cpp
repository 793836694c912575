#include "base/RegularFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int CommonOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

int OpenHandle(const QByteArray &name, int flags, mode_t createMode)
{
    int handle;
    do {
        handle = ::open(name.constData(), flags | CommonOpenFlags, createMode);
    } while (handle < 0 && errno == EINTR);
    return handle;
}

QIODevice::OpenMode QtOpenModeOf(int flags)
{
    QIODevice::OpenMode mode;
    switch (flags & O_ACCMODE) {
    case O_WRONLY:
        mode = QIODevice::WriteOnly;
        break;
    case O_RDWR:
        mode = QIODevice::ReadWrite;
        break;
    default:
        mode = QIODevice::ReadOnly;
        break;
    }
    if (flags & O_APPEND)
        mode |= QIODevice::Append;
    return mode;
}

// Keeps an open handle only when it is a regular file, blocking again like any file.
std::unique_ptr<QFile> AdoptRegularFile(int handle, int flags)
{
    struct stat status;
    const bool regular = ::fstat(handle, &status) == 0 && S_ISREG(status.st_mode);
    const int statusFlags = regular ? ::fcntl(handle, F_GETFL) : -1;
    auto file = std::make_unique<QFile>();
    if (statusFlags < 0 || ::fcntl(handle, F_SETFL, statusFlags & ~O_NONBLOCK) < 0 ||
        !file->open(handle, QtOpenModeOf(flags), QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return nullptr;
    }
    return file;
}

} // namespace

RegularFileOpen OpenRegularFile(const QString &path, int flags, mode_t createMode)
{
    const int handle = OpenHandle(QFile::encodeName(path), flags, createMode);
    if (handle < 0)
        return {nullptr, errno};
    return {AdoptRegularFile(handle, flags), 0};
}

QString RegularFileOpenError(const RegularFileOpen &opened)
{
    if (opened.platformError == 0)
        return QStringLiteral("not a regular file");
    return qt_error_string(opened.platformError);
}

QString WriteTargetProblem(const QString &path)
{
    if (path.contains(QChar(u'\0')))
        return QStringLiteral("no valid file name");
    const QByteArray name = QFile::encodeName(path);
    if (QFile::decodeName(name) != path)
        return QStringLiteral("the name cannot be written in the system's file-name encoding");
    // stat follows symbolic links: a link to a regular file is written through, a dangling one
    // names a new file.
    struct stat status;
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return QStringLiteral("not a regular file");
    return {};
}
