// Start-up: everything the program takes from the host installation before the main window
// exists, made once by InitialiseGlobals and only read afterwards.
#pragma once

#include "host/FolderTable.h"
#include "host/HostColorFiles.h"
#include "host/HostLocations.h"
#include "host/LanguageLibrary.h"
#include "host/RulershipsFile.h"
#include "render/ColorTables.h"

#include <QLocale>

class UserDialogs;

struct HostEnvironment
{
    HostLocations locations;
    FolderTable folders;
    bool hostFound = false; // the user folder exists
    ColorFileSettings colorFileSettings;
    HostColorTables colors; // black until the colour files are read
    ColorFileReads colorFiles;
    RulershipsLoad rulerships;
    LanguageLibrary languageLibrary;
};

// Loads the language library (the user's locale, prefix "CV5"), fills the folder table, reads
// the colour-file settings, the colour files and the rulerships file. Without a host
// installation (no user folder) the host's files are not looked for: the colours stay black, the
// built-in rulership set is installed and nothing is shown. Messages go through the dialogs.
void InitialiseGlobals(HostEnvironment &environment,
                       const HostLocations &locations,
                       UserDialogs &dialogs,
                       const QLocale &locale = QLocale::system());
