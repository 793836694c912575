/*
 * Turns a design record into file bytes and back. On reading, the length picks the form, the bytes
 * are decoded into that form's record, and an older record passes through the upgrade steps until
 * it is a current one; on writing, the record is encoded to the current form and handed to the
 * file saver. Failures travel up as text, an empty string meaning success.
 */
#include "design/DesignFile.h"

#include "base/SaveWholeFile.h"
#include "base/WholeFile.h"
#include "design/DesignUpgrade.h"
#include "design/LegacyDesigns.h"
#include "design/StoredForm.h"
#include "design/WheelDesign.h"

#include <span>

// A change to the record's fields that alters its stored size stops the build here, before any
// file of another length can be written.
static_assert(storedSize<WheelDesign>() == DesignFileSize);

namespace {

struct FormLength
{
    DesignFileForm form;
    qsizetype length;
};

// Both lookups below search this one table, so lengths and forms can't drift apart. The lengths
// must stay distinct, because the first match wins.
constexpr std::array<FormLength, 3> FormLengths{{
    {DesignFileForm::Current, DesignFileSize},
    {DesignFileForm::Form962, storedSize<WheelDesign962>()},
    {DesignFileForm::Form742, storedSize<WheelDesign742>()},
}};

// The view carries no length check of its own here: the caller must have matched the length to
// Record first, as DecodeDesign does.
template<class Record>
Record decodeRecord(QByteArrayView bytes)
{
    const auto data = reinterpret_cast<const unsigned char *>(bytes.data());
    Record record{};
    DecodeStored(StoredBytesView<Record>(data, storedSize<Record>()), record);
    return record;
}

QString wrongLengthReason(qint64 length)
{
    return QStringLiteral("wrong length: %1 bytes (a design file holds 2964, 962 or 742 bytes)")
        .arg(length);
}

QString fileError(const QString &path, const QString &reason)
{
    return path + QStringLiteral(": ") + reason;
}

} // namespace

std::optional<DesignFileForm> DesignFileFormOfLength(qint64 length)
{
    for (const auto &entry : FormLengths) {
        if (entry.length == length)
            return entry.form;
    }
    return std::nullopt;
}

// Gives 0 for a value that isn't in the table.
qsizetype DesignFileFormLength(DesignFileForm form)
{
    for (const auto &entry : FormLengths) {
        if (entry.form == form)
            return entry.length;
    }
    return 0;
}

StoredDesign EncodeDesign(const WheelDesign &design)
{
    return EncodeStored(design);
}

QByteArray EncodeDesignBytes(const WheelDesign &design)
{
    const StoredDesign stored = EncodeDesign(design);
    return QByteArray(reinterpret_cast<const char *>(stored.data()), DesignFileSize);
}

// The oldest form takes two steps, 742 to 962 and then 962 to current, so only the second step has
// to know the current record. That step can refuse a record, and its reason is passed on as it is.
QString DecodeDesign(QByteArrayView bytes, WheelDesign &design)
{
    const auto form = DesignFileFormOfLength(bytes.size());
    if (!form)
        return wrongLengthReason(bytes.size());
    switch (*form) {
    case DesignFileForm::Current:
        design = decodeRecord<WheelDesign>(bytes);
        return {};
    case DesignFileForm::Form962:
        return UpgradeDesign962(decodeRecord<WheelDesign962>(bytes), design);
    case DesignFileForm::Form742:
        return UpgradeDesign962(UpgradeDesign742(decodeRecord<WheelDesign742>(bytes)), design);
    }
    return wrongLengthReason(bytes.size());
}

QString ReadDesignFileBytes(const QString &path, QByteArray &bytes)
{
    // The largest of the three lengths is the limit; the callback accepts a length by returning an
    // empty text.
    Outcome<QByteArray> read = ReadWholeFile(path, DesignFileSize, [](qint64 length) {
        return DesignFileFormOfLength(length) ? QString() : wrongLengthReason(length);
    });
    if (!read.ok())
        return read.Error;
    bytes = std::move(read.Value);
    return {};
}

QString ReadDesignFile(const QString &path, WheelDesign &design)
{
    QByteArray bytes;
    if (QString error = ReadDesignFileBytes(path, bytes); !error.isEmpty())
        return error;
    // Decoding knows nothing of files, so the path is put before its reason here.
    if (QString reason = DecodeDesign(bytes, design); !reason.isEmpty())
        return fileError(path, reason);
    return {};
}

QString WriteDesignFile(const QString &path, const WheelDesign &design)
{
    if (QString reason = SaveWholeFile(path, EncodeDesignBytes(design)); !reason.isEmpty())
        return CannotBeWrittenMessage(path, reason);
    return {};
}
