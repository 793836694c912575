/*
 * Checks how LoadRulerships fills the global rulership tables from rulers2.fil, and what it
 * reports when the file is missing, too short or too long. The fixture seeds those tables with two
 * empty sets and passes its folder table and scripted dialogs to the loader. A test then compares
 * the returned RulershipsLoad, the recorded messages and the tables as read back through
 * RulerOfSign and DecanRuler. Because the tables outlive a load, a test that loads in a loop calls
 * forgetSets before each one. The last test gives bytes straight to ReadRulershipRecords, without
 * a folder or dialogs.
 */
#include "host/RulershipsFile.h"
#include "host/FolderTable.h"
#include "design/RunTimeError.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A record is 55 bytes of names and twelve blocks of 9, 163 in all. The literal lengths 162, 163,
// 325 and 326 in the tests rest on that sum.
constexpr qint64 RecordLength = RulershipRecordLength;

// Rulers of set k: sign s by 40k + s, its decans by 40k + 12 + decan; the bytes around them (the
// names and the unused bytes of each block) hold other values, so a misplaced read shows.
int SignRulerIn(int set, int sign)
{
    // Within a set the 48 values are distinct: set 1 has 41 to 52 for the signs and 53 to 88 for
    // the decans. Set 3 reaches 168, so a reader that took the bytes as signed would fail there.
    return 40 * set + sign;
}

int DecanRulerIn(int set, int decan)
{
    return 40 * set + 12 + decan;
}

QByteArray Record(int set)
{
    // The filler 0xEE reads as 238, above the largest ruler written, 208 for decan 36 of set 4, so
    // it cannot pass for one.
    QByteArray record(RecordLength, '\xEE');
    record.replace(0, 40, QByteArray("Modern").leftJustified(40, ' '));
    record.replace(40, 15, QByteArray("Mod").leftJustified(15, ' '));
    for (int sign = 1; sign <= 12; ++sign) {
        // Sign 1 starts at byte 55 and sign 12 at 154. The sign's ruler is byte 0 of its block and
        // the decan rulers are bytes 6 to 8, so the last decan fills byte 162, the end of the
        // record.
        const int block = 55 + 9 * (sign - 1);
        record[block] = char(SignRulerIn(set, sign));
        // Decans are numbered through the whole zodiac from 1: sign 2 holds decans 4, 5 and 6.
        for (int third = 0; third < 3; ++third)
            record[block + 6 + third] = char(DecanRulerIn(set, 3 * (sign - 1) + third + 1));
    }
    return record;
}

// A wrong set count leaves this function before set 1 is read, but the calling test goes on, since
// a failed ASSERT returns only from the function it stands in.
void ExpectTheModernSetInstalled()
{
    const RulershipSet modern = ModernRulershipSet();
    ASSERT_EQ(RulershipSetCount(), 1);
    EXPECT_EQ(CurrentRulershipSet(), 1);
    for (int sign = 1; sign <= 12; ++sign)
        EXPECT_EQ(RulerOfSign(1, sign), modern.signRulers[std::size_t(sign - 1)]) << sign;
    for (int decan = 1; decan <= DecanCount; ++decan)
        EXPECT_EQ(DecanRuler(1, decan), modern.decanRulers[std::size_t(decan - 1)]) << decan;
}

QString ReadErrorText(const QString &path)
{
    return QStringLiteral("Error attempting to read rulerships file: \r\n") + path +
           QStringLiteral("\r\n\r\nProgram will continue normally, but only be able to use "
                          "modern rulerships.");
}

// A "Settings" folder in a temporary folder; the global rulership tables are put back as
// start-up leaves them, whatever a test installed.
class RulershipsFile : public testing::Test
{
protected:
    RulershipsFile()
    {
        // The path ends in a slash because file names are appended to it directly.
        folders.paths[FolderEntry::Settings] = root.path() + QStringLiteral("/Settings/");
        QDir().mkpath(settingsFolder());
    }

    void SetUp() override { forgetSets(); }
    void TearDown() override { InstallRulershipSets({}); }

    // Two empty sets, so that whatever a load installs shows in the tables.
    static void forgetSets() { InstallRulershipSets({RulershipSet{}, RulershipSet{}}); }

    const QString &settingsFolder() const { return folders.paths[FolderEntry::Settings]; }

    QString defaultPath() const { return settingsFolder() + QStringLiteral("rulers2.fil"); }

    void writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("rulers2.fil"))
    {
        // Opening with WriteOnly drops what an earlier round of a loop wrote, and the destructor
        // closes the file, so the bytes are on disk before load() reads them.
        QFile file(settingsFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A file of `length` bytes holding nothing but zeros, without taking the space.
    void writeSparseFile(qint64 length)
    {
        QFile file(defaultPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(length));
    }

    RulershipsLoad load() { return LoadRulerships(dialogs, folders); }

    // Expects exactly one message box and the modern set in the tables. The message count is
    // asserted first because the checks after it index messages[0].
    void expectReadErrorFallback(const RulershipsLoad &loaded, const QString &path)
    {
        EXPECT_EQ(loaded.source, RulershipsSource::BuiltInError);
        EXPECT_EQ(loaded.path, path);
        EXPECT_EQ(loaded.setCount, 1);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, ReadErrorText(path));
        EXPECT_EQ(dialogs.messages[0].flags, 48);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Non-Fatal File Error"));
        ExpectTheModernSetInstalled();
    }

    // Each test has its own fixture, and this directory is deleted with it, so no file carries
    // over from one test to the next.
    QTemporaryDir root;
    FolderTable folders;
    ScriptedDialogs dialogs;
};

TEST_F(RulershipsFile, EachCompleteRecordIsOneSet)
{
    struct Case
    {
        qsizetype length;
        int sets;
    };
    // Only whole records count: 325 bytes are one short of two records and give one set, while 3 *
    // 163 + 5 = 494 give three, the 5 bytes of the fourth being ignored.
    constexpr Case cases[] = {{163, 1}, {325, 1}, {326, 2}, {3 * 163 + 5, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        forgetSets();
        dialogs.messages.clear();
        writeFile((Record(1) + Record(2) + Record(3) + Record(4)).left(c.length));
        const RulershipsLoad loaded = load();
        EXPECT_EQ(loaded.source, RulershipsSource::File);
        EXPECT_EQ(loaded.setCount, c.sets);
        EXPECT_EQ(loaded.path, defaultPath());
        EXPECT_TRUE(dialogs.messages.empty());
        ASSERT_EQ(RulershipSetCount(), c.sets);
        EXPECT_EQ(CurrentRulershipSet(), 1);
        for (int set = 1; set <= c.sets; ++set) {
            for (int sign = 1; sign <= 12; ++sign)
                EXPECT_EQ(RulerOfSign(set, sign), SignRulerIn(set, sign)) << set << "/" << sign;
            for (int decan = 1; decan <= DecanCount; ++decan)
                EXPECT_EQ(DecanRuler(set, decan), DecanRulerIn(set, decan)) << set << "/" << decan;
        }
    }
}

TEST_F(RulershipsFile, TheNameIsMatchedInAnyCase)
{
    writeFile(Record(1), QStringLiteral("RULERS2.FIL"));
    const RulershipsLoad loaded = load();
    EXPECT_EQ(loaded.source, RulershipsSource::File);
    // The path reported is spelled as the file is on disk, not as defaultPath() has it.
    EXPECT_EQ(loaded.path, settingsFolder() + QStringLiteral("RULERS2.FIL"));
    EXPECT_EQ(RulerOfSign(1, 12), SignRulerIn(1, 12));
}

TEST_F(RulershipsFile, AFileWithoutACompleteRecordGivesTheModernSetSilently)
{
    // An empty file and one a single byte short of a record. Both were read without an error,
    // hence BuiltInEmpty and no message, unlike a missing file.
    for (const qsizetype length : {0, 162}) {
        SCOPED_TRACE(length);
        forgetSets();
        writeFile(Record(1).left(length));
        const RulershipsLoad loaded = load();
        EXPECT_EQ(loaded.source, RulershipsSource::BuiltInEmpty);
        EXPECT_EQ(loaded.setCount, 1);
        EXPECT_TRUE(dialogs.messages.empty());
        ExpectTheModernSetInstalled();
    }
}

TEST_F(RulershipsFile, AMissingFileIsToldAndGivesTheModernSet)
{
    expectReadErrorFallback(load(), defaultPath());
    // The failed load must not leave an empty file behind, which the next load would take silently
    // as BuiltInEmpty.
    EXPECT_FALSE(QFile::exists(defaultPath()));
}

TEST_F(RulershipsFile, MoreSetsThanASixteenBitCountIsAReadError)
{
    // 32768 whole records are one more than the largest signed 16-bit number, 32767.
    writeSparseFile(32768 * RecordLength);
    expectReadErrorFallback(load(), defaultPath());
}

TEST_F(RulershipsFile, TheLargestSetCountIsRead)
{
    // The longest file still accepted: 32767 records and 162 further bytes, one short of the
    // record that would overflow the count.
    writeSparseFile(32767 * RecordLength + RecordLength - 1);
    const RulershipsLoad loaded = load();
    EXPECT_EQ(loaded.source, RulershipsSource::File);
    EXPECT_EQ(loaded.setCount, 32767);
    // The fixture seeds only two sets, so set 32767 can come only from this load; its ruler is 0
    // as the file is all zeros.
    EXPECT_EQ(RulerOfSign(32767, 12), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RulershipsFile, AFileTheHelperCannotOpenGivesTheModernSetAfterItsOwnBoxes)
{
    // With the folder itself gone the load takes another path than for a missing file: two boxes,
    // the first with the path, the second with the reason, and then BuiltInEmpty instead of
    // BuiltInError.
    ASSERT_TRUE(QDir(settingsFolder()).removeRecursively());
    const RulershipsLoad loaded = load();
    EXPECT_EQ(loaded.source, RulershipsSource::BuiltInEmpty);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, defaultPath());
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Open Error"));
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("Path does not exist."));
    ExpectTheModernSetInstalled();
    EXPECT_FALSE(QFileInfo::exists(settingsFolder()));
}

TEST(ReadRulershipRecords, ASetCountBeyondSixteenBitsOverflows)
{
    EXPECT_EQ(ReadRulershipRecords(QByteArray(RecordLength * 2 - 1, '\0')).size(), 1u);
    EXPECT_TRUE(ReadRulershipRecords(QByteArrayView()).empty());
    try {
        // The overflow must come out as an exception; if the call returns, FAIL ends the test.
        ReadRulershipRecords(QByteArray(RecordLength * 32768, '\0'));
        FAIL() << "no overflow";
    } catch (const RunTimeError &error) {
        EXPECT_EQ(error.kind(), RunTimeErrorKind::Overflow);
    }
}

} // namespace
