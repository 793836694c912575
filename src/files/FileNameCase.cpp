#include "files/FileNameCase.h"

#include <QDir>
#include <QFileInfo>

QString FindFileIgnoringCase(const QString &folder, const QString &name)
{
    const QString exact = folder + name;
    if (name.isEmpty() || QFileInfo::exists(exact))
        return exact;
    const QDir directory(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = directory.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return exact;
}

QString FindPathIgnoringCase(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return FindFileIgnoringCase(path.left(slash + 1), path.mid(slash + 1));
}
