#include "files/CommandLineFile.h"

#include "files/FileExists.h"

namespace {

QString InFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

std::optional<QString> IfReadable(const QString &path)
{
    if (FileExists(path))
        return path;
    return std::nullopt;
}

} // namespace

std::optional<QString> CommandLineFile(const QString &commandLine,
                                       const QString &currentFolder,
                                       const QString &wheelsFolder)
{
    if (commandLine.isEmpty())
        return std::nullopt;
    if (commandLine.startsWith(QLatin1Char('/')))
        return IfReadable(commandLine);
    const QString inCurrentFolder = InFolder(currentFolder, commandLine);
    if (commandLine.contains(QLatin1Char('/')))
        return IfReadable(inCurrentFolder);
    if (auto found = IfReadable(inCurrentFolder))
        return found;
    return IfReadable(InFolder(wheelsFolder, commandLine));
}
