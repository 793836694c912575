// The folder table: every entry from the host locations and the "UserFolder" setting, with one
// trailing "/" each, and the locations of this system.
#include "host/FolderTable.h"

#include "design/RunTimeError.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FolderTableTest : public ::testing::Test
{
protected:
    FolderTableTest()
    {
        const QString root = folder.path();
        locations.programFolder = root + "/program";
        locations.executableName = "gyrelle";
        locations.documents = root + "/documents";
        locations.roamingData = root + "/roaming";
        locations.localData = root + "/local";
        locations.commonProgramFiles = root + "/common";
        locations.temporary = root + "/temporary";
        locations.settingsFolder = root + "/windows";
        QDir(root).mkdir("windows");
    }

    void WriteSettings(const QString &name, const QByteArray &bytes)
    {
        QFile file(locations.settingsFolder + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    void WriteUserFolder(const QByteArray &value)
    {
        WriteSettings("Corvane8.ini", "[Corvane]\r\nUserFolder=" + value + "\r\n");
    }

    QTemporaryDir folder;
    HostLocations locations;
};

TEST_F(FolderTableTest, EveryEntryOfAFullTable)
{
    WriteUserFolder("/home/astro/Corvane Files");
    const FolderTable table = DiscoverFolders(locations);
    const QString root = folder.path();
    const QString user = "/home/astro/Corvane Files/";
    const QString expected[FolderCount] = {
        root + "/program/",
        root + "/common/Varnholt/SwissEph/",
        root + "/program/Asteroid/",
        root + "/roaming/Varnholt/Corvane/v8/",
        root + "/local/Varnholt/Corvane/v8/",
        user,
        root + "/temporary/",
        user + "Charts/",
        user + "Aspects/",
        user + "Points & Colors/",
        user + "Pages/",
        user + "Wheels & Dials/",
        user + "Almutens & Dignities/",
        user + "Tasks/",
        user + "Interpretations/",
        user + "Places/",
        user + "Maps/",
        user,
        user + "Settings/",
        user + "Recovery/",
        user + "Databases/",
    };
    for (int entry = 0; entry < FolderCount; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(table.FolderPath(entry), expected[entry]);
    }
}

struct UserFolderCase
{
    const char *name;
    const char *iniName; // nullptr: no settings file
    const char *ini;
    const char *expected; // entry 5; "~" stands for the documents folder
};

constexpr UserFolderCase UserFolderCases[] = {
    {"no final separator", "Corvane8.ini", "[Corvane]\nUserFolder=/u/Files\n", "/u/Files/"},
    {"final separator kept single",
     "Corvane8.ini",
     "[Corvane]\nUserFolder=/u/Files/\n",
     "/u/Files/"},
    {"surrounding blanks trimmed",
     "Corvane8.ini",
     "[Corvane]\nUserFolder=  /u/My Files  \n",
     "/u/My Files/"},
    {"quoted", "Corvane8.ini", "[Corvane]\nUserFolder=\" /u/Files \"\n", "/u/Files/"},
    {"file name in another case", "CORVANE8.INI", "[corvane]\nuserfolder=/u/Files\n", "/u/Files/"},
    {"no settings file", nullptr, "", "~/Corvane User Files/"},
    {"no key", "Corvane8.ini", "[Corvane]\nOther=/u\n", "~/Corvane User Files/"},
    {"key in another section", "Corvane8.ini", "[Paths]\nUserFolder=/u\n", "~/Corvane User Files/"},
    {"the other settings file is not read",
     "CORVANE6.INI",
     "[Corvane]\nUserFolder=/u\n",
     "~/Corvane User Files/"},
};

TEST_F(FolderTableTest, UserFolderFromTheSetting)
{
    for (const UserFolderCase &c : UserFolderCases) {
        SCOPED_TRACE(c.name);
        QDir settings(locations.settingsFolder);
        for (const QString &name : settings.entryList(QDir::Files))
            settings.remove(name);
        if (c.iniName)
            WriteSettings(c.iniName, c.ini);
        const FolderTable table = DiscoverFolders(locations);
        const QString user = QString::fromUtf8(c.expected).replace("~", locations.documents);
        EXPECT_EQ(table.FolderPath(FolderEntry::User), user);
        EXPECT_EQ(table.FolderPath(FolderEntry::WheelsAndDials), user + "Wheels & Dials/");
        EXPECT_EQ(table.FolderPath(17), user);
        EXPECT_EQ(table.FolderPath(FolderEntry::Settings), user + "Settings/");
    }
}

TEST_F(FolderTableTest, UserFolderSettingCutAt255Characters)
{
    WriteUserFolder("/" + QByteArray(299, 'u'));
    const FolderTable table = DiscoverFolders(locations);
    EXPECT_EQ(table.FolderPath(FolderEntry::User), "/" + QString(254, 'u') + "/");
}

TEST_F(FolderTableTest, ProgramFolderAtTheRoot)
{
    locations.programFolder = "/";
    const FolderTable table = DiscoverFolders(locations);
    EXPECT_EQ(table.FolderPath(FolderEntry::Program), "/");
    EXPECT_EQ(table.FolderPath(FolderEntry::Asteroid), "/Asteroid/");
}

TEST_F(FolderTableTest, EntriesOutsideTheTableRaise)
{
    const FolderTable table = DiscoverFolders(locations);
    for (int entry : {-1, FolderCount, 1000}) {
        SCOPED_TRACE(entry);
        try {
            table.FolderPath(entry);
            ADD_FAILURE() << "no error raised";
        } catch (const RunTimeError &error) {
            EXPECT_EQ(error.kind(), RunTimeErrorKind::IndexOutOfRange);
        }
    }
    EXPECT_NO_THROW(table.FolderPath(0));
    EXPECT_NO_THROW(table.FolderPath(FolderCount - 1));
}

TEST(SpecialFolderPathTest, StandardFoldersWithoutTrailingSeparator)
{
    HostLocations locations;
    locations.documents = "/home/u/Documents/";
    locations.roamingData = "/home/u/.config";
    locations.localData = "/home/u/.local/share//";
    locations.commonProgramFiles = "/";
    locations.temporary = "/tmp";
    locations.programFolder = "/opt/gyrelle";
    const struct
    {
        int id;
        const char *expected;
    } cases[] = {
        {ShellFolder::Personal, "/home/u/Documents"},
        {ShellFolder::RoamingAppData, "/home/u/.config"},
        {ShellFolder::LocalAppData, "/home/u/.local/share"},
        {ShellFolder::CommonProgramFiles, "/"},
        {0, ""},
        {35, ""},
        {-1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SpecialFolderPath(locations, c.id), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(SpecialFolderPath(HostLocations{}, ShellFolder::Personal), QString());
}

TEST(SpecialFolderPathTest, UnknownLocationsGiveTablePathsFromTheRoot)
{
    const FolderTable table = DiscoverFolders(HostLocations{});
    EXPECT_EQ(table.FolderPath(FolderEntry::Program), "/");
    EXPECT_EQ(table.FolderPath(FolderEntry::Ephemeris), "/Varnholt/SwissEph/");
    EXPECT_EQ(table.FolderPath(FolderEntry::LocalData), "/Varnholt/Corvane/v8/");
    EXPECT_EQ(table.FolderPath(FolderEntry::User), "/Corvane User Files/");
}

TEST(WithTrailingSeparatorTest, AppendsOneSeparator)
{
    const struct
    {
        const char *path;
        const char *expected;
    } cases[] = {{"", "/"}, {"/", "/"}, {"a", "a/"}, {"a/", "a/"}, {"/a b/c", "/a b/c/"}};
    for (const auto &c : cases)
        EXPECT_EQ(WithTrailingSeparator(c.path), QString::fromUtf8(c.expected)) << c.path;
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_previous(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironmentVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_previous;
};

TEST(HostLocationsTest, SettingsFolderFromTheEnvironment)
{
    QTemporaryDir windows;
    {
        ScopedEnvironmentVariable variable(HostSettingsFolderVariable, windows.path().toUtf8());
        EXPECT_EQ(HostLocations::FromSystem().settingsFolder, windows.path());
    }
    {
        ScopedEnvironmentVariable variable(HostSettingsFolderVariable, {});
        const QString settingsFolder = HostLocations::FromSystem().settingsFolder;
        EXPECT_NE(settingsFolder, QString());
        EXPECT_TRUE(settingsFolder.endsWith("/Corvane")) << settingsFolder.toStdString();
    }
}

} // namespace
