// Reading a chart file's JSON into a ChartFileData: every field checked, nothing computed.
#include "chart/ChartFileData.h"

#include "chart/ChartFile.h"
#include "chart/ChartFileKeys.h"
#include "chart/ChartFileStrictJson.h"
#include "chart/ChartPointNames.h"
#include "chart/UniversalTime.h"

#include <QCalendar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>
#include <variant>

namespace {

namespace Key = ChartFileKeys;

// A refusal: where in the file, and why.
struct Refusal
{
    // Becomes the Error of the parsed file: ParseChartFile catches every refusal thrown while the
    // fields are read.
    QString message;
};

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Up to ten significant digits without trailing zeros, so that messages show 90 and 52.52 much as
// the file has them.
QString NumberText(double value)
{
    return QString::number(value, 'g', 10);
}

// Refuses the first field not in `known` and lists those that are. Without this a misspelt
// optional field such as "house" would be passed over and its default used unnoticed. `where` goes
// before the message as it is, so it must bring its own separator, as in "chart 1: ".
void CheckFields(const QJsonObject &object,
                 std::span<const QLatin1String> known,
                 const QString &where)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            QStringList names;
            for (QLatin1String name : known)
                names << name;
            throw Refusal{where + QStringLiteral("unknown field %1 (known: %2)")
                                      .arg(Quoted(it.key()), names.join(QStringLiteral(", ")))};
        }
}

// The context of a field's message: "chart 2: latitude: ...".
class Where
{
public:
    // The prefix already ends in its separator, "chart 2: " or "points[0].", and is empty for
    // fields at the top of the file.
    explicit Where(QString prefix)
        : m_prefix(std::move(prefix))
    {}
    // Never returns, so the code after a failed check may rely on the check having passed, and a
    // function such as ChoiceOf may end in a call to it without returning a value.
    [[noreturn]] void refuse(const QString &field, const QString &reason) const
    {
        throw Refusal{m_prefix + field + QStringLiteral(": ") + reason};
    }
    const QString &prefix() const { return m_prefix; }
    // The place of the fields inside `field`: "chart 1: points[0].number: ...".
    Where within(const QString &field) const { return Where(m_prefix + field + QLatin1Char('.')); }

private:
    QString m_prefix;
};

// Reads a number within `low` and `high`. The low end is always allowed; the high end is shut out
// for positions on a circle, where 360 would be a second way to write 0. A latitude of 91 gives
// "chart 1: latitude: 91 is outside -90 to 90". Text holding digits is not converted but refused.
double NumberIn(const QJsonValue &value,
                const Where &place,
                const QString &field,
                double low,
                double high,
                bool highIncluded = true)
{
    if (!value.isDouble())
        place.refuse(field, QStringLiteral("must be a number"));
    const double number = value.toDouble();
    const bool above = highIncluded ? number > high : number >= high;
    // Finiteness is tested by itself because a NaN compares false with both limits and would pass
    // them.
    if (!std::isfinite(number) || number < low || above)
        place.refuse(field,
                     QStringLiteral("%1 is outside %2 to %3%4")
                         .arg(NumberText(number),
                              NumberText(low),
                              NumberText(high),
                              highIncluded ? QString() : QStringLiteral(" (not included)")));
    return number;
}

// The range is checked first, so the conversion to int cannot overflow. 3.0 passes as point 3,
// while 3.5 is inside the range and is refused as not whole.
int PointNumberOf(const QJsonValue &value, const Where &place, const QString &field)
{
    const double number = NumberIn(value, place, field, 1, ChartPointCount);
    if (number != std::floor(number))
        place.refuse(field, QStringLiteral("%1 is not a point number (1 to 35)").arg(number));
    return int(number);
}

// A missing field reads as an undefined value and is refused here too, as not being text; callers
// that want to say "missing" go through Required first.
QString TextOf(const QJsonValue &value, const Where &place, const QString &field)
{
    if (!value.isString())
        place.refuse(field, QStringLiteral("must be text"));
    return value.toString();
}

// Only a JSON true or false will do; 1 and "true" are refused.
bool TruthOf(const QJsonValue &value, const Where &place, const QString &field)
{
    if (!value.isBool())
        place.refuse(field, QStringLiteral("must be true or false"));
    return value.toBool();
}

template<typename Choice, std::size_t N>
Choice ChoiceOf(const NamedChoice<Choice> (&table)[N],
                const QJsonValue &value,
                const Where &place,
                const QString &field)
{
    // The text must be one of the table's names. If it is not, the message lists them all, so the
    // tables also serve as the help shown to whoever wrote the file.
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

// Keeps the order of the file, which is the order asked for in the ring. A repeated number is
// refused at its second place: "planets": [3, 5, 3] gives "planets[2]: point 3 is listed twice".
// An empty array gives an empty list.
std::vector<int> PointList(const QJsonValue &value, const Where &place, const QString &field)
{
    if (!value.isArray())
        place.refuse(field, QStringLiteral("must be an array of point numbers"));
    std::vector<int> numbers;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString entry = QStringLiteral("%1[%2]").arg(field).arg(i);
        const int number = PointNumberOf(array.at(i), place, entry);
        if (std::count(numbers.begin(), numbers.end(), number))
            place.refuse(entry, QStringLiteral("point %1 is listed twice").arg(number));
        numbers.push_back(number);
    }
    return numbers;
}

// Reads the ring lists an object gives into the data's optional lists.
template<typename Owner>
void ReadRingLists(const QJsonObject &object, const Where &place, Owner &owner)
{
    // An absent field leaves the optional unset, which is not the same as an empty list: unset
    // lets the file's list through to the chart, an empty one shuts it out.
    if (object.contains(Key::Planets))
        owner.PlanetRingPoints = PointList(object.value(Key::Planets), place, Key::Planets);
    if (object.contains(Key::Extra))
        owner.ExtraRingPoints = PointList(object.value(Key::Extra), place, Key::Extra);
}

// The day a date written in `calendar` names: before the Gregorian reform a birth is often
// recorded in the Julian calendar.
QDate DateOf(const QString &text, ChartCalendar calendar, const Where &place)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    // Without a match the captures are empty and these become 0. That does no harm, since the
    // missing match is refused below before the numbers count.
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    // The calendar decides which days exist: 1500-02-29 is a day in the Julian calendar but not in
    // the Gregorian, where 1500 is no leap year.
    const QCalendar written(calendar == ChartCalendar::Julian ? QCalendar::System::Julian
                                                              : QCalendar::System::Gregorian);
    if (!match.hasMatch() || !written.isDateValid(year, month, day))
        place.refuse(Key::Date,
                     QStringLiteral("%1 is not a date YYYY-MM-DD or \"now\"").arg(Quoted(text)));
    // Four digits reach up to 9999, so years from 3000 on have to be turned away separately.
    if (year < 1 || year > 2999)
        place.refuse(Key::Date, QStringLiteral("must lie in the years 1 to 2999"));
    // A QDate is a day independent of any calendar, so the Julian 1582-10-04 and the Gregorian
    // 1582-10-14 give the same value. From here on the day alone does not tell how it was written.
    return QDate(year, month, day, written);
}

QTime TimeOf(const QString &text, const Where &place)
{
    // The seconds may be left out; their empty capture then reads as 0, so "13:20" is 13:20:00.
    // Hours and minutes need two digits each, and "7:05" is refused.
    static const QRegularExpression form(QStringLiteral("^(\\d{2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    const QTime time =
        match.hasMatch()
            ? QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
            : QTime();
    // Also catches text of the right form that is no clock time, such as "24:00" or "12:60", for
    // which QTime is invalid.
    if (!time.isValid())
        place.refuse(
            Key::Time,
            QStringLiteral("%1 is not a time HH:MM or HH:MM:SS, or \"unknown\"").arg(Quoted(text)));
    return time;
}

// Tests only that the field is there, and `what` tells the reader what to write. A field holding
// null counts as present, and the type check that follows at the caller refuses it.
QJsonValue
Required(const QJsonObject &object, const QString &field, const Where &place, const QString &what)
{
    if (!object.contains(field))
        place.refuse(field, QStringLiteral("missing (%1)").arg(what));
    return object.value(field);
}

const QString ZoneForms = QStringLiteral(
    "an IANA name such as \"Europe/Berlin\", an offset such as \"+05:30\" or \"LMT\"");

// Checks the zone but returns the text as written. "LMT" is let through before ZoneNamed is asked,
// since it stands for local mean time and not for a named zone.
QString ZoneOf(const QJsonValue &value, const Where &place)
{
    const QString zone = TextOf(value, place, Key::Zone);
    if (zone != Key::LocalMeanTime && !ZoneNamed(zone))
        place.refuse(Key::Zone,
                     QStringLiteral("unknown time zone %1 (%2)").arg(Quoted(zone), ZoneForms));
    return zone;
}

// Reads a birth chart's fields, in an order that matters: the calendar comes before the date that
// is written in it, and the date before the time and zone, because "now" changes what those two
// may be. An optional field that is absent leaves the default of BirthData.
BirthData BirthOf(const QJsonObject &object, const Where &place)
{
    // "kind" is among the birth fields because a chart may say "natal" outright; EntryOf has
    // already dealt with the other kinds.
    CheckFields(object, Key::BirthFields, place.prefix());
    BirthData birth;
    if (object.contains(Key::Name))
        birth.Name = TextOf(object.value(Key::Name), place, Key::Name);
    if (object.contains(Key::Place))
        birth.Place = TextOf(object.value(Key::Place), place, Key::Place);
    if (object.contains(Key::Calendar))
        birth.Calendar =
            ChoiceOf(ChartCalendarNames, object.value(Key::Calendar), place, Key::Calendar);
    // EntryOf has made sure that the field is there, so only its type can fail at this point.
    const QString date = TextOf(object.value(Key::Date), place, Key::Date);
    birth.Now = date == Key::Now;
    if (birth.Now) {
        // A time beside "now" would have no effect, so it is refused and not silently dropped.
        if (object.contains(Key::Time))
            place.refuse(Key::Time, QStringLiteral("not used with \"date\": \"now\""));
    } else {
        birth.Date = DateOf(date, birth.Calendar, place);
        const QString time =
            TextOf(Required(object, Key::Time, place, QStringLiteral("a time such as \"13:20\"")),
                   place,
                   Key::Time);
        // The flag keeps an unknown time apart from a birth really recorded at the substitute
        // time. Leaving "time" out is refused; the file has to say "unknown".
        birth.TimeUnknown = time == Key::Unknown;
        birth.Time = birth.TimeUnknown ? UnknownBirthTimeNoon : TimeOf(time, place);
    }
    // A "now" chart may do without a zone, but if it gives one, the zone is checked like any
    // other.
    if (object.contains(Key::Zone) || !birth.Now)
        birth.Zone = ZoneOf(Required(object, Key::Zone, place, ZoneForms), place);
    birth.Latitude =
        NumberIn(Required(object, Key::Latitude, place, QStringLiteral("degrees north, -90 to 90")),
                 place,
                 Key::Latitude,
                 -90,
                 90);
    birth.Longitude = NumberIn(
        Required(object, Key::Longitude, place, QStringLiteral("degrees east, -180 to 180")),
        place,
        Key::Longitude,
        -180,
        180);
    if (object.contains(Key::Houses))
        birth.Houses = ChoiceOf(HouseSystemNames, object.value(Key::Houses), place, Key::Houses);
    if (object.contains(Key::Node))
        birth.Node = ChoiceOf(LunarNodeNames, object.value(Key::Node), place, Key::Node);
    if (object.contains(Key::Ayanamsa))
        birth.SiderealMode =
            ChoiceOf(AyanamsaNames, object.value(Key::Ayanamsa), place, Key::Ayanamsa);
    return birth;
}

// Reads one ready point. `field` is its place in the array, such as "points[0]"; `at` extends the
// context with it, so that a wrong number is reported as "chart 1: points[0].number: ...".
ChartPoint ReadyPoint(const QJsonValue &value, const Where &place, const QString &field)
{
    if (!value.isObject())
        place.refuse(field, QStringLiteral("must be an object with \"number\" and \"longitude\""));
    const QJsonObject object = value.toObject();
    // An unknown field belongs to the point as a whole, so its message reads "chart 1: points[0]:
    // unknown field ...", with a colon where `at` would put a dot.
    CheckFields(object, Key::PointFields, place.prefix() + field + QStringLiteral(": "));
    const Where at = place.within(field);
    ChartPoint point;
    point.Number =
        PointNumberOf(Required(object, Key::Number, at, QStringLiteral("a point number, 1 to 35")),
                      at,
                      Key::Number);
    // 360 itself is refused, so each position has a single value, from 0 up to but not including
    // 360.
    point.Longitude =
        NumberIn(Required(object, Key::Longitude, at, QStringLiteral("degrees, 0 to 360")),
                 at,
                 Key::Longitude,
                 0,
                 360,
                 false);
    if (object.contains(Key::Speed))
        point.Speed = NumberIn(object.value(Key::Speed), at, Key::Speed, -360, 360);
    // The sign of the speed decides unless the file says otherwise below, so most entries can
    // leave "retrograde" out.
    point.Retrograde = point.Speed < 0;
    if (object.contains(Key::Retrograde)) {
        // What the file says wins over the sign, but must not contradict it: speed 0.97 with true
        // is refused, and so is speed -0.5 with false.
        point.Retrograde = TruthOf(object.value(Key::Retrograde), at, Key::Retrograde);
        // A stationary point (speed 0) may be marked either way.
        const bool contradicts = point.Retrograde ? point.Speed > 0 : point.Speed < 0;
        if (contradicts)
            at.refuse(Key::Retrograde,
                      QStringLiteral("%1 contradicts the speed %2 of point %3 (%4)")
                          .arg(point.Retrograde ? QStringLiteral("true") : QStringLiteral("false"),
                               NumberText(point.Speed))
                          .arg(point.Number)
                          .arg(QString::fromLatin1(ChartPointName(point.Number))));
    }
    return point;
}

ReadyChartEntry ReadyOf(const QJsonObject &object, const Where &place)
{
    CheckFields(object, Key::ReadyFields, place.prefix());
    ReadyChartEntry ready;
    if (object.contains(Key::Name))
        ready.Name = TextOf(object.value(Key::Name), place, Key::Name);

    const QJsonValue pointsValue = object.value(Key::Points);
    // One message covers a missing field, a value that is no array and an empty array.
    if (!pointsValue.isArray() || pointsValue.toArray().isEmpty())
        place.refuse(Key::Points, QStringLiteral("must be a non-empty array of points"));
    const QJsonArray points = pointsValue.toArray();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QString field = QStringLiteral("points[%1]").arg(i);
        const ChartPoint point = ReadyPoint(points.at(i), place, field);
        // A point given twice would leave it open which position counts, as lookups by number stop
        // at the first match. The message points to the later of the two.
        for (const ChartPoint &earlier : ready.Points)
            if (earlier.Number == point.Number)
                place.refuse(field + QStringLiteral(".number"),
                             QStringLiteral("point %1 is given twice").arg(point.Number));
        ready.Points.push_back(point);
    }

    const QJsonValue cuspsValue =
        Required(object, Key::Cusps, place, QStringLiteral("12 longitudes"));
    // The exact count is settled here, so the loop below can read cusps.at(k) for each k and fill
    // the whole fixed array.
    if (!cuspsValue.isArray() || cuspsValue.toArray().size() != ChartCuspCount)
        place.refuse(Key::Cusps,
                     QStringLiteral("must be an array of 12 longitudes, not %1")
                         .arg(cuspsValue.isArray() ? QString::number(cuspsValue.toArray().size())
                                                   : QStringLiteral("a single value")));
    const QJsonArray cusps = cuspsValue.toArray();
    for (int k = 0; k < ChartCuspCount; ++k)
        ready.Cusps[std::size_t(k)] =
            NumberIn(cusps.at(k), place, QStringLiteral("cusps[%1]").arg(k), 0, 360, false);

    // A ready chart gives the ayanamsa in degrees, where a birth chart gives a name. If it is
    // absent the value stays unset and is filled in when the chart is computed.
    if (object.contains(Key::Ayanamsa))
        ready.Ayanamsa = NumberIn(object.value(Key::Ayanamsa), place, Key::Ayanamsa, 0, 360, false);
    return ready;
}

// The chart numbers a derived chart names in "of": one number, or an array of two.
std::vector<int> DerivedFrom(
    const QJsonObject &object, ChartKind kind, int chartNumber, int chartCount, const Where &place)
{
    // The kind fixes how many charts are named and also the form: a bare number for one, an array
    // for two. `form` words this once for the missing field and for the wrong value.
    const int wanted = ChartsDerivedFrom(kind);
    const QString form =
        wanted == 1 ? QStringLiteral("the number of a chart of the file, 1 to %1").arg(chartCount)
                    : QStringLiteral("two chart numbers such as [1, 2]");
    const QJsonValue value = Required(object, Key::Of, place, form);
    QJsonArray numbers;
    // A single number is wrapped in an array so that one loop can check both forms. A value of the
    // wrong form leaves `numbers` empty and fails the count below: "of": [1] is refused for
    // transits, and "of": 1 for a composite chart.
    if (wanted == 1 && value.isDouble())
        numbers.append(value);
    else if (wanted == 2 && value.isArray())
        numbers = value.toArray();
    if (numbers.size() != wanted)
        place.refuse(Key::Of, QStringLiteral("must be %1").arg(form));
    std::vector<int> of;
    for (const QJsonValue &number : numbers) {
        // The fixed limit comes first and the file's own count later, for a clearer message. In a
        // file of 3 charts, 6 is outside 1 to 5, while 4 gives "chart 4 is not in the file (charts
        // 1 to 3)".
        const double chart = NumberIn(number, place, Key::Of, 1, MaxChartsDrawn);
        if (chart != std::floor(chart))
            place.refuse(Key::Of, QStringLiteral("must be %1").arg(form));
        if (chart > chartCount)
            place.refuse(Key::Of,
                         QStringLiteral("chart %1 is not in the file (charts 1 to %2)")
                             .arg(int(chart))
                             .arg(chartCount));
        // Only the direct case can be seen from here; loops through other charts wait for
        // CheckDerivations, when all charts have been read.
        if (int(chart) == chartNumber)
            place.refuse(Key::Of, QStringLiteral("a chart cannot be derived from itself"));
        if (std::count(of.begin(), of.end(), int(chart)))
            place.refuse(Key::Of, QStringLiteral("must name two different charts"));
        of.push_back(int(chart));
    }
    return of;
}

std::span<const QLatin1String> FieldsOfKind(ChartKind kind)
{
    for (const Key::KindFields &entry : Key::DerivedFields)
        if (entry.kind == kind)
            return entry.fields;
    // A kind without an entry in the table, such as natal, allows no fields at all, so CheckFields
    // would refuse whatever the object holds. EntryOf does not ask for that kind.
    return {};
}

// Reads a derived chart's fields. What the file leaves out stays unset in the entry, to be taken
// from the source chart when this one is computed; no default is put in here.
DerivedChartEntry DerivedOf(
    const QJsonObject &object, ChartKind kind, int chartNumber, int chartCount, const Where &place)
{
    // Allows only the fields of this kind, so the tests for optional fields below need not ask
    // about the kind again: a "time" in a composite chart, say, has been refused by then.
    CheckFields(object, FieldsOfKind(kind), place.prefix());
    DerivedChartEntry derived;
    derived.Kind = kind;
    derived.Of = DerivedFrom(object, kind, chartNumber, chartCount, place);
    if (object.contains(Key::Name))
        derived.Name = TextOf(object.value(Key::Name), place, Key::Name);
    if (object.contains(Key::Place))
        derived.Place = TextOf(object.value(Key::Place), place, Key::Place);
    // The kinds with a moment of their own, and the lunar return, which needs a day to search
    // from, must have a date. The other kinds have no "date" among their fields.
    if (IsMovingKind(kind) || kind == ChartKind::LunarReturn) {
        const QString date =
            TextOf(Required(object,
                            Key::Date,
                            place,
                            QStringLiteral("a date such as \"2026-05-04\", or \"now\"")),
                   place,
                   Key::Date);
        derived.Now = date == Key::Now;
        // Derived charts have no "calendar" field, so their dates are always read as Gregorian,
        // even when the source birth is written in the Julian calendar.
        if (!derived.Now)
            derived.Date = DateOf(date, ChartCalendar::Gregorian, place);
    }
    if (object.contains(Key::Time)) {
        if (derived.Now)
            place.refuse(Key::Time, QStringLiteral("not used with \"date\": \"now\""));
        derived.Time = TimeOf(TextOf(object.value(Key::Time), place, Key::Time), place);
    }
    // Optional here, unlike for a birth with a date, because the source chart has a zone to fall
    // back on.
    if (object.contains(Key::Zone))
        derived.Zone = ZoneOf(object.value(Key::Zone), place);
    if (kind == ChartKind::SolarReturn) {
        const double year =
            NumberIn(Required(object, Key::Year, place, QStringLiteral("the year of the return")),
                     place,
                     Key::Year,
                     1,
                     2999);
        // Checked before the conversion, which would quietly cut 2026.5 down to 2026.
        if (year != std::floor(year))
            place.refuse(Key::Year, QStringLiteral("must be a whole year"));
        derived.Year = int(year);
    }
    // The two coordinates come together or not at all; with one alone, a new latitude would be
    // paired with a longitude of the source chart. The message names the one that is missing.
    if (object.contains(Key::Latitude) != object.contains(Key::Longitude))
        place.refuse(object.contains(Key::Latitude) ? Key::Longitude : Key::Latitude,
                     QStringLiteral("missing (a place of its own gives both latitude and "
                                    "longitude)"));
    // The check above has made sure that the longitude is there whenever the latitude is.
    if (object.contains(Key::Latitude)) {
        derived.Latitude = NumberIn(object.value(Key::Latitude), place, Key::Latitude, -90, 90);
        derived.Longitude =
            NumberIn(object.value(Key::Longitude), place, Key::Longitude, -180, 180);
    }
    if (object.contains(Key::Houses))
        derived.Houses = ChoiceOf(HouseSystemNames, object.value(Key::Houses), place, Key::Houses);
    if (object.contains(Key::Angles))
        derived.Angles =
            ChoiceOf(ProgressedAnglesNames, object.value(Key::Angles), place, Key::Angles);
    return derived;
}

// Kinds computed from a birth's moment: ready positions cannot give them.
constexpr ChartKind NeedingABirth[] = {ChartKind::Progressed,
                                       ChartKind::Directed,
                                       ChartKind::SolarReturn,
                                       ChartKind::LunarReturn,
                                       ChartKind::Davison};

// Refuses a chart derived from ready positions it cannot be derived from, and charts derived
// from each other (directly or through others).
void CheckDerivations(const ChartFileData &fileData)
{
    // Null for a chart that is not derived. The number must be one of the file's charts, which
    // DerivedFrom has checked for each entry of "of".
    const auto derivedAt = [&](int chart) {
        return std::get_if<DerivedChartEntry>(&fileData.Charts[std::size_t(chart - 1)].Data);
    };
    // Runs over the finished list and not while entries are read, because "of" may name a chart
    // that stands later in the file.
    for (int chart = 1; chart <= int(fileData.Charts.size()); ++chart) {
        const DerivedChartEntry *derived = derivedAt(chart);
        if (!derived)
            continue;
        const Where place{QStringLiteral("chart %1: ").arg(chart)};
        for (int of : derived->Of)
            if (std::holds_alternative<ReadyChartEntry>(
                    fileData.Charts[std::size_t(of - 1)].Data) &&
                std::count(std::begin(NeedingABirth), std::end(NeedingABirth), derived->Kind))
                place.refuse(
                    Key::Of,
                    QStringLiteral("chart %1 has ready positions; a %2 chart needs a "
                                   "birth chart's moment")
                        .arg(of)
                        .arg(QString::fromLatin1(NameOfChoice(ChartKindNames, derived->Kind))));
        // Following "of" from this chart must end at charts that are not derived.
        std::vector<int> reached(derived->Of.begin(), derived->Of.end());
        // The list grows while it is walked, hence the index instead of an iterator. If chart 1 is
        // of 2, 2 of 3 and 3 of 1, the walk from chart 1 goes 2, then 3, then 1, and chart 1 is
        // refused.
        for (std::size_t i = 0; i < reached.size(); ++i) {
            if (reached[i] == chart)
                place.refuse(Key::Of,
                             QStringLiteral("chart %1 is derived from itself through other charts")
                                 .arg(chart));
            // A chart already reached is not added again, so the walk ends after at most as many
            // steps as there are charts. This also ends it on a loop that leaves out the starting
            // chart: with 1 of 2, 2 of 3 and 3 of 2, chart 1 passes and chart 2 is refused.
            if (const DerivedChartEntry *next = derivedAt(reached[i]))
                for (int of : next->Of)
                    if (!std::count(reached.begin(), reached.end(), of))
                        reached.push_back(of);
        }
    }
}

// Decides what an entry is and hands it to the matching reader. A kind other than natal makes it a
// derived chart; otherwise "points" makes it ready positions and "date" birth data. `place` names
// fields inside the chart, while `top` is used when the entry is no object at all.
ChartEntry EntryOf(const QJsonValue &value, qsizetype index, qsizetype chartCount, const Where &top)
{
    // The index counts from 0 and chart numbers from 1: the first entry is "chart 1", although it
    // is "charts[0]" when named by its place in the array.
    const Where place{QStringLiteral("chart %1: ").arg(index + 1)};
    if (!value.isObject())
        top.refuse(QStringLiteral("charts[%1]").arg(index),
                   QStringLiteral("must be an object (birth data or ready positions)"));
    const QJsonObject object = value.toObject();
    ChartEntry entry;
    // Done once here for each sort of entry; the readers below accept "planets" and "extra" as
    // known fields but do not read them.
    ReadRingLists(object, place, entry);
    const ChartKind kind = object.contains(Key::Kind)
                               ? ChoiceOf(ChartKindNames, object.value(Key::Kind), place, Key::Kind)
                               : ChartKind::Natal;
    if (kind != ChartKind::Natal) {
        entry.Data = DerivedOf(object, kind, int(index) + 1, int(chartCount), place);
        return entry;
    }
    const bool ready = object.contains(Key::Points);
    if (ready && object.contains(Key::Date))
        place.refuse(Key::Points,
                     QStringLiteral("give either birth data (\"date\") or ready positions "
                                    "(\"points\"), not both"));
    // Called only for its refusal; the value is read again in BirthOf. An entry with neither
    // "date" nor "points" is told about both ways to fill it.
    if (!ready)
        Required(object,
                 Key::Date,
                 place,
                 QStringLiteral("a date such as \"1990-05-04\", or \"now\"; or ready "
                                "positions as \"points\" and \"cusps\""));
    if (ready) {
        // Reached only when the kind is given as "natal". Refusing it here gives a plainer reason
        // than the unknown field ReadyOf would report.
        if (object.contains(Key::Kind))
            place.refuse(Key::Kind, QStringLiteral("ready positions have no kind"));
        entry.Data = ReadyOf(object, place);
    } else {
        entry.Data = BirthOf(object, place);
    }
    return entry;
}

std::uint32_t ColourOf(const QJsonValue &value, const Where &place, const QString &field)
{
    static const QRegularExpression form(QStringLiteral("^#([0-9A-Fa-f]{6})$"));
    const QString text = TextOf(value, place, field);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        place.refuse(field, QStringLiteral("%1 is not a colour #RRGGBB").arg(Quoted(text)));
    const std::uint32_t rgb = match.captured(1).toUInt(nullptr, 16);
    // Swaps the outer bytes, so red ends up in the lowest byte and blue in the third: "#ff8000" is
    // read as 0xFF8000 and returned as 0x0080FF. Code using the colour has to expect this order.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// "aspect", "orb", ...: the fields of an aspect's entry.
QString AspectFieldNames()
{
    QStringList names;
    for (QLatin1String field : Key::AspectFields)
        names << Quoted(field);
    return names.join(QStringLiteral(", "));
}

// One setting of an aspect's entry, when the entry gives it.
void ReadAspectSetting(const QJsonObject &entry,
                       const AspectSetting &setting,
                       const Where &at,
                       AspectKind &kind)
{
    const QString key = QString::fromLatin1(setting.key);
    // A setting that is not given keeps the value the table already holds, which is the aspect's
    // default.
    if (!entry.contains(key))
        return;
    const QJsonValue value = entry.value(key);
    // The setting holds a pointer to a member of AspectKind, and the type of that member picks the
    // check: a number is an orb from 0 to MaxAspectOrb, a 32-bit integer a colour, an AspectLine
    // one of the named lines. All else is read as true or false, so a setting of a further type
    // needs its own branch before the last.
    std::visit(
        [&](auto member) {
            using Value = std::remove_cvref_t<decltype(kind.*member)>;
            if constexpr (std::is_same_v<Value, double>)
                kind.*member = NumberIn(value, at, key, 0, MaxAspectOrb);
            else if constexpr (std::is_same_v<Value, std::uint32_t>)
                kind.*member = ColourOf(value, at, key);
            else if constexpr (std::is_same_v<Value, AspectLine>)
                kind.*member = ChoiceOf(AspectLineNames, value, at, key);
            else
                kind.*member = TruthOf(value, at, key);
        },
        setting.member);
}

// Starts from the default table and changes only what the entries name, so the result has every
// aspect, in the default order, however few the file lists. With {"aspect": 90, "orb": 6} alone,
// the orb of 90 becomes 6 and all other settings stay.
AspectTable AspectsOf(const QJsonObject &file)
{
    AspectTable table = DefaultAspectKinds;
    if (!file.contains(Key::Aspects))
        return table;
    // Aspects belong to the file and not to a chart, so their messages carry no prefix:
    // "aspects[0].orb: ...".
    const Where place{QString()};
    const QJsonValue value = file.value(Key::Aspects);
    if (!value.isArray())
        place.refuse(Key::Aspects,
                     QStringLiteral("must be an array of {%1}").arg(AspectFieldNames()));
    const QJsonArray entries = value.toArray();
    std::vector<double> seen;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString field = QStringLiteral("aspects[%1]").arg(i);
        if (!entries.at(i).isObject())
            place.refuse(field, QStringLiteral("must be an object with \"aspect\""));
        const QJsonObject entry = entries.at(i).toObject();
        CheckFields(entry, Key::AspectFields, field + QStringLiteral(": "));
        const Where at = place.within(field);
        const double angle =
            NumberIn(Required(entry, Key::Aspect, at, QStringLiteral("its angle in degrees")),
                     at,
                     Key::Aspect,
                     0,
                     180);
        // The angle must equal a table entry exactly; 90.5 is not rounded to 90. The iterator is
        // constant, but the table entry it leads to is not, and ReadAspectSetting writes into it.
        const auto kind = std::find_if(
            table.begin(), table.end(), [&](const AspectKind &k) { return k.Angle == angle; });
        if (kind == table.end()) {
            QStringList angles;
            for (const AspectKind &k : DefaultAspectKinds)
                angles << NumberText(k.Angle);
            at.refuse(Key::Aspect,
                      QStringLiteral("%1 is not one of the aspects %2")
                          .arg(NumberText(angle), angles.join(QStringLiteral(", "))));
        }
        // A second entry for the same angle would overwrite settings of the first, so it is
        // refused.
        if (std::count(seen.begin(), seen.end(), angle))
            at.refuse(Key::Aspect, QStringLiteral("%1 is given twice").arg(NumberText(angle)));
        seen.push_back(angle);
        for (const AspectSetting &setting : AspectSettings)
            ReadAspectSetting(entry, setting, at, *kind);
    }
    return table;
}

// Without the field the groups keep their own defaults. With it, the list is complete: groups it
// does not name are off, so an empty array turns all of them off.
AspectPointGroups AspectGroupsOf(const QJsonObject &file)
{
    if (!file.contains(Key::AspectGroups))
        return {};
    const Where place{QString()};
    QStringList names;
    for (const AspectPointGroupName &group : AspectPointGroupNames)
        names << QString::fromLatin1(group.name);
    const QString expected =
        QStringLiteral("must be an array of the names %1").arg(names.join(QStringLiteral(", ")));
    const QJsonValue value = file.value(Key::AspectGroups);
    if (!value.isArray())
        place.refuse(Key::AspectGroups, expected);
    // All groups must start off, because the loop uses a flag that is already on as the sign of a
    // name listed twice.
    AspectPointGroups groups{false, false, false, false};
    const QJsonArray entries = value.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString field = QStringLiteral("aspectGroups[%1]").arg(i);
        const QString name = TextOf(entries.at(i), place, field);
        const auto group = std::find_if(
            AspectPointGroupNames.begin(),
            AspectPointGroupNames.end(),
            [&](const AspectPointGroupName &g) { return name == QLatin1String(g.name); });
        if (group == AspectPointGroupNames.end())
            place.refuse(field,
                         QStringLiteral("unknown: %1 (one of %2)")
                             .arg(Quoted(name), names.join(QStringLiteral(", "))));
        // The table pairs each name with a pointer to its flag, so the same expression tests the
        // flag here and sets it below.
        if (groups.*(group->group))
            place.refuse(field, QStringLiteral("%1 is listed twice").arg(Quoted(name)));
        groups.*(group->group) = true;
    }
    return groups;
}

// Reads the whole file object and throws at the first fault, so a file with several faults shows
// one at a time: unknown top-level fields first, then the aspect settings and ring lists, then the
// charts in order.
ChartFileData SpecOf(const QJsonObject &file)
{
    CheckFields(file, Key::FileFields, QString());
    const Where top{QString()};
    ChartFileData fileData;
    fileData.Aspects = AspectsOf(file);
    fileData.AspectGroups = AspectGroupsOf(file);
    ReadRingLists(file, top, fileData);
    const QJsonValue chartsValue =
        Required(file, Key::Charts, top, QStringLiteral("an array of 1 to 5 charts"));
    if (!chartsValue.isArray())
        top.refuse(Key::Charts, QStringLiteral("must be an array of 1 to 5 charts"));
    const QJsonArray charts = chartsValue.toArray();
    // The upper limit also bounds the chart numbers that DerivedFrom accepts in "of".
    if (charts.isEmpty() || charts.size() > MaxChartsDrawn)
        top.refuse(Key::Charts,
                   QStringLiteral("holds %1 charts; a design draws 1 to 5").arg(charts.size()));
    for (qsizetype i = 0; i < charts.size(); ++i)
        fileData.Charts.push_back(EntryOf(charts.at(i), i, charts.size(), top));
    // Must come last: it follows "of" from chart to chart and needs the entries of all of them.
    CheckDerivations(fileData);
    return fileData;
}

// Returns the reason why the bytes cannot be used, or an empty string after filling `document`.
// Each step relies on the one before: the size, then the syntax, then the stricter check on the
// raw text, and last that the outermost value is an object.
QString JsonProblem(QByteArrayView json, QJsonDocument &document)
{
    // Comes before the parsing, so that an oversized input costs nothing. Reading by path limits
    // the size as well, but bytes handed over directly meet the limit only here.
    if (json.size() > MaxChartFileBytes)
        return QStringLiteral("a chart file holds at most %1 bytes").arg(MaxChartFileBytes);
    QJsonParseError parseError;
    document = QJsonDocument::fromJson(json.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON: %1 at character %2")
            .arg(parseError.errorString())
            .arg(parseError.offset);
    if (QString problem = StrictJsonProblem(json); !problem.isEmpty())
        return problem;
    // Valid JSON may also be an array at the top, for which document.object() would give an empty
    // object and a misleading message about missing charts.
    if (!document.isObject())
        return QStringLiteral("a chart file is a JSON object with \"charts\"");
    return {};
}

} // namespace

ParsedChartFile ParseChartFile(QByteArrayView json)
{
    ParsedChartFile parsed;
    QJsonDocument document;
    parsed.Error = JsonProblem(json, document);
    if (!parsed.ok())
        return parsed;
    try {
        // Assigned only when SpecOf returns, so after a refusal Value stays empty and holds no
        // partly read charts.
        parsed.Value = SpecOf(document.object());
    } catch (const Refusal &refusal) {
        parsed.Error = refusal.message;
    }
    return parsed;
}
