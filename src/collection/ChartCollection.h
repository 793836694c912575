// The chart collection: births kept in one SQLite file (charts.sqlite in the user's data folder),
// found by the words of their name, place and tags as the user types, case and accents aside.
// The editor and the command-line tool may use one file at once: every change is one
// transaction, the journal is SQLite's write-ahead log and a writer waits for another. The file
// is created private (0600, in a 0700 folder); one that is not a collection, or was made by a
// newer version, is refused and left as it is.
#pragma once

#include "collection/CollectionRecord.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

enum class CollectionSort { Name, Date, Time, Place, Rating, Tags };

struct CollectionQuery
{
    QString Text; // what the user typed; empty: every record
    CollectionSort Sort = CollectionSort::Name;
    bool Descending = false;
    int Limit = 0;  // 0: no limit
    int Offset = 0; // the matches passed over before the first one returned
};

// What an import did: every record read is added, skipped as a duplicate (the same name, moment
// and place as one kept) or refused with its line and reason. Error: nothing was changed.
struct ImportReport
{
    int Read = 0;
    int Added = 0;
    int Duplicates = 0;
    std::vector<RecordRefusal> Refused;
    QStringList Notes;
    QString Error;

    bool ok() const { return Error.isEmpty(); }
};

class ChartCollection
{
public:
    // The schema version this build writes (PRAGMA user_version); older files are upgraded.
    static constexpr int SchemaVersion = 2;

    ~ChartCollection();
    ChartCollection(const ChartCollection &) = delete;
    ChartCollection &operator=(const ChartCollection &) = delete;

    // charts.sqlite in the user's data folder.
    static QString DefaultPath();
    // Opens the collection at path, created when missing; none, with the reason in error, when
    // the file cannot be used as a collection.
    static std::unique_ptr<ChartCollection> Open(const QString &path, QString &error);

    const QString &Path() const { return m_path; }
    qint64 Count() const;

    // The records matching the query, sorted; every word typed must start a word of the name,
    // the place or the tags.
    std::vector<CollectionRecord> Find(const CollectionQuery &query) const;
    // How many records the text typed matches, counted up to cap at most: what a list showing
    // the first cap - 1 needs to say whether there are more.
    qint64 CountMatching(const QString &text, qint64 cap) const;
    std::optional<CollectionRecord> Get(qint64 id) const;

    // Each returns an empty string or why nothing was changed. Add gives the record its id and
    // its times.
    QString Add(CollectionRecord &record);
    QString Update(CollectionRecord &record);
    // All the records, or none when some id is not kept.
    QString Remove(const std::vector<qint64> &ids);
    // The records read, in one transaction.
    ImportReport Import(const RecordsRead &read);

    // The last error the database gave, for the messages.
    QString LastError() const;

private:
    ChartCollection(QString path, QString connection);
    class RecordWriter;
    struct WordRange;

    QString Upgrade();
    QString Keep(RecordWriter &writer, CollectionRecord &record);
    QString Delete(qint64 id);
    QString Transaction(const std::function<QString()> &change);
    std::vector<WordRange> WordRanges(const QString &text, qint64 enough) const;
    qint64 CountMatching(const std::vector<WordRange> &words, qint64 cap) const;
    qint64 RecordsAtMost() const;
    static QVariantList RangeBounds(const std::vector<WordRange> &words);
    qint64 Number(const QString &sql, const QVariantList &bounds) const;
    // index: the index of the order it names, by which the first records are taken.
    qint64 MatchesWithin(const std::vector<WordRange> &words, const QString &index,
                         const QString &order, qint64 first, qint64 cap) const;
    std::optional<QString> SoleWord(const WordRange &range) const;
    bool KeepFound(const std::vector<WordRange> &words) const;
    qint64 DataVersion() const;

    QString m_path;
    QString m_connection;
    QSqlDatabase m_database;
    qint64 m_changes = 0; // the changes this connection made, which its data version leaves out
    // The words whose matches temp.found holds, and the versions of the data it was made from.
    mutable QString m_foundWords;
    mutable std::pair<qint64, qint64> m_foundVersion{-1, -1};
};
