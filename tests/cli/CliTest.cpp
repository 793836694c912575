#include "cli/CliCommands.h"
#include "cli/CliRun.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"
#include "structure/DesignTemplates.h"

#include "support/DesignBytes.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CliTest : public testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    static QByteArray defaultBytes()
    {
        WheelDesign design;
        MakeDefaultDesign(design);
        return EncodeDesignBytes(design);
    }

    // A design that opening leaves as it is.
    QString normalFile(const QString &name) const
    {
        ScriptedDialogs dialogs;
        WheelDesign design;
        EXPECT_EQ(OpenDesignBytes(defaultBytes(), design, dialogs), QString());
        return write(name, EncodeDesignBytes(design));
    }

    // One line on the error stream naming the file; nothing on the output stream.
    static void expectOneErrorLine(const CliRun &result, const QString &file, const QString &reason)
    {
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(file + QStringLiteral(": ") + reason))
            << result.err.toStdString();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CliTest, HelpListsEveryCommandAndEachCommandHasItsOwn)
{
    const CliRun tool = RunTool({QStringLiteral("--help")});
    EXPECT_EQ(tool.exitCode, 0);
    for (const CliCommand &command : CliCommandTable()) {
        SCOPED_TRACE(command.name);
        EXPECT_TRUE(tool.out.contains(QStringLiteral("  %1 ").arg(QLatin1String(command.name))));
        const CliRun help = RunTool({QLatin1String(command.name), QStringLiteral("--help")});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: gyrelle-cli ") +
                                        QLatin1String(command.usage)));
        EXPECT_TRUE(help.err.isEmpty());
    }
}

TEST_F(CliTest, VersionTellsTheVersionAndTheLicence)
{
    const CliRun result = RunTool({QStringLiteral("--version")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.err.isEmpty());
    const QStringList lines = result.out.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << result.out.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^gyrelle-cli \\(Gyrelle\\) \\d+\\.\\d+\\.\\d+$"))
                    .match(lines.at(0))
                    .hasMatch())
        << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("(AGPL-3.0-or-later)")));
}

TEST_F(CliTest, UsageErrorsExitWithTwo)
{
    const QStringList cases[] = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("new")},
        {QStringLiteral("new"), path("a.wh1"), path("b.wh1")},
        {QStringLiteral("dump"), QStringLiteral("--pretty"), path("a.wh1")},
        {QStringLiteral("import"), path("a.json")},
        {QStringLiteral("check")},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun result = RunTool(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.startsWith(QLatin1String("gyrelle-cli")));
    }
    EXPECT_FALSE(QFile::exists(path("a.wh1")));
}

// A dump, a report or a help text that cannot be written out is a failure, told on the error
// stream, not a success.
TEST_F(CliTest, OutputThatCannotBeWrittenIsAFailure)
{
    const QString file = normalFile(QStringLiteral("normal.wh1"));
    const QStringList cases[] = {
        {QStringLiteral("dump"), file},
        {QStringLiteral("check"), file},
        {QStringLiteral("--help")},
        {QStringLiteral("--version")},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        QBuffer full; // open for reading only, so that every write fails
        ASSERT_TRUE(full.open(QIODevice::ReadOnly));
        QTextStream out(&full);
        QString errors;
        QTextStream err(&errors);
        EXPECT_NE(RunCli(args, out, err), 0);
        err.flush();
        EXPECT_EQ(errors, QStringLiteral("gyrelle-cli: standard output: cannot be written\n"));
    }
}

TEST_F(CliTest, NewWritesTheDefaultDesign)
{
    const CliRun result = RunTool({QStringLiteral("new"), path("new.wh1")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(readFile(path("new.wh1")), defaultBytes());

    const QString unwritable = path("missing/folder/new.wh1");
    const CliRun failed = RunTool({QStringLiteral("new"), unwritable});
    EXPECT_EQ(failed.exitCode, 1);
    expectOneErrorLine(failed, unwritable, QStringLiteral("cannot be written"));
}

TEST_F(CliTest, NewWritesATemplateByItsName)
{
    const struct
    {
        const char *name;
        DesignTemplate kind;
    } cases[] = {{"natal", DesignTemplate::Natal},
                 {"bi-wheel", DesignTemplate::BiWheel},
                 {"tri-wheel", DesignTemplate::TriWheel}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        ScriptedDialogs quiet;
        WheelDesign expected;
        MakeTemplateDesign(expected, entry.kind, quiet);
        const QString out = path(QStringLiteral("%1.wh1").arg(QLatin1StringView(entry.name)));
        const CliRun result = RunTool({QStringLiteral("new"),
                                       QStringLiteral("--template"),
                                       QString::fromLatin1(entry.name),
                                       out});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        EXPECT_EQ(readFile(out), EncodeDesignBytes(expected));
        EXPECT_NE(readFile(out), defaultBytes());
    }
    const CliRun joined =
        RunTool({QStringLiteral("new"), QStringLiteral("--template=natal"), path("joined.wh1")});
    EXPECT_EQ(joined.exitCode, 0);

    const QStringList refused[] = {
        {QStringLiteral("new"),
         QStringLiteral("--template"),
         QStringLiteral("dial"),
         path("x.wh1")},
        {QStringLiteral("new"), path("x.wh1"), QStringLiteral("--template")},
        {QStringLiteral("new"),
         QStringLiteral("--template=natal"),
         QStringLiteral("--template=natal"),
         path("x.wh1")},
    };
    for (const QStringList &args : refused) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun result = RunTool(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("x.wh1")));
}

TEST_F(CliTest, DumpShowsTheOpenedDesignAndRawShowsItAsRead)
{
    WheelDesign unsorted;
    MakeDefaultDesign(unsorted);
    unsorted.NumCircles = 25;
    unsorted.NumCharts = 2;
    unsorted.Planets(1).InnerCircle = 2;
    unsorted.Planets(1).OuterCircle = 1;
    unsorted.Planets(2) = unsorted.Planets(1);
    unsorted.Planets(2).InnerCircle = 5;
    unsorted.Planets(2).OuterCircle = 4;
    const QString file = write(QStringLiteral("unsorted.wh2"), EncodeDesignBytes(unsorted));

    const CliRun opened = RunTool({QStringLiteral("dump"), file});
    EXPECT_EQ(opened.exitCode, 0);
    const QJsonObject openedJson = QJsonDocument::fromJson(opened.out.toUtf8()).object();
    EXPECT_EQ(openedJson["NumCircles"].toInt(), 20);
    EXPECT_EQ(openedJson["Planets"][0]["InnerCircle"].toInt(), 5);
    EXPECT_TRUE(opened.err.startsWith(file + QStringLiteral(": Charts Sorted: Charts have been")))
        << opened.err.toStdString();

    const CliRun raw = RunTool({QStringLiteral("dump"), QStringLiteral("--raw"), file});
    EXPECT_EQ(raw.exitCode, 0);
    EXPECT_TRUE(raw.err.isEmpty());
    const QJsonObject rawJson = QJsonDocument::fromJson(raw.out.toUtf8()).object();
    EXPECT_EQ(rawJson["NumCircles"].toInt(), 25);
    EXPECT_EQ(rawJson["Planets"][0]["InnerCircle"].toInt(), 2);
}

TEST_F(CliTest, RawDumpThenImportReproducesAnyFileByteForByte)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        QByteArray bytes = RandomBytes(2964, seed);
        const char text[] = "\x80\x81\x8D\x8F\x90\x9D\xA0\xFF\"\\\n";
        bytes.replace(2, sizeof text - 1, text, sizeof text - 1);
        PutInt32(bytes, 2854, 0x7fc00123);    // a quiet NaN with a payload
        PutInt32(bytes, 2860, 0xff800001);    // a signalling NaN
        PutInt32(bytes, 114 + 4, 0x80000000); // negative zero
        const QString file = write(QStringLiteral("random.wh1"), bytes);

        const CliRun dump = RunTool({QStringLiteral("dump"), QStringLiteral("--raw"), file});
        ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
        const QString json = write(QStringLiteral("random.json"), dump.out.toUtf8());
        const CliRun import =
            RunTool({QStringLiteral("import"), json, path(QStringLiteral("imported.wh1"))});
        ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
        EXPECT_TRUE(import.out.isEmpty() && import.err.isEmpty());
        EXPECT_EQ(readFile(path(QStringLiteral("imported.wh1"))), bytes);
    }
}

TEST_F(CliTest, ImportFailuresNameTheFileAndLeaveTheOutputUntouched)
{
    const QString dumped =
        RunTool({QStringLiteral("dump"), QStringLiteral("--raw"), write("d.wh1", defaultBytes())})
            .out;
    const struct
    {
        const char *name;
        QByteArray json;
        QString reason;
    } cases[] = {
        {"malformed",
         "{\n  \"Version\": 2,\n  oops\n}",
         QStringLiteral("malformed JSON at line 3, column 4 (offset 21): unterminated object")},
        {"missing field",
         dumped.toUtf8().replace("\"NumCharts\": 1,\n", ""),
         QStringLiteral("NumCharts: field missing")},
        {"wrong type",
         dumped.toUtf8().replace("\"NumCharts\": 1,", "\"NumCharts\": \"1\","),
         QStringLiteral("NumCharts: expected an integer")},
        {"out of range",
         dumped.toUtf8().replace("\"NumCharts\": 1,", "\"NumCharts\": 70000,"),
         QStringLiteral("NumCharts: 70000 outside the range -32768 to 32767 of a 16-bit integer")},
    };
    const QByteArray previous = "previous contents";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = write(QStringLiteral("bad.json"), c.json);
        const QString output = write(QStringLiteral("out.wh1"), previous);
        const CliRun result = RunTool({QStringLiteral("import"), input, output});
        EXPECT_EQ(result.exitCode, 1);
        expectOneErrorLine(result, input, c.reason);
        EXPECT_EQ(readFile(output), previous);
    }

    const QString missing = path(QStringLiteral("missing.json"));
    const CliRun unreadable = RunTool({QStringLiteral("import"), missing, path("never.wh1")});
    EXPECT_EQ(unreadable.exitCode, 1);
    expectOneErrorLine(unreadable, missing, QStringLiteral("cannot be read"));
    EXPECT_FALSE(QFile::exists(path("never.wh1")));
}

TEST_F(CliTest, UpgradeWritesTheOpenedDesignInTheCurrentForm)
{
    QByteArray old(742, '\0');
    PutInt16(old, 82, 3);
    PutInt16(old, 84, 1);
    PutInt16(old, 88, 1);
    PutReal(old, 114, 1.0f);
    PutReal(old, 118, 0.7f);
    PutReal(old, 122, 0.4f);
    const QString input = write(QStringLiteral("old.wh1"), old);
    const QString output = path(QStringLiteral("upgraded.wh1"));

    const CliRun result = RunTool({QStringLiteral("upgrade"), input, output});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    ScriptedDialogs dialogs;
    WheelDesign expected;
    ASSERT_EQ(LoadDesignForEditing(input, expected, dialogs), QString());
    EXPECT_EQ(readFile(output), EncodeDesignBytes(expected));
    EXPECT_EQ(expected.Planets(1).SignsFontSize, 8.25f);
}

TEST_F(CliTest, OpeningFailuresNameTheFileAndTheReason)
{
    QByteArray elevenCircles(962, '\0');
    PutInt16(elevenCircles, 82, 11);
    PutInt16(elevenCircles, 88, 1);
    const struct
    {
        QString file;
        QString reason;
    } cases[] = {
        {write(QStringLiteral("long.wh1"), QByteArray(2965, '\0')),
         QStringLiteral("wrong length: 2965 bytes")},
        {write(QStringLiteral("eleven.wh1"), elevenCircles),
         QStringLiteral("inconsistent older form: 11 circles")},
        {path(QStringLiteral("missing.wh1")), QStringLiteral("cannot be read")},
    };
    const QByteArray previous = "previous contents";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString output = write(QStringLiteral("out.wh1"), previous);
        for (const QStringList &args :
             {QStringList{QStringLiteral("dump"), c.file},
              QStringList{QStringLiteral("dump"), QStringLiteral("--raw"), c.file},
              QStringList{QStringLiteral("upgrade"), c.file, output}}) {
            SCOPED_TRACE(args.front().toStdString());
            const CliRun result = RunTool(args);
            EXPECT_EQ(result.exitCode, 1);
            expectOneErrorLine(result, c.file, c.reason);
        }
        EXPECT_EQ(readFile(output), previous);
    }
}

TEST_F(CliTest, CheckReportsFormsAndChangesWithItsExitCode)
{
    const QString normal = normalFile(QStringLiteral("normal.wh1"));
    QByteArray wideLine = readFile(normal);
    PutInt16(wideLine, 274, 9); // CircleLineWidth(1), at most 5
    const QString changed = write(QStringLiteral("changed.wh1"), wideLine);
    QByteArray old(962, '\0');
    PutInt16(old, 82, 2);
    PutInt16(old, 84, 1);
    PutInt16(old, 88, 1);
    const QString older = write(QStringLiteral("older.wh1"), old);
    const QString wrong = write(QStringLiteral("wrong.wh1"), QByteArray(1000, '\0'));

    const CliRun allNormal = RunTool({QStringLiteral("check"), normal, normal});
    EXPECT_EQ(allNormal.exitCode, 0);
    EXPECT_EQ(allNormal.out,
              normal + QStringLiteral(": 2964-byte form, normal\n") + normal +
                  QStringLiteral(": 2964-byte form, normal\n"));

    const CliRun withChange = RunTool({QStringLiteral("check"), normal, changed});
    EXPECT_EQ(withChange.exitCode, 1);
    EXPECT_TRUE(withChange.out.contains(
        changed + QStringLiteral(": 2964-byte form, 1 field changes on opening\n"
                                 "  CircleLineWidth(1): stored 9, opened 5\n")))
        << withChange.out.toStdString();

    const CliRun withOlder = RunTool({QStringLiteral("check"), older});
    EXPECT_EQ(withOlder.exitCode, 1);
    EXPECT_TRUE(withOlder.out.startsWith(
        older + QStringLiteral(": 962-byte form (older, upgraded on opening), ")))
        << withOlder.out.toStdString();

    const CliRun withUnreadable = RunTool({QStringLiteral("check"), wrong, changed, normal});
    EXPECT_EQ(withUnreadable.exitCode, 2);
    EXPECT_EQ(withUnreadable.err,
              QStringLiteral("gyrelle-cli: ") + wrong +
                  QStringLiteral(": wrong length: 1000 bytes (a design file holds 2964, 962 or "
                                 "742 bytes)\n"));
    EXPECT_TRUE(withUnreadable.out.contains(changed + QStringLiteral(": ")));
    EXPECT_TRUE(withUnreadable.out.contains(normal + QStringLiteral(": 2964-byte form, normal")));
}
