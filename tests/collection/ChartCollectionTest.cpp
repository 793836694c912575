#include "collection/ChartCollection.h"

#include "collection/AafFormat.h"
#include "collection/CsvFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

int ModeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

CollectionRecord Birth(const QString &name, const QString &place, QDate date, QTime time,
                       const QString &zone = QStringLiteral("Europe/Paris"))
{
    CollectionRecord record;
    record.Name = name;
    record.Place = place;
    record.Date = date;
    record.Time = time;
    record.Zone = zone;
    record.Latitude = 48.85;
    record.Longitude = 2.35;
    return record;
}

class ChartCollectionTest : public ::testing::Test
{
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("data/charts.sqlite")); }

    std::unique_ptr<ChartCollection> open()
    {
        QString error;
        std::unique_ptr<ChartCollection> collection = ChartCollection::Open(path(), error);
        EXPECT_TRUE(collection) << error.toStdString();
        return collection;
    }

    static RecordsRead ReadOf(std::vector<CollectionRecord> records)
    {
        RecordsRead read;
        for (std::size_t i = 0; i < records.size(); ++i)
            read.Lines.push_back(int(i) + 1);
        read.Records = std::move(records);
        return read;
    }

    static QStringList Names(const std::vector<CollectionRecord> &records)
    {
        QStringList names;
        for (const CollectionRecord &record : records)
            names.append(record.Name);
        return names;
    }

    QTemporaryDir m_folder;
};

TEST_F(ChartCollectionTest, IsCreatedPrivateAndKeepsWhatIsAdded)
{
    auto collection = open();
    ASSERT_TRUE(collection);
    EXPECT_EQ(ModeOf(path()), 0600);
    EXPECT_EQ(ModeOf(QFileInfo(path()).path()), 0700);

    CollectionRecord record = Birth(QStringLiteral("Zoë Dupont"), QStringLiteral("Paris, FR"),
                                    QDate(1980, 3, 1), QTime(6, 45));
    record.Tags = QStringList{QStringLiteral("client"), QStringLiteral("Lyon group")};
    record.Rating = QStringLiteral("AA");
    record.Note = QStringLiteral("two\nlines");
    ASSERT_EQ(collection->Add(record), QString());
    EXPECT_GT(record.Id, 0);
    EXPECT_TRUE(record.Added.isValid());

    CollectionRecord unknown = Birth(QStringLiteral("Unknown Time"), QStringLiteral("Nice, FR"),
                                     QDate(1975, 7, 7), {});
    unknown.Time.reset();
    ASSERT_EQ(collection->Add(unknown), QString());

    collection.reset();
    collection = open();
    EXPECT_EQ(collection->Get(record.Id), record);
    EXPECT_EQ(collection->Get(unknown.Id), unknown);
    EXPECT_EQ(collection->Count(), 2);

    // The same birth twice is refused; an edit keeps the id and the time it was added.
    CollectionRecord again = record;
    EXPECT_FALSE(collection->Add(again).isEmpty());
    record.Note = QStringLiteral("changed");
    ASSERT_EQ(collection->Update(record), QString());
    EXPECT_EQ(collection->Get(record.Id)->Note, QStringLiteral("changed"));
    EXPECT_EQ(collection->Get(record.Id)->Added, again.Added);
    EXPECT_EQ(collection->Remove({unknown.Id, 999}).isEmpty(), false);
    EXPECT_EQ(collection->Count(), 2);
    EXPECT_EQ(collection->Remove({unknown.Id}), QString());
    EXPECT_EQ(collection->Count(), 1);
}

TEST_F(ChartCollectionTest, SearchIgnoresCaseAndAccentsOverNamePlaceAndTags)
{
    auto collection = open();
    ASSERT_TRUE(collection);
    RecordsRead read = ReadOf({
        Birth(QStringLiteral("Zoë Dupont"), QStringLiteral("Paris, FR"), QDate(1980, 3, 1), QTime(6, 45)),
        Birth(QStringLiteral("Jürgen Groß"), QStringLiteral("München, DE"), QDate(1960, 1, 2), QTime(1, 2)),
        Birth(QStringLiteral("Ana Lopez"), QStringLiteral("São Paulo, BR"), QDate(1999, 9, 9), QTime(9, 9)),
        Birth(QStringLiteral("Paul Parisot"), QStringLiteral("Lyon, FR"), QDate(1950, 5, 5), QTime(5, 5)),
    });
    read.Records[2].Tags = QStringList{QStringLiteral("Família")};
    ASSERT_EQ(collection->Import(read).Added, 4);

    struct Case
    {
        const char *query;
        QStringList names; // sorted by name
    };
    const Case cases[] = {
        {"zoe", {QStringLiteral("Zoë Dupont")}},
        {"ZOË", {QStringLiteral("Zoë Dupont")}},
        {"jurgen gross", {QStringLiteral("Jürgen Groß")}},
        {"muench", {}},
        {"munch", {QStringLiteral("Jürgen Groß")}},
        {"sao paulo", {QStringLiteral("Ana Lopez")}},
        {"familia", {QStringLiteral("Ana Lopez")}},
        {"par", {QStringLiteral("Paul Parisot"), QStringLiteral("Zoë Dupont")}},
        {"paris fr", {QStringLiteral("Paul Parisot"), QStringLiteral("Zoë Dupont")}},
        {"fr, lyon", {QStringLiteral("Paul Parisot")}},
        {"upont", {}},
        {"", {QStringLiteral("Ana Lopez"), QStringLiteral("Jürgen Groß"),
              QStringLiteral("Paul Parisot"), QStringLiteral("Zoë Dupont")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        CollectionQuery query;
        query.Text = QString::fromUtf8(c.query);
        EXPECT_EQ(Names(collection->Find(query)), c.names);
    }

    CollectionQuery byDate;
    byDate.Sort = CollectionSort::Date;
    byDate.Descending = true;
    byDate.Limit = 2;
    EXPECT_EQ(Names(collection->Find(byDate)),
              (QStringList{QStringLiteral("Ana Lopez"), QStringLiteral("Zoë Dupont")}));
}

// A page of a search (what the dialog reads as the list scrolls) is the same stretch of the whole
// sorted list, whichever way the collection finds it: walking a sort order or sorting matches.
TEST_F(ChartCollectionTest, PagesOfASearchAreStretchesOfTheWholeOrderInEverySort)
{
    auto collection = open();
    ASSERT_TRUE(collection);
    const QString surnames[] = {QStringLiteral("Müller"), QStringLiteral("Dupont"),
                                QStringLiteral("Zoë"), QStringLiteral("Anders")};
    const QString places[] = {QStringLiteral("München, DE"), QStringLiteral("Paris, FR"),
                              QStringLiteral("Mâcon, FR")};
    const char *const ratings[] = {"AA", "", "C", "XX", "B"};
    std::vector<CollectionRecord> births;
    for (int i = 0; i < 240; ++i) {
        CollectionRecord birth = Birth(
            QStringLiteral("%1, Marie %2").arg(surnames[i % 4 == 3 ? 3 : (i / 60) % 3]).arg(i),
            places[i % 3], QDate(1900, 1, 1).addDays(i * 37 % 9000), QTime(i % 24, i % 60));
        birth.Rating = QString::fromLatin1(ratings[i % 5]);
        birth.Tags = QStringList{i % 7 ? QStringLiteral("client") : QStringLiteral("research")};
        births.push_back(birth);
    }
    ASSERT_EQ(collection->Import(ReadOf(births)).Added, 240);

    const char *const texts[] = {"", "m", "mul", "marie mu", "zoe 1", "client research", "17"};
    const std::pair<CollectionSort, bool> orders[] = {
        {CollectionSort::Name, false},  {CollectionSort::Name, true},  {CollectionSort::Date, false},
        {CollectionSort::Time, true},   {CollectionSort::Place, false}, {CollectionSort::Rating, false},
        {CollectionSort::Rating, true}, {CollectionSort::Tags, false},
    };
    for (const char *text : texts) {
        for (const auto &[sort, descending] : orders) {
            {
                CollectionQuery query;
                query.Text = QString::fromUtf8(text);
                query.Sort = sort;
                query.Descending = descending;
                const std::vector<CollectionRecord> all = collection->Find(query);
                SCOPED_TRACE(testing::Message() << '"' << text << "\" sort " << int(sort)
                                                << (descending ? " descending" : ""));
                EXPECT_EQ(collection->CountMatching(query.Text, 50), std::min<qint64>(all.size(), 50));
                for (const int offset : {0, 100}) {
                    query.Offset = offset;
                    query.Limit = 10;
                    const std::vector<CollectionRecord> page = collection->Find(query);
                    const std::size_t from = std::min<std::size_t>(offset, all.size());
                    const std::size_t to = std::min<std::size_t>(offset + 10, all.size());
                    EXPECT_EQ(Names(page), Names({all.begin() + from, all.begin() + to}))
                        << "offset " << offset;
                }
            }
        }
    }

    // The whole order, as each column sorts: ratings best first, the unrated last.
    CollectionQuery byRating;
    byRating.Text = QStringLiteral("marie 1");
    byRating.Sort = CollectionSort::Rating;
    QStringList ranks;
    for (const CollectionRecord &record : collection->Find(byRating))
        if (ranks.isEmpty() || ranks.back() != record.Rating)
            ranks.append(record.Rating);
    EXPECT_EQ(ranks, (QStringList{QStringLiteral("AA"), QStringLiteral("B"), QStringLiteral("C"),
                                  QStringLiteral("XX"), QString()}));
}

// Words common enough that the collection finds their records by merging the words' entries
// (several thousand each), with words spanning several of the index's words beside them: the
// records found are exactly those having every word, and a search made again after a change, by
// this connection or another, sees the change.
TEST_F(ChartCollectionTest, SearchesOfCommonWordsFindExactlyTheRecordsHavingEveryWord)
{
    auto collection = open();
    ASSERT_TRUE(collection);
    const QString surnames[] = {QStringLiteral("Müller"), QStringLiteral("Mulot"),
                                QStringLiteral("Dupont")};
    const QString places[] = {QStringLiteral("Paris, FR"), QStringLiteral("Lyon, FR")};
    constexpr int Births = 9000;
    std::vector<CollectionRecord> births;
    for (int i = 0; i < Births; ++i) {
        CollectionRecord birth = Birth(QStringLiteral("%1, Marie %2").arg(surnames[i % 3]).arg(i),
                                       places[(i / 3) % 2], QDate(1900, 1, 1).addDays(i),
                                       QTime(i % 24, 0));
        birth.Tags = QStringList{i % 5 ? QStringLiteral("client") : QStringLiteral("research")};
        births.push_back(birth);
    }
    ASSERT_EQ(collection->Import(ReadOf(births)).Added, Births);

    // Which records have every word, worked out from how they were made.
    struct Case
    {
        const char *text;
        std::function<bool(int)> has;
    };
    const auto client = [](int i) { return i % 5 != 0; };
    const auto lyon = [](int i) { return (i / 3) % 2 == 1; };
    const Case cases[] = {
        {"marie client", client},
        {"client research", [](int) { return false; }},
        {"client fr marie", client},
        {"client lyon", [&](int i) { return client(i) && lyon(i); }},
        {"mu client", [&](int i) { return i % 3 != 2 && client(i); }},
        {"mul research ly", [&](int i) { return i % 3 != 2 && !client(i) && lyon(i); }},
        {"client 77", [&](int i) { return client(i) && QString::number(i).startsWith("77"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        CollectionQuery query;
        query.Text = QString::fromUtf8(c.text);
        QStringList expected;
        for (int i = 0; i < Births; ++i)
            if (c.has(i))
                expected.append(births[std::size_t(i)].Name);
        QStringList found = Names(collection->Find(query));
        found.sort();
        expected.sort();
        EXPECT_TRUE(found == expected) << found.size() << " found, " << expected.size()
                                       << " expected";
        EXPECT_EQ(collection->CountMatching(query.Text, Births + 1), expected.size());
    }

    // The same words again after each change.
    const QString text = QStringLiteral("research lyon");
    const qint64 before = collection->CountMatching(text, Births + 1);
    CollectionRecord added = Birth(QStringLiteral("Ada"), QStringLiteral("Lyon"),
                                   QDate(1990, 1, 1), QTime(1, 0));
    added.Tags = QStringList{QStringLiteral("research")};
    ASSERT_EQ(collection->Add(added), QString());
    EXPECT_EQ(collection->CountMatching(text, Births + 1), before + 1);
    {
        auto other = open();
        ASSERT_TRUE(other);
        CollectionRecord elsewhere = added;
        elsewhere.Name = QStringLiteral("Bea");
        ASSERT_EQ(other->Add(elsewhere), QString());
    }
    EXPECT_EQ(collection->CountMatching(text, Births + 1), before + 2);
    CollectionQuery query;
    query.Text = text;
    EXPECT_TRUE(Names(collection->Find(query)).contains(QStringLiteral("Bea")));
    ASSERT_EQ(collection->Remove({added.Id}), QString());
    EXPECT_EQ(collection->CountMatching(text, Births + 1), before + 1);
}

// A file as the first version left it (before the indexes every column sorts by) is brought up
// to date when opened, its records kept and found.
TEST_F(ChartCollectionTest, AnOlderCollectionIsUpgradedKeepingItsRecords)
{
    {
        auto collection = open();
        ASSERT_TRUE(collection);
        RecordsRead read = ReadOf({
            Birth(QStringLiteral("Zoë Dupont"), QStringLiteral("Paris, FR"), QDate(1980, 3, 1), QTime(6, 45)),
            Birth(QStringLiteral("Jürgen Groß"), QStringLiteral("München, DE"), QDate(1960, 1, 2), QTime(1, 2)),
        });
        read.Records[1].Rating = QStringLiteral("AA");
        ASSERT_EQ(collection->Import(read).Added, 2);
    }
    const auto run = [this](const QStringList &statements) {
        QStringList results;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
            database.setDatabaseName(path());
            EXPECT_TRUE(database.open());
            QSqlQuery query(database);
            for (const QString &statement : statements) {
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
                while (query.next())
                    results.append(query.value(0).toString());
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("older"));
        return results;
    };
    run({QStringLiteral("DROP INDEX charts_by_place"), QStringLiteral("DROP INDEX charts_by_moment"),
         QStringLiteral("DROP INDEX charts_by_time"), QStringLiteral("DROP INDEX charts_by_tags"),
         QStringLiteral("DROP INDEX charts_by_rating"), QStringLiteral("DROP INDEX charts_sort_keys"),
         QStringLiteral("CREATE INDEX charts_by_place ON charts (place_key)"),
         QStringLiteral("CREATE INDEX charts_by_moment ON charts (moment_key)"),
         QStringLiteral("PRAGMA user_version=1")});

    auto collection = open();
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->Count(), 2);
    CollectionQuery query;
    query.Text = QStringLiteral("munchen");
    EXPECT_EQ(Names(collection->Find(query)), QStringList{QStringLiteral("Jürgen Groß")});
    query.Text.clear();
    query.Sort = CollectionSort::Rating;
    query.Limit = 1;
    EXPECT_EQ(Names(collection->Find(query)), QStringList{QStringLiteral("Jürgen Groß")});
    collection.reset();

    EXPECT_EQ(run({QStringLiteral("PRAGMA user_version")}),
              QStringList{QString::number(ChartCollection::SchemaVersion)});
    EXPECT_EQ(run({QStringLiteral("SELECT name FROM pragma_index_info('charts_by_place')")}),
              (QStringList{QStringLiteral("place_key"), QStringLiteral("name_key")}));
    EXPECT_EQ(run({QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                  "name IN ('charts_by_time', 'charts_by_tags', "
                                  "'charts_by_rating', 'charts_sort_keys')")}),
              QStringList{QStringLiteral("4")});
}

TEST_F(ChartCollectionTest, ImportCountsDuplicatesAndRefusalsAndAReimportAddsNothing)
{
    auto collection = open();
    ASSERT_TRUE(collection);
    RecordsRead read = ReadOf({
        Birth(QStringLiteral("A"), QStringLiteral("P"), QDate(1980, 3, 1), QTime(6, 45)),
        Birth(QStringLiteral("A"), QStringLiteral("P"), QDate(1980, 3, 1), QTime(6, 45)),
        Birth(QStringLiteral("B"), QStringLiteral("P"), QDate(1980, 3, 1), QTime(6, 45),
              QStringLiteral("Mars/Olympus")),
        // Skipped when the clocks went forward in Paris.
        Birth(QStringLiteral("C"), QStringLiteral("P"), QDate(2021, 3, 28), QTime(2, 30)),
        Birth(QStringLiteral("D"), QStringLiteral("P"), QDate(1980, 3, 1), QTime(6, 45)),
    });
    read.Refused.push_back({9, QStringLiteral("malformed")});
    const ImportReport first = collection->Import(read);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.Read, 6);
    EXPECT_EQ(first.Added, 2);
    EXPECT_EQ(first.Duplicates, 1);
    ASSERT_EQ(first.Refused.size(), 3u);
    EXPECT_EQ(first.Refused[0].Line, 3);
    EXPECT_TRUE(first.Refused[0].Reason.contains(QLatin1String("Mars/Olympus")));
    EXPECT_EQ(first.Refused[1].Line, 4);
    EXPECT_EQ(first.Refused[2].Line, 9);

    const ImportReport second = collection->Import(read);
    EXPECT_EQ(second.Added, 0);
    EXPECT_EQ(second.Duplicates, 3);
    EXPECT_EQ(collection->Count(), 2);
}

TEST_F(ChartCollectionTest, ExportsImportBackToTheSameRecords)
{
    auto collection = open();
    ASSERT_TRUE(collection);
    CollectionRecord full = Birth(QStringLiteral("Dupont, Zoë"), QStringLiteral("Paris, FR"),
                                  QDate(1980, 3, 1), QTime(6, 45, 30));
    full.Latitude = 48 + 51 / 60.0 + 24 / 3600.0;
    full.Longitude = -(2 + 21 / 60.0);
    full.Type = QStringLiteral("f");
    full.Rating = QStringLiteral("B");
    full.Source = QStringLiteral("from memory");
    full.Note = QStringLiteral("a \"quoted\", note;\nof two lines");
    full.Tags = QStringList{QStringLiteral("client"), QStringLiteral("family")};
    full.Houses = HouseSystem::Koch;
    full.Node = LunarNode::Mean;
    full.SiderealMode = Ayanamsa::Raman;
    CollectionRecord julian = Birth(QStringLiteral("Old, One"), QStringLiteral("Rome, IT"),
                                    QDate(1500, 6, 1, QCalendar(QCalendar::System::Julian)),
                                    QTime(12, 0), QStringLiteral("LMT"));
    julian.Calendar = ChartCalendar::Julian;
    CollectionRecord unknown = Birth(QStringLiteral("Time, Unknown"), QStringLiteral("Oslo, NO"),
                                     QDate(2001, 1, 1), {}, QStringLiteral("+01:00"));
    unknown.Time.reset();
    ASSERT_EQ(collection->Import(ReadOf({full, julian, unknown})).Added, 3);
    const std::vector<CollectionRecord> kept = collection->Find({});

    struct Format
    {
        const char *name;
        QByteArray (*write)(const std::vector<CollectionRecord> &);
        RecordsRead (*read)(QByteArrayView);
        bool fieldsBeyondAaf;
    };
    const Format formats[] = {{"AAF", WriteAaf, ReadAaf, false}, {"CSV", WriteCsv, ReadCsv, true}};
    for (const Format &format : formats) {
        SCOPED_TRACE(format.name);
        const RecordsRead read = format.read(format.write(kept));
        ASSERT_TRUE(read.Refused.empty()) << read.Refused[0].Reason.toStdString();
        ASSERT_EQ(read.Records.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            CollectionRecord expected = kept[i];
            expected.Id = 0;
            if (!format.fieldsBeyondAaf) {
                expected.Tags.clear();
                expected.Houses = HouseSystem::Placidus;
                expected.Node = LunarNode::True;
                expected.SiderealMode = Ayanamsa::Lahiri;
                expected.Added = expected.Changed = QDateTime();
            }
            EXPECT_EQ(read.Records[i], expected) << expected.Name.toStdString();
        }
        // Imported again, each is a duplicate of itself.
        const ImportReport again = collection->Import(read);
        EXPECT_EQ(again.Duplicates, 3);
        EXPECT_EQ(again.Added, 0);
    }
}

TEST_F(ChartCollectionTest, ACsvMayOrderItsColumnsAnyWayAndUseSemicolons)
{
    const QByteArray csv = "\xEF\xBB\xBF"
                           "longitude;zone;Name;date;latitude;time;place;rating;tags;colour\r\n"
                           "2.35;Europe/Paris;\"Zoë; Dupont\";1980-03-01;48n51;06:45;Paris;aa;a, b;red\r\n"
                           "2.35;Europe/Paris;Second;1980-13-01;48.85;06:45;Paris;;;\n"
                           "\n"
                           "2.35;Europe/Paris;\"Multi\nLine\";1980-03-02;48.85;unknown;Paris;;;\n";
    const RecordsRead read = ReadCsv(csv);
    ASSERT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    ASSERT_EQ(read.Records.size(), 2u);
    const CollectionRecord &first = read.Records[0];
    EXPECT_EQ(first.Name, QStringLiteral("Zoë; Dupont"));
    EXPECT_EQ(first.Date, QDate(1980, 3, 1));
    EXPECT_EQ(first.Time, QTime(6, 45));
    EXPECT_NEAR(first.Latitude, 48 + 51 / 60.0, 1e-12);
    EXPECT_EQ(first.Rating, QStringLiteral("AA"));
    EXPECT_EQ(first.Tags, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(read.Records[1].Name, QStringLiteral("Multi\nLine"));
    EXPECT_FALSE(read.Records[1].Time.has_value());
    EXPECT_EQ(read.Lines, (std::vector<int>{2, 5}));
    ASSERT_EQ(read.Refused.size(), 1u);
    EXPECT_EQ(read.Refused[0].Line, 3);
    EXPECT_TRUE(read.Refused[0].Reason.startsWith(QLatin1String("date:")));
    ASSERT_EQ(read.Notes.size(), 1);
    EXPECT_TRUE(read.Notes[0].contains(QLatin1String("colour")));

    EXPECT_FALSE(ReadCsv("name,date,latitude,longitude\n").Error.isEmpty());
}

// A cell a spreadsheet would run as a formula is written after a quote, which the reader takes
// off again; numbers keep their sign.
TEST(CsvFormat, CellsThatLookLikeFormulasAreGuardedAndReadBackAsThemselves)
{
    CollectionRecord record = Birth(QStringLiteral("=HYPERLINK(\"http://evil.example\",\"x\")"),
                                    QStringLiteral("-5 Test"), QDate(1980, 3, 1), QTime(6, 45));
    record.Longitude = -2.35;
    record.Source = QStringLiteral("@SUM(A1)");
    record.Note = QStringLiteral("+1 and '= kept");
    record.Type = QStringLiteral("'m");
    record.Tags = QStringList{QStringLiteral("=cmd")};
    const QByteArray csv = WriteCsv({record});
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_GE(lines.size(), 2);
    const QByteArray row = lines[1];
    for (const char *cell : {"\"'=HYPERLINK(\"\"http://evil.example\"\",\"\"x\"\")\"", ",'-5 Test,",
                             ",-2.35,", ",'@SUM(A1),", ",'+1 and '= kept", ",''m,", ",'=cmd,"})
        EXPECT_TRUE(row.contains(cell)) << cell << " in " << row.toStdString();

    const RecordsRead read = ReadCsv(csv);
    ASSERT_EQ(read.Records.size(), 1u);
    EXPECT_EQ(read.Records[0], record);
    // Text is read trimmed, so a tab or line break before a formula is guarded only as written.
    record.Note = QStringLiteral("\r=1");
    EXPECT_TRUE(WriteCsv({record}).contains("\"'\r=1\""));
    // A quote another program wrote before ordinary text is the text's own.
    const RecordsRead foreign = ReadCsv("name,date,zone,latitude,longitude\n"
                                        "'Quoted,1980-03-01,UTC,1,2\n");
    ASSERT_EQ(foreign.Records.size(), 1u);
    EXPECT_EQ(foreign.Records[0].Name, QStringLiteral("'Quoted"));
}

// Files a collection must refuse, each left byte for byte as it was.
TEST_F(ChartCollectionTest, AFileThatIsNoCollectionOrOfANewerSchemaIsRefusedUnchanged)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).path()));
    const auto makeSqlite = [this](const QStringList &statements) {
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            database.setDatabaseName(path());
            EXPECT_TRUE(database.open());
            QSqlQuery query(database);
            for (const QString &statement : statements)
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    };
    struct Case
    {
        const char *name;
        std::function<void()> make;
        const char *reason;
    };
    const Case cases[] = {
        {"text", [&] { QFile f(path()); f.open(QIODevice::WriteOnly); f.write("not a database at all"); },
         "not a chart collection"},
        {"another program's", [&] { makeSqlite({QStringLiteral("CREATE TABLE t (x)"),
                                                QStringLiteral("INSERT INTO t VALUES (1)")}); },
         "not a chart collection"},
        {"newer", [&] {
             auto collection = open();
             collection.reset();
             makeSqlite({QStringLiteral("PRAGMA journal_mode=DELETE"),
                         QStringLiteral("PRAGMA user_version=%1").arg(ChartCollection::SchemaVersion + 1)});
         },
         "newer version"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        c.make();
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QString error;
        EXPECT_FALSE(ChartCollection::Open(path(), error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral("-wal")));
    }
}

} // namespace
