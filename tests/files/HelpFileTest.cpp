#include "files/HelpFile.h"

#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class HelpFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("program")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("host")));
        program = dir.filePath(QStringLiteral("program"));
        host = dir.filePath(QStringLiteral("host"));
    }

    QString create(const QString &path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir dir;
    QString program;
    QString host;
};

TEST_F(HelpFileTest, TheFileBesideTheProgramComesFirst)
{
    EXPECT_EQ(FindHelpFile(program, host), std::nullopt);
    const QString inHost = create(host + QStringLiteral("/Corvane.CHM"));
    EXPECT_EQ(FindHelpFile(program, host), inHost);
    EXPECT_EQ(FindHelpFile(program, host + QLatin1Char('/')), inHost);
    const QString beside = create(program + QStringLiteral("/corvane.chm"));
    EXPECT_EQ(FindHelpFile(program, host), beside);
}

TEST_F(HelpFileTest, OnlyARegularFileCounts)
{
    ASSERT_TRUE(QDir(program).mkdir(QStringLiteral("corvane.chm")));
    EXPECT_EQ(FindHelpFile(program, host), std::nullopt);
    EXPECT_EQ(FindHelpFile(QString(), QString()), std::nullopt);
}

} // namespace
