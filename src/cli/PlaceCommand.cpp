#include "cli/PlaceCommand.h"

#include "chart/Atlas.h"
#include "chart/AtlasListing.h"
#include "chart/CoordinateText.h"
#include "cli/CliSupport.h"

#include <QRegularExpression>
#include <QTextStream>

#include <limits>
#include <optional>

namespace {

const QString JsonOption = QStringLiteral("--json");
const QString LimitOption = QStringLiteral("--limit");
const QString NearOption = QStringLiteral("--near");
constexpr int DefaultLimit = 10;
constexpr int MaximumLimit = 1000;

struct NearArguments
{
    QStringList rest;                // the other arguments
    std::optional<QStringList> near; // the latitude and the longitude as typed
    QString problem;
};

// Takes "--near LAT LON" out of the arguments; "--" ends the options. The coordinates are taken
// as they stand, so that "-74" is a longitude, not an option.
NearArguments TakeNear(const QStringList &args)
{
    NearArguments result;
    for (qsizetype i = 0; i < args.size() && result.problem.isEmpty(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--")) {
            result.rest += args.mid(i);
            break;
        }
        if (arg != NearOption) {
            result.rest.append(arg);
        } else if (result.near) {
            result.problem = QStringLiteral("--near given twice");
        } else if (i + 2 < args.size()) {
            result.near = args.mid(i + 1, 2);
            i += 2;
        } else {
            result.problem = QStringLiteral("--near needs a latitude and a longitude");
        }
    }
    return result;
}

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

const Atlas *ShippedAtlas(QTextStream &err)
{
    const Atlas &atlas = Atlas::Shipped();
    if (atlas.size() > 0)
        return &atlas;
    ReportFailure(err, QStringLiteral("the atlas's places are missing from this build"));
    return nullptr;
}

int ListNearPlaces(
    const QStringList &typed, int limit, bool json, QTextStream &out, QTextStream &err)
{
    const CoordinateReading latitude = ReadLatitude(typed.at(0));
    if (!latitude.ok())
        return ReportUsageError(
            err, PlaceCommandName, QStringLiteral("latitude: ") + latitude.Error);
    const CoordinateReading longitude = ReadLongitude(typed.at(1));
    if (!longitude.ok())
        return ReportUsageError(
            err, PlaceCommandName, QStringLiteral("longitude: ") + longitude.Error);
    const Atlas *atlas = ShippedAtlas(err);
    if (!atlas)
        return CliExit::Failure;
    const std::vector<NearPlace> places =
        atlas->nearest(*latitude.Degrees, *longitude.Degrees, limit);
    out << (json ? QString::fromUtf8(AtlasListingJson(places)) : AtlasListingText(places));
    return CliExit::Success;
}

} // namespace

int RunPlaceCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const NearArguments near = TakeNear(args);
    if (!near.problem.isEmpty())
        return ReportUsageError(err, PlaceCommandName, near.problem);
    const ValuedOptions split = TakeValuedOptions(near.rest, {LimitOption});
    if (!split.problem.isEmpty())
        return ReportUsageError(err, PlaceCommandName, split.problem);
    const CliArguments arguments = SplitCliArguments(split.rest);
    const qsizetype operands = near.near ? 0 : 1;
    if (QString problem = CheckCliArguments(arguments,
                                            {JsonOption},
                                            operands,
                                            near.near ? 0 : std::numeric_limits<qsizetype>::max());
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
    if (near.near)
        return ListNearPlaces(
            *near.near, *limit, arguments.options.contains(JsonOption), out, err);
    // "place Paris, Texas" without quotes asks for "Paris, Texas".
    const QString query = arguments.operands.join(QLatin1Char(' '));
    if (Atlas::SearchKey(query.section(QLatin1Char(','), 0, 0)).empty())
        return ReportUsageError(err, PlaceCommandName, QStringLiteral("the query names nothing"));

    const Atlas *atlas = ShippedAtlas(err);
    if (!atlas)
        return CliExit::Failure;
    const std::vector<AtlasPlace> places = atlas->find(query, *limit);
    if (arguments.options.contains(JsonOption))
        out << QString::fromUtf8(AtlasListingJson(places));
    else if (places.empty())
        out << "No place matches.\n";
    else
        out << AtlasListingText(places);
    return CliExit::Success;
}
