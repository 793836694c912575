#include "files/CommandLineFile.h"
#include "files/FileExists.h"

#include "support/HangWatchdog.h"
#include "support/Permissions.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class CommandLineFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("current/sub")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Wheels & Dials")));
        current = dir.filePath(QStringLiteral("current"));
        wheels = dir.filePath(QStringLiteral("Wheels & Dials/"));
    }

    QString create(const QString &path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("x");
        return path;
    }

    std::optional<QString> find(const QString &commandLine) const
    {
        return CommandLineFile(commandLine, current, wheels);
    }

    QTemporaryDir dir;
    QString current;
    QString wheels;
};

TEST_F(CommandLineFileTest, ThePathToOpenIsTheFileThatWasFound)
{
    const QString absolute = create(dir.filePath(QStringLiteral("Elsewhere.WH1")));
    const QString relative = create(current + QStringLiteral("/sub/Inner.wh2"));
    const QString here = create(current + QStringLiteral("/Here.wh1"));
    const QString shadowed = create(wheels + QStringLiteral("Here.wh1"));
    const QString onlyInWheels = create(wheels + QStringLiteral("My Wheel.di3"));
    const QString blanks = create(current + QStringLiteral("/two words.wh1"));

    const struct
    {
        QString commandLine;
        std::optional<QString> opened;
    } cases[] = {
        {absolute, absolute},
        {QStringLiteral("sub/Inner.wh2"), relative},
        {QStringLiteral("./sub/Inner.wh2"), current + QStringLiteral("/./sub/Inner.wh2")},
        // The file tested is the file opened: the current folder's, not the wheels folder's.
        {QStringLiteral("Here.wh1"), here},
        {QStringLiteral("My Wheel.di3"), onlyInWheels},
        {QStringLiteral("two words.wh1"), blanks},
        // The case is kept, so a name in another case is another (missing) file.
        {QStringLiteral("here.wh1"), std::nullopt},
        {dir.filePath(QStringLiteral("elsewhere.wh1")), std::nullopt},
        {QStringLiteral("missing.wh1"), std::nullopt},
        {QStringLiteral("sub/My Wheel.di3"), std::nullopt},
        {QStringLiteral("\"two words.wh1\""), std::nullopt},
        {QStringLiteral("sub"), std::nullopt},
        {dir.path(), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        EXPECT_EQ(find(c.commandLine), c.opened);
    }
    EXPECT_NE(shadowed, here);
}

TEST_F(CommandLineFileTest, AFifoIsPassedOverWithoutWaiting)
{
    const HangWatchdog watchdog;
    const QString fifo = current + QStringLiteral("/pipe.wh1");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString inWheels = create(wheels + QStringLiteral("pipe.wh1"));
    EXPECT_EQ(find(fifo), std::nullopt);
    // The bare name is not a readable file here, so the wheels folder's is the one.
    EXPECT_EQ(find(QStringLiteral("pipe.wh1")), inWheels);
    EXPECT_FALSE(FileExists(fifo));
}

using CommandLineFilePermissionTest = CommandLineFileTest;

TEST_F(CommandLineFilePermissionTest, AFileThatCannotBeReadIsNotOpened)
{
    if (!PermissionsApply())
        GTEST_SKIP() << PermissionsDoNotApply;
    const QString locked = create(current + QStringLiteral("/locked.wh1"));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    EXPECT_EQ(find(locked), std::nullopt);
}

TEST_F(CommandLineFileTest, TheWheelsFolderMayLackItsFinalSeparator)
{
    const QString inWheels = create(wheels + QStringLiteral("w.wh1"));
    EXPECT_EQ(CommandLineFile(QStringLiteral("w.wh1"), current, wheels.chopped(1)), inWheels);
}

} // namespace
