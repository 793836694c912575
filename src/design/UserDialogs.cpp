/*
 * Default answers for a program that shows no dialogs: choosing and editing report a cancel, while
 * printing, preview and help do nothing. Only chooseSaveFileOfType works something out, and it
 * goes through the virtual chooseSaveFile, so overriding that one serves both.
 */
#include "design/UserDialogs.h"

#include <QDir>
#include <QFileInfo>

std::optional<Colour> UserDialogs::chooseColor(Colour, const QString &)
{
    return std::nullopt;
}

std::optional<QString> UserDialogs::chooseOpenFile(const FileDialogSettings &)
{
    return std::nullopt;
}

std::optional<QString> UserDialogs::chooseSaveFile(const FileDialogSettings &)
{
    return std::nullopt;
}

std::optional<ChosenFile> UserDialogs::chooseSaveFileOfType(const FileDialogSettings &settings)
{
    const std::optional<QString> path = chooseSaveFile(settings);
    if (!path)
        return std::nullopt;
    const QString name = QFileInfo(*path).fileName();
    // Patterns are tried on the bare name in filter order, so when filters 0 and 1 both match, 0
    // is returned.
    for (qsizetype i = 0; i < settings.filters.size(); ++i) {
        for (const QString &pattern : settings.filters.at(i).patterns) {
            if (QDir::match(pattern, name))
                return ChosenFile{*path, static_cast<int>(i)};
        }
    }
    // Also reached with an empty filter list, where 0 is not a valid index into it.
    return ChosenFile{*path, 0};
}

bool UserDialogs::print(const PrintSettings &, const PagePainter &)
{
    return false;
}

void UserDialogs::printPreview(const PrintSettings &, const PagePainter &) {}

std::optional<PictureSize> UserDialogs::choosePictureSize(PictureSize)
{
    return std::nullopt;
}

std::optional<QString> UserDialogs::editDescription(const QString &)
{
    return std::nullopt;
}

std::optional<ChartFileData> UserDialogs::editChartData(const ChartFileData &)
{
    return std::nullopt;
}

std::optional<OrbChoices> UserDialogs::editAspects(const OrbChoices &)
{
    return std::nullopt;
}

void UserDialogs::showHelp(const QString &, quint32) {}

void UserDialogs::showGuide(const QString &, const QString &) {}

std::optional<CollectionRecord> UserDialogs::editCollectionRecord(const CollectionRecord &)
{
    return std::nullopt;
}

UserDialogs::CollectionPick UserDialogs::pickFromCollection(const ChartFileData &)
{
    // Neither record nor error is set, which reads as closed without a choice.
    return {};
}

QString UserDialogs::addToCollection(const BirthData &)
{
    // Not empty, because an empty string would mean the birth was kept.
    return QStringLiteral("there is no chart collection here");
}
