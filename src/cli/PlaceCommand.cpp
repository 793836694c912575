#include "cli/PlaceCommand.h"

#include "chart/Atlas.h"
#include "chart/AtlasListing.h"
#include "cli/CliSupport.h"

#include <QRegularExpression>
#include <QTextStream>

#include <limits>
#include <optional>

namespace {

const QString JsonOption = QStringLiteral("--json");
const QString LimitOption = QStringLiteral("--limit");
constexpr int DefaultLimit = 10;
constexpr int MaximumLimit = 1000;

// A whole number of places, 1..MaximumLimit.
std::optional<int> ParseLimit(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,4}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const int limit = text.toInt();
    if (limit < 1 || limit > MaximumLimit)
        return std::nullopt;
    return limit;
}

} // namespace

int RunPlaceCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const ValuedOptions split = TakeValuedOptions(args, {LimitOption});
    if (!split.problem.isEmpty())
        return ReportUsageError(err, PlaceCommandName, split.problem);
    const CliArguments arguments = SplitCliArguments(split.rest);
    if (QString problem =
            CheckCliArguments(arguments, {JsonOption}, 1, std::numeric_limits<qsizetype>::max());
        !problem.isEmpty())
        return ReportUsageError(err, PlaceCommandName, problem);
    const std::optional<QString> limitText = split.value(LimitOption);
    const std::optional<int> limit = limitText ? ParseLimit(*limitText) : DefaultLimit;
    if (!limit) {
        return ReportUsageError(
            err,
            PlaceCommandName,
            QStringLiteral("--limit needs a whole number from 1 to %1").arg(MaximumLimit));
    }
    // "place Paris, Texas" without quotes asks for "Paris, Texas".
    const QString query = arguments.operands.join(QLatin1Char(' '));
    if (Atlas::SearchKey(query.section(QLatin1Char(','), 0, 0)).empty())
        return ReportUsageError(err, PlaceCommandName, QStringLiteral("the query names nothing"));

    const Atlas &atlas = Atlas::Shipped();
    if (atlas.size() == 0)
        return ReportFailure(err, QStringLiteral("the atlas's places are missing from this build"));
    const std::vector<AtlasPlace> places = atlas.find(query, *limit);
    if (arguments.options.contains(JsonOption))
        out << QString::fromUtf8(AtlasListingJson(places));
    else if (places.empty())
        out << "No place matches.\n";
    else
        out << AtlasListingText(places);
    return CliExit::Success;
}
