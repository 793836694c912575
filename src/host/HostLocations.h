// What stands on this system for the places the host's folders are found from: the standard
// per-user and shared folders, the temporary folder, and the folder that holds the host's
// bare-named settings files (on the host's own system, its system folder).
#pragma once

#include <QString>

// The environment variable that names the folder of the host's settings files ("CORVANE6.INI",
// "Corvane8.ini"), for example a host installation under a compatibility layer or a test folder.
inline constexpr char HostSettingsFolderVariable[] = "GYRELLE_WINDOWS_DIR";

struct HostLocations
{
    QString programFolder;      // the folder of the running executable
    QString executableName;     // its file name without folder and extension
    QString documents;          // personal documents
    QString roamingData;        // per-user application data that travels with the user
    QString localData;          // per-user application data of this machine
    QString commonProgramFiles; // shared program files of all users
    QString temporary;          // the temporary folder
    QString settingsFolder;     // holds the host's bare-named settings files

    // The locations of this system: the standard locations (documents, the generic config,
    // data and shared data folders), the temporary folder, and for the settings files the
    // folder HostSettingsFolderVariable names, or by default the "Corvane" folder in the
    // user's configuration folder. None is created or checked.
    static HostLocations FromSystem();
};
