// The chart collection at the size of a research set: 100,000 births. One search as the user
// types (within 20 ms), the import of 10,000 AAF records (within 2 s) and the Chart Collection
// dialog opening on the whole collection (within 100 ms).
#include "BenchApplication.h"
#include "SilentDialogs.h"

#include "app/ChartCollectionDialog.h"
#include "collection/AafFormat.h"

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

struct BenchCollection
{
    QTemporaryDir folder;
    std::unique_ptr<ChartCollection> collection;
};

// Made once for the program: the 100,000 births take a while to import.
BenchCollection &Full()
{
    static BenchCollection full = [] {
        EnsureGuiApplication();
        BenchCollection made;
        QString error;
        made.collection =
            ChartCollection::Open(made.folder.filePath(QStringLiteral("charts.sqlite")), error);
        made.collection->Import(Births(CollectionSize, 0));
        return made;
    }();
    return full;
}

void SearchAsYouType(benchmark::State &state, const char16_t *typed)
{
    ChartCollection &collection = *Full().collection;
    CollectionQuery query;
    query.Text = QString::fromUtf16(typed);
    query.Limit = 1001; // as the dialog asks
    for (auto _ : state) {
        std::vector<CollectionRecord> found = collection.Find(query);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK_CAPTURE(SearchAsYouType, "m", u"m")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchAsYouType, "mul", u"mul")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchAsYouType, "zoe dup", u"zoe dup")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchAsYouType, "sao", u"sao")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchAsYouType, "12345", u"12345")->Unit(benchmark::kMillisecond);

void ImportAaf(benchmark::State &state)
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
BENCHMARK(ImportAaf)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenDialog(benchmark::State &state)
{
    const QString path = Full().collection->Path();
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
BENCHMARK(OpenDialog)->Unit(benchmark::kMillisecond);

} // namespace
