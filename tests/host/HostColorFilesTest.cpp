#include "host/HostColorFiles.h"
#include "host/FolderTable.h"
#include "render/Geometry.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

namespace {

// A colour no file here holds, to tell an entry left alone from one read.
constexpr Colour Untouched = 0x00123456;

QByteArray PaletteIndexBytes(const std::vector<qint16> &indexes)
{
    QByteArray bytes(qsizetype(indexes.size() * 2), '\0');
    for (std::size_t k = 0; k < indexes.size(); ++k)
        qToLittleEndian(indexes[k], bytes.data() + 2 * k);
    return bytes;
}

QByteArray ColourBytes(const std::vector<Colour> &colours)
{
    QByteArray bytes(qsizetype(colours.size() * 4), '\0');
    for (std::size_t k = 0; k < colours.size(); ++k)
        qToLittleEndian(colours[k], bytes.data() + 4 * k);
    return bytes;
}

// Distinct colours 1..count whose bytes all differ, so that a misplaced read shows.
std::vector<Colour> DistinctColours(int count)
{
    std::vector<Colour> colours;
    for (int k = 1; k <= count; ++k)
        colours.push_back(Colour(0x00010203 * k + 0x00100000));
    return colours;
}

std::vector<qint16> PaletteIndexesFrom(int count)
{
    std::vector<qint16> indexes;
    for (int k = 0; k < count; ++k)
        indexes.push_back(qint16(k % PaletteSize));
    return indexes;
}

// A "Points & Colors" folder in a temporary folder, and tables filled with Untouched.
struct ColorFolder
{
    ColorFolder()
    {
        folders.paths[FolderEntry::PointsAndColors] =
            root.path() + QStringLiteral("/Points & Colors/");
        QDir().mkpath(path());
        colors.SignColors.items.fill(Untouched);
        colors.PointColors.items.fill(Untouched);
        colors.AspectColors.items.fill(Untouched);
    }

    const QString &path() const { return folders.paths[FolderEntry::PointsAndColors]; }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    ColorFileReads load() { return LoadColorFiles(dialogs, folders, settings, colors); }

    // The sign, point or aspect table, in the order the files are read.
    std::span<const Colour> table(std::size_t file) const
    {
        const std::array<std::span<const Colour>, ColorFileCount> tables = {
            colors.SignColors.items, colors.PointColors.items, colors.AspectColors.items};
        return tables[file];
    }

    QTemporaryDir root;
    FolderTable folders;
    ColorFileSettings settings;
    HostColorTables colors;
    ScriptedDialogs dialogs;
};

// The table holds `read` from its start, and Untouched after it.
void ExpectEntries(std::span<const Colour> table, std::span<const Colour> read)
{
    for (std::size_t k = 0; k < table.size(); ++k) {
        const Colour expected = k < read.size() ? read[k] : Untouched;
        EXPECT_EQ(table[k], expected) << "entry " << k + 1;
    }
}

TEST(HostColorFiles, TheLengthTellsPaletteIndexesFromColours)
{
    struct Case
    {
        std::size_t file; // 0 signs, 1 points, 2 aspects
        const char *name;
        qsizetype length;
        ColorFileOutcome outcome;
        std::size_t entriesRead;
    };
    // Past the old form's size a file holds 32-bit colours; only complete entries are read, and
    // bytes beyond the table are ignored.
    constexpr Case cases[] = {
        {0, "elements.csg", 24, ColorFileOutcome::PaletteIndexes, 12},
        {0, "elements.csg", 25, ColorFileOutcome::Colors, 6},
        {0, "elements.csg", 49, ColorFileOutcome::Colors, 12},
        {0, "elements.csg", 11, ColorFileOutcome::PaletteIndexes, 5},
        {1, "traditional.cpt", 70, ColorFileOutcome::PaletteIndexes, 35},
        {1, "traditional.cpt", 71, ColorFileOutcome::Colors, 17},
        {1, "traditional.cpt", 100, ColorFileOutcome::Colors, 25},
        {1, "traditional.cpt", 200, ColorFileOutcome::Colors, 35},
        {2, "standard.cas", 52, ColorFileOutcome::PaletteIndexes, 26},
        {2, "standard.cas", 53, ColorFileOutcome::Colors, 13},
        {2, "standard.cas", 0, ColorFileOutcome::PaletteIndexes, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " of " << c.length << " bytes");
        ColorFolder host;
        const std::size_t entries = host.table(c.file).size();
        const bool colours = c.outcome == ColorFileOutcome::Colors;
        const std::vector<Colour> fileColours = DistinctColours(int(entries) + 1);
        const std::vector<qint16> indexes = PaletteIndexesFrom(int(entries) + 1);
        const QByteArray bytes = colours ? ColourBytes(fileColours) : PaletteIndexBytes(indexes);
        host.write(QString::fromLatin1(c.name), bytes.leftJustified(c.length, '\x7F', true));

        std::vector<Colour> expected;
        for (std::size_t k = 0; k < c.entriesRead; ++k)
            expected.push_back(colours ? fileColours[k] : Palette16(indexes[k]));

        const ColorFileReads reads = host.load();
        EXPECT_EQ(reads[c.file].outcome, c.outcome);
        EXPECT_EQ(reads[c.file].length, c.length);
        EXPECT_TRUE(host.dialogs.messages.empty());
        ExpectEntries(host.table(c.file), expected);
    }
}

TEST(HostColorFiles, AnIndexOutsideThePaletteLeavesItsEntryWhileTheOthersAreRead)
{
    ColorFolder host;
    host.colors = HostColorTables{}; // black, as at start-up
    std::vector<qint16> indexes = PaletteIndexesFrom(12);
    indexes[0] = 15;
    indexes[3] = 16;
    indexes[7] = -1;
    indexes[11] = 32767;
    host.write(QStringLiteral("elements.csg"), PaletteIndexBytes(indexes));
    host.load();
    for (int sign = 1; sign <= 12; ++sign) {
        const qint16 index = indexes[std::size_t(sign - 1)];
        const Colour expected = index >= 0 && index < PaletteSize ? Palette16(index) : 0;
        EXPECT_EQ(host.colors.SignColors(sign), expected) << sign;
    }
}

TEST(HostColorFiles, TheBaseNamesComeFromTheSettingsAndMatchInAnyCase)
{
    ColorFolder host;
    host.settings.SignColorFile = QString(); // present but empty: no default
    host.settings.PointColorFile = QStringLiteral("traditional");
    host.settings.AspectColorFile = QStringLiteral("MyAspects");
    host.write(QStringLiteral(".csg"), PaletteIndexBytes(PaletteIndexesFrom(12)));
    host.write(QStringLiteral("Traditional.CPT"), ColourBytes(DistinctColours(35)));
    host.write(QStringLiteral("myaspects.cas"), PaletteIndexBytes(PaletteIndexesFrom(26)));

    const ColorFileReads reads = host.load();
    EXPECT_EQ(reads[0].path, host.path() + QStringLiteral(".csg"));
    EXPECT_EQ(reads[1].path, host.path() + QStringLiteral("Traditional.CPT"));
    EXPECT_EQ(reads[2].path, host.path() + QStringLiteral("myaspects.cas"));
    EXPECT_EQ(reads[0].outcome, ColorFileOutcome::PaletteIndexes);
    EXPECT_EQ(reads[1].outcome, ColorFileOutcome::Colors);
    EXPECT_EQ(reads[2].outcome, ColorFileOutcome::PaletteIndexes);
    EXPECT_EQ(host.colors.SignColors(12), Palette16(11));
    EXPECT_EQ(host.colors.PointColors(35), DistinctColours(35).back());
    EXPECT_EQ(host.colors.AspectColors(26), Palette16(25 % PaletteSize));
    EXPECT_TRUE(host.dialogs.messages.empty());
}

TEST(HostColorFiles, AMissingFileIsPassedOverSilentlyAndNotCreated)
{
    ColorFolder host;
    host.write(QStringLiteral("traditional.cpt"), ColourBytes(DistinctColours(35)));
    const ColorFileReads reads = host.load();
    EXPECT_EQ(reads[0].outcome, ColorFileOutcome::Missing);
    EXPECT_EQ(reads[1].outcome, ColorFileOutcome::Colors);
    EXPECT_EQ(reads[2].outcome, ColorFileOutcome::Missing);
    EXPECT_TRUE(host.dialogs.messages.empty());
    EXPECT_FALSE(QFile::exists(host.path() + QStringLiteral("elements.csg")));
    EXPECT_FALSE(QFile::exists(host.path() + QStringLiteral("standard.cas")));
    ExpectEntries(host.table(0), {});
    ExpectEntries(host.table(2), {});
}

TEST(HostColorFiles, AMissingFolderIsToldByTheFileHelperForEachFile)
{
    ColorFolder host;
    ASSERT_TRUE(QDir(host.path()).removeRecursively());
    const ColorFileReads reads = host.load();
    const char *names[] = {"elements.csg", "traditional.cpt", "standard.cas"};
    ASSERT_EQ(host.dialogs.messages.size(), 6u);
    for (std::size_t k = 0; k < ColorFileCount; ++k) {
        const QString path = host.path() + QString::fromLatin1(names[k]);
        EXPECT_EQ(reads[k].outcome, ColorFileOutcome::NotOpened);
        EXPECT_EQ(reads[k].path, path);
        EXPECT_EQ(host.dialogs.messages[2 * k].text, path);
        EXPECT_EQ(host.dialogs.messages[2 * k].title, QStringLiteral("Open Error"));
        EXPECT_EQ(host.dialogs.messages[2 * k + 1].text, QStringLiteral("Path does not exist."));
        EXPECT_EQ(host.dialogs.messages[2 * k + 1].title, QStringLiteral("Disk Error"));
    }
    EXPECT_FALSE(QFileInfo::exists(host.path()));
    ExpectEntries(host.table(0), {});
}

TEST(ColorFileSettings, TheBaseNamesAreReadFromTheHostSettingsWithTheirDefaults)
{
    QTemporaryDir settingsFolder;
    {
        QFile ini(settingsFolder.filePath(QStringLiteral("corvane6.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Corvane]\r\nColSgnFileName =  fire \r\nColPntFileName=\r\n");
    }
    const ColorFileSettings read = ReadColorFileSettings(settingsFolder.path());
    EXPECT_EQ(read.SignColorFile, QStringLiteral("fire"));
    EXPECT_EQ(read.PointColorFile, QString());
    EXPECT_EQ(read.AspectColorFile, QStringLiteral("standard"));

    QTemporaryDir emptyFolder;
    const ColorFileSettings defaults = ReadColorFileSettings(emptyFolder.path());
    EXPECT_EQ(defaults.SignColorFile, QStringLiteral("elements"));
    EXPECT_EQ(defaults.PointColorFile, QStringLiteral("traditional"));
    EXPECT_EQ(defaults.AspectColorFile, QStringLiteral("standard"));
}

} // namespace
