#include "collection/ChartCollection.h"

#include "base/RegularFile.h"
#include "chart/Atlas.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

#include <fcntl.h>


namespace {

const QString DriverName = QStringLiteral("QSQLITE");
const QString FileName = QStringLiteral("charts.sqlite");
constexpr QByteArrayView SqliteHeader("SQLite format 3\0", 16);
// PRAGMA application_id: "Gyrl", so that another program's SQLite file is told apart.
constexpr int ApplicationId = 0x4779726c;
// How long a change waits for another process's to end before it gives up.
constexpr int BusyTimeoutMs = 30000;

// Rodden's ratings best first (RecordRatings' order), records without one last. Written out,
// since an index is made of it: a sort by rating must ask for this very expression.
constexpr char RatingRank[] = "CASE rating WHEN 'AA' THEN 0 WHEN 'A' THEN 1 WHEN 'B' THEN 2 "
                              "WHEN 'C' THEN 3 WHEN 'DD' THEN 4 WHEN 'X' THEN 5 WHEN 'XX' THEN 6 "
                              "ELSE 7 END";

// What each schema version adds to the one before it: step k makes version k + 1. A step once
// released is never changed, so that every file goes through the same ones.
std::vector<QStringList> SchemaSteps()
{
    return {
        {
            QStringLiteral(
                "CREATE TABLE charts (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
                "place TEXT NOT NULL, date TEXT NOT NULL, time TEXT NOT NULL, calendar TEXT NOT "
                "NULL, zone TEXT NOT NULL, latitude REAL NOT NULL, longitude REAL NOT NULL, "
                "houses TEXT NOT NULL, type TEXT NOT NULL, rating TEXT NOT NULL, tags TEXT NOT "
                "NULL, source TEXT NOT NULL, note TEXT NOT NULL, node TEXT NOT NULL, ayanamsa "
                "TEXT NOT NULL, added TEXT NOT NULL, changed TEXT NOT NULL, "
                // The birth a record is (name, moment, place): a second one of it is a duplicate.
                "identity TEXT NOT NULL UNIQUE, "
                // What the columns sort by: the folded name, place and tags, the local moment.
                "name_key TEXT NOT NULL, place_key TEXT NOT NULL, tags_key TEXT NOT NULL, "
                "moment_key INTEGER NOT NULL, "
                // The folded name, place and tags that a search reads.
                "search TEXT NOT NULL)"),
            // Each folded word of a record's search text: a typed word is a range of this index.
            QStringLiteral("CREATE TABLE chart_words (word TEXT NOT NULL, chart INTEGER NOT NULL, "
                           "PRIMARY KEY (word, chart)) WITHOUT ROWID"),
            QStringLiteral("CREATE INDEX chart_words_by_chart ON chart_words (chart)"),
            QStringLiteral("CREATE INDEX charts_by_name ON charts (name_key)"),
            QStringLiteral("CREATE INDEX charts_by_place ON charts (place_key)"),
            QStringLiteral("CREATE INDEX charts_by_moment ON charts (moment_key)"),
        },
        {
            // Every column sorts in the order the list shows (then by name and id) straight
            // from an index, so that the first rows of a search come without sorting them all.
            QStringLiteral("DROP INDEX charts_by_place"),
            QStringLiteral("DROP INDEX charts_by_moment"),
            QStringLiteral("CREATE INDEX charts_by_place ON charts (place_key, name_key)"),
            QStringLiteral("CREATE INDEX charts_by_moment ON charts (moment_key, name_key)"),
            QStringLiteral("CREATE INDEX charts_by_time ON charts (time, name_key)"),
            QStringLiteral("CREATE INDEX charts_by_tags ON charts (tags_key, name_key)"),
            QStringLiteral("CREATE INDEX charts_by_rating ON charts ((%1), name_key)")
                .arg(QLatin1String(RatingRank)),
            // Every sort key by id, so that the matches of a rare word sort without reading
            // their records.
            QStringLiteral("CREATE INDEX charts_sort_keys ON charts (id, name_key, moment_key, "
                           "time, place_key, tags_key, rating)"),
        },
    };
}

struct SortKey
{
    CollectionSort sort;
    const char *expression;
    const char *index; // whose order is the expression's, then the name's and the id's
};

constexpr SortKey SortKeys[] = {
    {CollectionSort::Name, "name_key", "charts_by_name"},
    {CollectionSort::Date, "moment_key", "charts_by_moment"},
    {CollectionSort::Time, "time", "charts_by_time"},
    {CollectionSort::Place, "place_key", "charts_by_place"},
    {CollectionSort::Rating, RatingRank, "charts_by_rating"},
    {CollectionSort::Tags, "tags_key", "charts_by_tags"},
};

const SortKey &SortKeyOf(CollectionSort sort)
{
    for (const SortKey &key : SortKeys)
        if (key.sort == sort)
            return key;
    return SortKeys[0];
}

QString OrderBy(const SortKey &key, bool descending)
{
    const QLatin1String direction(descending ? " DESC" : "");
    QString order = key.sort == CollectionSort::Name
                        ? QString()
                        : QStringLiteral("%1%2, ").arg(QLatin1String(key.expression), direction);
    return order + QStringLiteral("name_key%1, id%1").arg(direction);
}

// How far down the sort order, in rows wanted, a search walks before it sorts the matches.
constexpr qint64 WalkStretch = 20;

// The entries of a word's range beyond which it is common: ranges are counted up to there.
constexpr qint64 CommonEntries = 4096;

// The ids of the records having a word that starts as one typed.
const QLatin1String RangeIds("SELECT DISTINCT chart FROM chart_words WHERE word >= ? AND word < ?");

// A record that has a word starting as one typed: the chart column names the record.
QString HasWord(const char *chart)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM chart_words w WHERE w.chart = %1 AND "
                          "w.word >= ? AND w.word < ?)")
        .arg(QLatin1String(chart));
}

// The columns a record is stored in: every field but the id, which the row is.
std::vector<const RecordField *> StoredFields()
{
    std::vector<const RecordField *> fields;
    for (const RecordField &field : RecordFields())
        if (field.kind != RecordFieldKind::Integer)
            fields.push_back(&field);
    return fields;
}

QString ColumnList()
{
    QStringList columns{QStringLiteral("id")};
    for (const RecordField *field : StoredFields())
        columns.append(QString::fromLatin1(field->key));
    return columns.join(QLatin1String(", "));
}

QString Folded(const QString &text)
{
    return QString::fromStdString(Atlas::SearchKey(text));
}

// The upper end of the words a prefix starts: the prefix and the last character there is.
QString PrefixEnd(const QString &prefix)
{
    return prefix + QString::fromUcs4(U"\U0010FFFF", 1);
}

CollectionRecord ReadRow(const QSqlQuery &query, const std::vector<const RecordField *> &fields)
{
    CollectionRecord record;
    record.Id = query.value(0).toLongLong();
    std::vector<RecordFieldValue> values;
    values.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        values.push_back({fields[i], query.value(int(i) + 1)});
    SetRecordFields(record, values);
    return record;
}

qint64 LocalMomentKey(const CollectionRecord &record)
{
    const QTime time = record.Time.value_or(QTime(0, 0));
    return record.Date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}

QString QueryError(const QSqlQuery &query)
{
    return query.lastError().text();
}

// The file must be absent, empty or an SQLite database; its first bytes tell.
QString HeaderProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const RegularFileOpen opened = OpenRegularFile(path, O_RDONLY);
    if (!opened.file)
        return RegularFileOpenError(opened);
    const QByteArray start = opened.file->read(SqliteHeader.size());
    if (start.isEmpty() || start == SqliteHeader)
        return {};
    return QStringLiteral("it is not a chart collection");
}

// The folder made private when this creates it, the file created 0600 when missing.
QString CreatePrivately(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return QStringLiteral("its folder %1 cannot be made").arg(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (info.exists())
        return {};
    const RegularFileOpen created = OpenRegularFile(path, O_RDWR | O_CREAT, 0600);
    return created.file ? QString() : RegularFileOpenError(created);
}

} // namespace

ChartCollection::ChartCollection(QString path, QString connection)
    : m_path(std::move(path))
    , m_connection(std::move(connection))
    , m_database(QSqlDatabase::addDatabase(DriverName, m_connection))
{
}

ChartCollection::~ChartCollection()
{
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

QString ChartCollection::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') +
           FileName;
}

std::unique_ptr<ChartCollection> ChartCollection::Open(const QString &path, QString &error)
{
    static QAtomicInteger<quint64> connections;
    const auto fail = [&](const QString &reason) {
        error = QStringLiteral("The chart collection %1 cannot be used: %2").arg(path, reason);
        return nullptr;
    };
    if (!QSqlDatabase::isDriverAvailable(DriverName))
        return fail(QStringLiteral("Qt's SQLite driver is not installed (libqt6sql6-sqlite)"));
    if (const QString problem = HeaderProblem(path); !problem.isEmpty())
        return fail(problem);
    if (const QString problem = CreatePrivately(path); !problem.isEmpty())
        return fail(problem);

    std::unique_ptr<ChartCollection> collection(new ChartCollection(
        path, QStringLiteral("gyrelle-collection-%1").arg(connections.fetchAndAddOrdered(1))));
    QSqlDatabase &database = collection->m_database;
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!database.open())
        return fail(database.lastError().text());
    if (const QString problem = collection->Upgrade(); !problem.isEmpty())
        return fail(problem);
    error.clear();
    return collection;
}

// Checks what the file is before anything is written to it, then brings the schema up to date
// in one transaction, which a second process starting at once waits for.
QString ChartCollection::Upgrade()
{
    QSqlQuery query(m_database);
    const auto pragma = [&](const char *name) -> std::optional<int> {
        if (!query.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(name))) || !query.next())
            return std::nullopt;
        return query.value(0).toInt();
    };
    // What the file is, read inside the write lock: a second process creating the same new file
    // at this moment either finished first (its schema is read here) or waits for this one.
    // Reading outside it could see the other's tables without its application id yet.
    const QString checked = Transaction([&]() -> QString {
        const std::optional<int> application = pragma("application_id");
        const std::optional<int> version = pragma("user_version");
        if (!application || !version)
            return QStringLiteral("it is not a chart collection (%1)").arg(QueryError(query));
        const bool blank = *application == 0 && *version == 0;
        if (!blank && *application != ApplicationId)
            return QStringLiteral("it is not a chart collection");
        if (*version > SchemaVersion)
            return QStringLiteral("it was made by a newer version of Gyrelle (schema %1, this one "
                                  "reads up to %2)")
                .arg(*version)
                .arg(SchemaVersion);
        if (blank) {
            query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            if (!query.next() || query.value(0).toInt() != 0)
                return QStringLiteral("it is not a chart collection");
        }
        const std::vector<QStringList> steps = SchemaSteps();
        Q_ASSERT(steps.size() == std::size_t(SchemaVersion));
        for (int step = *version; step < SchemaVersion; ++step) {
            for (const QString &statement : steps[std::size_t(step)])
                if (!query.exec(statement))
                    return QueryError(query);
        }
        if (*version == SchemaVersion)
            return {};
        if (!query.exec(QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId)) ||
            !query.exec(QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion)))
            return QueryError(query);
        return {};
    });
    if (!checked.isEmpty())
        return checked;
    // A search as the user types reads a few thousand records here and there: kept in memory
    // (up to 32 MB), they are read from the file once. The journal mode is set outside any
    // transaction, on a file now known to be a collection.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !query.exec(QStringLiteral("PRAGMA cache_size=-32768")) ||
        !query.exec(QStringLiteral("PRAGMA temp_store=MEMORY")))
        return QueryError(query);
    return {};
}

QString ChartCollection::Transaction(const std::function<QString()> &change)
{
    QSqlQuery query(m_database);
    // IMMEDIATE takes the write lock now, so that two writers wait in turn instead of failing.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return QueryError(query);
    if (const QString problem = change(); !problem.isEmpty()) {
        query.exec(QStringLiteral("ROLLBACK"));
        return problem;
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const QString problem = QueryError(query);
        query.exec(QStringLiteral("ROLLBACK"));
        return problem;
    }
    ++m_changes;
    return {};
}

qint64 ChartCollection::Count() const
{
    return Number(QStringLiteral("SELECT count(*) FROM charts"), {});
}

struct ChartCollection::WordRange
{
    QString from; // the folded word typed
    QString to;   // past every word it starts
    qint64 entries = 0; // the words of records in the range, counted up to a bound
};

// Each word typed as the range of the word index it starts, the rarest first. Counting stops at
// enough entries, which is all the choice of a plan needs.
std::vector<ChartCollection::WordRange> ChartCollection::WordRanges(const QString &text,
                                                                    qint64 enough) const
{
    std::vector<WordRange> ranges;
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM chart_words "
                                 "WHERE word >= ? AND word < ? LIMIT ?)"));
    for (const std::string &word : QuerySearchWords(text)) {
        WordRange range;
        range.from = QString::fromStdString(word);
        range.to = PrefixEnd(range.from);
        query.bindValue(0, range.from);
        query.bindValue(1, range.to);
        query.bindValue(2, enough);
        if (query.exec() && query.next())
            range.entries = query.value(0).toLongLong();
        ranges.push_back(range);
    }
    std::stable_sort(ranges.begin(), ranges.end(), [](const WordRange &a, const WordRange &b) {
        return a.entries < b.entries;
    });
    return ranges;
}

qint64 ChartCollection::CountMatching(const QString &text, qint64 cap) const
{
    return CountMatching(WordRanges(text, CommonEntries), cap);
}

// The records having every word, counted up to cap.
qint64 ChartCollection::CountMatching(const std::vector<WordRange> &words, qint64 cap) const
{
    if (words.empty())
        return std::min(Count(), cap);
    // One word's range gives its first records at once; the records having several are found
    // whole before the first one is known, so they are kept for the search's pages.
    if (words.size() == 1)
        return Number(QStringLiteral("SELECT count(*) FROM (%1 LIMIT ?)").arg(RangeIds),
                      RangeBounds(words) << cap);
    if (!KeepFound(words))
        return 0;
    return Number(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM temp.found LIMIT ?)"),
                  {cap});
}

qint64 ChartCollection::DataVersion() const
{
    return Number(QStringLiteral("PRAGMA data_version"), {});
}

// The one word of the index a range holds, if it holds one alone.
std::optional<QString> ChartCollection::SoleWord(const WordRange &range) const
{
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT min(word) FROM chart_words WHERE word >= ? AND word < ?"));
    query.addBindValue(range.from);
    query.addBindValue(range.to);
    if (!query.exec() || !query.next() || query.value(0).isNull())
        return std::nullopt;
    const QString first = query.value(0).toString();
    const bool more = Number(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM chart_words "
                                            "WHERE word > ? AND word < ? LIMIT 1)"),
                             {first, range.to}) > 0;
    if (more)
        return std::nullopt;
    return first;
}

// Keeps in temp.found the ids of the records having every word, for the searches of the same
// words that follow (the count, then the pages shown) as long as no connection changes the
// records. Two plans: the entries of one word are in the order of their records, so that the
// records having every one of several common words are found by merging their entries; and each
// entry of a rarer range is looked up in the other ranges by its record. Both read far less than
// intersecting the ranges as sets, which sorts them all.
bool ChartCollection::KeepFound(const std::vector<WordRange> &words) const
{
    QStringList froms;
    for (const WordRange &word : words)
        froms.append(word.from);
    froms.sort();
    const QString key = froms.join(QLatin1Char(' '));
    const std::pair<qint64, qint64> version{DataVersion(), m_changes};
    if (key == m_foundWords && version == m_foundVersion)
        return true;
    m_foundWords.clear();

    QStringList merged;
    QVariantList bounds;
    std::vector<WordRange> looked;
    for (const WordRange &word : words) {
        const std::optional<QString> sole =
            word.entries >= CommonEntries ? SoleWord(word) : std::nullopt;
        if (sole) {
            merged.append(QStringLiteral("SELECT chart FROM chart_words WHERE word = ?"));
            bounds << *sole;
        } else {
            looked.push_back(word);
        }
    }
    if (merged.size() < 2) {
        // The rarest range is walked, every other looked up.
        looked = words;
        merged = QStringList{QStringLiteral("SELECT chart FROM chart_words WHERE word >= ? AND word < ?")};
        bounds = RangeBounds({words.front()});
        looked.erase(looked.begin());
    }
    QStringList lookups{QStringLiteral("1")};
    for (std::size_t i = 0; i < looked.size(); ++i)
        lookups.append(HasWord("a.chart"));
    bounds << RangeBounds(looked);

    QSqlQuery query(m_database);
    if (!query.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS found (id INTEGER PRIMARY KEY)")) ||
        !query.exec(QStringLiteral("DELETE FROM temp.found")))
        return false;
    // Ordered, the intersection is a merge of the entries as the index gives them.
    const QString walked = merged.size() > 1
                               ? merged.join(QLatin1String(" INTERSECT ")) + QStringLiteral(" ORDER BY 1")
                               : merged.front();
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO temp.found SELECT a.chart FROM (%1) AS a "
                                 "WHERE %2")
                      .arg(walked, lookups.join(QLatin1String(" AND "))));
    for (const QVariant &bound : bounds)
        query.addBindValue(bound);
    if (!query.exec())
        return false;
    m_foundWords = key;
    m_foundVersion = version;
    return true;
}

// The ids are never given twice, so that the highest one kept bounds the count; unlike the count
// itself it is read without reading every record.
qint64 ChartCollection::RecordsAtMost() const
{
    return Number(QStringLiteral("SELECT max(id) FROM charts"), {});
}

// The records having every word among the first of the sort order, counted up to cap.
qint64 ChartCollection::MatchesWithin(const std::vector<WordRange> &words, const QString &index,
                                      const QString &order, qint64 first, qint64 cap) const
{
    QStringList conditions;
    for (std::size_t i = 0; i < words.size(); ++i)
        conditions.append(HasWord("c.id"));
    return Number(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM (SELECT id FROM charts "
                                 "INDEXED BY %1 ORDER BY %2 LIMIT ?) AS c WHERE %3 LIMIT ?)")
                      .arg(index, order, conditions.join(QLatin1String(" AND "))),
                  QVariantList{first} << RangeBounds(words) << cap);
}

QVariantList ChartCollection::RangeBounds(const std::vector<WordRange> &words)
{
    QVariantList bounds;
    for (const WordRange &word : words)
        bounds << word.from << word.to;
    return bounds;
}

// The number the query gives, 0 when it fails.
qint64 ChartCollection::Number(const QString &sql, const QVariantList &bounds) const
{
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &bound : bounds)
        query.addBindValue(bound);
    if (!query.exec() || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

// Two plans: walk the index of the sort order, keeping the records that have every word, until
// enough are found; or take the records having every word (the words' ranges of the word index
// intersected) and sort them by their keys. Walking costs about (records / matches) per row
// wanted, sorting about the words' entries: the first rows of a common word come from the walk,
// a rare word's records from the sort.
std::vector<CollectionRecord> ChartCollection::Find(const CollectionQuery &request) const
{
    const SortKey &key = SortKeyOf(request.Sort);
    const qint64 kept = RecordsAtMost();
    const qint64 wanted = request.Limit > 0 ? qint64(request.Offset) + request.Limit : kept;
    const auto crossing = qint64(std::sqrt(double(kept) * double(wanted)));
    const std::vector<WordRange> words =
        WordRanges(request.Text, std::max(crossing + 1, CommonEntries));
    bool walk = words.empty() || words.front().entries > crossing;
    // Matches may lie together far down the order (a surname typed, sorted by name) or be fewer
    // than the words' entries let think: the walk is taken when the first stretch of the order
    // holds the rows wanted. All the matches are sorted.
    if (walk && !words.empty())
        walk = request.Limit > 0 &&
               MatchesWithin(words, QLatin1String(key.index), OrderBy(key, request.Descending),
                             wanted * WalkStretch, wanted) == wanted;

    // The walk reads the records it keeps, the sort their keys alone and then the records kept.
    const QString order = OrderBy(key, request.Descending);
    QString from = QStringLiteral("charts INDEXED BY ") + QLatin1String(key.index);
    QStringList conditions;
    QVariantList bounds = RangeBounds(words);
    if (walk) {
        for (std::size_t i = 0; i < words.size(); ++i)
            conditions.append(HasWord("charts.id"));
    } else if (words.size() > 1) {
        if (!KeepFound(words))
            return {};
        from = QStringLiteral("charts AS k INDEXED BY charts_sort_keys");
        conditions.append(QStringLiteral("k.id IN temp.found"));
        bounds.clear();
    } else {
        from = QStringLiteral("charts AS k INDEXED BY charts_sort_keys");
        conditions.append(QStringLiteral("k.id IN (%1)").arg(RangeIds));
    }
    QString matching = conditions.isEmpty()
                           ? QString()
                           : QStringLiteral(" WHERE ") + conditions.join(QLatin1String(" AND "));
    matching += QStringLiteral(" ORDER BY ") + order;
    if (request.Limit > 0 || request.Offset > 0) {
        matching += QStringLiteral(" LIMIT ? OFFSET ?");
        bounds << (request.Limit > 0 ? request.Limit : -1) << request.Offset;
    }
    const QString sql =
        walk ? QStringLiteral("SELECT %1 FROM %2%3").arg(ColumnList(), from, matching)
             : QStringLiteral("SELECT %1 FROM charts WHERE id IN (SELECT k.id FROM %2%3) ORDER BY %4")
                   .arg(ColumnList(), from, matching, order);

    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &bound : bounds)
        query.addBindValue(bound);
    std::vector<CollectionRecord> records;
    if (!query.exec())
        return records;
    const std::vector<const RecordField *> fields = StoredFields();
    while (query.next())
        records.push_back(ReadRow(query, fields));
    return records;
}

std::optional<CollectionRecord> ChartCollection::Get(qint64 id) const
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("SELECT %1 FROM charts WHERE id = ?").arg(ColumnList()));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return ReadRow(query, StoredFields());
}

// The statements that keep records, prepared once for every record of a change.
class ChartCollection::RecordWriter
{
public:
    explicit RecordWriter(const QSqlDatabase &database);
    // Inserts a record that RecordProblem accepts, under its own id when it has one, or finds
    // it a duplicate and inserts nothing.
    QString Insert(CollectionRecord &record, bool &duplicate);

private:
    std::vector<const RecordField *> m_fields = StoredFields();
    QSqlQuery m_chart;
    QSqlQuery m_word;
    QString m_error;
};

ChartCollection::RecordWriter::RecordWriter(const QSqlDatabase &database)
    : m_chart(database)
    , m_word(database)
{
    QStringList columns{QStringLiteral("id")};
    for (const RecordField *field : m_fields)
        columns.append(QString::fromLatin1(field->key));
    columns << QStringLiteral("identity") << QStringLiteral("name_key")
            << QStringLiteral("place_key") << QStringLiteral("tags_key")
            << QStringLiteral("moment_key") << QStringLiteral("search");
    // Only the same birth is passed over; any other constraint broken is an error.
    if (!m_chart.prepare(QStringLiteral("INSERT INTO charts (%1) VALUES (?%2) "
                                        "ON CONFLICT (identity) DO NOTHING")
                             .arg(columns.join(QLatin1String(", ")),
                                  QStringLiteral(", ?").repeated(columns.size() - 1))))
        m_error = QueryError(m_chart);
    else if (!m_word.prepare(QStringLiteral("INSERT INTO chart_words (word, chart) VALUES (?, ?)")))
        m_error = QueryError(m_word);
}

QString ChartCollection::RecordWriter::Insert(CollectionRecord &record, bool &duplicate)
{
    duplicate = false;
    if (!m_error.isEmpty())
        return m_error;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime second(now.date(), QTime(now.time().hour(), now.time().minute(),
                                             now.time().second()), Qt::UTC);
    if (!record.Added.isValid())
        record.Added = second;
    record.Changed = second;

    int column = 0;
    const auto bind = [&](const QVariant &value) { m_chart.bindValue(column++, value); };
    bind(record.Id != 0 ? QVariant(record.Id) : QVariant(QMetaType(QMetaType::LongLong)));
    for (const RecordField *field : m_fields) {
        // An empty text is stored as one, never as NULL.
        const QString text = RecordFieldText(*field, record);
        bind(field->kind == RecordFieldKind::Number ? field->get(record)
                                                    : QVariant(text.isNull() ? QStringLiteral("") : text));
    }
    const QString tags = record.Tags.join(QLatin1Char(' '));
    bind(RecordIdentity(record));
    bind(Folded(record.Name));
    bind(Folded(record.Place));
    bind(Folded(tags));
    bind(LocalMomentKey(record));
    bind(Folded(record.Name + QLatin1Char(' ') + record.Place + QLatin1Char(' ') + tags));
    if (!m_chart.exec())
        return QueryError(m_chart);
    if (m_chart.numRowsAffected() == 0) {
        duplicate = true;
        return {};
    }
    record.Id = m_chart.lastInsertId().toLongLong();
    // A record inserted has no words yet: a new id is never one used before, and an edit
    // deletes the words with the record it replaces.
    for (const std::string &word : RecordSearchWords(record)) {
        m_word.bindValue(0, QString::fromStdString(word));
        m_word.bindValue(1, record.Id);
        if (!m_word.exec())
            return QueryError(m_word);
    }
    return {};
}

// Inserts the record in the transaction under way; a duplicate is refused.
QString ChartCollection::Keep(RecordWriter &writer, CollectionRecord &record)
{
    if (const QString problem = RecordProblem(record); !problem.isEmpty())
        return problem;
    bool duplicate = false;
    if (const QString error = writer.Insert(record, duplicate); !error.isEmpty())
        return error;
    return duplicate ? QStringLiteral("%1 is in the collection already").arg(record.Name)
                     : QString();
}

QString ChartCollection::Add(CollectionRecord &record)
{
    CollectionRecord added = record;
    added.Id = 0;
    added.Added = {};
    const QString problem = Transaction([&] {
        RecordWriter writer(m_database);
        return Keep(writer, added);
    });
    if (problem.isEmpty())
        record = added;
    return problem;
}

QString ChartCollection::Update(CollectionRecord &record)
{
    CollectionRecord changed = record;
    const QString problem = Transaction([&]() -> QString {
        const std::optional<CollectionRecord> kept = Get(record.Id);
        if (!kept)
            return QStringLiteral("the chart is no longer in the collection");
        changed.Added = kept->Added;
        if (QString error = Delete(record.Id); !error.isEmpty())
            return error;
        RecordWriter writer(m_database);
        return Keep(writer, changed);
    });
    if (problem.isEmpty())
        record = changed;
    return problem;
}

QString ChartCollection::Delete(qint64 id)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("DELETE FROM charts WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return QueryError(query);
    if (query.numRowsAffected() == 0)
        return QStringLiteral("no chart has the id %1").arg(id);
    query.prepare(QStringLiteral("DELETE FROM chart_words WHERE chart = ?"));
    query.addBindValue(id);
    return query.exec() ? QString() : QueryError(query);
}

QString ChartCollection::Remove(const std::vector<qint64> &ids)
{
    return Transaction([&]() -> QString {
        for (const qint64 id : ids)
            if (QString error = Delete(id); !error.isEmpty())
                return error;
        return {};
    });
}

ImportReport ChartCollection::Import(const RecordsRead &read)
{
    ImportReport report;
    report.Read = int(read.Records.size() + read.Refused.size());
    report.Notes = read.Notes;
    if (!read.Error.isEmpty()) {
        report.Error = read.Error;
        return report;
    }
    std::vector<RecordRefusal> refused;
    report.Error = Transaction([&]() -> QString {
        RecordWriter writer(m_database);
        for (std::size_t i = 0; i < read.Records.size(); ++i) {
            CollectionRecord record = read.Records[i];
            record.Id = 0;
            const int line = i < read.Lines.size() ? read.Lines[i] : 0;
            if (QString problem = RecordProblem(record); !problem.isEmpty()) {
                refused.push_back({line, problem});
                continue;
            }
            bool duplicate = false;
            if (QString error = writer.Insert(record, duplicate); !error.isEmpty())
                return error; // the database failed, not the record
            if (duplicate)
                ++report.Duplicates;
            else
                ++report.Added;
        }
        return {};
    });
    if (!report.ok()) {
        report.Added = report.Duplicates = 0;
        return report;
    }
    report.Refused = read.Refused;
    report.Refused.insert(report.Refused.end(), refused.begin(), refused.end());
    std::stable_sort(report.Refused.begin(), report.Refused.end(),
                     [](const RecordRefusal &a, const RecordRefusal &b) { return a.Line < b.Line; });
    return report;
}

QString ChartCollection::LastError() const
{
    return m_database.lastError().text();
}
