#include "entries/FuzzDialogs.h"
#include "entries/FuzzEntryPoints.h"
#include "entries/FuzzScratchFolder.h"

#include "host/FolderTable.h"
#include "host/RulershipsFile.h"
#include "render/Rulerships.h"

namespace {

// A file of whole records gives one set each, any other the built-in set; either way set 1 is
// current and a ring asking for any set gets one that is loaded.
QString CheckLoad(const RulershipsLoad &load, qsizetype length, const FuzzDialogs &dialogs)
{
    const qsizetype records = length / RulershipRecordLength;
    const RulershipsSource expected =
        records > 0 ? RulershipsSource::File : RulershipsSource::BuiltInEmpty;
    if (load.source != expected)
        return QStringLiteral("%1 bytes gave the wrong source of rulership sets").arg(length);
    if (load.setCount != std::max<qsizetype>(records, 1) || RulershipSetCount() != load.setCount)
        return QStringLiteral("%1 bytes gave %2 rulership sets").arg(length).arg(load.setCount);
    if (dialogs.messages > 0)
        return QStringLiteral("a readable rulerships file told the user: ") + dialogs.lastText;
    if (CurrentRulershipSet() != 1)
        return QStringLiteral("set %1 is current after reading").arg(CurrentRulershipSet());
    for (int requested = -1; requested <= load.setCount + 1; ++requested) {
        const int readable = ReadableRulershipSet(requested);
        if (readable < 1 || readable > load.setCount)
            return QStringLiteral("set %1 is read for set %2").arg(readable).arg(requested);
    }
    return {};
}

} // namespace

QString FuzzRulershipsFile(QByteArrayView input)
{
    const FuzzScratchFolder &scratch = FuzzScratchFolder::Instance();
    const QString subFolder = QString::fromLatin1(
        UserSubFolderNames[FolderEntry::Settings - FolderEntry::FirstUserSubFolder]);
    FolderTable folders;
    folders.paths[FolderEntry::Settings] = scratch.path(subFolder) + QLatin1Char('/');
    const QString path = subFolder + QLatin1Char('/') + QString::fromLatin1(RulershipsFileName);
    if (QString problem = scratch.writeFile(path, input); !problem.isEmpty())
        return problem;

    FuzzDialogs dialogs;
    const RulershipsLoad load = LoadRulerships(dialogs, folders);
    const QString fault = CheckLoad(load, input.size(), dialogs);
    InstallRulershipSets({}); // the built-in set again, as for any other input
    return fault;
}
