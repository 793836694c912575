#include "files/FileNameCase.h"

#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void CreateFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(FindFileIgnoringCase, FindsTheNameInAnyCasePreferringTheExactOne)
{
    QTemporaryDir directory;
    const QString folder = directory.path() + QLatin1Char('/');
    CreateFile(folder + QStringLiteral("Elements.csg"));
    CreateFile(folder + QStringLiteral("RULERS2.FIL"));
    CreateFile(folder + QStringLiteral("rulers2.fil"));
    CreateFile(folder + QStringLiteral("Standard.CAS"));
    struct Case
    {
        const char *name;
        const char *found;
    };
    constexpr Case cases[] = {
        {"Elements.csg", "Elements.csg"},
        {"elements.csg", "Elements.csg"},
        {"ELEMENTS.CSG", "Elements.csg"},
        {"standard.cas", "Standard.CAS"},
        {"Rulers2.fil", "RULERS2.FIL"}, // the first in name order
        {"rulers2.fil", "rulers2.fil"}, // the exact name before a variant that sorts first
        {"traditional.cpt", "traditional.cpt"},
        {"Elements", "Elements"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FindFileIgnoringCase(folder, QString::fromLatin1(c.name)),
                  folder + QString::fromLatin1(c.found))
            << c.name;
    }
}

TEST(FindFileIgnoringCase, AMissingFolderOrEmptyNameGivesThePathUnchanged)
{
    QTemporaryDir directory;
    const QString missingFolder = directory.path() + QStringLiteral("/Points & Colors/");
    EXPECT_EQ(FindFileIgnoringCase(missingFolder, QStringLiteral("elements.csg")),
              missingFolder + QStringLiteral("elements.csg"));
    const QString folder = directory.path() + QLatin1Char('/');
    EXPECT_EQ(FindFileIgnoringCase(folder, QString()), folder);
}

TEST(FindPathIgnoringCase, MatchesTheLastComponentWithinItsFolder)
{
    QTemporaryDir directory;
    CreateFile(directory.filePath(QStringLiteral("Corvane6.ini")));
    EXPECT_EQ(FindPathIgnoringCase(directory.filePath(QStringLiteral("CORVANE6.INI"))),
              directory.filePath(QStringLiteral("Corvane6.ini")));
    EXPECT_EQ(FindPathIgnoringCase(directory.filePath(QStringLiteral("Corvane8.ini"))),
              directory.filePath(QStringLiteral("Corvane8.ini")));
}

} // namespace
