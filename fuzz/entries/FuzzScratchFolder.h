// A temporary folder for the readers that take paths: made once per process, reused by every
// input (each input overwrites the files it needs) and removed when the process ends.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QTemporaryDir>

class FuzzScratchFolder
{
public:
    // The process's folder.
    static FuzzScratchFolder &Instance();

    // The path of the folder, or of a folder inside it (made when missing), without a final "/".
    QString path(const QString &subFolder = {}) const;

    // Replaces the file at `relativePath` with the bytes; returns an empty string or the reason
    // it could not be written.
    QString writeFile(const QString &relativePath, QByteArrayView bytes) const;

private:
    FuzzScratchFolder();

    QTemporaryDir m_folder;
};
