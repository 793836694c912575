#include "app/About.h"

#include "app/VersionInfo.h"
#include "design/UserDialogs.h"
#include "render/MarkCharacters.h"

namespace {

// The works of others that the program carries, each with its copyright or licence.
constexpr const char *Credits[] = {
    "Planets and houses are computed with the Swiss Ephemeris, used under the AGPL: "
    "Copyright (C) 1997 - 2021 Astrodienst AG, Switzerland. All rights reserved.",
    "The atlas's places are from GeoNames (https://www.geonames.org/), under the Creative "
    "Commons Attribution 4.0 licence (CC BY 4.0).",
};

} // namespace

AboutMessage MakeAboutMessage()
{
    const QString newLine = QString::fromLatin1(NewLine.data(), qsizetype(NewLine.size()));
    const QString title = QString::fromLatin1(ProgramTitle);
    const QString version =
        QStringLiteral("Version %1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
    QString text =
        title + newLine + newLine + version + newLine + newLine + QString::fromUtf8(LegalNotice);
    for (const char *credit : Credits)
        text += newLine + newLine + QString::fromUtf8(credit);
    return {
        text, QStringLiteral("About ") + title, MessageFlags::Ok | MessageFlags::IconInformation};
}
