// The "collection" command: import with its report, list in the documented JSON key order,
// export and remove, usage errors, and two real processes importing into one file at once.
#include "CliRun.h"
#include "support/HangWatchdog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class CollectionCommandTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }

    CliRun collection(const QStringList &args) const
    {
        return RunTool(QStringList{QStringLiteral("collection")} + args +
                       QStringList{QStringLiteral("--db"), path(QStringLiteral("charts.sqlite"))});
    }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    QTemporaryDir m_folder;
};

const QByteArray TwoRecords = "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n"
                              "#B93:*,49n05,8e11,1he,0\n"
                              "#ZNAM:CET\n"
                              "#A93:Cézanne,Paul,m,19.1.1839,1:00,Aix-En-Provence,F\n"
                              "#B93:2392758.526528,43n31,5e27,0e21:48,m\n"
                              "#ZNAM:LMT\n"
                              "#SRC:AA,Standesamt\n"
                              "#A93:Broken,*,m,27.9.1970\n";

TEST_F(CollectionCommandTest, ImportsListsInTheDocumentedKeyOrderExportsAndRemoves)
{
    const QString aaf = write(QStringLiteral("in.aaf"), TwoRecords);
    CliRun run = collection({QStringLiteral("import"), aaf});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, aaf + QStringLiteral(": 3 read: 2 added, 0 skipped as duplicates, 1 refused\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("line 8: #A93 has 4 fields, 7 expected")))
        << run.err.toStdString();

    run = collection({QStringLiteral("list"), QStringLiteral("--json"), QStringLiteral("cezanne")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              QStringLiteral(
                  "{\"charts\": [\n  {\"id\": 2, \"name\": \"Cézanne, Paul\", \"place\": "
                  "\"Aix-En-Provence, F\", \"date\": \"1839-01-19\", \"time\": \"01:00\", "
                  "\"calendar\": \"gregorian\", \"zone\": \"LMT\", \"latitude\": 43.516666666666666, "
                  "\"longitude\": 5.45, \"houses\": \"placidus\", \"type\": \"m\", \"rating\": \"AA\", "
                  "\"tags\": [], \"source\": \"Standesamt\", \"note\": \"\"}]}\n"));

    run = collection({QStringLiteral("list"), QStringLiteral("--limit"), QStringLiteral("1")});
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 2) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Cézanne, Paul")));

    const QString csv = path(QStringLiteral("out.csv"));
    run = collection({QStringLiteral("export"), csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(csv).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    run = collection({QStringLiteral("import"), csv});
    EXPECT_EQ(run.out, csv + QStringLiteral(": 2 read: 0 added, 2 skipped as duplicates, 0 refused\n"));

    run = collection({QStringLiteral("export"), QStringLiteral("ferber"), path(QStringLiteral("one.json"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("one.json"))).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const CliRun chart = RunTool({QStringLiteral("chart"), path(QStringLiteral("one.json"))});
    EXPECT_EQ(chart.exitCode, 0) << chart.err.toStdString();

    run = collection({QStringLiteral("remove"), QStringLiteral("1"), QStringLiteral("7")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("nothing was removed")));
    run = collection({QStringLiteral("remove"), QStringLiteral("1")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    run = collection({QStringLiteral("list")});
    EXPECT_FALSE(run.out.contains(QStringLiteral("Ferber")));
}

TEST_F(CollectionCommandTest, RefusesWhatItCannotDo)
{
    const QString text = write(QStringLiteral("notes.sqlite"), "my notes");
    const std::pair<QStringList, int> cases[] = {
        {{}, 2},
        {{QStringLiteral("frobnicate")}, 2},
        {{QStringLiteral("import")}, 2},
        {{QStringLiteral("remove"), QStringLiteral("x")}, 2},
        {{QStringLiteral("export"), QStringLiteral("--limit"), QStringLiteral("3"), path(QStringLiteral("a.csv"))}, 2},
        {{QStringLiteral("list"), QStringLiteral("--limit"), QStringLiteral("0")}, 2},
        {{QStringLiteral("export"), path(QStringLiteral("a.txt"))}, 1},
        {{QStringLiteral("import"), path(QStringLiteral("missing.aaf"))}, 1},
    };
    for (const auto &[args, exitCode] : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(collection(args).exitCode, exitCode);
    }
    const CliRun run = RunTool({QStringLiteral("collection"), QStringLiteral("list"),
                                QStringLiteral("--db"), text});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("not a chart collection"))) << run.err.toStdString();
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("my notes"));
}

// Two gyrelle-cli processes import different files into one new collection at the same moment;
// each import waits for the other's transaction, and every record is kept.
TEST_F(CollectionCommandTest, TwoProcessesImportingAtOnceLoseNothing)
{
    const HangWatchdog watchdog(std::chrono::seconds(240));
    constexpr int PerFile = 300;
    QStringList files;
    for (int file = 0; file < 2; ++file) {
        QByteArray csv = "name,date,time,zone,latitude,longitude,place\n";
        for (int i = 0; i < PerFile; ++i)
            csv += QStringLiteral("Person %1-%2,1970-01-01,%3:%4,UTC,10,20,Here\n")
                       .arg(file)
                       .arg(i)
                       .arg(i / 60, 2, 10, QLatin1Char('0'))
                       .arg(i % 60, 2, 10, QLatin1Char('0'))
                       .toUtf8();
        files.append(write(QStringLiteral("people%1.csv").arg(file), csv));
    }
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QString &file : files) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(GYRELLE_CLI_PROGRAM),
                       {QStringLiteral("collection"), QStringLiteral("import"), file,
                        QStringLiteral("--db"), path(QStringLiteral("charts.sqlite"))});
        processes.push_back(std::move(process));
    }
    for (const auto &process : processes) {
        ASSERT_TRUE(process->waitForFinished(200'000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    const CliRun run = collection({QStringLiteral("list"), QStringLiteral("--json")});
    QJsonParseError error;
    const QJsonDocument listing = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(listing.object().value(QStringLiteral("charts")).toArray().size(), 2 * PerFile);
}

} // namespace
