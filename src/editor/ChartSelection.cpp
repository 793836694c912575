#include "editor/ChartSelection.h"

#include "base/SaveWholeFile.h"
#include "base/WholeFile.h"
#include "chart/ChartFile.h"
#include "chart/OrbSettings.h"

#include <QFile>
#include <QSettings>

#include <algorithm>
#include <utility>

namespace {

const QString SettingsGroup = QStringLiteral("Chart");
const QString SourceKey = QStringLiteral("Source");
const QString FileKey = QStringLiteral("File");
const QString EnteredKey = QStringLiteral("Entered");
const QString TransitsKey = QStringLiteral("TransitsNow");
const QString TransitsName = QStringLiteral("Transits");

constexpr std::pair<ChartSource, const char *> SourceNames[] = {
    {ChartSource::Sample, "sample"},
    {ChartSource::File, "file"},
    {ChartSource::Entered, "entered"},
};

QString NameOf(ChartSource source)
{
    for (const auto &[value, name] : SourceNames)
        if (value == source)
            return QString::fromLatin1(name);
    return {};
}

ChartSource SourceNamed(const QString &text)
{
    for (const auto &[value, name] : SourceNames)
        if (text == QLatin1String(name))
            return value;
    return ChartSource::Sample;
}

const BirthData *BirthOf(const ChartEntry &entry)
{
    return std::get_if<BirthData>(&entry.Data);
}

bool IsTransits(const ChartFileData &charts)
{
    if (charts.Charts.size() < 2)
        return false;
    const BirthData *second = BirthOf(charts.Charts[1]);
    return second && second->Now;
}

} // namespace

bool ChartSelection::TransitsNow() const
{
    return IsTransits(m_inUse);
}

const ChartFileData &ChartSelection::ForEntry() const
{
    return m_source == ChartSource::Sample ? m_entered : m_inUse;
}

QString ChartSelection::Caption() const
{
    return m_names.first(std::min(m_names.size(), qsizetype(m_chartsShown)))
        .join(QStringLiteral(" / "));
}

void ChartSelection::UseSample()
{
    m_source = ChartSource::Sample;
    m_aspects = m_remembered;
    m_inUse = ChartFileData();
    m_beforeTransits.reset();
    m_charts = ChartSet();
    m_names.clear();
}

QString ChartSelection::UseFile(const QString &path)
{
    const ParsedChartFile parsed = ParseChartFileAt(path);
    if (!parsed.ok())
        return parsed.Error;
    const OrbChoices before = m_aspects;
    m_aspects = ChoicesInForce({parsed->Aspects, parsed->AspectGroups}, m_remembered);
    const QString error = Use(ChartSource::File, path, parsed.Value);
    if (!error.isEmpty())
        m_aspects = before;
    return error.isEmpty() ? error : path + QStringLiteral(": ") + error;
}

QString ChartSelection::UseEntered(const ChartFileData &charts)
{
    const QString error = Use(ChartSource::Entered, m_filePath, charts);
    if (error.isEmpty())
        m_entered = charts;
    return error;
}

QString ChartSelection::SaveFile(const QString &path)
{
    // A chart file holds births: readable by its owner alone.
    if (const QString error =
            SaveWholeFile(path, WriteChartFile(WithAspects(m_inUse)), FileAccess::Private);
        !error.isEmpty())
        return CannotBeWrittenMessage(path, error);
    if (m_source != ChartSource::Sample) {
        m_source = ChartSource::File;
        m_filePath = path;
    }
    return {};
}

QString ChartSelection::SetTransitsNow(bool on)
{
    if (on == TransitsNow())
        return {};
    ChartFileData charts = m_inUse;
    std::optional<ChartEntry> before;
    if (on) {
        const BirthData *first = charts.Charts.empty() ? nullptr : BirthOf(charts.Charts[0]);
        if (!first)
            return QStringLiteral("Transits Now needs the place of chart 1: a chart entered with "
                                  "its latitude and longitude");
        BirthData transits;
        transits.Name = TransitsName;
        transits.Now = true;
        transits.Place = first->Place;
        transits.Zone = first->Zone; // the moment on the clocks of that place
        transits.Latitude = first->Latitude;
        transits.Longitude = first->Longitude;
        transits.Houses = first->Houses;
        if (charts.Charts.size() > 1) {
            before = charts.Charts[1];
            charts.Charts[1] = ChartEntry{transits, {}, {}};
        } else {
            charts.Charts.push_back(ChartEntry{transits, {}, {}});
        }
    } else if (m_beforeTransits) {
        charts.Charts[1] = *m_beforeTransits;
    } else {
        charts.Charts.erase(charts.Charts.begin() + 1);
    }
    const QString error = Use(m_source, m_filePath, charts);
    if (error.isEmpty())
        m_beforeTransits = before;
    return error;
}

bool ChartSelection::CanStep() const
{
    return m_source != ChartSource::Sample && MovingChartNumber(m_inUse).has_value();
}

QString ChartSelection::Step(TimeStep step, int direction)
{
    if (m_source == ChartSource::Sample)
        return QStringLiteral("the sample chart does not move");
    std::vector<LoadedChart> computed;
    for (int c = 1; c <= m_charts.Count(); ++c)
        computed.push_back(*m_charts.Loaded(c));
    const std::optional<ChartFileData> stepped = StepCharts(m_inUse, computed, step, direction);
    if (!stepped)
        return QStringLiteral("no chart moves: give a chart of transits, a progressed or directed "
                              "chart or a return");
    return Use(m_source, m_filePath, *stepped);
}

QString ChartSelection::SetAspects(const OrbChoices &aspects)
{
    const OrbChoices before = m_aspects;
    m_aspects = aspects;
    if (m_source != ChartSource::Sample) {
        const std::optional<ChartEntry> beforeTransits = m_beforeTransits;
        const QString error = Use(m_source, m_filePath, m_inUse);
        m_beforeTransits = beforeTransits;
        if (!error.isEmpty()) {
            m_aspects = before;
            return error;
        }
    }
    m_remembered = aspects;
    return {};
}

ChartFileData ChartSelection::WithAspects(ChartFileData charts) const
{
    charts.Aspects = m_aspects.Aspects;
    charts.AspectGroups = m_aspects.Groups;
    return charts;
}

QString ChartSelection::Use(ChartSource source, const QString &path, const ChartFileData &charts)
{
    ChartFileOptions options;
    options.Now = m_now;
    const ChartFileContents contents = ComputeCharts(WithAspects(charts), options);
    if (!contents.ok())
        return contents.Error;
    m_source = source;
    m_filePath = path;
    m_inUse = charts;
    m_beforeTransits.reset();
    m_charts = ChartSet(contents.Value, contents.Notes, m_aspects, m_drawn);
    m_names.clear();
    for (std::size_t k = 0; k < contents->Charts.size(); ++k)
        m_names << ChartDisplayName(QString::fromStdString(contents->Charts[k].Chart.Name),
                                    int(k + 1));
    // The moving chart's moment, which stepping changes.
    const std::optional<int> moving = MovingChartNumber(charts);
    if (moving &&
        std::holds_alternative<DerivedChartEntry>(charts.Charts[std::size_t(*moving - 1)].Data)) {
        const LoadedChart &chart = contents->Charts[std::size_t(*moving - 1)];
        const QDateTime moment = chart.For.isValid() ? chart.For : chart.Universal;
        if (moment.isValid())
            m_names[*moving - 1] +=
                moment.toUTC().toString(QStringLiteral(" (yyyy-MM-dd HH:mm 'UT')"));
    }
    return {};
}

void ChartSelection::DrawFor(const ChartsDrawn &drawn, int chartsShown)
{
    m_drawn = drawn;
    m_chartsShown = std::clamp(chartsShown, 1, MaxChartsDrawn);
    m_charts = m_charts.For(drawn);
}

void ChartSelection::Save(QSettings &settings) const
{
    settings.beginGroup(SettingsGroup);
    settings.setValue(SourceKey, NameOf(m_source));
    settings.setValue(FileKey, m_filePath);
    settings.setValue(EnteredKey, QString::fromUtf8(WriteChartFile(m_entered)));
    settings.setValue(TransitsKey, TransitsNow());
    settings.endGroup();
    SaveOrbChoices(settings, m_remembered);
    // The settings now hold the births typed in Chart Data: readable by their owner alone. Later
    // saves of the settings replace the file with these permissions kept.
    settings.sync();
    if (settings.format() == QSettings::NativeFormat || settings.format() == QSettings::IniFormat)
        QFile::setPermissions(settings.fileName(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString ChartSelection::Restore(QSettings &settings)
{
    settings.beginGroup(SettingsGroup);
    const ChartSource source = SourceNamed(settings.value(SourceKey).toString());
    const QString path = settings.value(FileKey).toString();
    const ParsedChartFile entered = ParseChartFile(settings.value(EnteredKey).toString().toUtf8());
    const bool transits = settings.value(TransitsKey).toBool();
    settings.endGroup();
    m_remembered = LoadOrbChoices(settings);
    m_aspects = m_remembered;
    m_entered = entered.ok() ? entered.Value : ChartFileData();
    m_filePath = path;
    QString error;
    if (source == ChartSource::File)
        error = UseFile(path);
    else if (source == ChartSource::Entered)
        error = entered.ok() ? Use(source, path, m_entered) : entered.Error;
    if (error.isEmpty() && source != ChartSource::Sample)
        error = SetTransitsNow(transits);
    if (!error.isEmpty() || source == ChartSource::Sample)
        UseSample();
    return error;
}
