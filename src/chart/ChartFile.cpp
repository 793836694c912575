#include "chart/ChartFile.h"

#include "chart/OrbSearch.h"
#include "chart/ComputeChart.h"
#include "chart/Ephemeris.h"
#include "chart/UniversalTime.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int AscendantPoint = 22;
constexpr int MidheavenPoint = 23;
constexpr int LastPoint = 35;
constexpr double J2000 = 2451545.0;

// The fields each part of the file may hold; anything else is a mistake worth telling.
const QStringList FileFields = {"charts", "planets", "extra", "aspects"};
const QStringList BirthFields = {"name",
                                 "date",
                                 "time",
                                 "zone",
                                 "latitude",
                                 "longitude",
                                 "houses",
                                 "node",
                                 "ayanamsa",
                                 "planets",
                                 "extra"};
const QStringList ReadyFields = {"name", "points", "cusps", "ayanamsa", "planets", "extra"};
const QStringList PointFields = {"number", "longitude", "speed", "retrograde"};
const QStringList AspectFields = {"aspect", "orb", "colour"};

// A refusal: where in the file, and why.
struct Refusal
{
    QString message;
};

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString NumberText(double value)
{
    return QString::number(value, 'g', 10);
}

void CheckFields(const QJsonObject &object, const QStringList &known, const QString &where)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!known.contains(it.key()))
            throw Refusal{where + QStringLiteral("unknown field %1 (known: %2)")
                                      .arg(Quoted(it.key()), known.join(QStringLiteral(", ")))};
}

// The context of a field's message: "chart 2: latitude: ...".
class Place
{
public:
    explicit Place(QString prefix)
        : m_prefix(std::move(prefix))
    {}
    [[noreturn]] void refuse(const QString &field, const QString &reason) const
    {
        throw Refusal{m_prefix + field + QStringLiteral(": ") + reason};
    }
    const QString &prefix() const { return m_prefix; }
    // The place of the fields inside `field`: "chart 1: points[0].number: ...".
    Place within(const QString &field) const { return Place(m_prefix + field + QLatin1Char('.')); }

private:
    QString m_prefix;
};

double NumberIn(const QJsonValue &value,
                const Place &place,
                const QString &field,
                double low,
                double high,
                bool highIncluded = true)
{
    if (!value.isDouble())
        place.refuse(field, QStringLiteral("must be a number"));
    const double number = value.toDouble();
    const bool above = highIncluded ? number > high : number >= high;
    if (!std::isfinite(number) || number < low || above)
        place.refuse(field,
                     QStringLiteral("%1 is outside %2 to %3%4")
                         .arg(NumberText(number),
                              NumberText(low),
                              NumberText(high),
                              highIncluded ? QString() : QStringLiteral(" (not included)")));
    return number;
}

int PointNumber(const QJsonValue &value, const Place &place, const QString &field)
{
    const double number = NumberIn(value, place, field, 1, LastPoint);
    if (number != std::floor(number))
        place.refuse(field, QStringLiteral("%1 is not a point number (1 to 35)").arg(number));
    return int(number);
}

QString TextOf(const QJsonValue &value, const Place &place, const QString &field)
{
    if (!value.isString())
        place.refuse(field, QStringLiteral("must be text"));
    return value.toString();
}

template<typename Choice, std::size_t N>
Choice ChoiceOf(const NamedChoice<Choice> (&table)[N],
                const QJsonValue &value,
                const Place &place,
                const QString &field)
{
    const QString text = TextOf(value, place, field);
    if (const auto choice = ChoiceNamed(table, text.toStdString()))
        return *choice;
    QStringList names;
    for (const auto &entry : table)
        names << QString::fromLatin1(entry.name);
    place.refuse(field,
                 QStringLiteral("unknown: %1 (one of %2)")
                     .arg(Quoted(text), names.join(QStringLiteral(", "))));
}

std::vector<int> PointList(const QJsonValue &value, const Place &place, const QString &field)
{
    if (!value.isArray())
        place.refuse(field, QStringLiteral("must be an array of point numbers"));
    std::vector<int> numbers;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString entry = QStringLiteral("%1[%2]").arg(field).arg(i);
        const int number = PointNumber(array.at(i), place, entry);
        if (std::count(numbers.begin(), numbers.end(), number))
            place.refuse(entry, QStringLiteral("point %1 is listed twice").arg(number));
        numbers.push_back(number);
    }
    return numbers;
}

struct RingLists
{
    std::vector<int> planets;
    std::vector<int> extra;
};

RingLists RingListsOf(const QJsonObject &object, const Place &place, RingLists lists)
{
    if (object.contains(QStringLiteral("planets")))
        lists.planets =
            PointList(object.value(QStringLiteral("planets")), place, QStringLiteral("planets"));
    if (object.contains(QStringLiteral("extra")))
        lists.extra =
            PointList(object.value(QStringLiteral("extra")), place, QStringLiteral("extra"));
    return lists;
}

QDate DateOf(const QString &text, const Place &place)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    const QDate date =
        match.hasMatch()
            ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
            : QDate();
    if (!date.isValid())
        place.refuse(QStringLiteral("date"),
                     QStringLiteral("%1 is not a date YYYY-MM-DD or \"now\"").arg(Quoted(text)));
    if (date.year() < 1 || date.year() > 2999)
        place.refuse(QStringLiteral("date"), QStringLiteral("must lie in the years 1 to 2999"));
    return date;
}

QTime TimeOf(const QString &text, const Place &place)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    const QTime time =
        match.hasMatch()
            ? QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
            : QTime();
    if (!time.isValid())
        place.refuse(QStringLiteral("time"),
                     QStringLiteral("%1 is not a time HH:MM or HH:MM:SS").arg(Quoted(text)));
    return time;
}

QJsonValue
Required(const QJsonObject &object, const QString &field, const Place &place, const QString &what)
{
    if (!object.contains(field))
        place.refuse(field, QStringLiteral("missing (%1)").arg(what));
    return object.value(field);
}

QString ChartName(const QJsonObject &object, const Place &place, int chartNumber)
{
    if (!object.contains(QStringLiteral("name")))
        return QStringLiteral("Chart %1").arg(chartNumber);
    return TextOf(object.value(QStringLiteral("name")), place, QStringLiteral("name"));
}

LoadedChart BirthChart(const QJsonObject &object,
                       const Place &place,
                       int chartNumber,
                       const RingLists &lists,
                       const AspectTable &aspects,
                       const ChartFileOptions &options,
                       QStringList &notes)
{
    CheckFields(object, BirthFields, place.prefix());
    ChartRequest request;
    BirthData &birth = request.Birth;
    birth.Name = ChartName(object, place, chartNumber);
    const QString date =
        TextOf(object.value(QStringLiteral("date")), place, QStringLiteral("date"));
    birth.Now = date == QLatin1String("now");
    if (birth.Now) {
        if (object.contains(QStringLiteral("time")))
            place.refuse(QStringLiteral("time"), QStringLiteral("not used with \"date\": \"now\""));
    } else {
        birth.Date = DateOf(date, place);
        birth.Time = TimeOf(TextOf(Required(object,
                                            QStringLiteral("time"),
                                            place,
                                            QStringLiteral("a time such as \"13:20\"")),
                                   place,
                                   QStringLiteral("time")),
                            place);
    }
    if (object.contains(QStringLiteral("zone")) || !birth.Now) {
        birth.Zone = TextOf(Required(object,
                                     QStringLiteral("zone"),
                                     place,
                                     QStringLiteral("an IANA name such as \"Europe/Berlin\" or "
                                                    "an offset such as \"+05:30\"")),
                            place,
                            QStringLiteral("zone"));
        if (!ZoneNamed(birth.Zone))
            place.refuse(QStringLiteral("zone"),
                         QStringLiteral("unknown time zone %1 (an IANA name such as "
                                        "\"Europe/Berlin\" or an offset such as \"+05:30\")")
                             .arg(Quoted(birth.Zone)));
    }
    birth.Latitude = NumberIn(
        Required(
            object, QStringLiteral("latitude"), place, QStringLiteral("degrees north, -90 to 90")),
        place,
        QStringLiteral("latitude"),
        -90,
        90);
    birth.Longitude = NumberIn(Required(object,
                                        QStringLiteral("longitude"),
                                        place,
                                        QStringLiteral("degrees east, -180 to 180")),
                               place,
                               QStringLiteral("longitude"),
                               -180,
                               180);
    if (object.contains(QStringLiteral("houses")))
        birth.Houses = ChoiceOf(HouseSystemNames,
                                object.value(QStringLiteral("houses")),
                                place,
                                QStringLiteral("houses"));
    if (object.contains(QStringLiteral("node")))
        birth.Node = ChoiceOf(
            LunarNodeNames, object.value(QStringLiteral("node")), place, QStringLiteral("node"));
    if (object.contains(QStringLiteral("ayanamsa")))
        birth.SiderealMode = ChoiceOf(AyanamsaNames,
                                      object.value(QStringLiteral("ayanamsa")),
                                      place,
                                      QStringLiteral("ayanamsa"));
    request.PlanetRingPoints = lists.planets;
    request.ExtraRingPoints = lists.extra;
    request.Aspects = aspects;
    request.Now = options.Now;
    if (!options.EphemerisFolder.isEmpty())
        request.EphemerisFolder = options.EphemerisFolder;

    const ChartComputation computed = ComputeChart(request);
    if (!computed.ok())
        place.refuse(birth.Now ? QStringLiteral("date") : QStringLiteral("time"), computed.Error);
    const QString label = object.contains(QStringLiteral("name"))
                              ? QStringLiteral("Chart %1 (%2)").arg(chartNumber).arg(birth.Name)
                              : QStringLiteral("Chart %1").arg(chartNumber);
    for (const QString &note : computed.Notes)
        notes << label + QStringLiteral(": ") + note;
    return {computed.Chart, computed.Universal, computed.HousesUsed, birth};
}

ChartPoint ReadyPoint(const QJsonValue &value, const Place &place, const QString &field)
{
    if (!value.isObject())
        place.refuse(field, QStringLiteral("must be an object with \"number\" and \"longitude\""));
    const QJsonObject object = value.toObject();
    CheckFields(object, PointFields, place.prefix() + field + QStringLiteral(": "));
    const Place at = place.within(field);
    ChartPoint point;
    point.Number = PointNumber(
        Required(object, QStringLiteral("number"), at, QStringLiteral("a point number, 1 to 35")),
        at,
        QStringLiteral("number"));
    point.Longitude = NumberIn(
        Required(object, QStringLiteral("longitude"), at, QStringLiteral("degrees, 0 to 360")),
        at,
        QStringLiteral("longitude"),
        0,
        360,
        false);
    if (object.contains(QStringLiteral("speed")))
        point.Speed =
            NumberIn(object.value(QStringLiteral("speed")), at, QStringLiteral("speed"), -360, 360);
    point.Retrograde = point.Speed < 0;
    if (object.contains(QStringLiteral("retrograde"))) {
        const QJsonValue retrograde = object.value(QStringLiteral("retrograde"));
        if (!retrograde.isBool())
            at.refuse(QStringLiteral("retrograde"), QStringLiteral("must be true or false"));
        point.Retrograde = retrograde.toBool();
    }
    return point;
}

double DefaultReadyAyanamsa(const ChartFileOptions &options)
{
    const QString folder = options.EphemerisFolder.isEmpty()
                               ? QString::fromLatin1(DefaultEphemerisFolder)
                               : options.EphemerisFolder;
    return std::max(EphemerisAyanamsa(folder, J2000, Ayanamsa::Lahiri), 0.0);
}

LoadedChart ReadyChart(const QJsonObject &object,
                       const Place &place,
                       int chartNumber,
                       const RingLists &lists,
                       const AspectTable &aspects,
                       const ChartFileOptions &options)
{
    CheckFields(object, ReadyFields, place.prefix());
    LoadedChart loaded;
    ChartRecord &chart = loaded.Chart;
    chart.IsSample = false;
    chart.Name = ChartName(object, place, chartNumber).toStdString();

    const QJsonValue pointsValue = object.value(QStringLiteral("points"));
    if (!pointsValue.isArray() || pointsValue.toArray().isEmpty())
        place.refuse(QStringLiteral("points"),
                     QStringLiteral("must be a non-empty array of points"));
    const QJsonArray points = pointsValue.toArray();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QString field = QStringLiteral("points[%1]").arg(i);
        const ChartPoint point = ReadyPoint(points.at(i), place, field);
        for (const ChartPoint &earlier : chart.Points)
            if (earlier.Number == point.Number)
                place.refuse(field + QStringLiteral(".number"),
                             QStringLiteral("point %1 is given twice").arg(point.Number));
        chart.Points.push_back(point);
    }

    const QJsonValue cuspsValue =
        Required(object, QStringLiteral("cusps"), place, QStringLiteral("12 longitudes"));
    if (!cuspsValue.isArray() || cuspsValue.toArray().size() != ChartCuspCount)
        place.refuse(QStringLiteral("cusps"),
                     QStringLiteral("must be an array of 12 longitudes, not %1")
                         .arg(cuspsValue.isArray() ? QString::number(cuspsValue.toArray().size())
                                                   : QStringLiteral("a single value")));
    const QJsonArray cusps = cuspsValue.toArray();
    for (int k = 0; k < ChartCuspCount; ++k)
        chart.Cusps[std::size_t(k)] =
            NumberIn(cusps.at(k), place, QStringLiteral("cusps[%1]").arg(k), 0, 360, false);

    const auto given = [&](int number) -> const ChartPoint * {
        for (const ChartPoint &point : chart.Points)
            if (point.Number == number)
                return &point;
        return nullptr;
    };
    chart.Ascendant = given(AscendantPoint) ? given(AscendantPoint)->Longitude : chart.Cusps[0];
    chart.Midheaven = given(MidheavenPoint) ? given(MidheavenPoint)->Longitude : chart.Cusps[9];
    if (!given(AscendantPoint))
        chart.Points.push_back({AscendantPoint, chart.Ascendant, 0, false});
    if (!given(MidheavenPoint))
        chart.Points.push_back({MidheavenPoint, chart.Midheaven, 0, false});

    chart.Ayanamsa = object.contains(QStringLiteral("ayanamsa"))
                         ? NumberIn(object.value(QStringLiteral("ayanamsa")),
                                    place,
                                    QStringLiteral("ayanamsa"),
                                    0,
                                    360,
                                    false)
                         : DefaultReadyAyanamsa(options);

    // A ready chart's rings show what was given, in the default lists' order where they name it.
    const auto present = [&](const std::vector<int> &wanted) {
        std::vector<int> shown;
        for (int number : wanted)
            if (given(number))
                shown.push_back(number);
        return shown;
    };
    chart.PlanetRingPoints =
        present(lists.planets.empty() ? std::vector<int>(DefaultPlanetRingPoints.begin(),
                                                         DefaultPlanetRingPoints.end())
                                      : lists.planets);
    chart.ExtraRingPoints =
        present(lists.extra.empty()
                    ? std::vector<int>(DefaultExtraRingPoints.begin(), DefaultExtraRingPoints.end())
                    : lists.extra);
    chart.Aspects = FindAspectsWithin(chart, aspects);
    return loaded;
}

std::uint32_t ColourOf(const QJsonValue &value, const Place &place, const QString &field)
{
    static const QRegularExpression form(QStringLiteral("^#([0-9A-Fa-f]{6})$"));
    const QString text = TextOf(value, place, field);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        place.refuse(field, QStringLiteral("%1 is not a colour #RRGGBB").arg(Quoted(text)));
    const std::uint32_t rgb = match.captured(1).toUInt(nullptr, 16);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

AspectTable AspectsOf(const QJsonObject &file)
{
    AspectTable table = DefaultAspectKinds;
    if (!file.contains(QStringLiteral("aspects")))
        return table;
    const Place place{QString()};
    const QJsonValue value = file.value(QStringLiteral("aspects"));
    if (!value.isArray())
        place.refuse(QStringLiteral("aspects"),
                     QStringLiteral("must be an array of {\"aspect\", \"orb\", \"colour\"}"));
    const QJsonArray entries = value.toArray();
    std::vector<double> seen;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString field = QStringLiteral("aspects[%1]").arg(i);
        if (!entries.at(i).isObject())
            place.refuse(field, QStringLiteral("must be an object with \"aspect\""));
        const QJsonObject entry = entries.at(i).toObject();
        CheckFields(entry, AspectFields, field + QStringLiteral(": "));
        const Place at = place.within(field);
        const double angle = NumberIn(
            Required(entry, QStringLiteral("aspect"), at, QStringLiteral("its angle in degrees")),
            at,
            QStringLiteral("aspect"),
            0,
            180);
        const auto kind = std::find_if(
            table.begin(), table.end(), [&](const AspectKind &k) { return k.Angle == angle; });
        if (kind == table.end()) {
            QStringList angles;
            for (const AspectKind &k : DefaultAspectKinds)
                angles << NumberText(k.Angle);
            place.refuse(field + QStringLiteral(".aspect"),
                         QStringLiteral("%1 is not one of the aspects %2")
                             .arg(NumberText(angle), angles.join(QStringLiteral(", "))));
        }
        if (std::count(seen.begin(), seen.end(), angle))
            place.refuse(field + QStringLiteral(".aspect"),
                         QStringLiteral("%1 is given twice").arg(NumberText(angle)));
        seen.push_back(angle);
        if (entry.contains(QStringLiteral("orb")))
            kind->Orb = NumberIn(entry.value(QStringLiteral("orb")),
                                 place,
                                 field + QStringLiteral(".orb"),
                                 0,
                                 MaxAspectOrb);
        if (entry.contains(QStringLiteral("colour")))
            kind->Colour = ColourOf(
                entry.value(QStringLiteral("colour")), place, field + QStringLiteral(".colour"));
    }
    return table;
}

ChartFileContents ReadCharts(const QJsonObject &file, const ChartFileOptions &options)
{
    CheckFields(file, FileFields, QString());
    const Place top{QString()};
    ChartFileContents contents;
    contents.Aspects = AspectsOf(file);
    const RingLists fileLists = RingListsOf(file, top, {});
    const QJsonValue chartsValue =
        Required(file, QStringLiteral("charts"), top, QStringLiteral("an array of 1 to 5 charts"));
    if (!chartsValue.isArray())
        top.refuse(QStringLiteral("charts"), QStringLiteral("must be an array of 1 to 5 charts"));
    const QJsonArray charts = chartsValue.toArray();
    if (charts.isEmpty() || charts.size() > MaxChartsDrawn)
        top.refuse(QStringLiteral("charts"),
                   QStringLiteral("holds %1 charts; a design draws 1 to 5").arg(charts.size()));
    for (qsizetype i = 0; i < charts.size(); ++i) {
        const int chartNumber = int(i) + 1;
        const Place place{QStringLiteral("chart %1: ").arg(chartNumber)};
        if (!charts.at(i).isObject())
            top.refuse(QStringLiteral("charts[%1]").arg(i),
                       QStringLiteral("must be an object (birth data or ready positions)"));
        const QJsonObject object = charts.at(i).toObject();
        const RingLists lists = RingListsOf(object, place, fileLists);
        const bool ready = object.contains(QStringLiteral("points"));
        if (ready && object.contains(QStringLiteral("date")))
            place.refuse(QStringLiteral("points"),
                         QStringLiteral("give either birth data (\"date\") or ready positions "
                                        "(\"points\"), not both"));
        if (!ready)
            Required(object,
                     QStringLiteral("date"),
                     place,
                     QStringLiteral("a date such as \"1990-05-04\", or \"now\"; or ready "
                                    "positions as \"points\" and \"cusps\""));
        contents.Charts.push_back(
            ready ? ReadyChart(object, place, chartNumber, lists, contents.Aspects, options)
                  : BirthChart(object,
                               place,
                               chartNumber,
                               lists,
                               contents.Aspects,
                               options,
                               contents.Notes));
    }
    return contents;
}

} // namespace

std::vector<ChartRecord> ChartFileContents::records() const
{
    std::vector<ChartRecord> charts;
    for (const LoadedChart &loaded : Charts)
        charts.push_back(loaded.Chart);
    return charts;
}

ChartFileContents ReadChartFile(QByteArrayView json, const ChartFileOptions &options)
{
    ChartFileContents refused;
    if (json.size() > MaxChartFileBytes) {
        refused.Error =
            QStringLiteral("a chart file holds at most %1 bytes").arg(MaxChartFileBytes);
        return refused;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        refused.Error = QStringLiteral("not JSON: %1 at character %2")
                            .arg(parseError.errorString())
                            .arg(parseError.offset);
        return refused;
    }
    if (!document.isObject()) {
        refused.Error = QStringLiteral("a chart file is a JSON object with \"charts\"");
        return refused;
    }
    try {
        return ReadCharts(document.object(), options);
    } catch (const Refusal &refusal) {
        refused.Error = refusal.message;
        return refused;
    }
}

ChartFileContents ReadChartFileAt(const QString &path, const ChartFileOptions &options)
{
    ChartFileContents refused;
    // A FIFO or a device would keep the open or the read waiting: only a file is read.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        refused.Error = QStringLiteral("%1: cannot be read (not a file)").arg(path);
        return refused;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refused.Error = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return refused;
    }
    const QByteArray json = file.read(MaxChartFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        refused.Error = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return refused;
    }
    ChartFileContents contents = ReadChartFile(json, options);
    if (!contents.ok())
        contents.Error = path + QStringLiteral(": ") + contents.Error;
    return contents;
}
