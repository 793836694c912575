#include "chart/ChartFileStrictJson.h"

#include <QSet>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace {

// A key of an object or an index into an array.
using PathStep = std::variant<QString, qsizetype>;

struct Container
{
    bool isObject = false;
    bool expectingKey = false;
    QSet<QString> keys;
    PathStep step; // where the value being read stands in this container
};

// "chart 2: points[0].number" for charts[1].points[0].number, "aspects[0]" for aspects[0].
QString FieldName(const std::vector<PathStep> &path)
{
    QString prefix;
    std::size_t rest = 0;
    const auto *first = path.empty() ? nullptr : std::get_if<QString>(&path[0]);
    if (first && *first == QLatin1String("charts") && path.size() >= 2 &&
        std::holds_alternative<qsizetype>(path[1])) {
        prefix = QStringLiteral("chart %1").arg(std::get<qsizetype>(path[1]) + 1);
        rest = 2;
    }
    QString field;
    for (std::size_t i = rest; i < path.size(); ++i) {
        if (const auto *key = std::get_if<QString>(&path[i]))
            field += (field.isEmpty() ? QString() : QStringLiteral(".")) + *key;
        else
            field += QStringLiteral("[%1]").arg(std::get<qsizetype>(path[i]));
    }
    if (prefix.isEmpty())
        return field;
    return field.isEmpty() ? prefix : prefix + QStringLiteral(": ") + field;
}

QString Within(const QString &field, const QString &reason)
{
    return field.isEmpty() ? reason : field + QStringLiteral(": ") + reason;
}

class StrictScan
{
public:
    explicit StrictScan(QByteArrayView json)
        : m_json(json)
    {}

    QString problem()
    {
        while (m_at < m_json.size() && m_problem.isEmpty())
            step();
        return m_problem;
    }

private:
    char peek(qsizetype ahead = 0) const
    {
        return m_at + ahead < m_json.size() ? m_json[m_at + ahead] : '\0';
    }

    std::vector<PathStep> path() const
    {
        std::vector<PathStep> steps;
        for (const Container &container : m_open)
            steps.push_back(container.step);
        return steps;
    }

    void step()
    {
        const char c = m_json[m_at];
        if (c == '{' || c == '[') {
            m_open.push_back({c == '{', c == '{', {}, PathStep(qsizetype(0))});
            ++m_at;
        } else if (c == '}' || c == ']') {
            if (!m_open.empty())
                m_open.pop_back();
            ++m_at;
        } else if (c == ',') {
            if (!m_open.empty()) {
                Container &container = m_open.back();
                if (container.isObject)
                    container.expectingKey = true;
                else if (auto *index = std::get_if<qsizetype>(&container.step))
                    ++*index;
            }
            ++m_at;
        } else if (c == '"') {
            ++m_at;
            readString();
        } else {
            ++m_at; // ':', white space, numbers and the literals hold nothing to check
        }
    }

    void readString()
    {
        const bool isKey = !m_open.empty() && m_open.back().isObject && m_open.back().expectingKey;
        QString text;
        qsizetype runStart = m_at;
        const auto flushRun = [&] {
            text += QString::fromUtf8(m_json.sliced(runStart, m_at - runStart));
        };
        while (m_at < m_json.size() && m_problem.isEmpty()) {
            const auto byte = static_cast<unsigned char>(m_json[m_at]);
            if (byte == '"') {
                flushRun();
                ++m_at;
                break;
            }
            if (byte < 0x20) {
                m_problem = QStringLiteral("not JSON: control character U+%1 inside a string at "
                                           "character %2")
                                .arg(QString::number(byte, 16).toUpper().rightJustified(4, u'0'))
                                .arg(m_at);
                return;
            }
            if (byte != '\\') {
                ++m_at;
                continue;
            }
            flushRun();
            readEscape(text, isKey);
            runStart = m_at;
        }
        if (!m_problem.isEmpty() || !isKey)
            return;
        Container &object = m_open.back();
        object.step = text;
        object.expectingKey = false;
        if (object.keys.contains(text)) {
            m_problem = Within(FieldName(path()), QStringLiteral("given twice"));
            return;
        }
        object.keys.insert(text);
    }

    std::optional<char16_t> hexUnit(qsizetype at) const
    {
        if (at + 4 > m_json.size())
            return std::nullopt;
        bool ok = false;
        const uint unit = QByteArrayView(m_json.sliced(at, 4)).toUInt(&ok, 16);
        return ok ? std::optional<char16_t>(char16_t(unit)) : std::nullopt;
    }

    // At a backslash: appends what the escape stands for and moves past it.
    void readEscape(QString &text, bool isKey)
    {
        const char kind = peek(1);
        if (kind != 'u') {
            static constexpr char from[] = "\"\\/bfnrt";
            static constexpr char16_t to[] = u"\"\\/\b\f\n\r\t";
            for (std::size_t i = 0; i + 1 < sizeof from; ++i)
                if (from[i] == kind)
                    text += QChar(to[i]);
            m_at += 2;
            return;
        }
        const std::optional<char16_t> unit = hexUnit(m_at + 2);
        if (!unit) {
            m_at += 2;
            return;
        }
        if (QChar::isHighSurrogate(*unit) && peek(6) == '\\' && peek(7) == 'u') {
            const std::optional<char16_t> low = hexUnit(m_at + 8);
            if (low && QChar::isLowSurrogate(*low)) {
                text += QChar(*unit);
                text += QChar(*low);
                m_at += 12;
                return;
            }
        }
        if (QChar::isSurrogate(*unit)) {
            const QString escape = QString::fromLatin1(m_json.sliced(m_at, 6).toByteArray());
            const QString reason = QStringLiteral("holds a lone surrogate (%1), not a character")
                                       .arg(escape.toLower());
            std::vector<PathStep> field = path();
            if (isKey)
                field.pop_back(); // the key's object is named, not the key read before it
            m_problem =
                Within(FieldName(field), (isKey ? QStringLiteral("a key ") : QString()) + reason);
            return;
        }
        text += QChar(*unit);
        m_at += 6;
    }

    QByteArrayView m_json;
    qsizetype m_at = 0;
    std::vector<Container> m_open;
    QString m_problem;
};

} // namespace

QString StrictJsonProblem(QByteArrayView json)
{
    return StrictScan(json).problem();
}
