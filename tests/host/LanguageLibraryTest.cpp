// The language library: the file the locale or the given language names, held open as data,
// the host's executable as fallback, and the locale's abbreviated language name.
#include "host/LanguageLibrary.h"

#include "support/HangWatchdog.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QLocale German(QLocale::German, QLocale::Germany);

class LanguageLibraryTest : public ::testing::Test
{
protected:
    QString Create(const QString &name, const QByteArray &bytes = "MZ library bytes")
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QString PathOf(const QString &name) const { return folder.filePath(name); }

    void Load(int mode,
              const QString &executableName = QStringLiteral("gyrelle"),
              const QString &language = QStringLiteral("EN"),
              const QString &prefix = QStringLiteral("CV5"))
    {
        LoadLanguageLibrary(library, mode, language, prefix, folder.path(), executableName, German);
    }

    QTemporaryDir folder;
    LanguageLibrary library;
};

TEST_F(LanguageLibraryTest, LocaleLanguageLibraryHeldWhenPresent)
{
    Create("CV5DE.DLL");
    Create("CORVANE.EXE");
    Load(LanguageMode::UserLocale);
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(library.Path(), PathOf("CV5DE.DLL"));
    EXPECT_EQ(library.Tried(), QStringList{PathOf("CV5DE.DLL")});
}

TEST_F(LanguageLibraryTest, LibraryFoundIgnoringCase)
{
    Create("cv5de.dll");
    Load(LanguageMode::UserLocale);
    EXPECT_EQ(library.Path(), PathOf("cv5de.dll"));
}

TEST_F(LanguageLibraryTest, HostExecutableWhenTheLibraryIsMissing)
{
    Create("CV5FR.DLL");
    Create("Corvane.exe");
    Load(LanguageMode::UserLocale);
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(library.Path(), PathOf("Corvane.exe"));
    EXPECT_EQ(library.Tried(), (QStringList{PathOf("CV5DE.DLL"), PathOf("Corvane.exe")}));
}

TEST_F(LanguageLibraryTest, NoneWhenNeitherIsThere)
{
    Load(LanguageMode::UserLocale);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.Path(), QString());
    EXPECT_EQ(library.Tried(), (QStringList{PathOf("CV5DE.DLL"), PathOf("CORVANE.EXE")}));
}

TEST_F(LanguageLibraryTest, NoFallbackWhenThisProgramIsTheHost)
{
    Create("CORVANE.EXE");
    for (const QString &name : {QStringLiteral("corvane"), QStringLiteral("CORVANE")}) {
        SCOPED_TRACE(name.toStdString());
        Load(LanguageMode::UserLocale, name);
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_EQ(library.Tried(), QStringList{PathOf("CV5DE.DLL")});
    }
}

TEST_F(LanguageLibraryTest, NoFallbackForAnotherPrefix)
{
    Create("CORVANE.EXE");
    Load(LanguageMode::UserLocale, "gyrelle", "EN", "XY9");
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.Tried(), QStringList{PathOf("XY9DE.DLL")});
}

TEST_F(LanguageLibraryTest, ModeNoneTriesOnlyTheFallback)
{
    Create("CV5DE.DLL");
    Create("CV5.DLL");
    Create("CORVANE.EXE");
    Load(LanguageMode::None);
    EXPECT_EQ(library.Path(), PathOf("CORVANE.EXE"));
    EXPECT_EQ(library.Tried(), QStringList{PathOf("CORVANE.EXE")});
}

TEST_F(LanguageLibraryTest, GivenLanguage)
{
    Create("CV5DE.DLL");
    Create("CV5FR.DLL");
    Load(LanguageMode::Given, "gyrelle", "FR");
    EXPECT_EQ(library.Path(), PathOf("CV5FR.DLL"));
    EXPECT_EQ(library.Tried(), QStringList{PathOf("CV5FR.DLL")});
}

TEST_F(LanguageLibraryTest, OnlyRegularFilesAreHeld)
{
    const HangWatchdog watchdog;
    ASSERT_TRUE(QDir(folder.path()).mkdir("CV5DE.DLL"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf("CORVANE.EXE")).constData(), 0600), 0);
    Load(LanguageMode::UserLocale);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.Tried().size(), 2);
}

TEST_F(LanguageLibraryTest, OneSeparatorAfterTheProgramFolder)
{
    Create("CV5DE.DLL");
    LoadLanguageLibrary(
        library, LanguageMode::UserLocale, "EN", "CV5", folder.path() + '/', "gyrelle", German);
    EXPECT_EQ(library.Path(), PathOf("CV5DE.DLL"));
}

TEST_F(LanguageLibraryTest, NothingLookedForWithoutAProgramFolder)
{
    LoadLanguageLibrary(library, LanguageMode::UserLocale, "EN", "CV5", {}, "gyrelle", German);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_TRUE(library.Tried().isEmpty());
}

TEST_F(LanguageLibraryTest, HeldFileUnchangedAndReleased)
{
    const QByteArray bytes("MZ\x90\0\x03 resources", 16);
    Create("CV5DE.DLL", bytes);
    Load(LanguageMode::UserLocale);
    ASSERT_TRUE(library.IsLoaded());

    // Loading again releases the first file before holding one again.
    Load(LanguageMode::UserLocale);
    EXPECT_TRUE(library.IsLoaded());

    FreeLanguageLibrary(library);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.Path(), QString());
    FreeLanguageLibrary(library); // releasing nothing is harmless

    QFile file(PathOf("CV5DE.DLL"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"CV5DE.DLL"});
}

TEST(LocaleStringTest, AbbreviatedLanguageName)
{
    const struct
    {
        QLocale locale;
        const char *expected;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "ENU"},
        {QLocale(QLocale::German, QLocale::Germany), "DED"},
        {QLocale::c(), "ENU"},
        {QLocale(QLocale::French, QLocale::Canada), "FRC"},
        {QLocale(QLocale::German, QLocale::Switzerland), "DEC"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(LocaleString(LocaleAbbreviatedLanguageName, c.locale), c.expected);
    }
    EXPECT_EQ(LocaleString(2, QLocale::c()), QString());
}

} // namespace
