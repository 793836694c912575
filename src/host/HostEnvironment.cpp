#include "host/HostEnvironment.h"

#include <QFileInfo>

namespace {

// The language library is chosen by the user's locale; "EN" is the language of the explicit
// mode, which start-up does not use.
const QString LanguageLibraryPrefix = QStringLiteral("CV5");
const QString DefaultLanguage = QStringLiteral("EN");

} // namespace

void InitialiseGlobals(HostEnvironment &environment,
                       const HostLocations &locations,
                       UserDialogs &dialogs,
                       const QLocale &locale)
{
    environment.locations = locations;
    LoadLanguageLibrary(environment.languageLibrary,
                        LanguageMode::UserLocale,
                        DefaultLanguage,
                        LanguageLibraryPrefix,
                        locations.programFolder,
                        locations.executableName,
                        locale);
    environment.folders = DiscoverFolders(locations);
    environment.colorFileSettings = ReadColorFileSettings(locations.settingsFolder);
    environment.colors = HostColorTables{};
    environment.colorFiles = ColorFileReads{};
    environment.rulerships = RulershipsLoad{};
    // Without the host's user folder there is no installation whose files could be read: the
    // program starts quietly with black colours and the modern rulerships.
    environment.hostFound = QFileInfo(environment.folders.FolderPath(FolderEntry::User)).isDir();
    if (!environment.hostFound) {
        InstallRulershipSets({});
        environment.rulerships.setCount = RulershipSetCount();
        return;
    }
    environment.colorFiles = LoadColorFiles(
        dialogs, environment.folders, environment.colorFileSettings, environment.colors);
    environment.rulerships = LoadRulerships(dialogs, environment.folders);
}
