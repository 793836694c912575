// The host's colour files for signs, points and aspects, read at start-up into the colour tables.
// A file longer than its old form holds 32-bit colours (0x00BBGGRR); an old-form file holds
// 16-bit palette indexes. Nothing here stops start-up: an entry that cannot be read keeps its
// colour.
#pragma once

#include "render/ColorTables.h"

#include <QString>

#include <array>

class UserDialogs;
struct FolderTable;

// The base names of the three colour files, from section "Corvane" of "CORVANE6.INI".
struct ColorFileSettings
{
    QString SignColorFile = QStringLiteral("elements");     // "ColSgnFileName"
    QString PointColorFile = QStringLiteral("traditional"); // "ColPntFileName"
    QString AspectColorFile = QStringLiteral("standard");   // "ColAspFileName"
};

// The sign, point and aspect colour files, in the order they are read: the setting that names
// each and the extension its name takes.
inline constexpr int ColorFileCount = 3;

struct ColorFileKind
{
    const char *kind;
    const char *settingKey;
    QString ColorFileSettings::*baseName;
    const char *extension;
};

inline constexpr std::array<ColorFileKind, ColorFileCount> ColorFileKinds = {{
    {"sign", "ColSgnFileName", &ColorFileSettings::SignColorFile, ".csg"},
    {"point", "ColPntFileName", &ColorFileSettings::PointColorFile, ".cpt"},
    {"aspect", "ColAspFileName", &ColorFileSettings::AspectColorFile, ".cas"},
}};

ColorFileSettings ReadColorFileSettings(const QString &settingsFolder);

// The file name of a colour file of the given kind (0..2): its base name and extension.
QString ColorFileName(const ColorFileSettings &settings, std::size_t kind);

enum class ColorFileOutcome {
    NotLooked,      // start-up did not look for it (no host installation)
    Missing,        // no such file: the table keeps its colours
    NotOpened,      // the file could not be opened (the user was told)
    Colors,         // read as 32-bit colours
    PaletteIndexes, // read as palette indexes (old form)
};

struct ColorFileRead
{
    QString path;
    ColorFileOutcome outcome = ColorFileOutcome::NotLooked;
    qint64 length = 0;
};

using ColorFileReads = std::array<ColorFileRead, ColorFileCount>;

// Reads the three files from the "Points & Colors" folder (folder + base name + ".csg", ".cpt",
// ".cas", the name matched without regard to case) into the tables, for reading only. A missing
// file in an existing folder is passed over silently; any other failure to open is told by
// OpenDataFile. Returns what became of each file.
ColorFileReads LoadColorFiles(UserDialogs &dialogs,
                              const FolderTable &folders,
                              const ColorFileSettings &settings,
                              HostColorTables &colors);
