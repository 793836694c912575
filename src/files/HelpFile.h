// The host's help file, which the editor's Help menu and F1 open at fixed topics.
#pragma once

#include <QString>

#include <optional>

inline constexpr char HelpFileName[] = "corvane.chm";

// The topics of the main window and of the wheel description dialog.
inline constexpr quint32 MainWindowHelpContext = 1000006240;
inline constexpr quint32 DescriptionHelpContext = 1000006528;

// The help file beside the program (programFolder), else in the host's folder (the folder of the
// host's settings files), its name matched without regard to case as the host's names are; only
// a regular file counts. Nothing when neither folder holds it.
std::optional<QString> FindHelpFile(const QString &programFolder, const QString &hostFolder);
