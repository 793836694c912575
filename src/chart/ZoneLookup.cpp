#include "chart/ZoneLookup.h"

#include "chart/UniversalTime.h"

#include <QStringList>

#include <algorithm>

namespace {

// The text a zone name is compared by: lower case, each run of spaces and underscores as one
// underscore.
QString SpellingKey(QStringView text)
{
    QString key;
    for (const QChar c : text.trimmed()) {
        const bool gap = c.isSpace() || c == u'_';
        if (!gap)
            key += c.toLower();
        else if (!key.endsWith(u'_'))
            key += u'_';
    }
    return key;
}

QString LastPart(const QString &key)
{
    return key.section(u'/', -1);
}

// The copies of the database under posix/ (the same zones) and right/ (counting leap seconds):
// never what a spelling means, only reached by their full names.
bool IsCopy(const QString &name)
{
    return name.startsWith(QLatin1String("posix/")) || name.startsWith(QLatin1String("right/"));
}

} // namespace

std::vector<ZoneMatch> MatchZones(QStringView typed, const Atlas &atlas, int limit)
{
    std::vector<ZoneMatch> matches;
    const QString key = SpellingKey(typed);
    if (key.isEmpty() || limit <= 0)
        return matches;
    const auto offer = [&](const QString &zone, const QString &label) {
        const bool known = std::any_of(
            matches.begin(), matches.end(), [&](const ZoneMatch &m) { return m.Zone == zone; });
        if (!known && int(matches.size()) < limit)
            matches.push_back({zone, label});
    };
    const QStringList names = ZoneNames();
    QStringList holding;
    for (const QString &name : names) {
        if (IsCopy(name))
            continue;
        const QString nameKey = SpellingKey(name);
        if (LastPart(nameKey).startsWith(key) || nameKey.startsWith(key))
            offer(name, name);
        else if (nameKey.contains(key))
            holding << name;
    }
    for (const QString &name : holding)
        offer(name, name);
    for (const AtlasPlace &place : atlas.find(typed, limit))
        offer(place.Zone, QStringLiteral("%1 (%2)").arg(place.Zone, place.label()));
    return matches;
}

std::optional<QString> ZoneSpelledAs(QStringView typed)
{
    const QString written = typed.trimmed().toString();
    if (IsZoneName(written))
        return written;
    const QString key = SpellingKey(typed);
    if (key.isEmpty())
        return std::nullopt;
    std::optional<QString> whole;
    QStringList byLastPart;
    for (const QString &name : ZoneNames()) {
        const QString nameKey = SpellingKey(name);
        if (nameKey == key)
            whole = name;
        else if (LastPart(nameKey) == key && !IsCopy(name))
            byLastPart << name;
    }
    if (whole)
        return whole;
    if (byLastPart.size() == 1)
        return byLastPart.front();
    return std::nullopt;
}
