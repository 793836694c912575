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

#include <fcntl.h>


namespace {

const QString DriverName = QStringLiteral("QSQLITE");
const QString FileName = QStringLiteral("charts.sqlite");
constexpr QByteArrayView SqliteHeader("SQLite format 3\0", 16);
// PRAGMA application_id: "Gyrl", so that another program's SQLite file is told apart.
constexpr int ApplicationId = 0x4779726c;
// How long a change waits for another process's to end before it gives up.
constexpr int BusyTimeoutMs = 30000;

// What each schema version adds to the one before it: step k makes version k + 1.
const char *const SchemaSteps[][6] = {
    {
        "CREATE TABLE charts (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
        "place TEXT NOT NULL, date TEXT NOT NULL, time TEXT NOT NULL, calendar TEXT NOT NULL, "
        "zone TEXT NOT NULL, latitude REAL NOT NULL, longitude REAL NOT NULL, "
        "houses TEXT NOT NULL, type TEXT NOT NULL, rating TEXT NOT NULL, tags TEXT NOT NULL, "
        "source TEXT NOT NULL, note TEXT NOT NULL, node TEXT NOT NULL, ayanamsa TEXT NOT NULL, "
        "added TEXT NOT NULL, changed TEXT NOT NULL, "
        // The birth a record is (name, moment, place): a second one of it is a duplicate.
        "identity TEXT NOT NULL UNIQUE, "
        // What the columns sort by: the folded name, place and tags, the local moment.
        "name_key TEXT NOT NULL, place_key TEXT NOT NULL, tags_key TEXT NOT NULL, "
        "moment_key INTEGER NOT NULL, "
        // The folded name, place and tags that a search reads.
        "search TEXT NOT NULL)",
        // Each folded word of a record's search text: a typed word is a range of this index.
        "CREATE TABLE chart_words (word TEXT NOT NULL, chart INTEGER NOT NULL, "
        "PRIMARY KEY (word, chart)) WITHOUT ROWID",
        "CREATE INDEX chart_words_by_chart ON chart_words (chart)",
        "CREATE INDEX charts_by_name ON charts (name_key)",
        "CREATE INDEX charts_by_place ON charts (place_key)",
        "CREATE INDEX charts_by_moment ON charts (moment_key)",
    },
};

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

QString SortColumn(CollectionSort sort)
{
    switch (sort) {
    case CollectionSort::Name:
        return QStringLiteral("name_key");
    case CollectionSort::Date:
        return QStringLiteral("moment_key");
    case CollectionSort::Time:
        return QStringLiteral("time");
    case CollectionSort::Place:
        return QStringLiteral("place_key");
    case CollectionSort::Tags:
        return QStringLiteral("tags_key");
    case CollectionSort::Rating:
        break;
    }
    // Best first, records without a rating last.
    QString order = QStringLiteral("CASE rating");
    int rank = 0;
    for (const char *rating : RecordRatings)
        order += QStringLiteral(" WHEN '%1' THEN %2").arg(QLatin1String(rating)).arg(rank++);
    return order + QStringLiteral(" ELSE %1 END").arg(rank);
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
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return QueryError(query);
    return Transaction([&]() -> QString {
        // Read again inside the transaction: another process may have upgraded meanwhile.
        const int current = pragma("user_version").value_or(0);
        for (int step = current; step < SchemaVersion; ++step) {
            for (const char *statement : SchemaSteps[step])
                if (statement && !query.exec(QString::fromLatin1(statement)))
                    return QueryError(query);
        }
        if (current == SchemaVersion)
            return {};
        if (!query.exec(QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId)) ||
            !query.exec(QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion)))
            return QueryError(query);
        return {};
    });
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
    return {};
}

qint64 ChartCollection::Count() const
{
    QSqlQuery query(m_database);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM charts")) || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

std::vector<CollectionRecord> ChartCollection::Find(const CollectionQuery &request) const
{
    QString sql = QStringLiteral("SELECT %1 FROM charts").arg(ColumnList());
    QStringList conditions;
    QStringList bounds;
    for (const std::string &word : QuerySearchWords(request.Text)) {
        conditions.append(QStringLiteral(
            "id IN (SELECT chart FROM chart_words WHERE word >= ? AND word < ?)"));
        bounds << QString::fromStdString(word) << PrefixEnd(QString::fromStdString(word));
    }
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QLatin1String(" AND "));
    const QString direction = request.Descending ? QStringLiteral(" DESC") : QString();
    sql += QStringLiteral(" ORDER BY %1%2, name_key%2, id%2").arg(SortColumn(request.Sort), direction);
    if (request.Limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(request.Limit);

    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QString &bound : bounds)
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

QString ChartCollection::WriteWords(const CollectionRecord &record)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("DELETE FROM chart_words WHERE chart = ?"));
    query.addBindValue(record.Id);
    if (!query.exec())
        return QueryError(query);
    query.prepare(QStringLiteral("INSERT INTO chart_words (word, chart) VALUES (?, ?)"));
    for (const std::string &word : RecordSearchWords(record)) {
        query.bindValue(0, QString::fromStdString(word));
        query.bindValue(1, record.Id);
        if (!query.exec())
            return QueryError(query);
    }
    return {};
}

// Inserts a record that RecordProblem accepts, under its own id when it has one, or finds it a
// duplicate and inserts nothing.
QString ChartCollection::Insert(CollectionRecord &record, bool &duplicate)
{
    duplicate = false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime second(now.date(), QTime(now.time().hour(), now.time().minute(),
                                             now.time().second()), Qt::UTC);
    if (!record.Added.isValid())
        record.Added = second;
    record.Changed = second;

    const std::vector<const RecordField *> fields = StoredFields();
    QStringList columns{QStringLiteral("id")};
    for (const RecordField *field : fields)
        columns.append(QString::fromLatin1(field->key));
    columns << QStringLiteral("identity") << QStringLiteral("name_key")
            << QStringLiteral("place_key") << QStringLiteral("tags_key")
            << QStringLiteral("moment_key") << QStringLiteral("search");
    QSqlQuery query(m_database);
    // Only the same birth is passed over; any other constraint broken is an error.
    query.prepare(QStringLiteral("INSERT INTO charts (%1) VALUES (?%2) ON CONFLICT (identity) DO NOTHING")
                      .arg(columns.join(QLatin1String(", ")),
                           QStringLiteral(", ?").repeated(columns.size() - 1)));
    query.addBindValue(record.Id != 0 ? QVariant(record.Id) : QVariant(QMetaType(QMetaType::LongLong)));
    for (const RecordField *field : fields) {
        // An empty text is stored as one, never as NULL.
        const QString text = RecordFieldText(*field, record);
        query.addBindValue(field->kind == RecordFieldKind::Number ? field->get(record)
                                                                  : QVariant(text.isNull() ? QStringLiteral("") : text));
    }
    const QString tags = record.Tags.join(QLatin1Char(' '));
    query.addBindValue(RecordIdentity(record));
    query.addBindValue(Folded(record.Name));
    query.addBindValue(Folded(record.Place));
    query.addBindValue(Folded(tags));
    query.addBindValue(LocalMomentKey(record));
    query.addBindValue(
        Folded(record.Name + QLatin1Char(' ') + record.Place + QLatin1Char(' ') + tags));
    if (!query.exec())
        return QueryError(query);
    if (query.numRowsAffected() == 0) {
        duplicate = true;
        return {};
    }
    record.Id = query.lastInsertId().toLongLong();
    return WriteWords(record);
}

// Inserts the record in the transaction under way; a duplicate is refused.
QString ChartCollection::Keep(CollectionRecord &record)
{
    if (const QString problem = RecordProblem(record); !problem.isEmpty())
        return problem;
    bool duplicate = false;
    if (const QString error = Insert(record, duplicate); !error.isEmpty())
        return error;
    return duplicate ? QStringLiteral("%1 is in the collection already").arg(record.Name)
                     : QString();
}

QString ChartCollection::Add(CollectionRecord &record)
{
    CollectionRecord added = record;
    added.Id = 0;
    added.Added = {};
    const QString problem = Transaction([&] { return Keep(added); });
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
        return Keep(changed);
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
        for (std::size_t i = 0; i < read.Records.size(); ++i) {
            CollectionRecord record = read.Records[i];
            record.Id = 0;
            const int line = i < read.Lines.size() ? read.Lines[i] : 0;
            if (QString problem = RecordProblem(record); !problem.isEmpty()) {
                refused.push_back({line, problem});
                continue;
            }
            bool duplicate = false;
            if (QString error = Insert(record, duplicate); !error.isEmpty())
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
