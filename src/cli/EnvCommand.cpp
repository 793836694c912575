#include "cli/EnvCommand.h"

#include "cli/CliSupport.h"
#include "cli/ConsoleDialogs.h"
#include "host/HostEnvironment.h"
#include "host/ProfileReader.h"

#include <QFileInfo>
#include <QTextStream>

#include <array>

namespace {

// What each entry of the folder table is for; the sub-folders of the user folder are named by
// the folder itself.
constexpr std::array<const char *, FolderEntry::FirstUserSubFolder> FolderRoles = {
    "program folder",
    "ephemeris folder",
    "asteroid folder",
    "roaming application data",
    "local application data",
    "user folder",
    "temporary folder",
};

QString FolderRole(int entry)
{
    if (entry < FolderEntry::FirstUserSubFolder)
        return QString::fromLatin1(FolderRoles[static_cast<std::size_t>(entry)]);
    const auto name = UserSubFolderNames[static_cast<std::size_t>(entry - 7)];
    return name.empty() ? QStringLiteral("user folder itself")
                        : QStringLiteral("\"%1\"").arg(QLatin1String(name.data(), name.size()));
}

QString Found(const QString &path)
{
    return QFileInfo(path).isFile() ? QStringLiteral("found") : QStringLiteral("not found");
}

void PrintSettingsFiles(const HostEnvironment &environment, QTextStream &out)
{
    const QString folder = environment.locations.settingsFolder;
    const bool fromVariable = !qEnvironmentVariableIsEmpty(HostSettingsFolderVariable);
    out << "Settings folder: " << folder << "\n  ("
        << (fromVariable ? QStringLiteral("from %1").arg(HostSettingsFolderVariable)
                         : QStringLiteral("the default; set %1 to use another")
                               .arg(HostSettingsFolderVariable))
        << ")\n";
    for (const char *name : {HostSettingsFileName, UserFolderSettingsFileName}) {
        const QString path = SettingsFilePath(folder, QString::fromLatin1(name));
        out << "  " << name << ": " << path << " (" << Found(path) << ")\n";
    }
}

void PrintInstallation(const HostEnvironment &environment, QTextStream &out)
{
    const QString &user = environment.folders.FolderPath(FolderEntry::User);
    if (environment.hostFound) {
        out << "Host installation: found (the user folder " << PrintableText(user) << " exists)\n";
        return;
    }
    out << "Host installation: not found (the user folder " << PrintableText(user)
        << " does not exist)\n"
        << "  No host file is read: the colours stay black and the built-in modern rulerships\n"
        << "  are used. Set \"UserFolder\" in section \"" << HostSettingsSection << "\" of "
        << UserFolderSettingsFileName << " to the host's user folder.\n";
}

void PrintFolders(const FolderTable &folders, QTextStream &out)
{
    out << "Folders:\n";
    for (int entry = 0; entry < FolderCount; ++entry)
        out << QStringLiteral("  %1  %2  %3\n")
                   .arg(entry, 2)
                   .arg(FolderRole(entry), -26)
                   .arg(PrintableText(folders.FolderPath(entry)));
}

QString ColorFileState(const ColorFileRead &read)
{
    switch (read.outcome) {
    case ColorFileOutcome::NotLooked:
        return QStringLiteral("not looked for");
    case ColorFileOutcome::Missing:
        return QStringLiteral("not found");
    case ColorFileOutcome::NotOpened:
        return QStringLiteral("could not be opened");
    case ColorFileOutcome::Colors:
        return QStringLiteral("read as colours (%1 bytes)").arg(read.length);
    case ColorFileOutcome::PaletteIndexes:
        return QStringLiteral("read as palette indexes (%1 bytes)").arg(read.length);
    }
    return {};
}

void PrintColorFiles(const HostEnvironment &environment, QTextStream &out)
{
    out << "Colour files (section \"" << HostSettingsSection << "\" of " << HostSettingsFileName
        << "):\n";
    const QString &folder = environment.folders.FolderPath(FolderEntry::PointsAndColors);
    for (std::size_t k = 0; k < ColorFileKinds.size(); ++k) {
        const ColorFileKind &file = ColorFileKinds[k];
        const ColorFileRead &read = environment.colorFiles[k];
        out << QStringLiteral("  %1 %2 = \"%3\"\n")
                   .arg(QString::fromLatin1(file.kind), -6)
                   .arg(QString::fromLatin1(file.settingKey))
                   .arg(PrintableText(environment.colorFileSettings.*file.baseName));
        const QString path = read.outcome == ColorFileOutcome::NotLooked
                                 ? folder + ColorFileName(environment.colorFileSettings, k)
                                 : read.path;
        out << "         " << PrintableText(path) << ": " << ColorFileState(read) << '\n';
    }
}

QString RulershipsState(const RulershipsLoad &load)
{
    switch (load.source) {
    case RulershipsSource::NotLooked:
        return QStringLiteral("the built-in modern set (no host installation)");
    case RulershipsSource::File:
        return QStringLiteral("%1 set(s) read from the file").arg(load.setCount);
    case RulershipsSource::BuiltInError:
        return QStringLiteral("the built-in modern set (the file could not be read)");
    case RulershipsSource::BuiltInEmpty:
        return QStringLiteral("the built-in modern set (no complete record read)");
    }
    return {};
}

void PrintRulerships(const RulershipsLoad &load, QTextStream &out)
{
    out << "Rulerships: " << RulershipsState(load) << '\n';
    if (!load.path.isEmpty())
        out << "  " << PrintableText(load.path) << '\n';
}

void PrintLanguageLibrary(const LanguageLibrary &library, QTextStream &out)
{
    out << "Language library: "
        << (library.IsLoaded() ? library.Path() : QStringLiteral("none found")) << '\n';
    for (const QString &path : library.Tried())
        out << "  looked for " << path << '\n';
}

} // namespace

int RunEnvCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const CliArguments arguments = SplitCliArguments(args);
    if (QString problem = CheckCliArguments(arguments, {}, 0, 0); !problem.isEmpty())
        return ReportUsageError(err, "env", problem);
    HostEnvironment environment;
    ConsoleDialogs dialogs(err);
    InitialiseGlobals(environment, HostLocations::FromSystem(), dialogs);
    PrintSettingsFiles(environment, out);
    PrintInstallation(environment, out);
    PrintFolders(environment.folders, out);
    PrintColorFiles(environment, out);
    PrintRulerships(environment.rulerships, out);
    PrintLanguageLibrary(environment.languageLibrary, out);
    FreeLanguageLibrary(environment.languageLibrary);
    return CliExit::Success;
}
