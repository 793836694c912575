// Design files: one packed record and nothing else. The current form is 2964 bytes and is the
// only form written; the older 962- and 742-byte forms are read and upgraded. The file's length
// alone tells the form. Readers return an error text rather than showing dialogs.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

struct WheelDesign;

enum class DesignFileForm { Current, Form962, Form742 };

inline constexpr qsizetype DesignFileSize = 2964;

using StoredDesign = std::array<unsigned char, DesignFileSize>;

// The form of a file of the given length, if it is a design file at all.
std::optional<DesignFileForm> DesignFileFormOfLength(qint64 length);
qsizetype DesignFileFormLength(DesignFileForm form);

// The record in its 2964-byte stored form.
StoredDesign EncodeDesign(const WheelDesign &design);
QByteArray EncodeDesignBytes(const WheelDesign &design);

// Reads a record of any of the three forms, upgrading an older one. Returns an empty string,
// or the reason the bytes are not a design; on failure the design is left as it was.
QString DecodeDesign(QByteArrayView bytes, WheelDesign &design);

// Reads a whole design file, refusing a wrong length before reading. Errors name the file.
QString ReadDesignFileBytes(const QString &path, QByteArray &bytes);
QString ReadDesignFile(const QString &path, WheelDesign &design);

// Writes the 2964-byte form through a temporary file that replaces the target only when
// complete, so a failed write leaves any existing file untouched. Errors name the file.
QString WriteDesignFile(const QString &path, const WheelDesign &design);
