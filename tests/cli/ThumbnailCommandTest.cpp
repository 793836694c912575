// The thumbnail command in-process, and the thumbnailer entry as `cmake --install` puts it on the
// system: its file, its types, and its command run as a file manager runs it.
#include "cli/CliRun.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"
#include "render/ColorTables.h"
#include "render/DesignPicture.h"

#include "support/HangWatchdog.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString writeDefaultDesign(const QString &path)
{
    WheelDesign design;
    MakeDefaultDesign(design);
    design.NumCharts = 2; // opening normalises and sorts, as the editor does
    EXPECT_EQ(WriteDesignFile(path, design), QString());
    return path;
}

// What the preview of a square of that size shows for the design as the editor opens it.
QImage previewOf(const QString &designPath, int size)
{
    WheelDesign opened;
    ScriptedDialogs dialogs;
    EXPECT_EQ(LoadDesignForEditing(designPath, opened, dialogs), QString());
    return DrawDesignPicture(opened, QSize(size, size), HostColorTables{})
        .convertToFormat(QImage::Format_RGB32);
}

// The side of the smallest square around every pixel that is not the background.
int drawnSpan(const QImage &image)
{
    const QRgb background = image.pixel(0, 0);
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return last - first + 1;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

class ThumbnailCommandTest : public testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

TEST_F(ThumbnailCommandTest, ASquarePictureOfTheAskedSizeWithTheWheelFillingIt)
{
    const QString design = writeDefaultDesign(path("two.wh2"));
    for (const auto &[args, size] : {std::pair{QStringList{"--size", "128"}, 128},
                                     std::pair{QStringList{"--size=97"}, 97},
                                     std::pair{QStringList{}, 256}}) {
        SCOPED_TRACE(size);
        const CliRun run =
            RunTool(QStringList{"thumbnail"} + args + QStringList{design, path("t.png")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage image(path("t.png"), "PNG");
        ASSERT_EQ(image.size(), QSize(size, size));
        const QImage picture = image.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(picture, previewOf(design, size));
        EXPECT_GE(drawnSpan(picture), size * 95 / 100);
        EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    }
}

// A file manager asks for the picture of whatever carries a design's name: anything that is not
// a regular file holding a design fails at once, and nothing is written, not even a temporary file.
TEST_F(ThumbnailCommandTest, ANonDesignFailsAndWritesNothing)
{
    const HangWatchdog watchdog;
    QFile text(path("text.wh1"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("a text file, not a design\n");
    text.close();
    QFile(path("empty.wh1")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.wh1")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.wh1")).constData(), 0600), 0);
    QTemporaryDir outputs;

    const QString cases[] = {path("text.wh1"),
                             path("empty.wh1"),
                             path("folder.wh1"),
                             path("fifo.wh1"), // a reader that waited on it would wait forever
                             path("missing.wh1"),
                             QStringLiteral("/dev/zero")};
    for (const QString &input : cases) {
        SCOPED_TRACE(input.toStdString());
        const CliRun run =
            RunTool({"thumbnail", "--size", "128", input, outputs.filePath("t.png")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("gyrelle-cli: ") + input))
            << run.err.toStdString();
        EXPECT_EQ(entriesOf(outputs.path()), QStringList());
    }
}

TEST_F(ThumbnailCommandTest, BadArgumentsAreUsageErrors)
{
    const QString design = writeDefaultDesign(path("two.wh2"));
    const QString out = path("t.png");
    const QStringList cases[] = {
        {"thumbnail", "--size", "0", design, out},
        {"thumbnail", "--size", "4097", design, out},
        {"thumbnail", "--size", "64x64", design, out},
        {"thumbnail", "--size", "-5", design, out},
        {"thumbnail", design, out, "--size"},
        {"thumbnail", "--size", "9", "--size", "9", design, out},
        {"thumbnail", design},
        {"thumbnail", design, out, path("more.png")},
        {"thumbnail", "--flat", design, out},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("gyrelle-cli thumbnail: ")))
            << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(ThumbnailCommandTest, AnUnwritableOutputIsAFailure)
{
    const QString design = writeDefaultDesign(path("two.wh2"));
    const CliRun run = RunTool({"thumbnail", design, path("no/such/folder/t.png")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("cannot write"))) << run.err.toStdString();
}

// A key file as the desktop reads one: "[Group]" headers, "Key=Value" lines, comments and blank
// lines; no key twice in a group. Returns the groups, or an empty map and the problem.
using KeyFile = QMap<QString, QMap<QString, QString>>;

KeyFile parseKeyFile(const QByteArray &bytes, QString &problem)
{
    static const QRegularExpression group(QStringLiteral("^\\[([^\\[\\]\\x00-\\x1f]+)\\]$"));
    static const QRegularExpression entry(QStringLiteral("^([A-Za-z0-9-]+) ?= ?(.*)$"));
    KeyFile groups;
    QString current;
    int number = 0;
    for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        ++number;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (const auto match = group.match(line); match.hasMatch()) {
            current = match.captured(1);
            if (groups.contains(current)) {
                problem = QStringLiteral("line %1: group %2 twice").arg(number).arg(current);
                return {};
            }
            groups[current];
        } else if (const auto pair = entry.match(line); pair.hasMatch() && !current.isEmpty()) {
            if (groups[current].contains(pair.captured(1))) {
                problem = QStringLiteral("line %1: key %2 twice").arg(number).arg(pair.captured(1));
                return {};
            }
            groups[current][pair.captured(1)] = pair.captured(2);
        } else {
            problem = QStringLiteral("line %1: %2").arg(number).arg(line);
            return {};
        }
    }
    return groups;
}

// The MIME types a shared-mime-info package file defines.
QSet<QString> mimeTypesIn(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QSet<QString> types;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("mime-type"))
            types.insert(xml.attributes().value(QLatin1String("type")).toString());
        if (xml.name() != QLatin1String("mime-info"))
            xml.skipCurrentElement();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return types;
}

// `cmake --install` of this build into a folder of the test's own, as a package is staged: the
// thumbnailer entry and the programs as the system finds them.
class InstalledFilesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_root = new QTemporaryDir;
        QProcess install;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), s_root->path());
        install.setProcessEnvironment(environment);
        install.start(QStringLiteral(GYRELLE_CMAKE_COMMAND),
                      {"--install", QStringLiteral(GYRELLE_BUILD_DIR), "--prefix", "/usr"});
        const bool finished = install.waitForFinished(120000);
        s_installed =
            finished && install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
        if (!s_installed)
            s_installProblem = QString::fromLocal8Bit(install.readAllStandardError());
    }

    static void TearDownTestSuite()
    {
        delete s_root;
        s_root = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(s_installed) << s_installProblem.toStdString(); }

    static QString installed(const char *relative)
    {
        return s_root->filePath(QStringLiteral("usr/") + QString::fromUtf8(relative));
    }

    static QMap<QString, QString> thumbnailerEntry()
    {
        QFile file(installed("share/thumbnailers/gyrelle.thumbnailer"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString problem;
        const KeyFile groups = parseKeyFile(file.readAll(), problem);
        EXPECT_EQ(problem, QString());
        EXPECT_EQ(groups.keys(), QStringList{QStringLiteral("Thumbnailer Entry")});
        return groups.value(QStringLiteral("Thumbnailer Entry"));
    }

    // Runs the entry's Exec line as a file manager does: the field codes replaced, the program
    // taken from the installed programs' folder.
    static int
    runExec(const QString &exec, const QString &size, const QString &in, const QString &out)
    {
        QStringList words = exec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString &word : words) {
            if (word == QLatin1String("%s"))
                word = size;
            else if (word == QLatin1String("%i"))
                word = in;
            else if (word == QLatin1String("%o"))
                word = out;
        }
        QProcess process;
        const QString program =
            QStandardPaths::findExecutable(words.takeFirst(), {installed("bin")});
        EXPECT_FALSE(program.isEmpty());
        process.start(program, words);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    static inline QTemporaryDir *s_root = nullptr;
    static inline bool s_installed = false;
    static inline QString s_installProblem;
};

TEST_F(InstalledFilesTest, TheEntryParsesAndNamesTheInstalledTypesAndProgram)
{
    const QMap<QString, QString> entry = thumbnailerEntry();
    EXPECT_EQ(QSet<QString>(entry.keyBegin(), entry.keyEnd()),
              (QSet<QString>{"TryExec", "Exec", "MimeType"}));

    const QString mimeType = entry.value(QStringLiteral("MimeType"));
    EXPECT_TRUE(mimeType.endsWith(QLatin1Char(';')));
    const QStringList types = mimeType.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    EXPECT_EQ(QSet<QString>(types.begin(), types.end()),
              mimeTypesIn(installed("share/mime/packages/gyrelle.xml")));
    EXPECT_EQ(types.size(), 2);

    const QString tryExec = entry.value(QStringLiteral("TryExec"));
    EXPECT_TRUE(QFileInfo(installed("bin/") + tryExec).isExecutable()) << tryExec.toStdString();
    EXPECT_TRUE(entry.value(QStringLiteral("Exec")).startsWith(tryExec + QLatin1Char(' ')));
    for (const char *code : {" %s", " %i", " %o"})
        EXPECT_TRUE(entry.value(QStringLiteral("Exec")).contains(QLatin1String(code))) << code;
}

// desktop-file-validate knows only desktop entries: it refuses every thumbnailer's group name
// and file name, the system's own ones too. Its checks of the keys' syntax (the quoting of Exec,
// the list in MimeType, the names of keys) are had by handing it the entry as a desktop entry,
// with the thumbnailer's own field codes, which a desktop entry does not have, as plain words.
TEST_F(InstalledFilesTest, TheEntryPassesDesktopFileValidate)
{
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    const QMap<QString, QString> entry = thumbnailerEntry();
    QString exec = entry.value(QStringLiteral("Exec"));
    exec.replace(QLatin1String("%s"), QLatin1String("SIZE"))
        .replace(QLatin1String("%i"), QLatin1String("INPUT"))
        .replace(QLatin1String("%o"), QLatin1String("OUTPUT"));
    QTemporaryDir folder;
    QFile desktop(folder.filePath(QStringLiteral("gyrelle-thumbnailer.desktop")));
    ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
    desktop.write("[Desktop Entry]\nType=Application\nName=Gyrelle thumbnailer\nNoDisplay=true\n");
    desktop.write("TryExec=" + entry.value(QStringLiteral("TryExec")).toUtf8() + '\n');
    desktop.write("Exec=" + exec.toUtf8() + '\n');
    desktop.write("MimeType=" + entry.value(QStringLiteral("MimeType")).toUtf8() + '\n');
    desktop.close();

    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {desktop.fileName()});
    ASSERT_TRUE(validate.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(validate.readAll());
    EXPECT_EQ(validate.exitCode(), 0) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("error"))) << said.toStdString();
}

TEST_F(InstalledFilesTest, ItsCommandDrawsADesignAndRefusesANonDesign)
{
    const QString exec = thumbnailerEntry().value(QStringLiteral("Exec"));
    QTemporaryDir folder;
    const QString design = writeDefaultDesign(folder.filePath(QStringLiteral("two.wh2")));
    QTemporaryDir outputs;
    const QString out = outputs.filePath(QStringLiteral("thumbnail.png"));

    ASSERT_EQ(runExec(exec, QStringLiteral("128"), design, out), 0);
    const QImage image(out, "PNG");
    EXPECT_EQ(image.size(), QSize(128, 128));
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), previewOf(design, 128));
    ASSERT_TRUE(QFile::remove(out));

    QFile text(folder.filePath(QStringLiteral("text.wh1")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a design");
    text.close();
    EXPECT_EQ(runExec(exec, QStringLiteral("128"), text.fileName(), out), 1);
    EXPECT_EQ(entriesOf(outputs.path()), QStringList());
}

// Both programs tell their version and licence without a display: the editor before it starts
// its window.
TEST_F(InstalledFilesTest, TheProgramsTellTheirVersionAndLicenceWithoutADisplay)
{
    for (const char *program : {"bin/gyrelle", "bin/gyrelle-cli"}) {
        SCOPED_TRACE(program);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.start(installed(program), {QStringLiteral("--version")});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QStringList lines =
            QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines.at(0).startsWith(QFileInfo(QString::fromUtf8(program)).fileName() +
                                           QStringLiteral(" (Gyrelle) ")))
            << lines.at(0).toStdString();
        EXPECT_TRUE(lines.at(1).contains(QStringLiteral("(AGPL-3.0-or-later)")));
    }
    EXPECT_TRUE(QFileInfo(installed("share/doc/gyrelle/LICENSE")).isFile());
}

} // namespace
