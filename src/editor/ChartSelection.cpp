#include "editor/ChartSelection.h"

#include "chart/ChartFile.h"
#include "editor/AspectSettings.h"
#include "render/ChartFileCharts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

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

const QString Charts = QStringLiteral("charts");
const QString Name = QStringLiteral("name");
const QString Date = QStringLiteral("date");
const QString Time = QStringLiteral("time");
const QString Zone = QStringLiteral("zone");
const QString Latitude = QStringLiteral("latitude");
const QString Longitude = QStringLiteral("longitude");
const QString Houses = QStringLiteral("houses");
const QString Now = QStringLiteral("now");

// The chart file's bytes, read whole; a file too large for a chart file is refused by the reader.
std::pair<QByteArray, QString> ReadWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    return {file.read(MaxChartFileBytes + 1), {}};
}

// The charts with chart 2 the moment of drawing at chart 1's place and in its house system.
std::pair<QByteArray, QString> WithTransitsNow(const QByteArray &json)
{
    QJsonObject file = QJsonDocument::fromJson(json).object();
    QJsonArray charts = file.value(Charts).toArray();
    const QJsonObject first = charts.isEmpty() ? QJsonObject() : charts.first().toObject();
    if (!first.value(Latitude).isDouble() || !first.value(Longitude).isDouble())
        return {{},
                QStringLiteral("Transits Now needs the place of chart 1: a chart entered with "
                               "its latitude and longitude")};
    QJsonObject transits{{Name, TransitsName},
                         {Date, Now},
                         {Latitude, first.value(Latitude)},
                         {Longitude, first.value(Longitude)}};
    if (first.contains(Houses))
        transits.insert(Houses, first.value(Houses));
    if (charts.size() > 1)
        charts.replace(1, transits);
    else
        charts.append(transits);
    file.insert(Charts, charts);
    return {QJsonDocument(file).toJson(QJsonDocument::Compact), {}};
}

} // namespace

QByteArray ChartDataJson(const std::vector<ChartDataEntry> &charts)
{
    QJsonArray array;
    for (const ChartDataEntry &chart : charts) {
        QJsonObject object{{Name, chart.name},
                           {Latitude, chart.latitude},
                           {Longitude, chart.longitude},
                           {Houses, chart.houses}};
        if (chart.now) {
            object.insert(Date, Now);
        } else {
            object.insert(Date, chart.date.toString(Qt::ISODate));
            object.insert(Time, chart.time.toString(QStringLiteral("HH:mm:ss")));
            object.insert(Zone, chart.zone);
        }
        array.append(object);
    }
    return QJsonDocument(QJsonObject{{Charts, array}}).toJson(QJsonDocument::Compact);
}

std::vector<ChartDataEntry> ChartDataFromJson(const QByteArray &json)
{
    std::vector<ChartDataEntry> charts;
    const QJsonArray array = QJsonDocument::fromJson(json).object().value(Charts).toArray();
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        ChartDataEntry chart;
        chart.name = object.value(Name).toString();
        chart.now = object.value(Date).toString() == Now;
        if (!chart.now) {
            chart.date = QDate::fromString(object.value(Date).toString(), Qt::ISODate);
            chart.time = QTime::fromString(object.value(Time).toString(), Qt::ISODate);
            chart.zone = object.value(Zone).toString();
        }
        chart.latitude = object.value(Latitude).toDouble();
        chart.longitude = object.value(Longitude).toDouble();
        chart.houses = object.value(Houses).toString(chart.houses);
        charts.push_back(chart);
    }
    return charts;
}

QString ChartSelection::Caption() const
{
    return m_names.join(QStringLiteral(" / "));
}

void ChartSelection::UseSample()
{
    Use(ChartSource::Sample, {}, {}, false);
}

QString ChartSelection::UseFile(const QString &path)
{
    return Use(ChartSource::File, path, {}, false);
}

QString ChartSelection::UseEntered(const std::vector<ChartDataEntry> &charts)
{
    return Use(ChartSource::Entered, {}, charts, m_source == ChartSource::Entered && m_transitsNow);
}

QString ChartSelection::SetTransitsNow(bool on)
{
    return Use(m_source, m_filePath, m_entered, on);
}

QString ChartSelection::SetAspects(const AspectChoices &aspects)
{
    m_aspects = aspects;
    return Use(m_source, m_filePath, m_entered, m_transitsNow);
}

QString ChartSelection::Use(ChartSource source,
                            const QString &path,
                            const std::vector<ChartDataEntry> &entered,
                            bool transitsNow)
{
    if (source == ChartSource::Sample) {
        m_source = source;
        m_transitsNow = false;
        m_charts = WheelCharts();
        m_names.clear();
        m_notes.clear();
        return {};
    }
    auto [json, error] = source == ChartSource::File ? ReadWhole(path)
                                                     : std::pair{ChartDataJson(entered), QString()};
    if (error.isEmpty() && transitsNow)
        std::tie(json, error) = WithTransitsNow(json);
    if (!error.isEmpty())
        return error;
    const ChartFileContents contents = ReadChartFile(json);
    if (!contents.ok())
        return source == ChartSource::File ? path + QStringLiteral(": ") + contents.Error
                                           : contents.Error;

    m_source = source;
    m_filePath = source == ChartSource::File ? path : m_filePath;
    if (source == ChartSource::Entered)
        m_entered = entered;
    m_transitsNow = transitsNow;
    m_charts = ChartsOfFile(contents, m_aspects);
    m_notes = contents.Notes;
    m_names.clear();
    for (std::size_t k = 0; k < contents.Charts.size(); ++k) {
        const QString name = QString::fromStdString(contents.Charts[k].Chart.Name);
        m_names << (name.trimmed().isEmpty() ? QStringLiteral("Chart %1").arg(k + 1) : name);
    }
    return {};
}

void ChartSelection::Save(QSettings &settings) const
{
    settings.beginGroup(SettingsGroup);
    settings.setValue(SourceKey, NameOf(m_source));
    settings.setValue(FileKey, m_filePath);
    settings.setValue(EnteredKey, QString::fromUtf8(ChartDataJson(m_entered)));
    settings.setValue(TransitsKey, m_transitsNow);
    settings.endGroup();
    SaveAspectChoices(settings, m_aspects);
}

QString ChartSelection::Restore(QSettings &settings)
{
    settings.beginGroup(SettingsGroup);
    const ChartSource source = SourceNamed(settings.value(SourceKey).toString());
    const QString path = settings.value(FileKey).toString();
    m_entered = ChartDataFromJson(settings.value(EnteredKey).toString().toUtf8());
    m_filePath = path;
    const bool transits = settings.value(TransitsKey).toBool();
    settings.endGroup();
    m_aspects = LoadAspectChoices(settings);
    const QString error = Use(source, path, m_entered, transits);
    if (!error.isEmpty())
        UseSample();
    return error;
}
