// The tool's start-up against a host installation prepared in a temporary folder named by
// GYRELLE_WINDOWS_DIR: "env" explains what was found, and "render" draws with the host's colours.
#include "cli/CliCommands.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"
#include "render/DrawingSurface.h"
#include "render/Rulerships.h"

#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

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

    int run(const QStringList &args)
    {
        output.clear();
        errors.clear();
        QTextStream out(&output);
        QTextStream err(&errors);
        const int exitCode = RunCli(args, out, err);
        out.flush();
        err.flush();
        return exitCode;
    }

    QTemporaryDir m_root;
    QString output;
    QString errors;
};

TEST_F(HostStartupTest, EnvTellsWhenThereIsNoHostInstallation)
{
    ASSERT_EQ(run({"env"}), 0) << errors.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Settings folder: ") + settingsFolder()));
    EXPECT_TRUE(output.contains(QStringLiteral("from GYRELLE_WINDOWS_DIR")));
    EXPECT_TRUE(output.contains(QStringLiteral("Host installation: not found")));
    EXPECT_TRUE(output.contains(QStringLiteral("the built-in modern set (no host installation)")));
}

TEST_F(HostStartupTest, EnvTellsWhatWasReadFromTheHost)
{
    installHost();
    ASSERT_EQ(run({"env"}), 0) << errors.toStdString();
    // Compared with runs of blanks made single, as the columns are padded.
    const QString report = output.simplified();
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
        EXPECT_TRUE(report.contains(line)) << line.toStdString() << "\n" << output.toStdString();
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
        const QImage image(path("filled.png"));
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += ToColour(image.pixel(x, y)) == HostBlue ? 1 : 0;
        return count;
    };

    ASSERT_EQ(run({"render", path("filled.wh1"), path("filled.png")}), 0) << errors.toStdString();
    EXPECT_EQ(hostBluePixels(), 0);

    installHost();
    ASSERT_EQ(run({"render", path("filled.wh1"), path("filled.png")}), 0) << errors.toStdString();
    EXPECT_GT(hostBluePixels(), 5000);
}

} // namespace
