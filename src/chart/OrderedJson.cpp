#include "chart/OrderedJson.h"

#include <QJsonArray>
#include <QJsonDocument>

QByteArray JsonValueText(const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray JsonArrayText(const QJsonArray &array)
{
    QByteArrayList entries;
    for (const QJsonValue &value : array)
        entries << JsonValueText(value);
    return "[" + entries.join(", ") + "]";
}

QByteArray JsonObjectText(const std::vector<JsonField> &fields)
{
    QByteArrayList parts;
    for (const JsonField &field : fields)
        parts << JsonValueText(QLatin1String(field.first)) + ": " + JsonValueText(field.second);
    return "{" + parts.join(", ") + "}";
}

QByteArray JsonLinesText(const QByteArrayList &entries, const QByteArray &indent)
{
    if (entries.isEmpty())
        return "[]";
    return "[\n" + indent + entries.join(",\n" + indent) + "]";
}
