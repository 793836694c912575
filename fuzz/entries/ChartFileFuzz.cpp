/*
 * Parses the input as a chart file and checks the outcome in stages. A refused file must keep no
 * charts. A read one must hold at least one chart and at most MaxChartsDrawn, survive being
 * written and parsed again and, for a share of the inputs, give computed charts whose numbers lie
 * in range. Each check returns an empty string or the first fault found, and a fault ends the
 * sequence, so a later stage works only on data that passed the earlier ones.
 */
#include "entries/FuzzEntryPoints.h"

#include "chart/ChartFile.h"
#include "chart/ChartFileData.h"
#include "chart/ChartListing.h"

#include <QHash>
#include <QJsonDocument>

#include <algorithm>

namespace {

// The range is half open: 0 passes and 360 does not, being the same place on the circle as 0. A
// NaN fails the comparison and is rejected too.
bool IsLongitude(double value)
{
    return value >= 0 && value < 360;
}

bool Present(const ChartRecord &chart, int number)
{
    return std::any_of(chart.Points.begin(), chart.Points.end(), [&](const ChartPoint &p) {
        return p.Number == number;
    });
}

QString CheckChart(const ChartRecord &chart, const AspectTable &table)
{
    if (chart.IsSample || chart.Points.empty())
        return QStringLiteral("a read chart is the sample or has no points");
    for (const ChartPoint &point : chart.Points)
        if (point.Number < 1 || point.Number > 35 || !IsLongitude(point.Longitude))
            return QStringLiteral("point %1 at %2").arg(point.Number).arg(point.Longitude);
    for (double cusp : chart.Cusps)
        if (!IsLongitude(cusp))
            return QStringLiteral("a cusp at %1").arg(cusp);
    if (!IsLongitude(chart.Ascendant) || !IsLongitude(chart.Midheaven) ||
        !(chart.Ayanamsa >= 0 && chart.Ayanamsa < 360))
        return QStringLiteral("an angle outside the circle");
    for (const auto *list : {&chart.PlanetRingPoints, &chart.ExtraRingPoints})
        for (int number : *list)
            if (!Present(chart, number))
                return QStringLiteral("a ring shows point %1, which the chart lacks").arg(number);
    // The angle is compared exactly, so an aspect has to carry the very value of its table entry,
    // and the orb is then held to that entry's limit. With an entry orb of 8, orbs of 0 and 8
    // pass, while 8.1 and -1 fail. The negated range also catches a NaN orb.
    for (const ChartAspect &aspect : chart.Aspects) {
        const auto kind = std::find_if(table.begin(), table.end(), [&](const AspectKind &k) {
            return k.Angle == aspect.Angle;
        });
        if (kind == table.end() || !(aspect.Orb >= 0 && aspect.Orb <= kind->Orb))
            return QStringLiteral("an aspect of %1 with orb %2").arg(aspect.Angle).arg(aspect.Orb);
    }
    return {};
}

} // namespace

// Written chart file data parses back to itself and is written again byte for byte.
QString CheckRoundTrip(const ChartFileData &fileData)
{
    const QByteArray written = WriteChartFile(fileData);
    const ParsedChartFile again = ParseChartFile(written);
    if (!again.ok())
        return QStringLiteral("written chart file data is refused: ") + again.Error;
    if (!(again.Value == fileData))
        return QStringLiteral("written chart file data parses to other data");
    // Equal data must give equal bytes as well; this finds a difference that the comparison of
    // values above does not see.
    if (WriteChartFile(again.Value) != written)
        return QStringLiteral("chart file data is written two ways");
    return {};
}

QString CheckComputed(const ChartFileData &fileData)
{
    ChartFileOptions options;
    // The moment is fixed so that what is computed from it does not change with the clock, and a
    // kept input gives the same result when it is replayed.
    options.Now = QDateTime(QDate(2000, 2, 26), QTime(12, 0), Qt::UTC);
    const ChartFileContents contents = ComputeCharts(fileData, options);
    // A file that parsed may still be refused by the computation, but then it must leave no charts
    // behind.
    if (!contents.ok())
        return contents->Charts.empty()
                   ? QString()
                   : QStringLiteral("a refused file kept charts: ") + contents.Error;
    if (contents->Charts.size() != fileData.Charts.size())
        return QStringLiteral("%1 charts computed of %2")
            .arg(contents->Charts.size())
            .arg(fileData.Charts.size());
    for (const LoadedChart &loaded : contents->Charts)
        if (QString fault = CheckChart(loaded.Chart, contents->Aspects); !fault.isEmpty())
            return fault;
    (void)ChartListingText(contents.Value);
    QJsonParseError error;
    // Only the syntax of the listing is checked: the parsed document is dropped and the error
    // alone is looked at.
    QJsonDocument::fromJson(ChartListingJson(contents.Value), &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("the JSON listing does not read back: ") + error.errorString();
    return {};
}

QString FuzzChartFile(QByteArrayView input)
{
    const ParsedChartFile parsed = ParseChartFile(input);
    if (!parsed.ok())
        return parsed.Value.Charts.empty()
                   ? QString()
                   : QStringLiteral("a refused file kept charts: ") + parsed.Error;
    if (parsed.Value.Charts.empty() || parsed.Value.Charts.size() > MaxChartsDrawn)
        return QStringLiteral("a read file gave %1 charts").arg(parsed.Value.Charts.size());
    if (QString fault = CheckRoundTrip(parsed.Value); !fault.isEmpty())
        return fault;
    // The ephemeris costs far more than the parse: the charts of one input in eight are
    // computed, enough for the computation's checks to see every kind of file.
    if (qHash(input) % 8 == 0)
        return CheckComputed(parsed.Value);
    return {};
}
