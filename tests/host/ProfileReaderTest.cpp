// The host's settings reader: section and key matched ignoring case, values trimmed and cut,
// the default for whatever is missing, and files that are not regular files never read.
#include "host/ProfileReader.h"

#include "support/HangWatchdog.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProfileReaderTest : public ::testing::Test
{
protected:
    QString Write(const QString &name, QByteArrayView bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), bytes.size());
        return path;
    }

    QTemporaryDir folder;
};

struct ProfileCase
{
    const char *name;
    std::string_view ini; // the file's bytes
    const char *section;
    const char *key;
    const char *defaultValue;
    const char *expected; // UTF-8
};

constexpr ProfileCase ProfileCases[] = {
    {"section and key ignore case",
     "[corvane]\nusERfolder=/a\n",
     "Corvane",
     "UserFolder",
     "d",
     "/a"},
    {"value trimmed of blanks and tabs", "[S]\nK =  \t v a \t \n", "S", "K", "d", "v a"},
    {"key trimmed of blanks and tabs", "[S]\n \t K \t=v\n", "S", "K", "d", "v"},
    {"empty value stays empty", "[S]\nK=\n", "S", "K", "d", ""},
    {"blank value stays empty", "[S]\nK=  \t \n", "S", "K", "d", ""},
    {"missing section gives the default trimmed", "[T]\nK=v\n", "S", "K", "  d e  ", "d e"},
    {"missing key gives the default", "[S]\nA=v\n", "S", "K", "d", "d"},
    {"key only in another section", "[T]\nK=t\n[S]\nA=s\n", "S", "K", "d", "d"},
    {"key before any section", "K=v\n[S]\nA=s\n", "S", "K", "d", "d"},
    {"key must match whole", "[S]\nKey=1\nK2=2\n", "S", "K", "d", "d"},
    {"value holding '='", "[S]\nK=a=b\n", "S", "K", "d", "a=b"},
    {"lines without '=' and comments", "[S]\nK\n;K=c\n# K=h\n\nK=v\n", "S", "K", "d", "v"},
    {"stray '[' opens a section to the line's end", "[T]\n[ S \nK=v\n", "S", "K", "d", "v"},
    {"stray ']' is no section", "[S]\n]\nK=v\n", "S", "K", "d", "v"},
    {"text after ']' ignored", "  \t[ S ] ; note\nK=v\n", "S", "K", "d", "v"},
    {"'[' inside a value is no section", "[S]\nA=[T]\nK=v\n", "S", "K", "d", "v"},
    {"CRLF lines", "[S]\r\nA=1\r\nK=v\r\n", "S", "K", "d", "v"},
    {"lone CR lines", "[S]\rA=1\rK=v\r[T]\r", "S", "K", "d", "v"},
    {"mixed line ends", "[T]\r\nK=t\r[S]\nK=v", "S", "K", "d", "v"},
    {"double quotes removed", "[S]\nK= \" a b \" \n", "S", "K", "d", "a b"},
    {"single quotes removed", "[S]\nK='a'\n", "S", "K", "d", "a"},
    {"only one pair removed", "[S]\nK=\"\"a\"\"\n", "S", "K", "d", "\"a\""},
    {"unmatched quotes kept", "[S]\nK=\"a'\n", "S", "K", "d", "\"a'"},
    {"a lone quote kept", "[S]\nK=\"\n", "S", "K", "d", "\""},
    {"UTF-8 text", "[S]\nK=Caf\xC3\xA9 \xE2\x82\xAC\n", "S", "K", "d", "Caf\xC3\xA9 \xE2\x82\xAC"},
    {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBF[S]\nK=v\n", "S", "K", "d", "v"},
    {"UTF-8 section and key",
     "[Gr\xC3\xBC\xC3\x9F\x65]\nM\xC3\xA4r=v\n",
     "GR\xC3\x9C\xC3\x9F\x45",
     "m\xC3\x84R",
     "d",
     "v"},
    {"Windows-1252 text", "[S]\nK=Caf\xE9 \x80\n", "S", "K", "d", "Caf\xC3\xA9 \xE2\x82\xAC"},
    {"any invalid byte makes the whole file Windows-1252",
     "[S]\nA=\xE9\nK=\xC3\xA9\n",
     "S",
     "K",
     "d",
     "\xC3\x83\xC2\xA9"},
    {"a Windows-1252 letter at the file's end", "[S]\nK=Caf\xE9", "S", "K", "d", "Caf\xC3\xA9"},
    {"first section of the name wins", "[S]\nA=1\n[T]\n[s]\nK=2\n", "S", "K", "d", "d"},
    {"first key wins", "[S]\nK=1\nk=2\n", "S", "K", "d", "1"},
    {"empty file", "", "S", "K", "d", "d"},
};

TEST_F(ProfileReaderTest, AnswersEachQuestionAsTheHostDoes)
{
    for (const ProfileCase &c : ProfileCases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QStringLiteral("case.ini"),
                                   QByteArrayView(c.ini.data(), qsizetype(c.ini.size())));
        EXPECT_EQ(ReadProfileString(path,
                                    QString::fromUtf8(c.section),
                                    QString::fromUtf8(c.key),
                                    QString::fromUtf8(c.defaultValue),
                                    SettingMaximumLength),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(ProfileReaderTest, CutsToTheLengthThenTrims)
{
    const QString path =
        Write(QStringLiteral("long.ini"),
              "[S]\nLong=" + QByteArray(300, 'x') + "\nSpace=" + QByteArray(253, 'y') +
                  " z\nShort=" + QByteArray(254, 'w') + "\n");
    const auto read = [&](const char *key, const QString &defaultValue, int length) {
        return ReadProfileString(path, "S", key, defaultValue, length);
    };
    EXPECT_EQ(read("Long", {}, SettingMaximumLength), QString(254, 'x'));
    EXPECT_EQ(read("Long", {}, 255), QString(255, 'x'));
    EXPECT_EQ(read("Space", {}, SettingMaximumLength), QString(253, 'y'));
    EXPECT_EQ(read("Short", {}, SettingMaximumLength), QString(254, 'w'));
    EXPECT_EQ(read("Missing", QString(300, 'd'), SettingMaximumLength), QString(254, 'd'));
    EXPECT_EQ(read("Long", {}, 0), QString());
    EXPECT_EQ(read("Long", {}, -1), QString());
}

TEST_F(ProfileReaderTest, CutNeverSplitsACharacterOfTwoCodeUnits)
{
    // U+1D11E takes two UTF-16 code units; a cut through it drops it whole.
    const QString path = Write(QStringLiteral("clef.ini"), "[S]\nK=ab\xF0\x9D\x84\x9E\n");
    EXPECT_EQ(ReadProfileString(path, "S", "K", {}, 3), QStringLiteral("ab"));
    EXPECT_EQ(ReadProfileString(path, "S", "K", {}, 4), QString::fromUtf8("ab\xF0\x9D\x84\x9E"));
}

TEST_F(ProfileReaderTest, ReadsNoMoreThanTheFirstMebibyte)
{
    constexpr qsizetype Limit = 1 << 20;
    const QByteArray head = "[S]\nNear=n\n;";
    const QByteArray filler = head + QByteArray(Limit - head.size() - 7, '-') + "\n";
    // "Last" ends on the file's last byte read; "Far" lies wholly after it.
    const QString path = Write(QStringLiteral("big.ini"), filler + "Last=l\nFar=f\n");
    const auto read = [&](const char *key) {
        return ReadProfileString(path, "S", key, "d", SettingMaximumLength);
    };
    EXPECT_EQ(read("Near"), QStringLiteral("n"));
    EXPECT_EQ(read("Last"), QStringLiteral("l"));
    EXPECT_EQ(read("Far"), QStringLiteral("d"));

    // A UTF-8 character cut at the limit does not turn the whole file into Windows-1252.
    const QByteArray utf8Head = "[S]\nK=\xC3\xA9\n;";
    const QString cutPath =
        Write(QStringLiteral("cut.ini"),
              utf8Head + QByteArray(Limit - utf8Head.size() - 1, '-') + "\xC3\xA9");
    EXPECT_EQ(ReadProfileString(cutPath, "S", "K", "d", SettingMaximumLength),
              QString::fromUtf8("\xC3\xA9"));
}

TEST_F(ProfileReaderTest, ReadSettingFindsTheSettingsFileIgnoringCase)
{
    Write(QStringLiteral("corvane6.ini"), "[CORVANE]\nColSgnFileName= fire \n");
    Write(QStringLiteral("Other.INI"), "[Corvane]\nColSgnFileName=other\n");
    const QString withSlash = folder.path() + '/';
    for (const QString &settingsFolder : {folder.path(), withSlash}) {
        SCOPED_TRACE(settingsFolder.toStdString());
        EXPECT_EQ(ReadSetting(settingsFolder, "Corvane", "ColSgnFileName", "elements"), "fire");
        EXPECT_EQ(ReadSetting(settingsFolder, "Corvane", "ColSgnFileName", "elements", "other.ini"),
                  "other");
        EXPECT_EQ(ReadSetting(settingsFolder, "Corvane", "ColPntFileName", "traditional"),
                  "traditional");
        EXPECT_EQ(ReadSetting(settingsFolder, "Corvane", "ColSgnFileName", "x", "missing.ini"),
                  "x");
    }
    EXPECT_EQ(SettingsFilePath(withSlash), withSlash + "corvane6.ini");
}

TEST_F(ProfileReaderTest, ReadSettingTakesAPathAsItIs)
{
    const QString path = Write(QStringLiteral("own.ini"), "[Corvane]\nK=own\n");
    EXPECT_EQ(ReadSetting(QStringLiteral("/nowhere"), "Corvane", "K", "d", path), "own");
    EXPECT_EQ(SettingsFilePath(QStringLiteral("/nowhere"), path), path);
    // The same file named in another case is not looked for when given as a path.
    EXPECT_EQ(ReadSetting({}, "Corvane", "K", "d", folder.filePath("OWN.INI")), "d");
}

TEST_F(ProfileReaderTest, WithoutASettingsFolderNothingIsRead)
{
    EXPECT_EQ(SettingsFilePath({}), QString());
    EXPECT_EQ(ReadSetting({}, "Corvane", "K", " d "), "d");
    EXPECT_EQ(ReadProfileString({}, "Corvane", "K", "d", SettingMaximumLength), "d");
}

TEST_F(ProfileReaderTest, MissingFileGivesTheDefault)
{
    EXPECT_EQ(ReadProfileString(folder.filePath("none.ini"), "S", "K", " d ", 254), "d");
    EXPECT_EQ(ReadSetting(folder.path(), "Corvane", "K", "d"), "d");
}

TEST_F(ProfileReaderTest, FilesThatAreNotRegularGiveTheDefault)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("CORVANE6.INI")));
    EXPECT_EQ(ReadSetting(folder.path(), "Corvane", "K", "d"), "d");
    if (QFile::exists(QStringLiteral("/dev/zero"))) {
        EXPECT_EQ(ReadProfileString(QStringLiteral("/dev/zero"), "S", "K", "d", 254), "d");
    }
}

TEST_F(ProfileReaderTest, FifoGivesTheDefaultWithoutBlocking)
{
    const HangWatchdog watchdog;
    const QString fifo = folder.filePath(QStringLiteral("CORVANE6.INI"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Held open with a setting in it, so that a reader that opened the FIFO at all would find a
    // writer there at once, and the setting instead of the default.
    const int holder = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    const std::string_view setting = "[Corvane]\r\nK=from the FIFO\r\n";
    ASSERT_EQ(::write(holder, setting.data(), setting.size()), ssize_t(setting.size()));
    EXPECT_EQ(ReadSetting(folder.path(), "Corvane", "K", "d"), "d");
    ::close(holder);
}

} // namespace
