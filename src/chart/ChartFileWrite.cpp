// Writing a ChartFileData as a chart file people can read: one chart a line (a ready chart's
// points one a line), keys in the order the format lists them, and only what differs from the
// defaults where a default exists.
#include "chart/ChartFileData.h"

#include "chart/ChartFileKeys.h"
#include "chart/OrderedJson.h"

#include <QCalendar>
#include <QJsonArray>

#include <type_traits>
#include <variant>

namespace {

namespace Key = ChartFileKeys;

// One "key": value part of an object whose value is already JSON text.
QByteArray Part(QLatin1String key, const QByteArray &valueText)
{
    return JsonValueText(QJsonValue(key)) + ": " + valueText;
}

QByteArray Part(QLatin1String key, const QJsonValue &value)
{
    return Part(key, value.isArray() ? JsonArrayText(value.toArray()) : JsonValueText(value));
}

QByteArray ObjectOf(const QByteArrayList &parts)
{
    return "{" + parts.join(", ") + "}";
}

template<typename Choice, std::size_t N>
QJsonValue ChoiceText(const NamedChoice<Choice> (&table)[N], Choice value)
{
    const std::string_view name = NameOfChoice(table, value);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QJsonArray ArrayOf(const std::vector<int> &numbers)
{
    QJsonArray array;
    for (int number : numbers)
        array.append(number);
    return array;
}

template<typename Owner>
void AppendRingLists(const Owner &owner, QByteArrayList &parts)
{
    if (owner.PlanetRingPoints)
        parts << Part(Key::Planets, ArrayOf(*owner.PlanetRingPoints));
    if (owner.ExtraRingPoints)
        parts << Part(Key::Extra, ArrayOf(*owner.ExtraRingPoints));
}

// The day as written in the birth's calendar.
QString DateText(QDate date, ChartCalendar calendar)
{
    const QCalendar written(calendar == ChartCalendar::Julian ? QCalendar::System::Julian
                                                              : QCalendar::System::Gregorian);
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(written), 4, 10, QLatin1Char('0'))
        .arg(date.month(written), 2, 10, QLatin1Char('0'))
        .arg(date.day(written), 2, 10, QLatin1Char('0'));
}

QString TimeText(QTime time)
{
    return time.toString(time.second() ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

QByteArray BirthText(const BirthData &birth, const QByteArrayList &lists)
{
    QByteArrayList parts;
    if (!birth.Name.isEmpty())
        parts << Part(Key::Name, birth.Name);
    if (!birth.Place.isEmpty())
        parts << Part(Key::Place, birth.Place);
    if (birth.Now) {
        parts << Part(Key::Date, QJsonValue(Key::Now));
    } else {
        parts << Part(Key::Date, DateText(birth.Date, birth.Calendar));
        parts << Part(Key::Time, birth.TimeUnknown ? QString(Key::Unknown) : TimeText(birth.Time));
    }
    if (birth.Calendar != ChartCalendar::Gregorian)
        parts << Part(Key::Calendar, ChoiceText(ChartCalendarNames, birth.Calendar));
    if (!birth.Zone.isEmpty())
        parts << Part(Key::Zone, birth.Zone);
    parts << Part(Key::Latitude, birth.Latitude) << Part(Key::Longitude, birth.Longitude);
    parts << Part(Key::Houses, ChoiceText(HouseSystemNames, birth.Houses));
    if (birth.Node != LunarNode::True)
        parts << Part(Key::Node, ChoiceText(LunarNodeNames, birth.Node));
    if (birth.SiderealMode != Ayanamsa::Lahiri)
        parts << Part(Key::Ayanamsa, ChoiceText(AyanamsaNames, birth.SiderealMode));
    return ObjectOf(parts + lists);
}

QByteArray PointText(const ChartPoint &point)
{
    QByteArrayList parts;
    parts << Part(Key::Number, point.Number) << Part(Key::Longitude, point.Longitude);
    if (point.Speed != 0)
        parts << Part(Key::Speed, point.Speed);
    if (point.Retrograde != (point.Speed < 0))
        parts << Part(Key::Retrograde, point.Retrograde);
    return ObjectOf(parts);
}

QByteArray ReadyText(const ReadyChartEntry &ready, const QByteArrayList &lists)
{
    QByteArrayList parts;
    QByteArrayList points;
    for (const ChartPoint &point : ready.Points)
        points << PointText(point);
    QJsonArray cusps;
    for (double cusp : ready.Cusps)
        cusps.append(cusp);
    if (!ready.Name.isEmpty())
        parts << Part(Key::Name, ready.Name);
    parts << Part(Key::Points, JsonLinesText(points, "      ")) << Part(Key::Cusps, cusps);
    if (ready.Ayanamsa)
        parts << Part(Key::Ayanamsa, *ready.Ayanamsa);
    return ObjectOf(parts + lists);
}

QByteArray DerivedText(const DerivedChartEntry &derived, const QByteArrayList &lists)
{
    QByteArrayList parts;
    if (!derived.Name.isEmpty())
        parts << Part(Key::Name, derived.Name);
    parts << Part(Key::Kind, ChoiceText(ChartKindNames, derived.Kind));
    parts << (derived.Of.size() == 1 ? Part(Key::Of, derived.Of.front())
                                     : Part(Key::Of, ArrayOf(derived.Of)));
    if (!derived.Place.isEmpty())
        parts << Part(Key::Place, derived.Place);
    if (derived.Now)
        parts << Part(Key::Date, QJsonValue(Key::Now));
    else if (derived.Date.isValid())
        parts << Part(Key::Date, DateText(derived.Date, ChartCalendar::Gregorian));
    if (derived.Time.isValid())
        parts << Part(Key::Time, TimeText(derived.Time));
    if (!derived.Zone.isEmpty())
        parts << Part(Key::Zone, derived.Zone);
    if (derived.Kind == ChartKind::SolarReturn)
        parts << Part(Key::Year, derived.Year);
    if (derived.Latitude && derived.Longitude)
        parts << Part(Key::Latitude, *derived.Latitude) << Part(Key::Longitude, *derived.Longitude);
    if (derived.Houses)
        parts << Part(Key::Houses, ChoiceText(HouseSystemNames, *derived.Houses));
    if (derived.Angles)
        parts << Part(Key::Angles, ChoiceText(ProgressedAnglesNames, *derived.Angles));
    return ObjectOf(parts + lists);
}

QByteArray EntryText(const ChartEntry &entry)
{
    QByteArrayList lists;
    AppendRingLists(entry, lists);
    if (const auto *birth = std::get_if<BirthData>(&entry.Data))
        return BirthText(*birth, lists);
    if (const auto *derived = std::get_if<DerivedChartEntry>(&entry.Data))
        return DerivedText(*derived, lists);
    return ReadyText(std::get<ReadyChartEntry>(entry.Data), lists);
}

QString ColourText(std::uint32_t bgr)
{
    const std::uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// One setting of an aspect as a "key": value part.
QByteArray SettingText(const AspectSetting &setting, const AspectKind &kind)
{
    const QLatin1String key(setting.key.data(), qsizetype(setting.key.size()));
    return std::visit(
        [&](auto member) {
            using Value = std::remove_cvref_t<decltype(kind.*member)>;
            if constexpr (std::is_same_v<Value, std::uint32_t>)
                return Part(key, ColourText(kind.*member));
            else if constexpr (std::is_same_v<Value, AspectLine>)
                return Part(key, ChoiceText(AspectLineNames, kind.*member));
            else
                return Part(key, QJsonValue(kind.*member));
        },
        setting.member);
}

// The aspects whose settings differ from the defaults, with only the settings that differ.
QByteArrayList AspectTexts(const AspectTable &aspects)
{
    QByteArrayList entries;
    for (std::size_t i = 0; i < aspects.size(); ++i) {
        const AspectKind &kind = aspects[i];
        const AspectKind &standard = DefaultAspectKinds[i];
        if (SameAspectSettings(kind, standard))
            continue;
        QByteArrayList parts;
        parts << Part(Key::Aspect, kind.Angle);
        for (const AspectSetting &setting : AspectSettings)
            if (!SameSetting(setting, kind, standard))
                parts << SettingText(setting, kind);
        entries << ObjectOf(parts);
    }
    return entries;
}

} // namespace

QByteArray WriteChartFile(const ChartFileData &fileData)
{
    QByteArrayList charts;
    for (const ChartEntry &entry : fileData.Charts)
        charts << EntryText(entry);
    QByteArrayList parts;
    parts << Part(Key::Charts, JsonLinesText(charts, "  "));
    AppendRingLists(fileData, parts);
    if (const QByteArrayList aspects = AspectTexts(fileData.Aspects); !aspects.isEmpty())
        parts << Part(Key::Aspects, JsonLinesText(aspects, "  "));
    if (fileData.AspectGroups != AspectPointGroups{}) {
        QJsonArray groups;
        for (const AspectPointGroupName &group : AspectPointGroupNames)
            if (fileData.AspectGroups.*(group.group))
                groups.append(QString::fromLatin1(group.name.data(), qsizetype(group.name.size())));
        parts << Part(Key::AspectGroups, groups);
    }
    return "{" + parts.join(",\n ") + "}\n";
}
