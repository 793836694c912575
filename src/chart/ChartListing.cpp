#include "chart/ChartListing.h"

#include "chart/OrbMotion.h"
#include "chart/ChartPointNames.h"
#include "chart/OrderedJson.h"

#include <QByteArrayList>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cmath>

namespace {

QString PointName(int number)
{
    return QString::fromLatin1(ChartPointName(number));
}

// Sign, degree and minute, the minute cut off rather than rounded as an ephemeris prints it.
QString ZodiacPosition(double longitude)
{
    const long minutes = std::lround(std::floor(longitude * 60.0 + 1e-7)) % (360 * 60);
    return QStringLiteral("%1°%2' %3")
        .arg(minutes / 60 % 30, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(ZodiacSignNames[std::size_t(minutes / 1800)]));
}

QString AngleText(double degrees)
{
    const long minutes = std::lround(degrees * 60.0);
    return QStringLiteral("%1°%2'").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString UniversalText(const LoadedChart &loaded)
{
    return loaded.Universal.isValid() ? loaded.Universal.toString(Qt::ISODate) : QString();
}

QString KindText(const LoadedChart &loaded)
{
    return QString::fromLatin1(NameOfChoice(ChartKindNames, loaded.Kind));
}

QString ForText(const LoadedChart &loaded)
{
    return loaded.For.isValid() ? loaded.For.toString(Qt::ISODate) : QString();
}

QString HousesText(const LoadedChart &loaded)
{
    return loaded.Houses ? QString::fromLatin1(NameOfChoice(HouseSystemNames, *loaded.Houses))
                         : QString();
}

void ListChart(const LoadedChart &loaded, int number, QStringList &lines)
{
    const ChartRecord &chart = loaded.Chart;
    lines << QStringLiteral("Chart %1: %2").arg(number).arg(QString::fromStdString(chart.Name));
    if (!loaded.Place.isEmpty())
        lines << QStringLiteral("  place: %1").arg(loaded.Place);
    if (loaded.Kind != ChartKind::Natal)
        lines << QStringLiteral("  kind: %1").arg(KindText(loaded));
    if (loaded.For.isValid())
        lines << QStringLiteral("  for: %1").arg(ForText(loaded));
    if (!chart.HasHouses)
        lines << QStringLiteral("  %1, time unknown: local noon, no houses")
                     .arg(UniversalText(loaded));
    else if (loaded.Universal.isValid())
        lines << QStringLiteral("  %1, %2 houses").arg(UniversalText(loaded), HousesText(loaded));
    else if (loaded.Kind == ChartKind::Natal)
        lines << QStringLiteral("  ready positions");
    else
        lines << QStringLiteral("  %1 houses").arg(HousesText(loaded));
    if (chart.HasHouses)
        lines << QStringLiteral("  Ascendant %1, Midheaven %2, ayanamsa %3")
                     .arg(ZodiacPosition(chart.Ascendant),
                          ZodiacPosition(chart.Midheaven),
                          AngleText(chart.Ayanamsa));
    else
        lines << QStringLiteral("  ayanamsa %1").arg(AngleText(chart.Ayanamsa));
    lines << QStringLiteral("  Points");
    for (const ChartPoint &point : chart.Points)
        lines << QStringLiteral("    %1  %2  %3%4")
                     .arg(PointName(point.Number), -11)
                     .arg(ZodiacPosition(point.Longitude), -19)
                     .arg(point.Speed, 9, 'f', 4)
                     .arg(point.Retrograde ? QStringLiteral("  R") : QString());
    if (chart.HasHouses)
        lines << QStringLiteral("  Cusps");
    for (int k = 0; chart.HasHouses && k < ChartCuspCount; ++k)
        lines << QStringLiteral("    %1  %2")
                     .arg(k + 1, 2)
                     .arg(ZodiacPosition(chart.Cusps[std::size_t(k)]));
    lines << QStringLiteral("  Aspects");
    if (chart.Aspects.empty())
        lines << QStringLiteral("    none");
    for (const ChartAspect &aspect : chart.Aspects)
        lines << QStringLiteral("    %1  %2  %3  orb %4")
                     .arg(PointName(aspect.FromPoint), -11)
                     .arg(QString::number(aspect.Angle) + QStringLiteral("°"), 4)
                     .arg(PointName(aspect.ToPoint), -11)
                     .arg(AngleText(aspect.Orb));
}

QJsonValue TextOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QByteArray ChartJson(const LoadedChart &loaded)
{
    const ChartRecord &chart = loaded.Chart;
    // A birth of unknown time has no angles and no cusps.
    const QJsonValue none(QJsonValue::Null);
    QJsonArray cusps;
    for (double cusp : chart.Cusps)
        cusps.append(cusp);
    QByteArrayList points;
    for (const ChartPoint &point : chart.Points)
        points << JsonObjectText({{"number", point.Number},
                                  {"name", PointName(point.Number)},
                                  {"longitude", point.Longitude},
                                  {"speed", point.Speed},
                                  {"retrograde", point.Retrograde}});
    QByteArrayList aspects;
    for (const ChartAspect &aspect : chart.Aspects)
        aspects << JsonObjectText(
            {{"from", aspect.FromPoint},
             {"to", aspect.ToPoint},
             {"aspect", aspect.Angle},
             {"orb", aspect.Orb},
             {"applying", MotionOf(aspect, chart, chart) == AspectMotion::Applying}});
    const QByteArray head = JsonObjectText({{"name", QString::fromStdString(chart.Name)},
                                            {"place", TextOrNull(loaded.Place)},
                                            {"kind", KindText(loaded)},
                                            {"ut", TextOrNull(UniversalText(loaded))},
                                            {"for", TextOrNull(ForText(loaded))},
                                            {"houses", TextOrNull(HousesText(loaded))},
                                            {"ascendant", chart.HasHouses ? chart.Ascendant : none},
                                            {"midheaven", chart.HasHouses ? chart.Midheaven : none},
                                            {"ayanamsa", chart.Ayanamsa},
                                            {"cusps", chart.HasHouses ? cusps : none}});
    const QByteArray indent = "    ";
    return head.chopped(1) + ",\n   \"points\": " + JsonLinesText(points, indent) +
           ",\n   \"aspects\": " + JsonLinesText(aspects, indent) + "}";
}

} // namespace

QString ChartListingText(const ChartSet &charts)
{
    QStringList lines;
    for (int c = 1; c <= charts.Count(); ++c) {
        if (c > 1)
            lines << QString();
        ListChart(*charts.Loaded(c), c, lines);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray ChartListingJson(const ChartSet &charts)
{
    QByteArrayList listed;
    for (int c = 1; c <= charts.Count(); ++c)
        listed << ChartJson(*charts.Loaded(c));
    // The orbs the aspects were found with, of each aspect searched for: within a chart and
    // between two.
    QByteArrayList orbs;
    for (const AspectKind &kind : charts.Choices().Aspects)
        if (kind.Show)
            orbs << JsonObjectText(
                {{"aspect", kind.Angle}, {"orb", kind.Orb}, {"orbBetween", kind.OrbBetween}});
    return "{\"charts\": [\n  " + listed.join(",\n  ") + "\n],\n \"orbs\": " +
           JsonLinesText(orbs, "  ") + "}\n";
}
