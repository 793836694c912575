#include "files/HelpFile.h"

#include "files/FileNameCase.h"

#include <QFileInfo>

namespace {

std::optional<QString> HelpFileIn(const QString &folder)
{
    if (folder.isEmpty())
        return std::nullopt;
    const QString withSeparator =
        folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QString path = FindFileIgnoringCase(withSeparator, QString::fromLatin1(HelpFileName));
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> FindHelpFile(const QString &programFolder, const QString &hostFolder)
{
    if (auto beside = HelpFileIn(programFolder))
        return beside;
    return HelpFileIn(hostFolder);
}
