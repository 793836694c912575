/*
 * Makes one temporary folder on first use, hands out paths inside it and replaces files there,
 * reporting a failure as text.
 */
#include "entries/FuzzScratchFolder.h"

#include <QDir>
#include <QFile>

FuzzScratchFolder &FuzzScratchFolder::Instance()
{
    static FuzzScratchFolder folder;
    return folder;
}

FuzzScratchFolder::FuzzScratchFolder()
    : m_folder(QDir::tempPath() + QStringLiteral("/gyrelle-fuzz-XXXXXX"))
{}

QString FuzzScratchFolder::path(const QString &subFolder) const
{
    if (subFolder.isEmpty())
        return m_folder.path();
    const QString folder = m_folder.filePath(subFolder);
    QDir().mkpath(folder);
    return folder;
}

// The folder of the file must exist already, since opening a file makes none: call path() with the
// subfolder first.
QString FuzzScratchFolder::writeFile(const QString &relativePath, QByteArrayView bytes) const
{
    if (!m_folder.isValid())
        return QStringLiteral("no temporary folder: %1").arg(m_folder.errorString());
    QFile file(m_folder.filePath(relativePath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    // A short write counts as a failure, so that a reader is not tested on fewer bytes than the
    // input has.
    if (file.write(bytes.data(), bytes.size()) != bytes.size())
        return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    return {};
}
