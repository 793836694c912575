/*
 * Splits the input into a section, a key and a text, writes the text as both settings files and
 * reads it in three ways: the named setting, the colour-file settings and the folder table. Both
 * files must be written before the first reader runs, as the readers are given only the folder.
 * The first problem found is returned and the remaining checks are skipped.
 */
#include "entries/FuzzEntryPoints.h"
#include "entries/FuzzScratchFolder.h"

#include "host/FolderTable.h"
#include "host/HostColorFiles.h"
#include "host/HostLocations.h"
#include "host/ProfileReader.h"

namespace {

// The input's first line names the section, its second the key; the rest is the file's text.
struct SettingsInput
{
    QString section;
    QString key;
    // A view into the input's bytes rather than a copy, so it is valid only as long as they are.
    QByteArrayView text;
};

// Cuts the first line off `input` and moves it past the line end: "a\nb" returns "a" and leaves
// "b". Without a line end the whole input is the line and nothing is left, so a further call
// returns an empty line.
QByteArrayView TakeLine(QByteArrayView &input)
{
    const qsizetype end = input.indexOf('\n');
    const QByteArrayView line = end < 0 ? input : input.first(end);
    input = end < 0 ? QByteArrayView() : input.sliced(end + 1);
    return line;
}

SettingsInput SplitInput(QByteArrayView input)
{
    SettingsInput split;
    // The order of the two calls matters, as each one shortens the input; what is left after them
    // is the text.
    split.section = QString::fromUtf8(TakeLine(input));
    split.key = QString::fromUtf8(TakeLine(input));
    split.text = input;
    return split;
}

// What every value the reader returns keeps to: its length limit and no surrounding spaces.
QString CheckValue(const QString &what, const QString &value, int maximumLength)
{
    if (value.size() > maximumLength)
        return QStringLiteral("%1 has %2 characters, more than %3")
            .arg(what)
            .arg(value.size())
            .arg(maximumLength);
    if (value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' ')))
        return what + QStringLiteral(" keeps surrounding spaces: \"") + value + QLatin1Char('"');
    return {};
}

QString CheckColorFileSettings(const QString &folder)
{
    const ColorFileSettings settings = ReadColorFileSettings(folder);
    for (const ColorFileKind &kind : ColorFileKinds) {
        const QString what = QString::fromLatin1(kind.settingKey);
        // Each kind holds a pointer to its own member of the settings, so one loop reaches the
        // base name of each kind.
        if (QString fault = CheckValue(what, settings.*kind.baseName, SettingMaximumLength);
            !fault.isEmpty())
            return fault;
    }
    return {};
}

// Every entry of the folder table is a folder path ending in "/", whatever "UserFolder" holds.
QString CheckFolderTable(const QString &folder)
{
    HostLocations locations;
    // This path is only a fixed value; the input reaches the folder table through the files in the
    // settings folder.
    locations.documents = QStringLiteral("/home/fuzz/Documents");
    locations.settingsFolder = folder;
    const FolderTable table = DiscoverFolders(locations);
    for (int entry = 0; entry < FolderCount; ++entry) {
        if (!table.FolderPath(entry).endsWith(QLatin1Char('/')))
            return QStringLiteral("folder table entry %1 does not end in /: ").arg(entry) +
                   table.FolderPath(entry);
    }
    return {};
}

} // namespace

QString FuzzHostSettings(QByteArrayView input)
{
    const SettingsInput split = SplitInput(input);
    const FuzzScratchFolder &scratch = FuzzScratchFolder::Instance();
    const QString folder = scratch.path(QStringLiteral("settings"));
    for (const char *name : {HostSettingsFileName, UserFolderSettingsFileName}) {
        const QString path = QStringLiteral("settings/") + QString::fromLatin1(name);
        if (QString problem = scratch.writeFile(path, split.text); !problem.isEmpty())
            return problem;
    }
    // The fallback carries a space at each end, so a reader that handed it back untrimmed for a
    // missing setting would fail the check below.
    const QString value =
        ReadSetting(folder, split.section, split.key, QStringLiteral(" fallback "));
    if (QString fault = CheckValue(QStringLiteral("the value read"), value, SettingMaximumLength);
        !fault.isEmpty())
        return fault;
    if (QString fault = CheckColorFileSettings(folder); !fault.isEmpty())
        return fault;
    return CheckFolderTable(folder);
}
