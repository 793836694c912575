// JSON written for people to read: keys in the order given (QJsonObject sorts them), small
// objects on one line, long arrays one entry a line. The chart listing and the chart file's
// writer share it.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QJsonArray>
#include <QJsonValue>

#include <utility>
#include <vector>

using JsonField = std::pair<const char *, QJsonValue>;

// One value, compact: numbers as short as they read back exactly, texts escaped.
QByteArray JsonValueText(const QJsonValue &value);

// [value, value] with a space after each comma.
QByteArray JsonArrayText(const QJsonArray &array);

// {"key": value, "key": value} in the fields' order.
QByteArray JsonObjectText(const std::vector<JsonField> &fields);

// "[]", or "[\n" + indent + each entry joined by ",\n" + indent + "]".
QByteArray JsonLinesText(const QByteArrayList &entries, const QByteArray &indent);
