#include "collection/AafFormat.h"

#include "chart/BirthTimeText.h"
#include "chart/UniversalTime.h"

#include <QCalendar>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace {

constexpr int A93FieldCount = 7;
constexpr int B93FieldCount = 5;
// JD 2440587.5 is 1970-01-01 0:00 UT.
constexpr double UnixEpochJulianDay = 2440587.5;
constexpr qint64 MsecsPerDay = 86'400'000;
constexpr int SecondsPerHour = 3600;

// One chunk: its name ("A93"), its text with the lines it continues on joined by '\n', the line
// it starts on.
struct Chunk
{
    QString name;
    QString text;
    int line = 0;
};

std::vector<Chunk> ChunksOf(const QString &text)
{
    std::vector<Chunk> chunks;
    bool comment = false;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.startsWith(QLatin1Char('#'))) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            const QString name = line.mid(1, colon < 0 ? -1 : colon - 1).trimmed().toUpper();
            comment = name.isEmpty();
            if (!comment)
                chunks.push_back({name, colon < 0 ? QString() : line.mid(colon + 1), int(i) + 1});
        } else if (!comment && !chunks.empty() && !line.isEmpty()) {
            // A continuation; the writer puts a space before a '#' that would start a chunk
            // and into an empty line, which would end the record.
            const bool escaped = line.startsWith(QLatin1String(" #")) || line == QLatin1String(" ");
            chunks.back().text += QLatin1Char('\n') + (escaped ? line.mid(1) : line);
        }
    }
    return chunks;
}

// The comma-separated fields, trimmed, the line breaks inside them dropped.
QStringList FieldsOf(const QString &text)
{
    QStringList fields = QString(text).remove(QLatin1Char('\n')).split(QLatin1Char(','));
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

bool Unknown(const QString &field)
{
    return field.isEmpty() || field == QLatin1String("*");
}

// "27.9.1970" (the Julian calendar before the Gregorian reform, as astronomers count).
std::optional<std::pair<QDate, ChartCalendar>> ReadAafDate(const QString &field)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(-?\\d{1,4})$"));
    const QRegularExpressionMatch match = pattern.match(field);
    if (!match.hasMatch())
        return std::nullopt;
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int year = match.captured(3).toInt();
    const QDate gregorian(year, month, day);
    if (gregorian.isValid() && !BeforeGregorianReform(gregorian))
        return std::pair{gregorian, ChartCalendar::Gregorian};
    const QDate julian(year, month, day, QCalendar(QCalendar::System::Julian));
    if (!julian.isValid())
        return std::nullopt;
    return std::pair{julian, ChartCalendar::Julian};
}

std::optional<QTime> ReadAafTime(const QString &field)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch match = pattern.match(field);
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// "49n05", "8e11", "43n31:30": degrees, the hemisphere, minutes and maybe seconds.
std::optional<double> ReadAafCoordinate(const QString &field, const char *hemispheres, int limit)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,3})([a-zA-Z])(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(field);
    if (!match.hasMatch())
        return std::nullopt;
    const QChar hemisphere = match.captured(2).at(0).toLower();
    const int degrees = match.captured(1).toInt();
    const int minutes = match.captured(3).toInt();
    const int seconds = match.captured(4).toInt();
    if ((hemisphere != QLatin1Char(hemispheres[0]) && hemisphere != QLatin1Char(hemispheres[1])) ||
        minutes >= 60 || seconds >= 60)
        return std::nullopt;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    if (value > limit)
        return std::nullopt;
    return hemisphere == QLatin1Char(hemispheres[0]) ? value : -value;
}

// "1he", "1he00", "5hw30", "0e21:48": hours, east or west, minutes, seconds; in seconds east.
std::optional<int> ReadAafZone(const QString &field)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})h?([ewEW])(\\d{1,2})?(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(field);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(3).toInt();
    const int seconds = match.captured(4).toInt();
    if (hours > 14 || minutes >= 60 || seconds >= 60)
        return std::nullopt;
    const int offset = hours * SecondsPerHour + minutes * 60 + seconds;
    return match.captured(2).toLower() == QLatin1String("e") ? offset : -offset;
}

bool MeansLocalMeanTime(const QString &field)
{
    return field.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0 ||
           field.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0;
}

QString OffsetName(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QDateTime FromJulianDay(double julianDay)
{
    const double msecs = std::round((julianDay - UnixEpochJulianDay) * MsecsPerDay / 1000.0) * 1000.0;
    return QDateTime::fromMSecsSinceEpoch(qint64(msecs), Qt::UTC);
}

double ToJulianDay(const QDateTime &universal)
{
    return UnixEpochJulianDay + double(universal.toMSecsSinceEpoch()) / MsecsPerDay;
}

struct RecordChunks
{
    const Chunk *a93 = nullptr;
    const Chunk *b93 = nullptr;
    const Chunk *znam = nullptr;
    std::vector<const Chunk *> comments;
    std::vector<const Chunk *> sources;
};

// The zone of the record: the name #ZNAM gives when the database knows it with the same offset
// at that moment, else the fixed offset.
QString ZoneFor(int offsetSeconds, const QString &named, const QDateTime &universal)
{
    if (const std::optional<QTimeZone> zone = ZoneNamed(named);
        zone && zone->offsetFromUtc(universal) == offsetSeconds)
        return named;
    return OffsetName(offsetSeconds);
}

// The record of one #A93 and its chunks, or why it is refused.
QString ReadRecord(const RecordChunks &chunks, CollectionRecord &record)
{
    const QStringList a = FieldsOf(chunks.a93->text);
    if (a.size() != A93FieldCount)
        return QStringLiteral("#A93 has %1 fields, %2 expected").arg(a.size()).arg(A93FieldCount);
    record.Name = Unknown(a[1]) ? a[0] : a[0] + QLatin1String(", ") + a[1];
    if (Unknown(a[0]) && !Unknown(a[1]))
        record.Name = a[1];
    if (Unknown(record.Name))
        return QStringLiteral("#A93 names no one");
    record.Type = Unknown(a[2]) ? QString() : a[2].toLower();
    if (record.Type == QLatin1String("w"))
        record.Type = QStringLiteral("f");
    record.Place = Unknown(a[5]) ? QString() : a[5];
    if (!Unknown(a[6]))
        record.Place += (record.Place.isEmpty() ? QString() : QStringLiteral(", ")) + a[6];
    std::optional<std::pair<QDate, ChartCalendar>> date;
    if (!Unknown(a[3]) && !(date = ReadAafDate(a[3])))
        return QStringLiteral("#A93: \"%1\" is not a date (day.month.year)").arg(a[3]);
    if (!Unknown(a[4]) && !(record.Time = ReadAafTime(a[4])))
        return QStringLiteral("#A93: \"%1\" is not a time (hours:minutes)").arg(a[4]);

    if (!chunks.b93)
        return QStringLiteral("the record has no #B93: its coordinates are unknown");
    const QStringList b = FieldsOf(chunks.b93->text);
    if (b.size() != B93FieldCount)
        return QStringLiteral("#B93 has %1 fields, %2 expected").arg(b.size()).arg(B93FieldCount);
    const std::optional<double> latitude = ReadAafCoordinate(b[1], "ns", 90);
    const std::optional<double> longitude = ReadAafCoordinate(b[2], "ew", 180);
    if (!latitude || !longitude)
        return QStringLiteral("#B93: \"%1\" is not a %2").arg(latitude ? b[2] : b[1],
                                                               latitude ? "longitude" : "latitude");
    record.Latitude = *latitude;
    record.Longitude = *longitude;

    QDateTime universal;
    if (!Unknown(b[0])) {
        bool ok = false;
        const double julianDay = b[0].toDouble(&ok);
        if (!ok || !(julianDay > 0 && julianDay < 1e7))
            return QStringLiteral("#B93: \"%1\" is not a Julian day").arg(b[0]);
        universal = FromJulianDay(julianDay);
    }
    const QString named = chunks.znam ? FieldsOf(chunks.znam->text).value(0) : QString();
    const bool meanTime = MeansLocalMeanTime(b[4]) || named.compare(QLatin1String(LocalMeanTimeName),
                                                                    Qt::CaseInsensitive) == 0;
    std::optional<int> offset;
    if (meanTime) {
        record.Zone = QString::fromLatin1(LocalMeanTimeName);
        offset = int(std::lround(record.Longitude * 240));
    } else if (!Unknown(b[3])) {
        offset = ReadAafZone(b[3]);
        bool ok = Unknown(b[4]);
        const double daylight = ok ? 0 : b[4].toDouble(&ok);
        if (!offset || !ok || std::abs(daylight) > 3)
            return QStringLiteral("#B93: \"%1,%2\" is not a zone and daylight saving")
                .arg(b[3], b[4]);
        *offset += int(std::lround(daylight * SecondsPerHour));
        *offset -= *offset % 60; // a fixed offset is in whole minutes
    } else if (universal.isValid() && date && record.Time) {
        // No zone: the offset is what the local time and the Julian day differ by.
        const QDateTime local(date->first, *record.Time, Qt::UTC);
        offset = int(std::lround(universal.secsTo(local) / 60.0) * 60);
    }
    if (!offset)
        return QStringLiteral("the zone is unknown (#B93 gives none)");
    if (!meanTime && (universal.isValid() || date)) {
        const QDateTime moment =
            universal.isValid()
                ? universal
                : QDateTime(date->first, record.Time.value_or(QTime(12, 0)), Qt::UTC)
                      .addSecs(-*offset);
        record.Zone = ZoneFor(*offset, named, moment);
    }

    if (universal.isValid()) {
        // The Julian day wins over the local date and time.
        const QDateTime local = universal.addSecs(*offset);
        const bool julian = BeforeGregorianReform(local.date());
        record.Date = local.date();
        record.Calendar = julian ? ChartCalendar::Julian : ChartCalendar::Gregorian;
        record.Time = local.time();
    } else if (date) {
        record.Date = date->first;
        record.Calendar = date->second;
    } else {
        return QStringLiteral("the date is unknown");
    }
    return {};
}

void ReadAnnotations(const RecordChunks &chunks, CollectionRecord &record)
{
    QStringList notes;
    for (const Chunk *comment : chunks.comments)
        notes.append(comment->text.trimmed());
    record.Note = notes.join(QLatin1Char('\n'));
    QStringList sources;
    for (const Chunk *source : chunks.sources) {
        const QString text = source->text.trimmed();
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        const QString first = text.left(comma < 0 ? text.size() : comma).trimmed();
        if (const std::optional<QString> rating = RatingNamed(first); rating || first == QLatin1String("*")) {
            if (rating)
                record.Rating = *rating;
            if (comma >= 0)
                sources.append(text.mid(comma + 1).trimmed());
        } else {
            sources.append(text);
        }
    }
    record.Source = sources.join(QLatin1Char('\n'));
}

// --- writing ---

QString FieldText(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char(';')).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
}

QString FieldOrStar(const QString &text)
{
    const QString field = FieldText(text);
    return field.isEmpty() ? QStringLiteral("*") : field;
}

QString CoordinateField(double value, QChar positive, QChar negative)
{
    const qint64 seconds = std::llround(std::abs(value) * 3600);
    QString text = QStringLiteral("%1%2%3")
                       .arg(seconds / 3600)
                       .arg(value < 0 ? negative : positive)
                       .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
    if (seconds % 60 != 0)
        text += QStringLiteral(":%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text;
}

QString ZoneField(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1h%2%3")
        .arg(minutes / 60)
        .arg(seconds < 0 ? QLatin1Char('w') : QLatin1Char('e'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Text of several lines, each continuing the chunk; a line starting with '#' would start one.
QString ContinuedText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1Char('#')) || lines[i].isEmpty())
            lines[i].prepend(QLatin1Char(' '));
    return lines.join(QLatin1Char('\n'));
}

QString WriteRecord(const CollectionRecord &record)
{
    const qsizetype comma = record.Name.indexOf(QLatin1Char(','));
    const QString last = comma < 0 ? record.Name : record.Name.left(comma);
    const QString first = comma < 0 ? QString() : record.Name.mid(comma + 1);
    const qsizetype placeComma = record.Place.lastIndexOf(QLatin1Char(','));
    const QString place = placeComma < 0 ? record.Place : record.Place.left(placeComma);
    const QString country = placeComma < 0 ? QString() : record.Place.mid(placeComma + 1);
    const QCalendar calendar(BeforeGregorianReform(record.Date) ? QCalendar::System::Julian
                                                                : QCalendar::System::Gregorian);
    const QString date = QStringLiteral("%1.%2.%3")
                             .arg(record.Date.day(calendar))
                             .arg(record.Date.month(calendar))
                             .arg(record.Date.year(calendar));
    const QString time = record.Time ? record.Time->toString(record.Time->second() != 0
                                                                 ? QStringLiteral("H:mm:ss")
                                                                 : QStringLiteral("H:mm"))
                                     : QStringLiteral("*");
    QString out = QStringLiteral("#A93:%1,%2,%3,%4,%5,%6,%7\n")
                      .arg(FieldOrStar(last), FieldOrStar(first), FieldOrStar(record.Type), date,
                           time, FieldOrStar(place), FieldOrStar(country));

    const RecordMoment moment = MomentOf(record);
    const bool meanTime = record.Zone == QLatin1String(LocalMeanTimeName);
    QString zone = QStringLiteral("*");
    QString daylight = meanTime ? QStringLiteral("L") : QStringLiteral("0");
    QString zoneName = meanTime ? record.Zone : QString();
    if (!meanTime && moment.Error.isEmpty()) {
        const std::optional<QTimeZone> named = ZoneNamed(record.Zone);
        const int total = named ? named->offsetFromUtc(moment.Universal) : 0;
        const int saving = named ? named->daylightTimeOffset(moment.Universal) : 0;
        zone = ZoneField(total - saving);
        daylight = QString::number(saving / double(SecondsPerHour));
        // A zone of the database by its name, which a reader shows and this one takes back.
        if (!record.Zone.startsWith(QLatin1Char('+')) && !record.Zone.startsWith(QLatin1Char('-')))
            zoneName = record.Zone;
    }
    const QString julianDay = record.Time && moment.Error.isEmpty()
                                  ? QString::number(ToJulianDay(moment.Universal), 'f', 6)
                                  : QStringLiteral("*");
    out += QStringLiteral("#B93:%1,%2,%3,%4,%5\n")
               .arg(julianDay,
                    CoordinateField(record.Latitude, QLatin1Char('n'), QLatin1Char('s')),
                    CoordinateField(record.Longitude, QLatin1Char('e'), QLatin1Char('w')),
                    zone, daylight);
    if (!zoneName.isEmpty())
        out += QStringLiteral("#ZNAM:%1\n").arg(FieldText(zoneName));
    if (!record.Note.isEmpty())
        out += QStringLiteral("#COM:%1\n").arg(ContinuedText(record.Note));
    if (!record.Rating.isEmpty() || !record.Source.isEmpty())
        out += QStringLiteral("#SRC:%1,%2\n")
                   .arg(record.Rating.isEmpty() ? QStringLiteral("*") : record.Rating,
                        ContinuedText(record.Source));
    return out;
}

} // namespace

RecordsRead ReadAaf(QByteArrayView bytes)
{
    RecordsRead read;
    const std::vector<Chunk> chunks = ChunksOf(DecodeExchangeText(bytes));
    std::vector<RecordChunks> records;
    for (const Chunk &chunk : chunks) {
        if (chunk.name == QLatin1String("A93")) {
            records.emplace_back();
            records.back().a93 = &chunk;
            continue;
        }
        if (records.empty()) {
            read.Notes.append(QStringLiteral("line %1: #%2 before any #A93, left out")
                                  .arg(chunk.line)
                                  .arg(chunk.name));
            continue;
        }
        RecordChunks &record = records.back();
        if (chunk.name == QLatin1String("B93") && !record.b93)
            record.b93 = &chunk;
        else if (chunk.name == QLatin1String("ZNAM") && !record.znam)
            record.znam = &chunk;
        else if (chunk.name == QLatin1String("COM"))
            record.comments.push_back(&chunk);
        else if (chunk.name == QLatin1String("SRC"))
            record.sources.push_back(&chunk);
    }
    for (const RecordChunks &chunksOfRecord : records) {
        CollectionRecord record;
        if (const QString problem = ReadRecord(chunksOfRecord, record); !problem.isEmpty()) {
            read.Refused.push_back({chunksOfRecord.a93->line, problem});
            continue;
        }
        ReadAnnotations(chunksOfRecord, record);
        read.Records.push_back(record);
        read.Lines.push_back(chunksOfRecord.a93->line);
    }
    return read;
}

QByteArray WriteAaf(const std::vector<CollectionRecord> &records)
{
    QString out = QStringLiteral("#: Chart collection written by Gyrelle\n");
    for (const CollectionRecord &record : records)
        out += QLatin1Char('\n') + WriteRecord(record);
    return out.toUtf8();
}
