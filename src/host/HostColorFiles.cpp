#include "host/HostColorFiles.h"

#include "files/DataFile.h"
#include "files/FileNameCase.h"
#include "host/FolderTable.h"
#include "host/ProfileReader.h"
#include "render/Geometry.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <span>

namespace {

// An old-form entry is a 16-bit palette index, so the old form of a file is two bytes an entry
// (24, 70 and 52 bytes); anything longer holds 32-bit colours.
constexpr qint64 PaletteIndexBytes = 2;
constexpr qint64 ColourBytes = 4;

void ReadColours(const QByteArray &bytes, std::span<Colour> entries)
{
    const std::size_t complete = std::size_t(bytes.size() / ColourBytes);
    for (std::size_t k = 0; k < complete; ++k)
        entries[k] = qFromLittleEndian<quint32>(bytes.constData() + k * ColourBytes);
}

// An index outside the palette leaves its entry as it was; the others are still read.
void ReadPaletteIndexes(const QByteArray &bytes, std::span<Colour> entries)
{
    const std::size_t complete = std::size_t(bytes.size() / PaletteIndexBytes);
    for (std::size_t k = 0; k < complete; ++k) {
        const qint16 index = qFromLittleEndian<qint16>(bytes.constData() + k * PaletteIndexBytes);
        if (index >= 0 && index < PaletteSize)
            entries[k] = Palette16(index);
    }
}

ColorFileRead ReadColorFile(UserDialogs &dialogs,
                            const QString &folder,
                            const QString &fileName,
                            std::span<Colour> entries)
{
    ColorFileRead read;
    read.path = FindFileIgnoringCase(folder, fileName);
    // The host's program would have met an empty file here and read nothing.
    if (QFileInfo(folder).isDir() && !QFileInfo::exists(read.path)) {
        read.outcome = ColorFileOutcome::Missing;
        return read;
    }
    const auto file =
        OpenDataFile(dialogs, read.path, DataFileMode::Binary, 0, DataFileAccess::ReadOnly);
    if (!file) {
        read.outcome = ColorFileOutcome::NotOpened;
        return read;
    }
    read.length = file->size();
    const qint64 entryCount = qint64(entries.size());
    if (read.length > PaletteIndexBytes * entryCount) {
        read.outcome = ColorFileOutcome::Colors;
        ReadColours(file->read(ColourBytes * entryCount), entries);
    } else {
        read.outcome = ColorFileOutcome::PaletteIndexes;
        ReadPaletteIndexes(file->read(PaletteIndexBytes * entryCount), entries);
    }
    return read;
}

} // namespace

ColorFileSettings ReadColorFileSettings(const QString &settingsFolder)
{
    const QString section = QString::fromLatin1(HostSettingsSection);
    ColorFileSettings settings;
    for (const ColorFileKind &file : ColorFileKinds) {
        QString &baseName = settings.*file.baseName;
        baseName =
            ReadSetting(settingsFolder, section, QString::fromLatin1(file.settingKey), baseName);
    }
    return settings;
}

QString ColorFileName(const ColorFileSettings &settings, std::size_t kind)
{
    const ColorFileKind &file = ColorFileKinds.at(kind);
    return settings.*file.baseName + QLatin1StringView(file.extension);
}

ColorFileReads LoadColorFiles(UserDialogs &dialogs,
                              const FolderTable &folders,
                              const ColorFileSettings &settings,
                              HostColorTables &colors)
{
    const QString &folder = folders.FolderPath(FolderEntry::PointsAndColors);
    const std::array<std::span<Colour>, ColorFileCount> tables = {
        colors.SignColors.items, colors.PointColors.items, colors.AspectColors.items};
    ColorFileReads reads;
    for (std::size_t k = 0; k < ColorFileCount; ++k)
        reads[k] = ReadColorFile(dialogs, folder, ColorFileName(settings, k), tables[k]);
    const ColorFileOutcome aspects = reads[ColorFileCount - 1].outcome;
    colors.AspectColorsGiven =
        aspects == ColorFileOutcome::Colors || aspects == ColorFileOutcome::PaletteIndexes;
    return reads;
}
