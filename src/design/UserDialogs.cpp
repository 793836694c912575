#include "design/UserDialogs.h"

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

std::optional<PictureSize> UserDialogs::choosePictureSize(PictureSize)
{
    return std::nullopt;
}

std::optional<QString> UserDialogs::editDescription(const QString &)
{
    return std::nullopt;
}

std::optional<ChartFileSpec> UserDialogs::editChartData(const ChartFileSpec &)
{
    return std::nullopt;
}

std::optional<AspectChoices> UserDialogs::editAspects(const AspectChoices &)
{
    return std::nullopt;
}

void UserDialogs::showHelp(const QString &, quint32) {}

void UserDialogs::showGuide(const QString &, const QString &) {}
