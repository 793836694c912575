// Opening a file by mode, as every file the program reads or writes by handle is opened. A failed
// open tells the user which file failed and why (two message boxes: the path under "Open Error",
// then the reason under "Disk Error"), so callers only test whether a file came back.
#pragma once

#include <QString>

#include <memory>

class QFile;
class UserDialogs;

// The modes of OpenDataFile.
namespace DataFileMode {
inline constexpr int SequentialOutput = 1; // written from the start; created or emptied
inline constexpr int SequentialInput = 2;  // read from the start; the file must exist
inline constexpr int Append = 3;           // written at the end; created when missing
inline constexpr int RandomAccess = 4;     // records of a given length, read and write
inline constexpr int Binary = 5;           // bytes at any offset, read and write
} // namespace DataFileMode

enum class DataFileAccess {
    // What the mode says: random access and binary files are opened for reading and writing
    // (read only, or write only, when that is all the file allows) and created when missing.
    AsMode,
    // Reading only, whatever the mode: the file is never created or changed. For the host's
    // files, which this program only reads.
    ReadOnly,
};

// The file error numbers the messages are chosen by.
namespace FileErrorNumber {
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIoError = 57;
inline constexpr int BadRecordLength = 59;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEndOfFile = 62;
inline constexpr int BadFileName = 64;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
} // namespace FileErrorNumber

// Opens path in mode 1..5 (recordLength is the record length of mode 4, 1..32767, and is otherwise
// not used). Only regular files are opened; a folder, device or pipe is refused without waiting
// on it. Returns the open file (opened from its handle, so its fileName() is empty: the caller
// keeps the path), or null on failure: a mode outside 1..5 returns null at once without a
// message; any other failure shows the path under "Open Error", then FileErrors with the
// failure's error number.
std::unique_ptr<QFile> OpenDataFile(UserDialogs &dialogs,
                                    const QString &path,
                                    int mode,
                                    int recordLength = 0,
                                    DataFileAccess access = DataFileAccess::AsMode);

// Tells the user the reason of a file error under "Disk Error" and returns what the button
// pressed asks: 0 retry, 1 ignore, 2 cancel, 3 not handled (also for an error number with no
// message, when nothing is shown).
int FileErrors(UserDialogs &dialogs, int errorNumber);

// The file error number of a failed open of path: the platform's error (errno) mapped onto the
// numbered kinds; a missing file is FileNotFound, a missing folder on the way PathNotFound, a file
// that is there but refused BadFileMode.
int FileErrorNumberOf(int platformError, const QString &path);
