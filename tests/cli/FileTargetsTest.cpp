// What the tool's readers and writers do with paths that name no regular file: they refuse at
// once, say why, fail, and leave what stands at the path as it was.
#include "cli/CliRun.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"

#include "support/FileSizeLimit.h"
#include "support/HangWatchdog.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray defaultBytes()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return EncodeDesignBytes(design);
}

// What stands at a path, as lstat sees it: a writer that replaced it would change the inode.
struct Node
{
    bool exists = false;
    mode_t type = 0;
    ino_t inode = 0;
    dev_t device = 0;

    bool operator==(const Node &) const = default;
};

Node NodeAt(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, status.st_mode & S_IFMT, status.st_ino, status.st_rdev};
}

// The real program, for what only a process shows: its exit code, and arguments as raw bytes.
// A process still running after a generous while is a hang, and fails the test.
CliRun RunProgram(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    CliRun result;
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result; // exitCode -1
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

CliRun RunCliProgram(const QStringList &args)
{
    return RunProgram(QStringLiteral(GYRELLE_CLI_PROGRAM), args);
}

// Every command that writes a file, pointed at the given output.
std::vector<std::pair<const char *, QStringList>>
WritingCommands(const QString &json, const QString &design, const QString &output)
{
    return {
        {"new", {QStringLiteral("new"), output}},
        {"import", {QStringLiteral("import"), json, output}},
        {"upgrade", {QStringLiteral("upgrade"), design, output}},
        {"render", {QStringLiteral("render"), QStringLiteral("--new"), output}},
        {"render --layout",
         {QStringLiteral("render"),
          QStringLiteral("--new"),
          output + QStringLiteral(".png"),
          QStringLiteral("--layout"),
          output}},
    };
}

class FileTargetsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    QString fifo(const QString &name) const
    {
        EXPECT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
        return path(name);
    }

    // A character device the writers may be pointed at: one made in the folder where the test
    // may make one (as root), else the system's null device, which no other user can replace.
    QString characterDevice() const
    {
        if (::geteuid() != 0)
            return QStringLiteral("/dev/null");
        const QString device = path(QStringLiteral("null"));
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return {};
        return device;
    }

    // Every writer aimed at target fails with one line saying why, and leaves it as it was.
    void expectWritersRefuse(const QString &target)
    {
        const QString design = path(QStringLiteral("in.wh1"));
        const QString json = path(QStringLiteral("in.json"));
        if (!QFile::exists(design)) {
            write(QStringLiteral("in.wh1"), defaultBytes());
            write(QStringLiteral("in.json"),
                  RunTool({QStringLiteral("dump"), QStringLiteral("--raw"), design}).out.toUtf8());
        }
        const Node before = NodeAt(target);
        ASSERT_TRUE(before.exists);
        for (const auto &[command, args] : WritingCommands(json, design, target)) {
            SCOPED_TRACE(command);
            const CliRun result = RunTool(args);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
            EXPECT_TRUE(result.err.contains(target)) << result.err.toStdString();
            EXPECT_TRUE(result.err.contains(QStringLiteral("not a regular file")))
                << result.err.toStdString();
            EXPECT_EQ(NodeAt(target), before);
        }
    }

    QStringList entries() const
    {
        QStringList names =
            QDir(m_dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(FileTargetsTest, WritersRefuseWhatIsNoRegularFileAndLeaveItAsItWas)
{
    const HangWatchdog watchdog(std::chrono::seconds(120)); // it runs the program
    const QString folder = path(QStringLiteral("folder.wh1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString kept = write(QStringLiteral("folder.wh1/kept"), "kept");
    const struct
    {
        const char *name;
        QString target;
    } targets[] = {
        {"FIFO", fifo(QStringLiteral("fifo.wh1"))},
        {"folder", folder},
    };
    for (const auto &target : targets) {
        SCOPED_TRACE(target.name);
        expectWritersRefuse(target.target);
    }
    EXPECT_EQ(readFile(kept), "kept");
    EXPECT_EQ(entries(), QStringList({"fifo.wh1", "folder.wh1", "in.json", "in.wh1"}));
}

TEST_F(FileTargetsTest, WritersRefuseACharacterDevice)
{
    const QString device = characterDevice();
    if (device.isEmpty())
        GTEST_SKIP() << "no character device can be made here, and root must not aim at /dev/null";
    expectWritersRefuse(device);
}

TEST_F(FileTargetsTest, WritersWriteThroughALinkToAFileAndKeepTheLink)
{
    const QString design = write(QStringLiteral("in.wh1"), defaultBytes());
    const QString json =
        write(QStringLiteral("in.json"),
              RunTool({QStringLiteral("dump"), QStringLiteral("--raw"), design}).out.toUtf8());
    const QString real = path(QStringLiteral("real"));
    // Named as a picture, which render writes by its extension.
    const QString link = path(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("real"), link));
    for (const auto &[command, args] : WritingCommands(json, design, link)) {
        SCOPED_TRACE(command);
        write(QStringLiteral("real"), "previous");
        const CliRun result = RunTool(args);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(NodeAt(link).type, mode_t(S_IFLNK));
        EXPECT_EQ(QFile::symLinkTarget(link), real);
        const QByteArray written = readFile(real);
        if (QByteArrayView(command) == "render")
            EXPECT_FALSE(QImage::fromData(written, "PNG").isNull());
        else if (QByteArrayView(command) == "render --layout")
            EXPECT_TRUE(written.startsWith("{\"size\": ")) << written.left(40).toStdString();
        else
            EXPECT_EQ(written.size(), DesignFileSize);
    }
}

TEST_F(FileTargetsTest, ReadersRefuseAFifoAtOnce)
{
    const HangWatchdog watchdog(std::chrono::seconds(120)); // it runs the program
    const QString input = fifo(QStringLiteral("fifo.wh1"));
    const QString output = path(QStringLiteral("out"));
    const struct
    {
        const char *name;
        QStringList args;
        int exitCode;
    } cases[] = {
        {"dump", {QStringLiteral("dump"), input}, 1},
        {"raw dump", {QStringLiteral("dump"), QStringLiteral("--raw"), input}, 1},
        {"check", {QStringLiteral("check"), input}, 2},
        {"upgrade", {QStringLiteral("upgrade"), input, output}, 1},
        {"import", {QStringLiteral("import"), input, output}, 1},
        {"render", {QStringLiteral("render"), input, output + QStringLiteral(".png")}, 1},
        {"thumbnail",
         {QStringLiteral("thumbnail"),
          QStringLiteral("--size"),
          QStringLiteral("128"),
          input,
          output},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun result = RunCliProgram(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(input + QStringLiteral(": cannot be read (not a regular "
                                                               "file)")))
            << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(output));
    }
}

TEST_F(FileTargetsTest, ImportRefusesInputTooLargeForADesignBeforeReadingIt)
{
    const QString huge = path(QStringLiteral("huge.json"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(16 * 1024 * 1024 + 1)); // sparse: nothing is really written
    }
    const struct
    {
        QString input;
        QString reason;
    } cases[] = {
        {huge, QStringLiteral("larger than 16 MiB")},
        {QStringLiteral("/dev/zero"), QStringLiteral("not a regular file")},
    };
    const QString output = path(QStringLiteral("out.wh1"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const CliRun result = RunTool({QStringLiteral("import"), c.input, output});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(c.input + QStringLiteral(": cannot be read (") + c.reason))
            << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(output));
    }
}

TEST_F(FileTargetsTest, TheProgramExitsWithAFailureWhenItsWriteFails)
{
    const HangWatchdog watchdog(std::chrono::seconds(120)); // it runs the program
    const struct
    {
        const char *name;
        QString output;
    } cases[] = {
        {"missing folder", path(QStringLiteral("missing/out.wh1"))},
        {"FIFO", fifo(QStringLiteral("fifo.wh1"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun result = RunCliProgram({QStringLiteral("new"), c.output});
        EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("gyrelle-cli: ") + c.output))
            << result.err.toStdString();
    }
    EXPECT_EQ(entries(), QStringList({"fifo.wh1"}));
}

// A name of bytes that are no text in the file-name encoding would be written under the name
// with those bytes replaced: the program refuses it and writes nothing.
TEST_F(FileTargetsTest, ANameTheEncodingCannotHoldIsRefused)
{
    for (const char *command : {"new", "render"}) {
        SCOPED_TRACE(command);
        const QString script = QStringLiteral(R"(exec "$0" "$1" $2 "$3$(printf '\351').out")");
        const QString extra =
            QByteArrayView(command) == "render" ? QStringLiteral("--new") : QString();
        const CliRun result = RunProgram(QStringLiteral("/bin/sh"),
                                         {QStringLiteral("-c"),
                                          script,
                                          QStringLiteral(GYRELLE_CLI_PROGRAM),
                                          QString::fromLatin1(command),
                                          extra,
                                          path(QStringLiteral("caf"))});
        EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("not a valid name")))
            << result.err.toStdString();
        EXPECT_TRUE(entries().isEmpty()) << entries().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(FileTargetsTest, AFullDiskIsToldAsTheWriteErrorItIs)
{
    const QString output = path(QStringLiteral("full.png"));
    CliRun result;
    {
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.applied());
        result = RunTool({QStringLiteral("render"), QStringLiteral("--new"), output});
    }
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("cannot write ") + output))
        << result.err.toStdString();
    EXPECT_FALSE(result.err.contains(QStringLiteral("encoded"))) << result.err.toStdString();
    EXPECT_EQ(entries(), QStringList());
}

} // namespace
