// The About message: the program's title, version and legal notice, and the credits of the works
// it carries, as the window shows them through ShowMessage.
#pragma once

#include <QString>

struct AboutMessage
{
    QString text;
    QString title;
    int flags = 0; // MessageFlags: OK with the information icon
};

inline constexpr char ProgramTitle[] = "Gyrelle";

// "About Gyrelle"; the title, the version as major.minor.revision, the legal notice and the
// credits (the Swiss Ephemeris, GeoNames), with a blank line between each.
AboutMessage MakeAboutMessage();
