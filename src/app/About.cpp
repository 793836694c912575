#include "app/About.h"

#include "app/VersionInfo.h"
#include "design/UserDialogs.h"
#include "render/MarkCharacters.h"

AboutMessage MakeAboutMessage()
{
    const QString newLine = QString::fromLatin1(NewLine.data(), qsizetype(NewLine.size()));
    const QString title = QString::fromLatin1(ProgramTitle);
    const QString version =
        QStringLiteral("Version %1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
    return {title + newLine + newLine + version + newLine + newLine +
                QString::fromUtf8(LegalNotice),
            QStringLiteral("About ") + title,
            MessageFlags::Ok | MessageFlags::IconInformation};
}
