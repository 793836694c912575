#include "host/HostLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The first shared data folder, after the user's own: the nearest this system has to the
// shared program files of all users.
QString SharedDataFolder()
{
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &folder : folders) {
        if (folder != own)
            return folder;
    }
    return QStringLiteral("/usr/local/share");
}

QString HostSettingsFolder()
{
    const QString named = qEnvironmentVariable(HostSettingsFolderVariable);
    if (!named.isEmpty())
        return named;
    const QString configuration =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return configuration.isEmpty() ? QString() : configuration + QStringLiteral("/Corvane");
}

} // namespace

HostLocations HostLocations::FromSystem()
{
    HostLocations locations;
    if (QCoreApplication::instance()) {
        locations.programFolder = QCoreApplication::applicationDirPath();
        locations.executableName =
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    }
    locations.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    locations.roamingData = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    locations.localData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    locations.commonProgramFiles = SharedDataFolder();
    locations.temporary = QDir::tempPath();
    locations.settingsFolder = HostSettingsFolder();
    return locations;
}
