// The design as JSON, for scripts: one object whose keys are the record's field names in
// declared order. Numbers as stored, reals in their shortest exact text (bit patterns for
// values JSON numbers cannot carry), text decoded from Windows-1252, reserved bytes as hex; a
// dump read back gives the same record, byte for byte.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct WheelDesign;

// The record as UTF-8 JSON text, fields in declared order, ending with a line break.
QByteArray DesignToJson(const WheelDesign &design);

// Reads a record from JSON in the dump's format; every field must be present with the right
// type and within its type's range (key order does not matter). Returns an empty string, or the
// reason with its position in the text or the path of the field; on failure the design is left
// as it was.
QString DesignFromJson(QByteArrayView json, WheelDesign &design);
