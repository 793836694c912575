#include "files/DataFile.h"

#include "support/HangWatchdog.h"
#include "support/Permissions.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString OpenError = QStringLiteral("Open Error");
const QString DiskError = QStringLiteral("Disk Error");

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ContentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Expects exactly the "Open Error" box with the path, then the reason's box when there is one.
void ExpectOpenErrorBoxes(const ScriptedDialogs &dialogs,
                          const QString &path,
                          const char *reason = nullptr,
                          int reasonFlags = 0)
{
    ASSERT_EQ(dialogs.messages.size(), reason ? 2u : 1u);
    EXPECT_EQ(dialogs.messages[0].text, path);
    EXPECT_EQ(dialogs.messages[0].flags, 0);
    EXPECT_EQ(dialogs.messages[0].title, OpenError);
    if (reason) {
        EXPECT_EQ(dialogs.messages[1].text, QString::fromLatin1(reason));
        EXPECT_EQ(dialogs.messages[1].flags, reasonFlags);
        EXPECT_EQ(dialogs.messages[1].title, DiskError);
    }
}

TEST(FileErrors, EachNumberShowsItsTextAndFlagsUnderDiskError)
{
    struct Case
    {
        int errorNumber;
        const char *text;
        int flags;
    };
    const Case cases[] = {
        {52, "Filename is illegal", 48},
        {54, "Can't open file for requested access type.", 48},
        {55, "File is already open.", 48},
        {57, "Internal disk error.", 52},
        {61, "Disk is full. Continue?", 35},
        {62,
         "File has nonstandard end-of-file marker, or an attempt has been made to read beyond "
         "the end-of-file marker.",
         48},
        {64, "Filename is illegal", 48},
        {68, "Device appears to be unavailable.", 52},
        {71, "Insert a disk into the disk drive.", 48},
        {76, "Path does not exist.", 48},
    };
    for (const Case &c : cases) {
        ScriptedDialogs dialogs;
        FileErrors(dialogs, c.errorNumber);
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.errorNumber;
        EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.text)) << c.errorNumber;
        EXPECT_EQ(dialogs.messages[0].flags, c.flags) << c.errorNumber;
        EXPECT_EQ(dialogs.messages[0].title, DiskError) << c.errorNumber;
    }
}

TEST(FileErrors, TheButtonPressedGivesRetryIgnoreCancelOrNotHandled)
{
    struct Case
    {
        int button;
        int result;
    };
    constexpr Case cases[] = {
        {MessageResult::Ok, 0},
        {MessageResult::Retry, 0},
        {MessageResult::Ignore, 1},
        {MessageResult::Cancel, 2},
        {MessageResult::Abort, 2},
        {MessageResult::Yes, 3},
        {MessageResult::No, 3},
        {0, 3},
    };
    for (const Case &c : cases) {
        ScriptedDialogs dialogs;
        dialogs.answerNext(c.button);
        EXPECT_EQ(FileErrors(dialogs, FileErrorNumber::DiskFull), c.result) << c.button;
    }
}

TEST(FileErrors, ANumberWithoutAMessageShowsNothing)
{
    for (const int errorNumber : {0, 53, 59, 70, 75, 999, -1}) {
        ScriptedDialogs dialogs;
        EXPECT_EQ(FileErrors(dialogs, errorNumber), 3) << errorNumber;
        EXPECT_TRUE(dialogs.messages.empty()) << errorNumber;
    }
}

TEST(FileErrorNumberOf, PlatformErrorsMapOntoTheNumberedKinds)
{
    QTemporaryDir directory;
    const QString inExistingFolder = directory.filePath(QStringLiteral("Elements.csg"));
    const QString inMissingFolder = directory.filePath(QStringLiteral("Gone/Elements.csg"));
    struct Case
    {
        int platformError;
        const QString &path;
        int errorNumber;
    };
    const Case cases[] = {
        {ENOENT, inExistingFolder, FileErrorNumber::FileNotFound},
        {ENOENT, inMissingFolder, FileErrorNumber::PathNotFound},
        {ENOTDIR, inExistingFolder, FileErrorNumber::PathNotFound},
        {ENAMETOOLONG, inExistingFolder, FileErrorNumber::BadFileName},
        {ELOOP, inExistingFolder, FileErrorNumber::BadFileName},
        // A file that is there but refused is told as the access asked for.
        {EACCES, inExistingFolder, FileErrorNumber::BadFileMode},
        {EPERM, inExistingFolder, FileErrorNumber::BadFileMode},
        {ETXTBSY, inExistingFolder, FileErrorNumber::BadFileMode},
        {EBUSY, inExistingFolder, FileErrorNumber::BadFileMode},
        {EROFS, inExistingFolder, FileErrorNumber::BadFileMode},
        {EISDIR, inExistingFolder, FileErrorNumber::PathFileAccessError},
        {ENOSPC, inExistingFolder, FileErrorNumber::DiskFull},
        {EDQUOT, inExistingFolder, FileErrorNumber::DiskFull},
        {EIO, inExistingFolder, FileErrorNumber::DeviceIoError},
        {ENXIO, inExistingFolder, FileErrorNumber::DeviceUnavailable},
        {EBADF, inExistingFolder, FileErrorNumber::PathFileAccessError},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileErrorNumberOf(c.platformError, c.path), c.errorNumber) << c.platformError;
}

TEST(OpenDataFile, AFailedOpenShowsThePathThenTheReason)
{
    QTemporaryDir directory;
    const QString plainFile = directory.filePath(QStringLiteral("plain"));
    WriteFile(plainFile, "x");
    struct Case
    {
        QString path;
        int mode;
        const char *reason;
        int reasonFlags;
    };
    const Case cases[] = {
        {directory.filePath(QStringLiteral("Gone/Wheel.wh1")),
         DataFileMode::Binary,
         "Path does not exist.",
         48},
        {plainFile + QStringLiteral("/Wheel.wh1"),
         DataFileMode::SequentialOutput,
         "Path does not exist.",
         48},
        {directory.filePath(QString(300, QLatin1Char('w'))),
         DataFileMode::Binary,
         "Filename is illegal",
         48},
        {QString(), DataFileMode::SequentialInput, "Filename is illegal", 48},
        {QStringLiteral("Wheel") + QChar(u'\0') + QStringLiteral(".wh1"),
         DataFileMode::SequentialInput,
         "Filename is illegal",
         48},
        // A missing file has no message of its own.
        {directory.filePath(QStringLiteral("Missing.wh1")),
         DataFileMode::SequentialInput,
         nullptr,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ScriptedDialogs dialogs;
        EXPECT_EQ(OpenDataFile(dialogs, c.path, c.mode), nullptr);
        ExpectOpenErrorBoxes(dialogs, c.path, c.reason, c.reasonFlags);
    }
}

TEST(OpenDataFile, AFailedOpenIsNeverRetriedWhateverTheButton)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("Gone/Wheel.wh1"));
    for (const int button : {MessageResult::Retry,
                             MessageResult::Ignore,
                             MessageResult::Cancel,
                             MessageResult::Yes,
                             MessageResult::No}) {
        ScriptedDialogs dialogs;
        dialogs.answerNext(MessageResult::Ok);
        dialogs.answerNext(button);
        EXPECT_EQ(OpenDataFile(dialogs, path, DataFileMode::Binary), nullptr) << button;
        EXPECT_EQ(dialogs.messages.size(), 2u) << button;
    }
}

TEST(OpenDataFile, AModeOutsideOneToFiveOrABadRecordLengthOpensNothing)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("Wheel.wh1"));
    for (const int mode : {0, 6, -1}) {
        ScriptedDialogs dialogs;
        EXPECT_EQ(OpenDataFile(dialogs, path, mode), nullptr) << mode;
        EXPECT_TRUE(dialogs.messages.empty()) << mode;
    }
    for (const int recordLength : {0, -163, 32768}) {
        ScriptedDialogs dialogs;
        EXPECT_EQ(OpenDataFile(dialogs, path, DataFileMode::RandomAccess, recordLength), nullptr);
        ExpectOpenErrorBoxes(dialogs, path); // "bad record length" has no message
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(OpenDataFile, EachModeReadsOrWritesAsItSays)
{
    struct Case
    {
        int mode;
        bool existing;
        const char *written; // written at the start (at the end in append mode)
        const char *read;    // read from the start after writing
        const char *after;
    };
    constexpr Case cases[] = {
        {DataFileMode::SequentialOutput, true, "new", nullptr, "new"},
        {DataFileMode::SequentialOutput, false, "new", nullptr, "new"},
        {DataFileMode::SequentialInput, true, nullptr, "old", "old"},
        {DataFileMode::Append, true, "new", nullptr, "oldnew"},
        {DataFileMode::Append, false, "new", nullptr, "new"},
        {DataFileMode::RandomAccess, true, "N", "Nld", "Nld"},
        {DataFileMode::Binary, true, "N", "Nld", "Nld"},
        {DataFileMode::Binary, false, "new", "new", "new"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.existing ? " existing" : ""));
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("Wheel.wh1"));
        if (c.existing)
            WriteFile(path, "old");
        ScriptedDialogs dialogs;
        const auto file = OpenDataFile(dialogs, path, c.mode, 163);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(dialogs.messages.empty());
        if (c.written) {
            EXPECT_EQ(file->write(c.written), qint64(qstrlen(c.written)));
        }
        if (c.read) {
            ASSERT_TRUE(file->seek(0));
            EXPECT_EQ(file->readAll(), QByteArray(c.read));
        }
        file->close();
        EXPECT_EQ(ContentsOf(path), QByteArray(c.after));
    }
}

TEST(OpenDataFile, ReadOnlyAccessNeverCreatesOrChangesAFile)
{
    QTemporaryDir directory;
    const QString missing = directory.filePath(QStringLiteral("elements.csg"));
    const QString existing = directory.filePath(QStringLiteral("traditional.cpt"));
    WriteFile(existing, "colours");
    for (int mode = DataFileMode::SequentialOutput; mode <= DataFileMode::Binary; ++mode) {
        SCOPED_TRACE(mode);
        ScriptedDialogs dialogs;
        EXPECT_EQ(OpenDataFile(dialogs, missing, mode, 163, DataFileAccess::ReadOnly), nullptr);
        ExpectOpenErrorBoxes(dialogs, missing);
        EXPECT_FALSE(QFile::exists(missing));

        const auto file = OpenDataFile(dialogs, existing, mode, 163, DataFileAccess::ReadOnly);
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(file->isWritable());
        EXPECT_EQ(file->readAll(), QByteArray("colours"));
        EXPECT_EQ(ContentsOf(existing), QByteArray("colours"));
    }
}

TEST(OpenDataFile, FoldersAndPipesAreRefusedWithoutWaiting)
{
    const HangWatchdog watchdog;
    QTemporaryDir directory;
    const QString pipe = directory.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    struct Case
    {
        QString path;
        int mode;
        DataFileAccess access;
    };
    const Case cases[] = {
        {directory.path(), DataFileMode::SequentialOutput, DataFileAccess::AsMode},
        {directory.path(), DataFileMode::SequentialInput, DataFileAccess::AsMode},
        {directory.path(), DataFileMode::Append, DataFileAccess::AsMode},
        {directory.path(), DataFileMode::RandomAccess, DataFileAccess::AsMode},
        {directory.path(), DataFileMode::Binary, DataFileAccess::AsMode},
        {directory.path() + QLatin1Char('/'), DataFileMode::Binary, DataFileAccess::ReadOnly},
        {pipe, DataFileMode::SequentialInput, DataFileAccess::AsMode},
        {pipe, DataFileMode::RandomAccess, DataFileAccess::AsMode},
        {pipe, DataFileMode::Binary, DataFileAccess::AsMode},
        {pipe, DataFileMode::Binary, DataFileAccess::ReadOnly},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.path.toStdString() << " mode " << c.mode);
        ScriptedDialogs dialogs;
        EXPECT_EQ(OpenDataFile(dialogs, c.path, c.mode, 163, c.access), nullptr);
        ExpectOpenErrorBoxes(dialogs, c.path);
    }
    // Writing to a pipe nobody reads finds the device unavailable, at once.
    ScriptedDialogs dialogs;
    EXPECT_EQ(OpenDataFile(dialogs, pipe, DataFileMode::SequentialOutput), nullptr);
    ExpectOpenErrorBoxes(dialogs, pipe, "Device appears to be unavailable.", 52);
}

TEST(OpenDataFilePermissionTest, AFileWithoutReadWriteAccessOpensForWhatItAllows)
{
    if (!PermissionsApply())
        GTEST_SKIP() << PermissionsDoNotApply;
    QTemporaryDir directory;
    const QString readOnly = directory.filePath(QStringLiteral("readonly.fil"));
    const QString writeOnly = directory.filePath(QStringLiteral("writeonly.fil"));
    WriteFile(readOnly, "rulers");
    WriteFile(writeOnly, "rulers");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(writeOnly, QFileDevice::WriteOwner));

    ScriptedDialogs dialogs;
    const auto reading = OpenDataFile(dialogs, readOnly, DataFileMode::Binary);
    ASSERT_NE(reading, nullptr);
    EXPECT_TRUE(reading->isReadable());
    EXPECT_FALSE(reading->isWritable());
    EXPECT_EQ(reading->readAll(), QByteArray("rulers"));

    const auto writing = OpenDataFile(dialogs, writeOnly, DataFileMode::RandomAccess, 163);
    ASSERT_NE(writing, nullptr);
    EXPECT_FALSE(writing->isReadable());
    EXPECT_TRUE(writing->isWritable());
    EXPECT_TRUE(dialogs.messages.empty());

    // A file that allows no reading is refused: the path, then the reason.
    EXPECT_EQ(OpenDataFile(dialogs, writeOnly, DataFileMode::SequentialInput), nullptr);
    ExpectOpenErrorBoxes(dialogs, writeOnly, "Can't open file for requested access type.", 48);
}

} // namespace
