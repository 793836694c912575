// The chart collection at the size of a research set: 100,000 births. One search as the user
// types (within 20 ms), the import of 10,000 AAF records (within 2 s) and the Chart Collection
// dialog opening on the whole collection (within 100 ms).
#include "BenchApplication.h"
#include "SilentDialogs.h"

#include "app/ChartCollectionDialog.h"
#include "collection/AafFormat.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int CollectionSize = 100'000;
constexpr int ImportSize = 10'000;

const char *const FirstNames[] = {"Anna", "Jürgen", "Zoë", "Paul", "Marie", "José", "Ingrid",
                                  "Kenji", "Olga", "Pierre", "Sofía", "Lars", "Amélie"};
const char *const LastNames[] = {"Müller", "Dupont", "Garcia", "Rossi", "Nowak", "Smith",
                                 "Lindqvist", "Tanaka", "Ivanova", "Moreau", "Schneider"};
const char *const Places[] = {"Paris, FR", "München, DE", "São Paulo, BR", "Zürich, CH",
                              "Kraków, PL", "Lyon, FR", "Wien, AT", "Oslo, NO", "Roma, IT"};

// Births spread over a century and the names, made the same on every run.
RecordsRead Births(int count, int seed)
{
    RecordsRead read;
    for (int i = 0; i < count; ++i) {
        const qint64 n = static_cast<qint64>(i) * 7919 + seed;
        CollectionRecord record;
        record.Name = QStringLiteral("%1, %2 %3")
                          .arg(QString::fromUtf8(LastNames[n % std::size(LastNames)]),
                               QString::fromUtf8(FirstNames[(n / 11) % std::size(FirstNames)]))
                          .arg(i + seed * CollectionSize);
        record.Place = QString::fromUtf8(Places[(n / 7) % std::size(Places)]);
        record.Date = QDate(1920, 1, 1).addDays(static_cast<int>(n % 36500));
        record.Time = QTime(0, 0).addSecs(static_cast<int>((n * 61) % 86400 / 60 * 60));
        record.Zone = QStringLiteral("UTC");
        record.Latitude = (n % 1800) / 20.0 - 45;
        record.Longitude = (n % 3600) / 20.0 - 90;
        record.Tags = QStringList{(n % 3) ? QStringLiteral("client") : QStringLiteral("research")};
        read.Records.push_back(record);
        read.Lines.push_back(i + 1);
    }
    return read;
}

// Qt SQL's registry of connections and drivers is global, and its clean-up runs as the
// application object is destroyed. The benchmarks' application is made on first use, after the
// program has started; the registry, made here as the program starts, is destroyed after it.
[[maybe_unused]] const bool SqlRegistryMadeFirst =
    !QSqlDatabase::drivers().isEmpty() && !QSqlDatabase::contains(QStringLiteral("none"));

// The collection of 100,000 births, made once for the program (their import takes a while) and
// closed, its connection removed and its folder deleted, before the application object goes.
class FullCollection
{
public:
    static ChartCollection &Get()
    {
        if (!s_made) {
            EnsureGuiApplication();
            s_made = new FullCollection;
            qAddPostRoutine(&FullCollection::Release);
        }
        return *s_made->m_collection;
    }

private:
    FullCollection()
    {
        QString error;
        m_collection = ChartCollection::Open(m_folder.filePath(QStringLiteral("charts.sqlite")), error);
        if (!m_collection)
            qFatal("%s", qPrintable(error));
        m_collection->Import(Births(CollectionSize, 0));
    }
    static void Release()
    {
        delete s_made;
        s_made = nullptr;
    }

    static inline FullCollection *s_made = nullptr;
    QTemporaryDir m_folder;
    std::unique_ptr<ChartCollection> m_collection;
};

// What the dialog asks of the collection for each key typed: how many charts match (as far as
// the list shows them) and its first page of rows. Every search is of other words than the one
// before (the text typed, then with its last letter taken back), as when the user types:
// nothing the collection kept from the last search serves it.
void CollectionSearch(benchmark::State &state, const char16_t *typed, CollectionSort sort)
{
    ChartCollection &collection = FullCollection::Get();
    const QString text = QString::fromUtf16(typed);
    const QString texts[] = {text, text.chopped(1)};
    CollectionQuery query;
    query.Sort = sort;
    query.Limit = 100;
    std::size_t searches = 0;
    for (auto _ : state) {
        query.Text = texts[searches++ % std::size(texts)];
        benchmark::DoNotOptimize(collection.CountMatching(query.Text, 1001));
        std::vector<CollectionRecord> found = collection.Find(query);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK_CAPTURE(CollectionSearch, "m", u"m", CollectionSort::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectionSearch, "mul", u"mul", CollectionSort::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectionSearch, "muller anna", u"muller anna", CollectionSort::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectionSearch, "zoe dup", u"zoe dup", CollectionSort::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectionSearch, "sao", u"sao", CollectionSort::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectionSearch, "12345", u"12345", CollectionSort::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectionSearch, "client research", u"client research", CollectionSort::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectionSearch, "m by date", u"m", CollectionSort::Date)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectionSearch, "sao by rating", u"sao", CollectionSort::Rating)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CollectionSearch, "everything by time", u"", CollectionSort::Time)->Unit(benchmark::kMillisecond);

// A key typed into the open dialog: the search, the list reset and painted.
void CollectionDialogTyping(benchmark::State &state)
{
    ChartCollection &collection = FullCollection::Get();
    SilentDialogs dialogs;
    ChartCollectionDialog dialog(collection, dialogs, {});
    dialog.show();
    QCoreApplication::processEvents();
    auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
    const QString typed[] = {QStringLiteral("m"), QStringLiteral("mu"), QStringLiteral("mul")};
    std::size_t next = 0;
    for (auto _ : state) {
        search->setText(typed[next++ % std::size(typed)]);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog.shown().size());
    }
}
BENCHMARK(CollectionDialogTyping)->Unit(benchmark::kMillisecond);

void CollectionImportAaf(benchmark::State &state)
{
    EnsureGuiApplication();
    const QByteArray aaf = WriteAaf(Births(ImportSize, 1).Records);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        QString error;
        auto collection = ChartCollection::Open(folder.filePath(QStringLiteral("charts.sqlite")), error);
        state.ResumeTiming();
        const ImportReport report = collection->Import(ReadAaf(aaf));
        if (report.Added != ImportSize)
            state.SkipWithError("not every record was added");
    }
}
BENCHMARK(CollectionImportAaf)->Unit(benchmark::kMillisecond)->Iterations(3);

void CollectionDialogOpen(benchmark::State &state)
{
    const QString path = FullCollection::Get().Path();
    SilentDialogs dialogs;
    // As the menu opens it: the collection file, then the dialog with its first rows.
    for (auto _ : state) {
        QString error;
        const auto collection = ChartCollection::Open(path, error);
        ChartCollectionDialog dialog(*collection, dialogs, {});
        dialog.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog.shown().size());
    }
}
BENCHMARK(CollectionDialogOpen)->Unit(benchmark::kMillisecond);

} // namespace
