#include "host/RulershipsFile.h"

#include "host/FolderTable.h"
#include "design/RunTimeError.h"
#include "design/ShowMessage.h"
#include "files/DataFile.h"
#include "files/FileNameCase.h"
#include "render/MarkCharacters.h"

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <optional>
#include <string>

namespace {

// The set count is a 16-bit number.
constexpr qint64 MaximumSetCount = std::numeric_limits<qint16>::max();

// Within a record: twelve blocks of nine bytes after the set's two names, one block a sign.
constexpr qsizetype SignBlocksOffset = 55;
constexpr qsizetype SignBlockLength = 9;
constexpr qsizetype SignRulerByte = 0;
constexpr qsizetype FirstDecanRulerByte = 6;
constexpr int DecansPerSign = 3;
constexpr int SignCount = 12;

static_assert(SignBlocksOffset + SignCount * SignBlockLength == RulershipRecordLength);

RulershipSet RulershipSetOf(QByteArrayView record)
{
    RulershipSet set;
    for (int sign = 0; sign < SignCount; ++sign) {
        const QByteArrayView block =
            record.sliced(SignBlocksOffset + sign * SignBlockLength, SignBlockLength);
        set.signRulers[std::size_t(sign)] = std::uint8_t(block[SignRulerByte]);
        for (int third = 0; third < DecansPerSign; ++third) {
            set.decanRulers[std::size_t(sign * DecansPerSign + third)] =
                std::uint8_t(block[FirstDecanRulerByte + third]);
        }
    }
    return set;
}

void CheckSetCount(qint64 count)
{
    if (count > MaximumSetCount)
        throw RunTimeError(RunTimeErrorKind::Overflow,
                           "rulership set count " + std::to_string(count) + " beyond " +
                               std::to_string(MaximumSetCount));
}

// The sets of the open file, or nothing when it cannot be read whole. The length is checked
// before anything is read, so an oversized file is never taken into memory.
std::optional<std::vector<RulershipSet>> ReadRulershipsFile(QFile &file)
{
    try {
        const qint64 count = file.size() / RulershipRecordLength;
        CheckSetCount(count);
        const qint64 wanted = count * RulershipRecordLength;
        const QByteArray bytes = file.read(wanted);
        if (bytes.size() != wanted)
            return std::nullopt;
        return ReadRulershipRecords(bytes);
    } catch (const RunTimeError &) {
        return std::nullopt;
    }
}

QString ReadErrorMessage(const QString &path)
{
    const QString newLine = QString::fromLatin1(NewLine.data(), qsizetype(NewLine.size()));
    return QStringLiteral("Error attempting to read rulerships file: ") + newLine + path + newLine +
           newLine +
           QStringLiteral(
               "Program will continue normally, but only be able to use modern rulerships.");
}

RulershipsLoad Install(RulershipsLoad load, std::vector<RulershipSet> sets, RulershipsSource source)
{
    InstallRulershipSets(std::move(sets));
    load.source = source;
    load.setCount = RulershipSetCount();
    return load;
}

RulershipsLoad FallBackAfterReadError(UserDialogs &dialogs, RulershipsLoad load)
{
    ShowMessage(dialogs,
                ReadErrorMessage(load.path),
                MessageFlags::Ok | MessageFlags::IconExclamation,
                QStringLiteral("Non-Fatal File Error"));
    return Install(std::move(load), {}, RulershipsSource::BuiltInError);
}

} // namespace

std::vector<RulershipSet> ReadRulershipRecords(QByteArrayView bytes)
{
    const qint64 count = bytes.size() / RulershipRecordLength;
    CheckSetCount(count);
    std::vector<RulershipSet> sets;
    sets.reserve(std::size_t(count));
    for (qint64 k = 0; k < count; ++k)
        sets.push_back(
            RulershipSetOf(bytes.sliced(k * RulershipRecordLength, RulershipRecordLength)));
    return sets;
}

RulershipsLoad LoadRulerships(UserDialogs &dialogs, const FolderTable &folders)
{
    const QString &folder = folders.FolderPath(FolderEntry::Settings);
    RulershipsLoad load;
    load.path = FindFileIgnoringCase(folder, QString::fromLatin1(RulershipsFileName));
    if (QFileInfo(folder).isDir() && !QFileInfo::exists(load.path))
        return FallBackAfterReadError(dialogs, std::move(load));

    std::optional<std::vector<RulershipSet>> sets;
    {
        const auto file = OpenDataFile(dialogs,
                                       load.path,
                                       DataFileMode::RandomAccess,
                                       RulershipRecordLength,
                                       DataFileAccess::ReadOnly);
        if (!file)
            return Install(std::move(load), {}, RulershipsSource::BuiltInEmpty);
        sets = ReadRulershipsFile(*file);
    } // the file is closed before the user is told
    if (!sets)
        return FallBackAfterReadError(dialogs, std::move(load));
    if (sets->empty())
        return Install(std::move(load), {}, RulershipsSource::BuiltInEmpty);
    return Install(std::move(load), std::move(*sets), RulershipsSource::File);
}
