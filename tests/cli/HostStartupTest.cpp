// The tool's start-up against a host installation prepared in a temporary folder named by
// GYRELLE_WINDOWS_DIR: "env" explains what was found, and "render" draws with the host's colours.
#include "cli/CliRun.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"
#include "render/DrawingSurface.h"
#include "render/Rulerships.h"

#include "support/PixelCount.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr Colour HostBlue = 0xB04010;

class HostStartupTest : public testing::Test
{
protected:
    HostStartupTest()
    {
        qputenv("GYRELLE_WINDOWS_DIR", settingsFolder().toLocal8Bit());
        QDir().mkpath(settingsFolder());
    }

    ~HostStartupTest() override
    {
        qunsetenv("GYRELLE_WINDOWS_DIR");
        InstallRulershipSets({});
    }

    QString settingsFolder() const { return m_root.filePath(QStringLiteral("windows")); }
    QString userFolder() const { return m_root.filePath(QStringLiteral("User Files")); }
    QString path(const char *name) const { return m_root.filePath(QString::fromUtf8(name)); }

    void write(const QString &path, const QByteArray &bytes) const
    {
        QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A host whose sign colours are all HostBlue and whose rulerships file holds two sets.
    void installHost() const
    {
        write(settingsFolder() + QStringLiteral("/Corvane8.ini"),
              "[Corvane]\nUserFolder=" + userFolder().toUtf8() + "\n");
        QByteArray signs;
        for (int sign = 0; sign < 12; ++sign)
            for (int shift = 0; shift < 32; shift += 8)
                signs.append(static_cast<char>((HostBlue >> shift) & 0xFF));
        write(userFolder() + QStringLiteral("/Points & Colors/elements.csg"), signs);
        write(userFolder() + QStringLiteral("/Settings/rulers2.fil"), QByteArray(2 * 163, '\x03'));
    }

    QTemporaryDir m_root;
};

TEST_F(HostStartupTest, EnvTellsWhenThereIsNoHostInstallation)
{
    const CliRun env = RunTool({"env"});
    ASSERT_EQ(env.exitCode, 0) << env.err.toStdString();
    EXPECT_TRUE(env.err.isEmpty()) << env.err.toStdString();
    EXPECT_TRUE(env.out.contains(QStringLiteral("Settings folder: ") + settingsFolder()));
    EXPECT_TRUE(env.out.contains(QStringLiteral("from GYRELLE_WINDOWS_DIR")));
    EXPECT_TRUE(env.out.contains(QStringLiteral("Host installation: not found")));
    EXPECT_TRUE(env.out.contains(QStringLiteral("the built-in modern set (no host installation)")));
}

TEST_F(HostStartupTest, EnvTellsWhatWasReadFromTheHost)
{
    installHost();
    const CliRun env = RunTool({"env"});
    ASSERT_EQ(env.exitCode, 0) << env.err.toStdString();
    // Compared with runs of blanks made single, as the columns are padded.
    const QString report = env.out.simplified();
    const QString colours = userFolder() + QStringLiteral("/Points & Colors/");
    for (const QString &line :
         {QStringLiteral("Host installation: found"),
          QStringLiteral("5 user folder ") + userFolder() + QLatin1Char('/'),
          QStringLiteral("11 \"Wheels & Dials\" ") + userFolder() +
              QStringLiteral("/Wheels & Dials/"),
          colours + QStringLiteral("elements.csg: read as colours (48 bytes)"),
          colours + QStringLiteral("traditional.cpt: not found"),
          QStringLiteral("Rulerships: 2 set(s) read from the file"),
          QStringLiteral("Language library: none found")})
        EXPECT_TRUE(report.contains(line)) << line.toStdString() << "\n" << env.out.toStdString();
}

TEST_F(HostStartupTest, RenderDrawsWithTheHostsSignColours)
{
    WheelDesign design;
    MakeDefaultDesign(design);
    for (int n = 1; n <= design.NumCircles; ++n)
        design.CircleFill(n) = FlagFalse;
    design.Zodiac(1, 1).FillSigns = FlagTrue;
    ASSERT_TRUE(WriteDesignFile(path("filled.wh1"), design).isEmpty());
    const auto hostBluePixels = [&] {
        const CliRun render = RunTool({"render", path("filled.wh1"), path("filled.png")});
        EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
        return CountPixelsOfColour(QImage(path("filled.png")), HostBlue);
    };

    EXPECT_EQ(hostBluePixels(), 0);
    installHost();
    EXPECT_GT(hostBluePixels(), 5000);
}

} // namespace
