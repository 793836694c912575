/*
 * Writes a design as indented JSON text and reads such text back. Writer and reader both recurse
 * over the record by choosing a branch from each value's type at compile time, and both take the
 * field names from forEachField, so a field added to a record's description appears in both
 * directions. The reader carries the path of the value it is at, stops at the first problem and
 * keeps one error text. The result reaches the caller's design only after the whole text has been
 * accepted.
 */
#include "design/DesignJson.h"

#include "design/FieldWalk.h"
#include "design/JsonScalars.h"
#include "design/WheelDesign.h"
#include "design/Windows1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace {

constexpr int IndentWidth = 2;

// A double of at least this magnitude rounds to infinity as a float; below it, but above the
// largest float, it rounds to the largest float.
constexpr double FloatOverflowLimit = 0x1.ffffffp127;

// Builds the text in one growing string. Depth is the nesting level of the value being written,
// and each container writes its children one level deeper and its closing bracket at its own
// level.
class JsonDumpWriter
{
public:
    // Whatever is neither a scalar nor one of the two array kinds is taken for a record and needs
    // a field description for forEachField.
    template<class T>
    void write(const T &value, int depth)
    {
        if constexpr (IsJsonScalar<T>)
            m_text += JsonScalarText(value);
        else if constexpr (IsOneBasedArray<T>::value)
            writeArray(value, depth);
        else if constexpr (IsChartSlotArray<T>::value)
            writeChartSlots(value, depth);
        else
            writeObject(value, depth);
    }

    QByteArray text() const { return QByteArray::fromStdString(m_text + '\n'); }

private:
    // Starts a line indented for the given depth: depth 3 gives 6 spaces.
    void newLine(int depth)
    {
        m_text += '\n';
        m_text.append(static_cast<std::size_t>(IndentWidth * depth), ' ');
    }

    template<class Record>
    void writeObject(const Record &record, int depth)
    {
        m_text += '{';
        bool first = true;
        // The comma goes before each field but the first, so none trails after the last one, which
        // JSON forbids.
        forEachField(record, [&](const char *name, const auto &field) {
            m_text += first ? "" : ",";
            first = false;
            newLine(depth + 1);
            m_text += '"';
            m_text += name;
            m_text += "\": ";
            write(field, depth + 1);
        });
        newLine(depth);
        m_text += '}';
    }

    // Arrays of numbers on one line; arrays of records one element a line.
    template<class Array>
    void writeArray(const Array &array, int depth)
    {
        using Item = typename decltype(array.items)::value_type;
        m_text += '[';
        // The arrays count from 1, so the loop runs up to and including Count.
        for (int i = 1; i <= Array::Count; ++i) {
            if constexpr (IsJsonScalar<Item>) {
                m_text += i > 1 ? ", " : "";
            } else {
                m_text += i > 1 ? "," : "";
                newLine(depth + 1);
            }
            write(array(i), depth + 1);
        }
        if constexpr (!IsJsonScalar<Item>)
            newLine(depth);
        m_text += ']';
    }

    // Chart 1 first, each chart an array of its two slots.
    template<class Array>
    void writeChartSlots(const Array &array, int depth)
    {
        m_text += '[';
        for (int chart = 1; chart <= MaxCharts; ++chart) {
            m_text += chart > 1 ? "," : "";
            newLine(depth + 1);
            m_text += '[';
            for (int slot = 1; slot <= SlotsPerChart; ++slot) {
                m_text += slot > 1 ? "," : "";
                newLine(depth + 2);
                // Slots sit two levels below the outer array, since each chart's own bracket takes
                // up the level between.
                write(array(chart, slot), depth + 2);
            }
            newLine(depth + 1);
            m_text += ']';
        }
        newLine(depth);
        m_text += ']';
    }

    std::string m_text;
};

// Names the type for range errors: a two-byte type gives "16-bit integer".
template<class T>
QString integerTypeName()
{
    if constexpr (std::is_same_v<T, Colour>)
        return QStringLiteral("colour");
    else
        return QStringLiteral("%1-bit integer").arg(8 * sizeof(T));
}

// The shortest digits that read back as the same double, so 0.1 in the text is reported as 0.1 and
// not as a long expansion.
QString numberText(double number)
{
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

// Each read function returns false on failure with m_error set, and callers return at once, so the
// first problem is the one reported. A target may be partly filled by then; it must be thrown away
// after a failure.
class JsonDesignReader
{
public:
    const QString &error() const { return m_error; }

    // The tests mirror those of the writer, but split the scalars by type because each has its own
    // checks. The last branch again takes the value for a record.
    template<class T>
    bool read(const QJsonValue &json, T &value, const QString &path)
    {
        if constexpr (std::is_same_v<T, Real>)
            return readReal(json, value, path);
        else if constexpr (std::is_integral_v<T>)
            return readInteger(json, value, path);
        else if constexpr (IsFixedText<T>::value)
            return readText(json, value, path);
        else if constexpr (IsRawBytes<T>::value)
            return readHex(json, value, path);
        else if constexpr (IsOneBasedArray<T>::value)
            return readArray(json, value, path);
        else if constexpr (IsChartSlotArray<T>::value)
            return readChartSlots(json, value, path);
        else
            return readObject(json, value, path);
    }

private:
    // Returns false so that a caller can record the problem and leave in one statement.
    bool fail(const QString &path, const QString &problem)
    {
        m_error = path + QStringLiteral(": ") + problem;
        return false;
    }

    template<class T>
    bool readInteger(const QJsonValue &json, T &value, const QString &path)
    {
        if (!json.isDouble())
            return fail(path, QStringLiteral("expected an integer"));
        const double number = json.toDouble();
        // JSON has a single number type, so 2.0 is accepted as 2 while 2.5 is refused.
        if (number != std::trunc(number))
            return fail(path,
                        QStringLiteral("expected an integer, got %1").arg(numberText(number)));
        constexpr auto min = std::numeric_limits<T>::min();
        constexpr auto max = std::numeric_limits<T>::max();
        // The range is tested on the double, before the cast, because converting an out-of-range
        // double to an integer is undefined behaviour. For a signed 16-bit field, 32767 passes and
        // 32768 is refused.
        if (number < static_cast<double>(min) || number > static_cast<double>(max))
            return fail(path,
                        QStringLiteral("%1 outside the range %2 to %3 of a %4")
                            .arg(numberText(number))
                            .arg(min)
                            .arg(max)
                            .arg(integerTypeName<T>()));
        value = static_cast<T>(number);
        return true;
    }

    bool readReal(const QJsonValue &json, Real &value, const QString &path)
    {
        // A string here is the bit-pattern spelling, used for values that a JSON number can't
        // carry.
        if (json.isString()) {
            const QString text = json.toString();
            const auto pattern = RealFromBitPattern(
                std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                    static_cast<std::size_t>(text.size())));
            if (!pattern)
                return fail(path, QStringLiteral("expected a number or \"0x\" and 8 hex digits"));
            value = *pattern;
            return true;
        }
        if (!json.isDouble())
            return fail(path, QStringLiteral("expected a number"));
        const double number = json.toDouble();
        // Written as a negated "less than" so that a NaN would be refused too. 1e39 fails here,
        // while 3.4e38 still fits a float.
        if (!(std::fabs(number) < FloatOverflowLimit))
            return fail(
                path,
                QStringLiteral("%1 outside the range of a 32-bit real").arg(numberText(number)));
        value = RealFromJsonNumber(number);
        return true;
    }

    template<int N>
    bool readText(const QJsonValue &json, FixedText<N> &value, const QString &path)
    {
        if (!json.isString())
            return fail(path, QStringLiteral("expected a string"));
        const QString text = json.toString();
        // Each UTF-16 unit becomes exactly one byte below, so the count of units can be held
        // against the field's size in bytes.
        if (text.size() > N)
            return fail(path,
                        QStringLiteral("%1 characters, more than %2").arg(text.size()).arg(N));
        std::string bytes;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t character = text.at(i).unicode();
            const auto byte = UnicodeToWindows1252(character);
            // One character without a Windows-1252 byte refuses the whole text instead of being
            // replaced. Positions count from 1 and the code is padded to four digits: a Greek
            // alpha in first place is reported as U+03b1 at position 1.
            if (!byte)
                return fail(path,
                            QStringLiteral("character U+%1 at position %2 has no Windows-1252 byte")
                                .arg(static_cast<unsigned>(character), 4, 16, QLatin1Char('0'))
                                .arg(i + 1));
            bytes += static_cast<char>(*byte);
        }
        // The field is assigned only once every character has been converted.
        value.assign(bytes);
        return true;
    }

    template<int N>
    bool readHex(const QJsonValue &json, RawBytes<N> &value, const QString &path)
    {
        // toString gives an empty string for any other JSON type, so the type is tested
        // separately. Two digits make a byte: a 12-byte field takes 24.
        const QString text = json.toString();
        if (!json.isString() ||
            !BytesFromHex(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                              static_cast<std::size_t>(text.size())),
                          value.bytes))
            return fail(path, QStringLiteral("expected a string of %1 hex digits").arg(2 * N));
        return true;
    }

    template<class Array>
    bool readArray(const QJsonValue &json, Array &array, const QString &path)
    {
        // toArray gives an empty array for a value that isn't one, which makes this safe to call
        // before the type test. The count must match exactly; a short array isn't filled up with
        // defaults.
        const QJsonArray items = json.toArray();
        if (!json.isArray() || items.size() != Array::Count)
            return fail(path, QStringLiteral("expected an array of %1 elements").arg(Array::Count));
        for (int i = 1; i <= Array::Count; ++i) {
            // JSON elements count from 0 and the record's from 1, so items.at(0) goes to array(1)
            // and its path ends in "(1)".
            if (!read(items.at(i - 1), array(i), path + QStringLiteral("(%1)").arg(i)))
                return false;
        }
        return true;
    }

    template<class Array>
    bool readChartSlots(const QJsonValue &json, Array &array, const QString &path)
    {
        const QJsonArray charts = json.toArray();
        if (!json.isArray() || charts.size() != MaxCharts)
            return fail(path,
                        QStringLiteral("expected an array of %1 charts of %2 slots")
                            .arg(MaxCharts)
                            .arg(SlotsPerChart));
        // Two levels of JSON arrays map to one pair of indices. A wrong slot count is reported
        // against the chart, as "(2)", and a wrong slot value against both, as "(2,1)".
        for (int chart = 1; chart <= MaxCharts; ++chart) {
            const QJsonValue slotsValue = charts.at(chart - 1);
            const QJsonArray chartSlots = slotsValue.toArray();
            if (!slotsValue.isArray() || chartSlots.size() != SlotsPerChart)
                return fail(path + QStringLiteral("(%1)").arg(chart),
                            QStringLiteral("expected an array of %1 slots").arg(SlotsPerChart));
            for (int slot = 1; slot <= SlotsPerChart; ++slot) {
                const QString slotPath = path + QStringLiteral("(%1,%2)").arg(chart).arg(slot);
                if (!read(chartSlots.at(slot - 1), array(chart, slot), slotPath))
                    return false;
            }
        }
        return true;
    }

    template<class Record>
    bool readObject(const QJsonValue &json, Record &record, const QString &path)
    {
        if (!json.isObject())
            return fail(path.isEmpty() ? QStringLiteral("JSON") : path,
                        QStringLiteral("expected an object"));
        const QJsonObject object = json.toObject();
        // At the top the path is empty and fields stand without a leading dot; below it they join
        // up, as in "Zodiac(2,1).GlyphType".
        const QString prefix = path.isEmpty() ? QString() : path + QLatin1Char('.');
        QStringList names;
        bool ok = true;
        // The walk has no early exit, so after a failure the remaining fields are passed over;
        // reading on could overwrite the first error with a later one.
        forEachField(record, [&](const char *name, auto &field) {
            names.append(QLatin1String(name));
            if (!ok)
                return;
            const auto found = object.constFind(QLatin1String(name));
            if (found == object.constEnd())
                ok = fail(prefix + QLatin1String(name), QStringLiteral("field missing"));
            else
                ok = read(found.value(), field, prefix + QLatin1String(name));
        });
        if (!ok)
            return false;
        // Runs only when every declared field was found and read. A misspelled key is therefore
        // reported as a missing field under its right name, not as an unknown one.
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (!names.contains(it.key()))
                return fail(prefix + it.key(), QStringLiteral("unknown field"));
        }
        return true;
    }

    QString m_error;
};

QString parseErrorText(QByteArrayView json, const QJsonParseError &error)
{
    // The clamp keeps the offset inside the text, as first() must not be asked for more bytes than
    // there are.
    const qsizetype offset = std::clamp<qsizetype>(error.offset, 0, json.size());
    const QByteArrayView before = json.first(offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return QStringLiteral("malformed JSON at line %1, column %2 (offset %3): %4")
        .arg(before.count('\n') + 1)
        .arg(offset - lineStart + 1)
        .arg(offset)
        .arg(error.errorString());
}

} // namespace

QByteArray DesignToJson(const WheelDesign &design)
{
    JsonDumpWriter writer;
    writer.write(design, 0);
    return writer.text();
}

// Syntax errors are reported by position in the text, errors in the content by field path.
QString DesignFromJson(QByteArrayView json, WheelDesign &design)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return parseErrorText(json, parseError);
    if (!document.isObject())
        return QStringLiteral("expected a JSON object holding a design");
    // Reading fills this separate record, which is what keeps the caller's design unchanged when a
    // later field fails.
    WheelDesign read{};
    JsonDesignReader reader;
    // The empty path marks the top-level object.
    if (!reader.read(QJsonValue(document.object()), read, QString()))
        return reader.error();
    design = read;
    return {};
}
