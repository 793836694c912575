#include "cli/ChartCommand.h"

#include "chart/ChartFile.h"
#include "chart/ChartListing.h"
#include "cli/OrbChoiceOption.h"
#include "cli/AtMoment.h"
#include "cli/CliSupport.h"

#include <QTextStream>

namespace {

// The table prints the file's texts as they may be printed on a terminal; the JSON listing
// escapes them itself.
ComputedCharts WithPrintableTexts(ComputedCharts contents)
{
    for (LoadedChart &loaded : contents.Charts) {
        loaded.Chart.Name = PrintableText(QString::fromStdString(loaded.Chart.Name)).toStdString();
        loaded.Place = PrintableText(loaded.Place);
    }
    return contents;
}

} // namespace

int RunChartCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QString json = QStringLiteral("--json");
    const AtOption at = TakeAtOption(args);
    if (!at.problem.isEmpty())
        return ReportUsageError(err, "chart", at.problem);
    const ValuedOptions split = TakeValuedOptions(at.rest, {AspectsOption});
    if (!split.problem.isEmpty())
        return ReportUsageError(err, "chart", split.problem);
    const CliArguments arguments = SplitCliArguments(split.rest);
    if (QString problem = CheckCliArguments(arguments, {json}, 1, 1); !problem.isEmpty())
        return ReportUsageError(err, "chart", problem);

    ChartFileOptions options;
    options.Now = at.moment;
    const ChartFileContents contents = ReadChartFileAt(arguments.operands.front(), options);
    if (!contents.ok())
        return ReportFailure(err, contents.Error);
    const Outcome<OrbChoices> aspects =
        AspectsInForce(split.value(AspectsOption), {contents->Aspects, contents->AspectGroups});
    if (!aspects.ok())
        return ReportUsageError(err, "chart", aspects.Error);
    for (const QString &note : contents.Notes)
        ReportNote(err, note);
    const bool asJson = arguments.options.contains(json);
    const ChartSet charts(asJson ? contents.Value : WithPrintableTexts(contents.Value),
                          contents.Notes,
                          aspects.Value,
                          ChartsDrawn::EachChartWithin(int(contents->Charts.size())));
    if (asJson)
        out << PrintableLines(QString::fromUtf8(ChartListingJson(charts)));
    else
        out << ChartListingText(charts);
    return CliExit::Success;
}
