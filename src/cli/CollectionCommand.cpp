#include "cli/CollectionCommand.h"

#include "cli/CliSupport.h"
#include "collection/ChartCollection.h"
#include "collection/CollectionFiles.h"
#include "collection/CollectionListing.h"

#include <QRegularExpression>
#include <QTextStream>

#include <limits>
#include <memory>
#include <optional>

namespace {

const QString JsonOption = QStringLiteral("--json");
const QString LimitOption = QStringLiteral("--limit");
const QString DatabaseOption = QStringLiteral("--db");
constexpr int MaximumLimit = 1'000'000;
constexpr qsizetype Unbounded = std::numeric_limits<qsizetype>::max();

std::optional<int> ParseLimit(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,7}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const int limit = text.toInt();
    return limit >= 1 && limit <= MaximumLimit ? std::optional(limit) : std::nullopt;
}

struct Subcommand
{
    const char *name;
    QStringList options;   // the flags it takes besides --db
    bool takesLimit;
    qsizetype minOperands; // after the subcommand's name
    qsizetype maxOperands;
    int (*run)(ChartCollection &collection, const QStringList &operands, const QStringList &flags,
               int limit, QTextStream &out, QTextStream &err);
};

int ReportRefusals(const QString &file, const ImportReport &report, QTextStream &err)
{
    for (const QString &note : report.Notes)
        ReportNote(err, file + QStringLiteral(": ") + note);
    for (const RecordRefusal &refusal : report.Refused)
        ReportNote(err, file + QStringLiteral(": ") + RefusalText(refusal));
    return report.Refused.empty() ? CliExit::Success : CliExit::Failure;
}

int RunImport(ChartCollection &collection, const QStringList &files, const QStringList &, int,
              QTextStream &out, QTextStream &err)
{
    int exitCode = CliExit::Success;
    for (const QString &file : files) {
        const ImportReport report = collection.Import(ReadCollectionFile(file));
        if (!report.ok()) {
            ReportFailure(err, PrintableText(report.Error) + QStringLiteral("; nothing was imported"));
            exitCode = CliExit::Failure;
            continue;
        }
        out << PrintableText(file) << ": " << ImportSummary(report) << '\n';
        exitCode = std::max(exitCode, ReportRefusals(file, report, err));
    }
    return exitCode;
}

int RunList(ChartCollection &collection, const QStringList &words, const QStringList &flags,
            int limit, QTextStream &out, QTextStream &)
{
    CollectionQuery query;
    query.Text = words.join(QLatin1Char(' '));
    query.Limit = limit;
    const std::vector<CollectionRecord> records = collection.Find(query);
    if (flags.contains(JsonOption))
        out << PrintableLines(QString::fromUtf8(CollectionListingJson(records)));
    else
        out << PrintableLines(CollectionListingText(records));
    return CliExit::Success;
}

int RunExport(ChartCollection &collection, const QStringList &operands, const QStringList &, int,
              QTextStream &out, QTextStream &err)
{
    const QString path = operands.back();
    CollectionQuery query;
    query.Text = operands.mid(0, operands.size() - 1).join(QLatin1Char(' '));
    query.Sort = CollectionSort::Name;
    const std::vector<CollectionRecord> records = collection.Find(query);
    if (const QString problem = WriteCollectionFile(path, records); !problem.isEmpty())
        return ReportFailure(err, problem);
    out << PrintableText(path) << ": " << records.size() << " charts written\n";
    return CliExit::Success;
}

int RunRemove(ChartCollection &collection, const QStringList &operands, const QStringList &, int,
              QTextStream &out, QTextStream &err)
{
    std::vector<qint64> ids;
    for (const QString &operand : operands) {
        bool ok = false;
        const qint64 id = operand.toLongLong(&ok);
        if (!ok || id <= 0)
            return ReportUsageError(err, CollectionCommandName,
                                    QStringLiteral("%1 is not a chart's id").arg(PrintableText(operand)));
        ids.push_back(id);
    }
    if (const QString problem = collection.Remove(ids); !problem.isEmpty())
        return ReportFailure(err, problem + QStringLiteral("; nothing was removed"));
    out << ids.size() << " charts removed\n";
    return CliExit::Success;
}

const Subcommand Subcommands[] = {
    {"import", {}, false, 1, Unbounded, RunImport},
    {"list", {JsonOption}, true, 0, Unbounded, RunList},
    {"export", {}, false, 1, Unbounded, RunExport},
    {"remove", {}, false, 1, Unbounded, RunRemove},
};

} // namespace

int RunCollectionCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const ValuedOptions split = TakeValuedOptions(args, {LimitOption, DatabaseOption});
    if (!split.problem.isEmpty())
        return ReportUsageError(err, CollectionCommandName, split.problem);
    const CliArguments arguments = SplitCliArguments(split.rest);
    if (arguments.operands.isEmpty())
        return ReportUsageError(err, CollectionCommandName,
                                QStringLiteral("import, list, export or remove?"));
    const QString name = arguments.operands.front();
    const auto *subcommand = std::find_if(std::begin(Subcommands), std::end(Subcommands),
                                          [&](const Subcommand &s) { return name == QLatin1String(s.name); });
    if (subcommand == std::end(Subcommands))
        return ReportUsageError(err, CollectionCommandName,
                                QStringLiteral("unknown subcommand %1").arg(PrintableText(name)));
    CliArguments rest = arguments;
    rest.operands.removeFirst();
    if (QString problem = CheckCliArguments(rest, subcommand->options, subcommand->minOperands,
                                            subcommand->maxOperands);
        !problem.isEmpty())
        return ReportUsageError(err, CollectionCommandName, problem);
    const std::optional<QString> limitText = split.value(LimitOption);
    if (limitText && !subcommand->takesLimit)
        return ReportUsageError(err, CollectionCommandName,
                                QStringLiteral("--limit is for list only"));
    const std::optional<int> limit = limitText ? ParseLimit(*limitText) : 0;
    if (!limit)
        return ReportUsageError(err, CollectionCommandName,
                                QStringLiteral("--limit needs a whole number from 1 to %1").arg(MaximumLimit));

    QString error;
    const std::unique_ptr<ChartCollection> collection =
        ChartCollection::Open(split.value(DatabaseOption).value_or(ChartCollection::DefaultPath()), error);
    if (!collection)
        return ReportFailure(err, error);
    return subcommand->run(*collection, rest.operands, rest.options, *limit, out, err);
}
