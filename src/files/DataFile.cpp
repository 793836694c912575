#include "files/DataFile.h"

#include "base/RegularFile.h"
#include "design/ShowMessage.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <string_view>

#include <fcntl.h>

namespace {

constexpr int ModeCount = 5;
constexpr int MaximumRecordLength = 32767;
constexpr int NotHandled = 3;

// The platform's open flags of modes 1..5.
constexpr std::array<int, ModeCount> ModeOpenFlags = {
    O_WRONLY | O_CREAT | O_TRUNC,  // sequential output
    O_RDONLY,                      // sequential input
    O_WRONLY | O_CREAT | O_APPEND, // append
    O_RDWR | O_CREAT,              // random access
    O_RDWR | O_CREAT,              // binary
};

// A file that allows no reading and writing is opened for reading, else for writing, as the host's
// file layer does.
constexpr std::array<int, 2> ReadWriteFallbacks = {O_RDONLY, O_WRONLY};

struct PlatformErrorKind
{
    int platformError;
    int errorNumber;
};

// ENOENT is not here: whether it is a missing file or a missing folder depends on the path. A file
// that is there but refused (no access, in use, on a read-only disk) is told as the access asked
// for, so that the user learns why after the path.
constexpr PlatformErrorKind PlatformErrorKinds[] = {
    {ENOTDIR, FileErrorNumber::PathNotFound},
    {ENAMETOOLONG, FileErrorNumber::BadFileName},
    {EINVAL, FileErrorNumber::BadFileName},
    {ELOOP, FileErrorNumber::BadFileName},
    {EACCES, FileErrorNumber::BadFileMode},
    {EPERM, FileErrorNumber::BadFileMode},
    {ETXTBSY, FileErrorNumber::BadFileMode},
    {EBUSY, FileErrorNumber::BadFileMode},
    {EROFS, FileErrorNumber::BadFileMode},
    {EISDIR, FileErrorNumber::PathFileAccessError},
    {ENOSPC, FileErrorNumber::DiskFull},
    {EDQUOT, FileErrorNumber::DiskFull},
    {EIO, FileErrorNumber::DeviceIoError},
    {ENXIO, FileErrorNumber::DeviceUnavailable},
    {ENODEV, FileErrorNumber::DeviceUnavailable},
};

struct FileErrorMessage
{
    int errorNumber;
    std::string_view text;
    int flags;
};

constexpr int Exclamation = MessageFlags::Ok | MessageFlags::IconExclamation;
constexpr int YesNoExclamation = MessageFlags::YesNo | MessageFlags::IconExclamation;
constexpr int YesNoCancelQuestion = MessageFlags::YesNoCancel | MessageFlags::IconQuestion;

constexpr FileErrorMessage FileErrorMessages[] = {
    {FileErrorNumber::BadFileNameOrNumber, "Filename is illegal", Exclamation},
    {FileErrorNumber::BadFileMode, "Can't open file for requested access type.", Exclamation},
    {FileErrorNumber::FileAlreadyOpen, "File is already open.", Exclamation},
    {FileErrorNumber::DeviceIoError, "Internal disk error.", YesNoExclamation},
    {FileErrorNumber::DiskFull, "Disk is full. Continue?", YesNoCancelQuestion},
    {FileErrorNumber::InputPastEndOfFile,
     "File has nonstandard end-of-file marker, "
     "or an attempt has been made to read beyond "
     "the end-of-file marker.",
     Exclamation},
    {FileErrorNumber::BadFileName, "Filename is illegal", Exclamation},
    {FileErrorNumber::DeviceUnavailable, "Device appears to be unavailable.", YesNoExclamation},
    {FileErrorNumber::DiskNotReady, "Insert a disk into the disk drive.", Exclamation},
    {FileErrorNumber::PathNotFound, "Path does not exist.", Exclamation},
};

struct ButtonAnswer
{
    int button;
    int result;
};

// What the button pressed asks for: 0 retry, 1 ignore, 2 cancel; any other button is not handled.
constexpr ButtonAnswer ButtonAnswers[] = {
    {MessageResult::Ok, 0},
    {MessageResult::Retry, 0},
    {MessageResult::Cancel, 2},
    {MessageResult::Abort, 2},
    {MessageResult::Ignore, 1},
};

struct OpenOutcome
{
    std::unique_ptr<QFile> file;
    int errorNumber = 0;
};

OpenOutcome Failure(int errorNumber)
{
    return {nullptr, errorNumber};
}

bool FolderOfPathExists(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

bool DeniesReadWrite(int platformError)
{
    return platformError == EACCES || platformError == EPERM || platformError == EROFS;
}

OpenOutcome OpenByMode(const QString &path, int mode, int recordLength, DataFileAccess access)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return Failure(FileErrorNumber::BadFileName);
    if (mode == DataFileMode::RandomAccess &&
        (recordLength < 1 || recordLength > MaximumRecordLength))
        return Failure(FileErrorNumber::BadRecordLength);

    const int flags = access == DataFileAccess::ReadOnly
                          ? O_RDONLY
                          : ModeOpenFlags[static_cast<size_t>(mode - 1)];
    RegularFileOpen opened = OpenRegularFile(path, flags);
    const int platformError = opened.platformError;
    if (!opened.file && (flags & O_ACCMODE) == O_RDWR && DeniesReadWrite(platformError)) {
        for (const int fallback : ReadWriteFallbacks) {
            opened = OpenRegularFile(path, fallback);
            if (opened.file || opened.platformError == 0)
                break;
        }
    }
    if (opened.file)
        return {std::move(opened.file), 0};
    // A folder, device or FIFO found at the path; and when every fallback fails too, the reason
    // told is why reading and writing was refused.
    if (opened.platformError == 0)
        return Failure(FileErrorNumber::PathFileAccessError);
    return Failure(FileErrorNumberOf(platformError, path));
}

} // namespace

std::unique_ptr<QFile> OpenDataFile(
    UserDialogs &dialogs, const QString &path, int mode, int recordLength, DataFileAccess access)
{
    if (mode < 1 || mode > ModeCount)
        return nullptr;
    OpenOutcome outcome = OpenByMode(path, mode, recordLength, access);
    if (outcome.file)
        return std::move(outcome.file);
    ShowMessage(dialogs, path, MessageFlags::Ok, QStringLiteral("Open Error"));
    FileErrors(dialogs, outcome.errorNumber);
    return nullptr;
}

int FileErrors(UserDialogs &dialogs, int errorNumber)
{
    for (const FileErrorMessage &message : FileErrorMessages) {
        if (message.errorNumber != errorNumber)
            continue;
        const int button =
            ShowMessage(dialogs,
                        QString::fromLatin1(message.text.data(), qsizetype(message.text.size())),
                        message.flags,
                        QStringLiteral("Disk Error"));
        for (const ButtonAnswer &answer : ButtonAnswers) {
            if (answer.button == button)
                return answer.result;
        }
        return NotHandled;
    }
    return NotHandled;
}

int FileErrorNumberOf(int platformError, const QString &path)
{
    if (platformError == ENOENT)
        return FolderOfPathExists(path) ? FileErrorNumber::FileNotFound
                                        : FileErrorNumber::PathNotFound;
    for (const PlatformErrorKind &kind : PlatformErrorKinds) {
        if (kind.platformError == platformError)
            return kind.errorNumber;
    }
    return FileErrorNumber::PathFileAccessError;
}
