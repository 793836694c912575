// Start-up against host installations prepared in a temporary folder: none at all, an empty
// user folder, and a full one whose colours and rulerships the preview then draws with.
#include "host/HostEnvironment.h"
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "render/Geometry.h"
#include "render/Rulerships.h"

#include "support/PixelCount.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr Colour HostGreen = 0x00A05A;

QByteArray LittleEndian32(const std::vector<Colour> &colours)
{
    QByteArray bytes;
    for (Colour colour : colours)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(static_cast<char>((colour >> shift) & 0xFF));
    return bytes;
}

// One rulership record whose every sign is ruled by `ruler` and every decan by `decanRuler`.
QByteArray RulershipRecord(char ruler, char decanRuler)
{
    QByteArray record(163, ' ');
    for (int sign = 0; sign < 12; ++sign) {
        const int block = 55 + 9 * sign;
        record[block] = ruler;
        for (int third = 6; third <= 8; ++third)
            record[block + third] = decanRuler;
    }
    return record;
}

class HostEnvironmentTest : public testing::Test
{
protected:
    HostEnvironmentTest()
    {
        locations.programFolder = folder("program");
        locations.executableName = QStringLiteral("gyrelle");
        locations.documents = folder("documents");
        locations.roamingData = folder("roaming");
        locations.localData = folder("local");
        locations.commonProgramFiles = folder("shared");
        locations.temporary = folder("tmp");
        locations.settingsFolder = folder("windows");
    }

    ~HostEnvironmentTest() override { InstallRulershipSets({}); }

    QString folder(const char *name) const
    {
        const QString path = m_root.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    }

    void write(const QString &path, const QByteArray &bytes) const
    {
        QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString userFolder() const { return m_root.filePath(QStringLiteral("Host User")); }

    // The host's settings naming the user folder, and the user folder itself.
    void installHost() const
    {
        write(locations.settingsFolder + QStringLiteral("/Corvane8.ini"),
              "[Corvane]\r\nUserFolder=" + userFolder().toUtf8() + "\r\n");
        QDir().mkpath(userFolder());
    }

    QStringList everyFile() const
    {
        QStringList files;
        QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }

    QTemporaryDir m_root;
    HostLocations locations;
    ScriptedDialogs dialogs;
    HostEnvironment environment;
};

TEST_F(HostEnvironmentTest, WithoutAHostInstallationStartsQuietlyAndTouchesNothing)
{
    InstallRulershipSets({RulershipSet{}, RulershipSet{}});
    const QStringList before = everyFile();

    InitialiseGlobals(environment, locations, dialogs);

    EXPECT_FALSE(environment.hostFound);
    EXPECT_EQ(environment.folders.FolderPath(FolderEntry::User),
              locations.documents + QStringLiteral("/Corvane User Files/"));
    EXPECT_TRUE(dialogs.messages.empty());
    for (int sign = 1; sign <= SignColorCount; ++sign)
        EXPECT_EQ(environment.colors.SignColors(sign), 0u);
    for (const ColorFileRead &read : environment.colorFiles)
        EXPECT_EQ(read.outcome, ColorFileOutcome::NotLooked);
    EXPECT_EQ(environment.rulerships.source, RulershipsSource::NotLooked);
    ASSERT_EQ(RulershipSetCount(), 1);
    EXPECT_EQ(RulerOfSign(1, 1), 7); // Mars rules Aries in the modern set
    EXPECT_EQ(everyFile(), before);
}

TEST_F(HostEnvironmentTest, AnEmptyUserFolderGivesTheFileHelpersMessagesAndTheModernSet)
{
    installHost();
    InitialiseGlobals(environment, locations, dialogs);

    ASSERT_TRUE(environment.hostFound);
    // Each colour file, then the rulerships file: its path, then the missing folder.
    const QString colours = userFolder() + QStringLiteral("/Points & Colors/");
    const QStringList paths = {colours + QStringLiteral("elements.csg"),
                               colours + QStringLiteral("traditional.cpt"),
                               colours + QStringLiteral("standard.cas"),
                               userFolder() + QStringLiteral("/Settings/rulers2.fil")};
    ASSERT_EQ(dialogs.messages.size(), 2 * paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const ShownMessage &open = dialogs.messages[static_cast<std::size_t>(2 * i)];
        const ShownMessage &reason = dialogs.messages[static_cast<std::size_t>(2 * i + 1)];
        EXPECT_EQ(open.title, QStringLiteral("Open Error"));
        EXPECT_EQ(open.text, paths[i]);
        EXPECT_EQ(reason.title, QStringLiteral("Disk Error"));
        EXPECT_EQ(reason.text, QStringLiteral("Path does not exist."));
    }
    EXPECT_EQ(RulershipSetCount(), 1);
    EXPECT_EQ(DecanRuler(1, 2), RulerOfSign(1, 5)); // Aries' second decan: the Sun's Leo
    EXPECT_FALSE(QDir(colours).exists());
}

TEST_F(HostEnvironmentTest, AFullInstallationGivesTheHostsColoursAndRulerships)
{
    installHost();
    write(locations.settingsFolder + QStringLiteral("/corvane6.ini"),
          "[CORVANE]\nColSgnFileName = Zodiac \nColPntFileName=\n");
    const QString colours = userFolder() + QStringLiteral("/Points & Colors/");
    write(colours + QStringLiteral("Zodiac.csg"), LittleEndian32(std::vector(12, HostGreen)));
    QByteArray pointIndexes(70, '\0');
    pointIndexes[0] = 12; // point 1 (the Moon): palette red
    write(colours + QStringLiteral(".cpt"), pointIndexes);
    write(colours + QStringLiteral("standard.cas"), LittleEndian32(std::vector(26, Colour{7})));
    write(userFolder() + QStringLiteral("/Settings/rulers2.fil"),
          RulershipRecord(3, 1) + RulershipRecord(12, 9));

    InitialiseGlobals(environment, locations, dialogs);

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(environment.colorFileSettings.SignColorFile, QStringLiteral("Zodiac"));
    EXPECT_EQ(environment.colorFileSettings.PointColorFile, QString());
    EXPECT_EQ(environment.colorFileSettings.AspectColorFile, QStringLiteral("standard"));
    EXPECT_EQ(environment.colors.SignColors(12), HostGreen);
    EXPECT_EQ(environment.colors.PointColors(1), Palette16(12));
    EXPECT_EQ(environment.colors.PointColors(2), Palette16(0));
    EXPECT_EQ(environment.colors.AspectColors(26), 7u);
    EXPECT_EQ(environment.colorFiles[1].outcome, ColorFileOutcome::PaletteIndexes);
    EXPECT_EQ(environment.rulerships.source, RulershipsSource::File);
    ASSERT_EQ(RulershipSetCount(), 2);
    EXPECT_EQ(RulerOfSign(2, 12), 12);
    EXPECT_EQ(DecanRuler(1, 36), 1);
    EXPECT_EQ(CurrentRulershipSet(), 1);
}

TEST_F(HostEnvironmentTest, ThePreviewFillsTheSignsWithTheHostsSignColour)
{
    WheelDesign design;
    MakeDefaultDesign(design);
    for (int n = 1; n <= design.NumCircles; ++n)
        design.CircleFill(n) = FlagFalse;
    design.Zodiac(1, 1).FillSigns = FlagTrue;
    const auto hostGreenPixels = [&](const HostColorTables &colors) {
        DrawingSurface surface(421, 421);
        surface.CentreOrigin();
        DrawWheel(design, surface, colors);
        return CountPixelsOfColour(surface.Image(), HostGreen);
    };

    InitialiseGlobals(environment, locations, dialogs);
    EXPECT_EQ(hostGreenPixels(environment.colors), 0);

    installHost();
    write(userFolder() + QStringLiteral("/Points & Colors/elements.csg"),
          LittleEndian32(std::vector(12, HostGreen)));
    HostEnvironment hosted;
    InitialiseGlobals(hosted, locations, dialogs);
    EXPECT_GT(hostGreenPixels(hosted.colors), 5000);
}

TEST_F(HostEnvironmentTest, TheLanguageLibraryOfTheProgramFolderIsHeld)
{
    write(locations.programFolder + QStringLiteral("/CORVANE.EXE"), "host program");
    InitialiseGlobals(environment, locations, dialogs, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(environment.languageLibrary.IsLoaded());
    EXPECT_EQ(environment.languageLibrary.Path(),
              locations.programFolder + QStringLiteral("/CORVANE.EXE"));
    EXPECT_EQ(environment.languageLibrary.Tried().front(),
              locations.programFolder + QStringLiteral("/CV5DE.DLL"));
}

} // namespace
