/*
 * Writes the input under the name of each colour file in the scratch folder, loads the files into
 * tables filled with a marker colour and checks each table. The loader must show no message and
 * must choose the form of a file by its length. After an old-form file a table may hold only
 * palette colours and the marker.
 */
#include "entries/FuzzDialogs.h"
#include "entries/FuzzEntryPoints.h"
#include "entries/FuzzScratchFolder.h"

#include "host/FolderTable.h"
#include "host/HostColorFiles.h"
#include "render/Geometry.h"

#include <algorithm>
#include <span>

namespace {

// Not a palette colour, so that an entry a file leaves alone can be told from one it sets.
constexpr Colour Untouched = 0x12345678;

HostColorTables MarkedTables()
{
    HostColorTables colors;
    colors.SignColors.items.fill(Untouched);
    colors.PointColors.items.fill(Untouched);
    colors.AspectColors.items.fill(Untouched);
    return colors;
}

// An old-form file sets palette colours only; a longer one is read as colours.
QString CheckRead(const ColorFileRead &read, qsizetype length, std::span<const Colour> entries)
{
    // Two bytes for each entry is the most an old-form file can have: for a table of 12 entries,
    // 24 bytes are still palette indexes and 25 are read as colours. An empty file counts as the
    // old form too.
    const qsizetype oldFormLength = 2 * qsizetype(entries.size());
    const ColorFileOutcome expected =
        length > oldFormLength ? ColorFileOutcome::Colors : ColorFileOutcome::PaletteIndexes;
    if (read.outcome != expected)
        return read.path + QStringLiteral(": %1 bytes read in the wrong form").arg(length);
    // The longer form may set any colour value, so its form is all there is to check.
    if (expected == ColorFileOutcome::Colors)
        return {};
    const auto isPaletteOrUntouched = [](Colour colour) {
        return colour == Untouched ||
               std::ranges::find(Palette16Colours, colour) != Palette16Colours.end();
    };
    if (!std::ranges::all_of(entries, isPaletteOrUntouched))
        return read.path + QStringLiteral(": an old-form file set a colour outside the palette");
    return {};
}

} // namespace

QString FuzzColorFiles(QByteArrayView input)
{
    const FuzzScratchFolder &scratch = FuzzScratchFolder::Instance();
    const QString subFolder = QString::fromLatin1(
        UserSubFolderNames[FolderEntry::PointsAndColors - FolderEntry::FirstUserSubFolder]);
    const ColorFileSettings settings;
    FolderTable folders;
    // The call to path() also makes the subfolder, which writeFile needs and does not make itself.
    // It returns no final slash, so one is added here.
    folders.paths[FolderEntry::PointsAndColors] = scratch.path(subFolder) + QLatin1Char('/');
    for (std::size_t kind = 0; kind < ColorFileCount; ++kind) {
        const QString path = subFolder + QLatin1Char('/') + ColorFileName(settings, kind);
        if (QString problem = scratch.writeFile(path, input); !problem.isEmpty())
            return problem;
    }

    FuzzDialogs dialogs;
    HostColorTables colors = MarkedTables();
    const ColorFileReads reads = LoadColorFiles(dialogs, folders, settings, colors);
    if (dialogs.messages > 0)
        return QStringLiteral("reading a colour file told the user: ") + dialogs.lastText;
    // The tables must stand in the order of the file kinds, since one index below picks both a
    // read and its table.
    const std::array<std::span<const Colour>, ColorFileCount> tables = {
        colors.SignColors.items, colors.PointColors.items, colors.AspectColors.items};
    for (std::size_t kind = 0; kind < ColorFileCount; ++kind) {
        if (QString fault = CheckRead(reads[kind], input.size(), tables[kind]); !fault.isEmpty())
            return fault;
    }
    return {};
}
