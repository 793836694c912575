// One birth of the chart collection: what a chart file's chart holds (name, place, moment,
// coordinates and the chart's choices), with a time that may be unknown, and the record's own
// fields (the AAF type, the source, the reliability rating, tags, a note, when it was added and
// changed). Every field is described once, in RecordFields: the CSV and JSON readers and writers,
// the listing and the database walk that table.
#pragma once

#include "chart/BirthData.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <optional>
#include <span>
#include <string>
#include <vector>

struct CollectionRecord
{
    qint64 Id = 0; // stable, given by the collection; 0 before the record is kept
    QString Name;
    QString Place;
    QDate Date;                 // the day itself, written in Calendar
    std::optional<QTime> Time;  // none: the time of birth is unknown
    ChartCalendar Calendar = ChartCalendar::Gregorian;
    QString Zone; // as a chart file names it: an IANA name, a fixed offset "+01:00" or "LMT"
    double Latitude = 0;
    double Longitude = 0;
    HouseSystem Houses = HouseSystem::Placidus;
    LunarNode Node = LunarNode::True;
    Ayanamsa SiderealMode = Ayanamsa::Lahiri;
    QString Type;   // AAF's: "m", "f", "e" (event), "l" (country), "o" (organisation)...
    QString Rating; // one of RecordRatings, or empty
    QStringList Tags;
    QString Source;
    QString Note;
    QDateTime Added; // UTC, to the second
    QDateTime Changed;

    bool operator==(const CollectionRecord &) const = default;
};

// Rodden's reliability ratings, best first.
inline constexpr const char *RecordRatings[] = {"AA", "A", "B", "C", "DD", "X", "XX"};

// How a field's value is written in JSON (CSV writes every one as text).
enum class RecordFieldKind { Integer, Text, Number, List };

struct RecordField
{
    const char *key; // the CSV column, the JSON key and the database column
    RecordFieldKind kind;
    QVariant (*get)(const CollectionRecord &record); // qint64, QString, double or QStringList
    // Sets the field from its text (a CSV cell) or its JSON value; returns why it cannot.
    QString (*set)(CollectionRecord &record, const QVariant &value);
};

// Every field, in the order listings and exports write them: id, name, place, date, time,
// calendar, zone, latitude, longitude, houses, type, rating, tags, source, note, then node,
// ayanamsa, added and changed.
std::span<const RecordField> RecordFields();
const RecordField *FindRecordField(const QString &key);
// The fields the `list --json` listing prints, in its order.
std::span<const RecordField> ListedRecordFields();

// The text the time field is written as when the time is unknown.
inline constexpr char UnknownTimeText[] = "unknown";

// A field's value as text: numbers as short as they read back, tags joined with ", ".
QString RecordFieldText(const RecordField &field, const CollectionRecord &record);

// The birth a chart is computed from; an unknown time is drawn at noon.
BirthData BirthOf(const CollectionRecord &record);
// A record of the birth (a chart file's chart or the Chart Data dialog's), its own fields empty.
CollectionRecord RecordOf(const BirthData &birth);

// The moment in universal time, or why there is none (a zone unknown, a local time skipped);
// with the time unknown, the day's local noon.
struct RecordMoment
{
    QDateTime Universal;
    QString Error;
};
RecordMoment MomentOf(const CollectionRecord &record);

// Why the record cannot be kept (no name, no date, a zone unknown, coordinates out of range,
// a local time that never happened), or empty.
QString RecordProblem(const CollectionRecord &record);

// What makes two records the same birth: the name, the moment and the place.
QString RecordIdentity(const CollectionRecord &record);

// The folded words of the name, the place and the tags that a search matches, each once.
std::vector<std::string> RecordSearchWords(const CollectionRecord &record);
// The folded words of what the user typed.
std::vector<std::string> QuerySearchWords(QStringView query);

// "AA" for "aa"; none when the text is no rating.
std::optional<QString> RatingNamed(QStringView text);

// A field and the value to give it.
struct RecordFieldValue
{
    const RecordField *field;
    QVariant value;
};

// Sets the fields, the calendar before the date written in it; the first problem, prefixed with
// its field's key ("date: ..."), or empty.
QString SetRecordFields(CollectionRecord &record, const std::vector<RecordFieldValue> &values);

// A record a reader refused: the line it starts on (1-based) and why.
struct RecordRefusal
{
    int Line = 0;
    QString Reason;
};

// What a reader of AAF, CSV or chart files found: the records with the lines they start on, the
// records refused, notes on what was left out; Error when the file as a whole cannot be read.
struct RecordsRead
{
    std::vector<CollectionRecord> Records;
    std::vector<int> Lines; // of each record
    std::vector<RecordRefusal> Refused;
    QStringList Notes;
    QString Error;
};

// The text of an exchange file: UTF-8 (a byte-order mark dropped), or Windows-1252 when the bytes
// are not UTF-8, as older programs wrote them.
QString DecodeExchangeText(QByteArrayView bytes);
