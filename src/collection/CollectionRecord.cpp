/*
 * Describes a collection record as a table of fields, each with a key, a kind, a getter and a
 * setter, so that code elsewhere can read and fill records by key. Setters take loose text or
 * typed values and return an empty string or the problem; SetRecordFields runs them in a workable
 * order. RecordProblem then checks the record as a whole, which the setters cannot do. The rest
 * converts records to and from births, derives the key that tells duplicates and the words
 * searched for, and decodes text from other programs.
 */
#include "collection/CollectionRecord.h"

#include "chart/Atlas.h"
#include "chart/BirthTimeText.h"
#include "chart/CoordinateText.h"
#include "chart/UniversalTime.h"

#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <set>

namespace {

// The setters of source and note do not go through here, so their outer spaces and line breaks are
// kept.
QString Text(const QVariant &value)
{
    return value.toString().trimmed();
}

// The text is trimmed and lower-cased for the lookup, but the message quotes it in the case it was
// given. On a refusal the choice keeps its old value.
template<typename Choice, std::size_t N>
QString SetChoice(const NamedChoice<Choice> (&table)[N], Choice &choice, const QVariant &value)
{
    const QString text = Text(value).toLower();
    if (const std::optional<Choice> named = ChoiceNamed(table, text.toStdString())) {
        choice = *named;
        return {};
    }
    return QStringLiteral("\"%1\" is not one of its choices").arg(Text(value));
}

template<typename Choice, std::size_t N>
QString ChoiceText(const NamedChoice<Choice> (&table)[N], Choice choice)
{
    const std::string_view name = NameOfChoice(table, choice);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// A coordinate given as a JSON number, or as text in any usual form ("48n51", "48.85").
QString SetCoordinate(double &degrees,
                      const QVariant &value,
                      double limit,
                      CoordinateReading (*read)(QStringView))
{
    // The variant's type decides: a number is checked against the limit here, while anything else
    // is read as text, so "48.85" from a text file goes to the reader. A refusal leaves degrees
    // untouched.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::LongLong) {
        const double number = value.toDouble();
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(number >= -limit && number <= limit))
            return QStringLiteral("%1 is outside -%2..%2").arg(number).arg(limit);
        degrees = number;
        return {};
    }
    const CoordinateReading reading = read(Text(value));
    if (!reading.ok())
        return reading.Error;
    degrees = *reading.Degrees;
    return {};
}

// A stamp with an offset is moved to UTC: 12:00+02:00 becomes 10:00Z. One without an offset is
// taken as local time. Text that cannot be read gives a null stamp, not an error.
QDateTime ReadStamp(const QVariant &value)
{
    QDateTime stamp = QDateTime::fromString(Text(value), Qt::ISODate);
    return stamp.isValid() ? stamp.toUTC() : QDateTime();
}

QString StampText(const QDateTime &stamp)
{
    return stamp.isValid() ? stamp.toUTC().toString(Qt::ISODate) : QString();
}

// Takes a list or one comma-separated text. Empty tags and repeats are dropped and the first order
// is kept: the list "art, music" and "music" gives art and music. Repeats are compared by case, so
// "Art" and "art" both stay.
QStringList TagsOf(const QVariant &value)
{
    const QStringList given = value.typeId() == QMetaType::QStringList
                                  ? value.toStringList()
                                  : value.toString().split(QLatin1Char(','));
    // Tags are written joined with commas, so none holds one.
    QStringList tags;
    for (const QString &item : given)
        for (const QString &tag : item.split(QLatin1Char(',')))
            if (const QString trimmed = tag.trimmed(); !trimmed.isEmpty() && !tags.contains(trimmed))
                tags.append(trimmed);
    return tags;
}

using Kind = RecordFieldKind;
using Record = CollectionRecord;

// clang-format off
const RecordField Fields[] = {
    {"id", Kind::Integer, [](const Record &r) { return QVariant(r.Id); },
     [](Record &r, const QVariant &v) { bool ok = false; r.Id = v.toLongLong(&ok);
                                        // A failed conversion sets the id to 0; it does not keep
                                        // the old one.
                                        return ok ? QString() : QStringLiteral("not a number"); }},
    {"name", Kind::Text, [](const Record &r) { return QVariant(r.Name); },
     [](Record &r, const QVariant &v) { r.Name = Text(v); return QString(); }},
    {"place", Kind::Text, [](const Record &r) { return QVariant(r.Place); },
     [](Record &r, const QVariant &v) { r.Place = Text(v); return QString(); }},
    {"date", Kind::Text, [](const Record &r) { return QVariant(BirthDateText(r.Date, r.Calendar)); },
     [](Record &r, const QVariant &v) { const DateReading d = ReadBirthDate(Text(v), r.Calendar);
                                        // The text is read by the record's calendar, so the
                                        // calendar has to be set before the date. The date is
                                        // assigned even when the reading has an error.
                                        r.Date = d.Date; return d.Error; }},
    {"time", Kind::Text, [](const Record &r) {
         return QVariant(r.Time ? BirthTimeText(*r.Time) : QString::fromLatin1(UnknownTimeText)); },
     [](Record &r, const QVariant &v) {
         const QString text = Text(v);
         // Empty text and the unknown word both mean a birth without a time, which is no error;
         // the getter writes that same word, so it can be read back.
         if (text.isEmpty() || text.compare(QLatin1String(UnknownTimeText), Qt::CaseInsensitive) == 0) {
             r.Time.reset();
             return QString();
         }
         const TimeReading t = ReadBirthTime(text);
         // An unreadable time also clears the old one, so the error returned is the only sign that
         // sets it apart from an unknown time.
         r.Time = t.ok() ? std::optional<QTime>(t.Time) : std::nullopt;
         return t.Error; }},
    {"calendar", Kind::Text, [](const Record &r) { return QVariant(ChoiceText(ChartCalendarNames, r.Calendar)); },
     [](Record &r, const QVariant &v) { return SetChoice(ChartCalendarNames, r.Calendar, v); }},
    {"zone", Kind::Text, [](const Record &r) { return QVariant(r.Zone); },
     // Checked with the whole record (RecordProblem): a zone lookup is too slow for every read.
     [](Record &r, const QVariant &v) { r.Zone = Text(v); return QString(); }},
    {"latitude", Kind::Number, [](const Record &r) { return QVariant(r.Latitude); },
     [](Record &r, const QVariant &v) { return SetCoordinate(r.Latitude, v, 90, ReadLatitude); }},
    {"longitude", Kind::Number, [](const Record &r) { return QVariant(r.Longitude); },
     [](Record &r, const QVariant &v) { return SetCoordinate(r.Longitude, v, 180, ReadLongitude); }},
    {"houses", Kind::Text, [](const Record &r) { return QVariant(ChoiceText(HouseSystemNames, r.Houses)); },
     [](Record &r, const QVariant &v) { return SetChoice(HouseSystemNames, r.Houses, v); }},
    {"type", Kind::Text, [](const Record &r) { return QVariant(r.Type); },
     [](Record &r, const QVariant &v) { r.Type = Text(v); return QString(); }},
    {"rating", Kind::Text, [](const Record &r) { return QVariant(r.Rating); },
     [](Record &r, const QVariant &v) {
         const QString text = Text(v);
         const std::optional<QString> rating = RatingNamed(text);
         // Text that names no rating clears the field. Only non-empty text is reported, so a blank
         // cell simply means no rating.
         r.Rating = rating.value_or(QString());
         return rating || text.isEmpty() ? QString()
                : QStringLiteral("\"%1\" is not a rating (AA, A, B, C, DD, X, XX)").arg(text); }},
    {"tags", Kind::List, [](const Record &r) { return QVariant(r.Tags); },
     [](Record &r, const QVariant &v) { r.Tags = TagsOf(v); return QString(); }},
    {"source", Kind::Text, [](const Record &r) { return QVariant(r.Source); },
     [](Record &r, const QVariant &v) { r.Source = v.toString(); return QString(); }},
    {"note", Kind::Text, [](const Record &r) { return QVariant(r.Note); },
     [](Record &r, const QVariant &v) { r.Note = v.toString(); return QString(); }},
    {"node", Kind::Text, [](const Record &r) { return QVariant(ChoiceText(LunarNodeNames, r.Node)); },
     [](Record &r, const QVariant &v) { return SetChoice(LunarNodeNames, r.Node, v); }},
    {"ayanamsa", Kind::Text, [](const Record &r) { return QVariant(ChoiceText(AyanamsaNames, r.SiderealMode)); },
     [](Record &r, const QVariant &v) { return SetChoice(AyanamsaNames, r.SiderealMode, v); }},
    {"added", Kind::Text, [](const Record &r) { return QVariant(StampText(r.Added)); },
     [](Record &r, const QVariant &v) { r.Added = ReadStamp(v); return QString(); }},
    {"changed", Kind::Text, [](const Record &r) { return QVariant(StampText(r.Changed)); },
     [](Record &r, const QVariant &v) { r.Changed = ReadStamp(v); return QString(); }},
};
// clang-format on

// The listing's fields are the table's first ones, up to the note.
constexpr std::size_t ListedFieldCount = 15;

// Any ASCII character but a-z and 0-9 ends a word, upper-case letters included, so the text must
// already be in lower case. Bytes from 0x80 up never split, which keeps a multi-byte UTF-8
// character whole.
bool SplitsSearchWords(char c)
{
    // char may be signed, and a byte from 0x80 up would then be negative and pass as ASCII.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && !((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
}

void AddWords(std::string_view key, std::vector<std::string> &words)
{
    std::size_t start = 0;
    // Runs one step past the end so that the last word is closed too. For "saint-denis 93" the
    // breaks at 5, 11 and 14 give saint, denis and 93. Separators in a row leave i equal to start
    // and add nothing.
    for (std::size_t i = 0; i <= key.size(); ++i) {
        if (i == key.size() || SplitsSearchWords(key[i])) {
            if (i > start)
                words.emplace_back(key.substr(start, i - start));
            start = i + 1;
        }
    }
}

} // namespace

std::span<const RecordField> RecordFields()
{
    return Fields;
}

// Takes fields by position, so one inserted before the note needs ListedFieldCount raised with it,
// or the note falls out of the listing.
std::span<const RecordField> ListedRecordFields()
{
    return std::span<const RecordField>(Fields).first(ListedFieldCount);
}

// The pointer leads into the static table, so it stays valid and is not the caller's to free. It
// is null for an unknown key.
const RecordField *FindRecordField(const QString &key)
{
    const auto found = std::find_if(std::begin(Fields), std::end(Fields), [&](const RecordField &f) {
        return key.compare(QLatin1String(f.key), Qt::CaseInsensitive) == 0;
    });
    return found == std::end(Fields) ? nullptr : found;
}

QString RecordFieldText(const RecordField &field, const CollectionRecord &record)
{
    const QVariant value = field.get(record);
    switch (field.kind) {
    case RecordFieldKind::Number:
        // The shortest form that reads back as the same double: 48.85 stays "48.85", without
        // trailing digits.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case RecordFieldKind::List:
        return value.toStringList().join(QLatin1String(", "));
    case RecordFieldKind::Integer:
    case RecordFieldKind::Text:
        break;
    }
    return value.toString();
}

BirthData BirthOf(const CollectionRecord &record)
{
    BirthData birth;
    birth.Name = record.Name;
    birth.Date = record.Date;
    // A birth must hold some time, so an unknown one is given as noon, and TimeUnknown must travel
    // with it to tell it from a real noon.
    birth.Time = record.Time.value_or(UnknownBirthTimeNoon);
    birth.TimeUnknown = !record.Time.has_value();
    birth.Calendar = record.Calendar;
    birth.Zone = record.Zone;
    birth.Place = record.Place;
    birth.Latitude = record.Latitude;
    birth.Longitude = record.Longitude;
    birth.Houses = record.Houses;
    birth.Node = record.Node;
    birth.SiderealMode = record.SiderealMode;
    return birth;
}

// The reverse of BirthOf, for the fields a birth has. The id, type, rating, tags, source, note and
// stamps keep their defaults, so a record sent through a birth and back loses them.
CollectionRecord RecordOf(const BirthData &birth)
{
    CollectionRecord record;
    record.Name = birth.Name;
    record.Date = birth.Date;
    // Left empty when unknown, or the noon that BirthOf fills in would come back as a known time.
    if (!birth.TimeUnknown)
        record.Time = birth.Time;
    record.Calendar = birth.Calendar;
    record.Zone = birth.Zone;
    record.Place = birth.Place;
    record.Latitude = birth.Latitude;
    record.Longitude = birth.Longitude;
    record.Houses = birth.Houses;
    record.Node = birth.Node;
    record.SiderealMode = birth.SiderealMode;
    return record;
}

// An unknown time is converted as noon, so the date and zone of such a record are still put to the
// test.
RecordMoment MomentOf(const CollectionRecord &record)
{
    const UniversalTimeResult result = ToUniversalTime(
        record.Date, record.Time.value_or(UnknownBirthTimeNoon), record.Zone, record.Longitude);
    return {result.Value, result.Error};
}

// Returns the first problem found, or an empty string. The simple checks come first, so the
// conversion at the end gets a valid date and a known zone.
QString RecordProblem(const CollectionRecord &record)
{
    if (record.Name.trimmed().isEmpty())
        return QStringLiteral("the name is empty");
    if (!record.Date.isValid())
        return QStringLiteral("the date is missing");
    if (!IsZoneName(record.Zone))
        return record.Zone.isEmpty() ? QStringLiteral("the zone is missing")
                                     : QStringLiteral("\"%1\" is not a known zone").arg(record.Zone);
    // Negated so that a NaN coordinate is refused too.
    if (!(std::abs(record.Latitude) <= 90) || !(std::abs(record.Longitude) <= 180))
        return QStringLiteral("the coordinates are outside the globe");
    if (!record.Rating.isEmpty() && !RatingNamed(record.Rating))
        return QStringLiteral("\"%1\" is not a rating").arg(record.Rating);
    // The conversion looks at date, time and zone together, and its error is passed on as the
    // answer.
    return MomentOf(record).Error;
}

// Builds the name, moment and place on separate lines, such as "Anna", "1950-05-01?" and "Paris"
// for an unknown time. A known time goes in as universal time, so one moment written in two zones
// gives the same text. Name and place are trimmed but compared by case.
QString RecordIdentity(const CollectionRecord &record)
{
    // An unknown time is part of what the birth is: not the same as noon.
    const QString moment = record.Time ? MomentOf(record).Universal.toString(Qt::ISODate)
                                       : record.Date.toString(Qt::ISODate) + QLatin1Char('?');
    return record.Name.trimmed() + QLatin1Char('\n') + moment + QLatin1Char('\n') +
           record.Place.trimmed();
}

std::vector<std::string> RecordSearchWords(const CollectionRecord &record)
{
    std::vector<std::string> words;
    // Tags are joined with a space, which ends a word, so neighbouring tags do not run together.
    for (const QString &text : {record.Name, record.Place, record.Tags.join(QLatin1Char(' '))})
        AddWords(Atlas::SearchKey(text), words);
    // unique drops only equal neighbours, so the words must be sorted first.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Uses the same key and splitting as RecordSearchWords, which is what lets typed words meet the
// stored ones; change both together. The words keep the order typed, repeats included.
std::vector<std::string> QuerySearchWords(QStringView query)
{
    std::vector<std::string> words;
    AddWords(Atlas::SearchKey(query), words);
    return words;
}

// Any case is accepted, but the table's own spelling is returned, so "aa" is kept as "AA".
std::optional<QString> RatingNamed(QStringView text)
{
    for (const char *rating : RecordRatings)
        if (text.compare(QLatin1String(rating), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(rating);
    return std::nullopt;
}

// Stops at the first problem and names the field. Fields set before it stay set, so after an error
// the record is only partly filled.
QString SetRecordFields(CollectionRecord &record, const std::vector<RecordFieldValue> &values)
{
    const auto isCalendar = [](const RecordFieldValue &value) {
        return qstrcmp(value.field->key, "calendar") == 0;
    };
    // The calendar goes first because the date's setter reads by it; a file may well list the date
    // before it. The other values keep their order, so the last of a repeated key wins.
    std::vector<const RecordFieldValue *> ordered;
    for (const RecordFieldValue &value : values)
        if (isCalendar(value))
            ordered.push_back(&value);
    for (const RecordFieldValue &value : values)
        if (!isCalendar(value))
            ordered.push_back(&value);
    for (const RecordFieldValue *value : ordered)
        if (const QString problem = value->field->set(record, value->value); !problem.isEmpty())
            return QString::fromLatin1(value->field->key) + QLatin1String(": ") + problem;
    return {};
}

QString DecodeExchangeText(QByteArrayView bytes)
{
    // A UTF-8 byte order mark is cut off, or it would stick to the first word of the text, such as
    // a column's name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Text in an older one-byte encoding with accents is rarely valid UTF-8: a lone E9 byte, "é"
    // in Windows-1252, is an error. The whole text is then decoded afresh, not just the bad bytes.
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    // Qt may be built without this codec. Latin-1 is the last resort, as it gives a character for
    // every byte and cannot fail.
    if (windows.isValid())
        return windows.decode(bytes);
    return QString::fromLatin1(bytes.data(), bytes.size());
}
