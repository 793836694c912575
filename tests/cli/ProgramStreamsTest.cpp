// The program's error stream is its own: in a plain root shell or a container, where no
// XDG_RUNTIME_DIR is set, Qt's warning about it must not appear beside the tool's messages, and
// the runtime folder the tool makes for itself is gone when it ends.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramRun
{
    int exitCode = -1;
    QString err;
};

ProgramRun RunWithoutRuntimeFolder(const QStringList &args, const QString &tempFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), tempFolder);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(GYRELLE_CLI_PROGRAM), args);
    ProgramRun run;
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(ProgramStreams, NothingOfQtsOwnOnTheErrorStreamWithoutARuntimeFolder)
{
    QTemporaryDir work;
    QTemporaryDir temp; // the program's temporary folder: left empty
    ASSERT_TRUE(work.isValid() && temp.isValid());
    const QString design = work.filePath(QStringLiteral("a.wh1"));
    const QStringList commands[] = {
        {QStringLiteral("new"), design},
        {QStringLiteral("dump"), design},
        {QStringLiteral("render"), QStringLiteral("--new"), work.filePath(QStringLiteral("a.png"))},
        {QStringLiteral("thumbnail"), design, work.filePath(QStringLiteral("t.png"))},
    };
    for (const QStringList &args : commands) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = RunWithoutRuntimeFolder(args, temp.path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const QStringList left =
            QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
