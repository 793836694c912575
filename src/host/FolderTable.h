// The folder table: where the host keeps its files, computed once at start-up from the host
// locations and the user folder setting, and read by entry number afterwards. Every entry is a
// full folder path ending in "/"; no folder is created or checked.
#pragma once

#include "host/HostLocations.h"

#include <QString>

#include <array>
#include <string_view>

inline constexpr int FolderCount = 21; // entries 0..20

namespace FolderEntry {
inline constexpr int Program = 0;
inline constexpr int Ephemeris = 1;
inline constexpr int Asteroid = 2;
inline constexpr int RoamingData = 3;
inline constexpr int LocalData = 4;
inline constexpr int User = 5;
inline constexpr int Temporary = 6;
inline constexpr int FirstUserSubFolder = 7;
inline constexpr int PointsAndColors = 9;
inline constexpr int WheelsAndDials = 11;
inline constexpr int Settings = 18;
} // namespace FolderEntry

// The sub-folders of the user folder, entries 7..20; entry 17's empty name is the user folder.
inline constexpr std::array<std::string_view, 14> UserSubFolderNames = {"Charts",
                                                                        "Aspects",
                                                                        "Points & Colors",
                                                                        "Pages",
                                                                        "Wheels & Dials",
                                                                        "Almutens & Dignities",
                                                                        "Tasks",
                                                                        "Interpretations",
                                                                        "Places",
                                                                        "Maps",
                                                                        "",
                                                                        "Settings",
                                                                        "Recovery",
                                                                        "Databases"};

// The standard folders the table is built from, by the host's numbers for them.
namespace ShellFolder {
inline constexpr int Personal = 5;
inline constexpr int RoamingAppData = 26;
inline constexpr int LocalAppData = 28;
inline constexpr int CommonProgramFiles = 43;
} // namespace ShellFolder

struct FolderTable
{
    std::array<QString, FolderCount> paths;

    // Entry 0..20; any other entry raises IndexOutOfRange.
    const QString &FolderPath(int entry) const;
};

// The path of a standard folder (ShellFolder numbers) without a trailing separator; empty for
// any other number or when the location is unknown.
QString SpecialFolderPath(const HostLocations &locations, int folderId);

// The path with "/" appended unless it already ends with one.
QString WithTrailingSeparator(const QString &path);

// Fills the table: the program folder and its "Asteroid/"; the ephemeris folder in the shared
// program files; the host's two application-data folders; the user folder from "UserFolder" in
// section "Corvane" of "Corvane8.ini" (at most 255 characters, trimmed), by default
// "Corvane User Files" in the documents; the temporary folder; and the user folder's sub-folders.
FolderTable DiscoverFolders(const HostLocations &locations);
