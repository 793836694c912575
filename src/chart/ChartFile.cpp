// Computing the charts a parsed chart file describes, and reading a file as parse and compute.
#include "chart/ChartFile.h"

#include "base/WholeFile.h"
#include "chart/ChartPointNames.h"
#include "chart/ComputeChart.h"
#include "chart/DerivedCharts.h"
#include "chart/Ephemeris.h"

#include <algorithm>

namespace {

// The Julian day of 1 January 2000 at 12:00, the moment whose ayanamsa a ready chart takes when
// its entry gives none.
constexpr double J2000 = 2451545.0;

// The file's own lists unless the chart gives its own; empty: the defaults.
struct RingLists
{
    std::vector<int> planets;
    std::vector<int> extra;
};

// Each of the two lists is picked on its own: the chart's, else the file's, else an empty one. A
// list that is present but empty still counts as given: with "planets": [1, 2] in the file and
// "planets": [] in the chart, the result is empty, so the chart gets the defaults and not the
// file's list.
RingLists RingListsOf(const ChartEntry &entry, const ChartFileData &fileData)
{
    const auto pick = [](const std::optional<std::vector<int>> &own,
                         const std::optional<std::vector<int>> &file) {
        return own.value_or(file.value_or(std::vector<int>()));
    };
    return {pick(entry.PlanetRingPoints, fileData.PlanetRingPoints),
            pick(entry.ExtraRingPoints, fileData.ExtraRingPoints)};
}

// "Chart 2 (Transits)" when the chart has a name, "Chart 2" when not.
QString NoteLabel(const QString &name, int chartNumber)
{
    // Trimming only tests for a blank name. A name that is shown keeps its spaces.
    return name.trimmed().isEmpty() ? QStringLiteral("Chart %1").arg(chartNumber)
                                    : QStringLiteral("Chart %1 (%2)").arg(chartNumber).arg(name);
}

QStringList Labelled(const QStringList &notes, const QString &label)
{
    QStringList labelled;
    for (const QString &note : notes)
        labelled << label + QStringLiteral(": ") + note;
    return labelled;
}

// A computation's refusal, named like a parse error: "chart 1: time: ...".
struct ComputeRefusal
{
    // Becomes the Error of the contents: ComputeCharts catches the refusal from any depth of
    // ChartsInOrder's recursion.
    QString message;
};

// A chart file's settings for computing one of its charts: its ring lists, the file's options;
// no aspects (found by the chart set, for what is drawn).
ChartRequest RequestFor(const RingLists &lists, const ChartFileOptions &options)
{
    ChartRequest request;
    request.PlanetRingPoints = lists.planets;
    request.ExtraRingPoints = lists.extra;
    request.Aspects.reset();
    // Passed on even when invalid. The folder is treated differently: it is set only when given,
    // so that an empty option leaves the request's own default standing.
    request.Now = options.Now;
    if (!options.EphemerisFolder.isEmpty())
        request.EphemerisFolder = options.EphemerisFolder;
    return request;
}

// Computes one birth chart and adds its labelled notes to the file's. `birth` is taken by value
// because it is renamed here before it goes into the request and the loaded chart.
LoadedChart BirthChart(BirthData birth,
                       int chartNumber,
                       const RingLists &lists,
                       const ChartFileOptions &options,
                       QStringList &notes)
{
    // Taken before the name is replaced: afterwards an unnamed chart 2 would be labelled "Chart 2
    // (Chart 2)".
    const QString label = NoteLabel(birth.Name, chartNumber);
    birth.Name = ChartDisplayName(birth.Name, chartNumber);
    ChartRequest request = RequestFor(lists, options);
    request.Birth = birth;

    const ChartComputation computed = ComputeChart(request);
    // A refusal is pinned to one field: "date" for a "now" chart, which may not give a time, and
    // "time" for the others. The field and the error go in with a single arg call, so a percent
    // sign in the error text is not taken for a place marker.
    if (!computed.ok())
        throw ComputeRefusal{
            QStringLiteral("chart %1: %2: %3")
                .arg(chartNumber)
                .arg(birth.Now ? QStringLiteral("date") : QStringLiteral("time"), computed.Error)};
    LoadedChart loaded = LoadedFrom(computed, birth);
    loaded.Notes = Labelled(computed.Notes, label);
    notes << loaded.Notes;
    return loaded;
}

// Falls back to 0 when the ephemeris cannot tell, so a ready chart still loads without ephemeris
// files instead of being refused.
double DefaultReadyAyanamsa(const ChartFileOptions &options)
{
    const QString folder = options.EphemerisFolder.isEmpty()
                               ? QString::fromLatin1(DefaultEphemerisFolder)
                               : options.EphemerisFolder;
    const Outcome<double> ayanamsa = EphemerisAyanamsa(folder, J2000, Ayanamsa::Lahiri);
    return ayanamsa.ok() ? ayanamsa.Value : 0.0;
}

// Builds the chart from the given positions without computing any, so nothing here refuses. The
// moment, the houses used and the birth stay unset, since ready positions have none.
LoadedChart ReadyChart(const ReadyChartEntry &ready,
                       int chartNumber,
                       const RingLists &lists,
                       const ChartFileOptions &options)
{
    LoadedChart loaded;
    ChartRecord &chart = loaded.Chart;
    chart.Name = ChartDisplayName(ready.Name, chartNumber).toStdString();
    chart.Points = ready.Points;
    chart.Cusps = ready.Cusps;

    // The pointer leads into chart.Points and is good only until the next push_back, so `angle`
    // reads it at once and appends only when nothing was found.
    const auto given = [&](PointNumber point) -> const ChartPoint * {
        for (const ChartPoint &p : chart.Points)
            if (p.Number == NumberOf(point))
                return &p;
        return nullptr;
    };
    // The angles from the cusps when the points are not given.
    const auto angle = [&](PointNumber point, int cusp) {
        if (const ChartPoint *p = given(point))
            return p->Longitude;
        // Cusps count from 1, the array from 0: the Midheaven, cusp 10, is read from Cusps[9].
        const double longitude = chart.Cusps[std::size_t(cusp - 1)];
        // The angle becomes a point like the given ones, with speed 0 and not retrograde, so that
        // a ring list can name it.
        chart.Points.push_back({NumberOf(point), longitude, 0, false});
        return longitude;
    };
    // Both angles must be settled before the ring lists are filtered below, or an Ascendant taken
    // from the cusps would count as absent and drop out of the rings.
    chart.Ascendant = angle(PointNumber::Ascendant, 1);
    chart.Midheaven = angle(PointNumber::Midheaven, 10);
    chart.Ayanamsa = ready.Ayanamsa.value_or(DefaultReadyAyanamsa(options));

    // A ready chart's rings show what was given, in the default lists' order where they name it.
    const auto present = [&](const std::vector<int> &wanted) {
        // The order is that of `wanted`, not of the file's points: wanted 1, 3, 5 with points
        // given as 3, 1 shows 1, 3.
        std::vector<int> shown;
        for (int number : wanted)
            if (std::any_of(chart.Points.begin(), chart.Points.end(), [&](const ChartPoint &p) {
                    return p.Number == number;
                }))
                shown.push_back(number);
        return shown;
    };
    // The defaults stand in for an empty list before the filtering, not after it: a list naming
    // only points the chart lacks ends up empty and does not turn into the defaults.
    chart.PlanetRingPoints =
        present(lists.planets.empty() ? std::vector<int>(DefaultPlanetRingPoints.begin(),
                                                         DefaultPlanetRingPoints.end())
                                      : lists.planets);
    chart.ExtraRingPoints =
        present(lists.extra.empty()
                    ? std::vector<int>(DefaultExtraRingPoints.begin(), DefaultExtraRingPoints.end())
                    : lists.extra);
    return loaded;
}

} // namespace

// Expects a computation that was not refused; BirthChart checks ok() first. Kind keeps its
// default, and the notes are left for the caller, who knows the chart's label.
LoadedChart LoadedFrom(const ChartComputation &computed, const BirthData &birth)
{
    LoadedChart loaded;
    loaded.Chart = computed->Chart;
    loaded.Universal = computed->Universal;
    if (computed->Chart.HasHouses)
        loaded.Houses = computed->HousesUsed;
    loaded.Place = birth.Place;
    loaded.Birth = birth;
    return loaded;
}

QString ChartDisplayName(const QString &name, int chartNumber)
{
    return name.trimmed().isEmpty() ? QStringLiteral("Chart %1").arg(chartNumber) : name;
}

std::vector<ChartRecord> ComputedCharts::records() const
{
    std::vector<ChartRecord> charts;
    for (const LoadedChart &loaded : Charts)
        charts.push_back(loaded.Chart);
    return charts;
}

namespace {

// Computes the file's charts, each derived chart after the charts it is derived from, whatever
// their order in the file.
class ChartsInOrder
{
public:
    ChartsInOrder(const ChartFileData &fileData,
                  const ChartFileOptions &options,
                  QStringList &notes)
        : m_fileData(fileData)
        , m_options(options)
        , m_notes(notes)
        , m_charts(fileData.Charts.size())
        , m_computing(fileData.Charts.size(), false)
    {}

    // Returns the chart, computing it on first use and keeping it for later calls, so its notes
    // are added once. The number must be within the file's charts. If chart 1 is derived from
    // chart 2, asking for 1 computes and stores 2 on the way, and the later request for 2 finds it
    // there.
    const LoadedChart &chart(int chartNumber)
    {
        const std::size_t at = std::size_t(chartNumber - 1);
        if (m_charts[at])
            return *m_charts[at];
        // Marked but not stored means the chart is still being computed further up the call stack,
        // as when 1 needs 2 and 2 needs 1.
        if (m_computing[at])
            throw ComputeRefusal{
                QStringLiteral("chart %1: of: derived from itself through other charts")
                    .arg(chartNumber)};
        // Must be set before compute, which may come back here for the same chart; without the
        // mark a loop of charts would recurse without end.
        m_computing[at] = true;
        m_charts[at] = compute(m_fileData.Charts[at], chartNumber);
        return *m_charts[at];
    }

private:
    LoadedChart compute(const ChartEntry &entry, int chartNumber)
    {
        const RingLists lists = RingListsOf(entry, m_fileData);
        if (const auto *birth = std::get_if<BirthData>(&entry.Data))
            return BirthChart(*birth, chartNumber, lists, m_options, m_notes);
        if (const auto *ready = std::get_if<ReadyChartEntry>(&entry.Data))
            return ReadyChart(*ready, chartNumber, lists, m_options);
        return derived(std::get<DerivedChartEntry>(entry.Data), chartNumber, lists);
    }

    LoadedChart derived(const DerivedChartEntry &entry, int chartNumber, const RingLists &lists)
    {
        // These pointers stay good while further charts are computed, because m_charts gets its
        // full size in the constructor and never grows.
        std::vector<const LoadedChart *> of;
        for (int number : entry.Of) {
            // The parser checks these numbers too, but data can reach ComputeCharts without having
            // been parsed, and an unchecked number would index outside m_charts.
            if (number < 1 || number > int(m_charts.size()) || number == chartNumber)
                throw ComputeRefusal{QStringLiteral("chart %1: of: chart %2 cannot be used")
                                         .arg(chartNumber)
                                         .arg(number)};
            of.push_back(&chart(number));
        }
        DerivedComputation computed = ComputeDerivedChart(entry, of, RequestFor(lists, m_options));
        if (!computed.ok())
            throw ComputeRefusal{
                QStringLiteral("chart %1: %2").arg(chartNumber).arg(computed.Error)};
        // A chart copied from the one it is derived from keeps none of that chart's notes.
        computed->Notes = Labelled(computed.Notes, NoteLabel(entry.Name, chartNumber));
        m_notes << computed->Notes;
        // The record and the birth must carry the same name, this chart's own, or "Chart k" when
        // the entry has none.
        const QString name = ChartDisplayName(entry.Name, chartNumber);
        computed->Chart.Name = name.toStdString();
        if (computed->Birth)
            computed->Birth->Name = name;
        return computed.Value;
    }

    // This and the next two are references: the data, the options and the notes must outlive the
    // object.
    const ChartFileData &m_fileData;
    const ChartFileOptions &m_options;
    QStringList &m_notes;
    // Chart k at [k - 1]; empty until it has been computed.
    std::vector<std::optional<LoadedChart>> m_charts;
    std::vector<bool> m_computing;
};

} // namespace

// All or nothing: one refused chart refuses the whole file, and the charts and notes gathered
// until then are dropped with `contents`.
ChartFileContents ComputeCharts(const ChartFileData &fileData, const ChartFileOptions &options)
{
    ChartFileContents contents;
    ComputedCharts &computed = contents.Value;
    computed.Aspects = fileData.Aspects;
    computed.AspectGroups = fileData.AspectGroups;
    try {
        ChartsInOrder charts(fileData, options, contents.Notes);
        for (std::size_t i = 0; i < fileData.Charts.size(); ++i)
            computed.Charts.push_back(charts.chart(int(i) + 1));
    } catch (const ComputeRefusal &refusal) {
        return ChartFileContents::Refused(refusal.message);
    }
    return contents;
}

ChartFileContents ReadChartFile(QByteArrayView json, const ChartFileOptions &options)
{
    const ParsedChartFile parsed = ParseChartFile(json);
    if (!parsed.ok())
        return ChartFileContents::Refused(parsed.Error);
    return ComputeCharts(parsed.Value, options);
}

ParsedChartFile ParseChartFileAt(const QString &path)
{
    // Only a regular file is opened: a FIFO left at a remembered path must not keep the
    // program waiting.
    const Outcome<QByteArray> read = ReadWholeFile(path, MaxChartFileBytes);
    if (!read.ok())
        return ParsedChartFile::Refused(read.Error);
    ParsedChartFile parsed = ParseChartFile(read.Value);
    if (!parsed.ok())
        parsed.Error = path + QStringLiteral(": ") + parsed.Error;
    return parsed;
}

ChartFileContents ReadChartFileAt(const QString &path, const ChartFileOptions &options)
{
    const ParsedChartFile parsed = ParseChartFileAt(path);
    if (!parsed.ok())
        return ChartFileContents::Refused(parsed.Error);
    // ParseChartFileAt has already put the path before its own errors, so only a refusal from the
    // computing gets it here, as in "my.json: chart 1: time: ...".
    ChartFileContents contents = ComputeCharts(parsed.Value, options);
    if (!contents.ok())
        contents.Error = path + QStringLiteral(": ") + contents.Error;
    return contents;
}
