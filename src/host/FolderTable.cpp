#include "host/FolderTable.h"

#include "host/ProfileReader.h"
#include "design/RunTimeError.h"

#include <string>

namespace {

// The longest "UserFolder" setting taken.
constexpr int UserFolderMaximumLength = 255;

static_assert(UserSubFolderNames.size() == FolderCount - FolderEntry::FirstUserSubFolder);

struct StandardFolder
{
    int folderId;
    QString HostLocations::*location;
};

constexpr StandardFolder StandardFolders[] = {
    {ShellFolder::Personal, &HostLocations::documents},
    {ShellFolder::RoamingAppData, &HostLocations::roamingData},
    {ShellFolder::LocalAppData, &HostLocations::localData},
    {ShellFolder::CommonProgramFiles, &HostLocations::commonProgramFiles},
};

QString LocationOf(const HostLocations &locations, int folderId)
{
    for (const StandardFolder &folder : StandardFolders) {
        if (folder.folderId == folderId)
            return locations.*folder.location;
    }
    return {};
}

QString UserFolder(const HostLocations &locations)
{
    const QString defaultFolder = SpecialFolderPath(locations, ShellFolder::Personal) +
                                  QStringLiteral("/Corvane User Files/");
    const QString setting = ReadProfileString(
        SettingsFilePath(locations.settingsFolder, QString::fromLatin1(UserFolderSettingsFileName)),
        QString::fromLatin1(HostSettingsSection),
        QStringLiteral("UserFolder"),
        defaultFolder,
        UserFolderMaximumLength);
    return WithTrailingSeparator(setting);
}

} // namespace

const QString &FolderTable::FolderPath(int entry) const
{
    if (entry < 0 || entry >= FolderCount)
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           "folder table entry " + std::to_string(entry) + " outside 0.." +
                               std::to_string(FolderCount - 1));
    return paths[static_cast<std::size_t>(entry)];
}

QString SpecialFolderPath(const HostLocations &locations, int folderId)
{
    QString path = LocationOf(locations, folderId);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString WithTrailingSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

FolderTable DiscoverFolders(const HostLocations &locations)
{
    const QString hostData = QStringLiteral("/Varnholt/Corvane/v8/");
    FolderTable table;
    auto entry = [&table](int index) -> QString & {
        return table.paths[static_cast<std::size_t>(index)];
    };
    entry(FolderEntry::Program) = WithTrailingSeparator(locations.programFolder);
    entry(FolderEntry::Asteroid) = entry(FolderEntry::Program) + QStringLiteral("Asteroid/");
    entry(FolderEntry::Ephemeris) = SpecialFolderPath(locations, ShellFolder::CommonProgramFiles) +
                                    QStringLiteral("/Varnholt/SwissEph/");
    entry(FolderEntry::RoamingData) =
        SpecialFolderPath(locations, ShellFolder::RoamingAppData) + hostData;
    entry(FolderEntry::LocalData) =
        SpecialFolderPath(locations, ShellFolder::LocalAppData) + hostData;
    entry(FolderEntry::User) = UserFolder(locations);
    entry(FolderEntry::Temporary) = WithTrailingSeparator(locations.temporary);
    for (int index = FolderEntry::FirstUserSubFolder; index < FolderCount; ++index) {
        const std::string_view name =
            UserSubFolderNames[static_cast<std::size_t>(index - FolderEntry::FirstUserSubFolder)];
        entry(index) = WithTrailingSeparator(
            entry(FolderEntry::User) +
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    return table;
}
