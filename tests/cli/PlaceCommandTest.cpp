// The "place" command: the atlas's matches as JSON in the documented shape and as a table, the
// limit, a query that matches nothing, and refused arguments.
#include "CliRun.h"
#include "support/QStringPrinter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

CliRun Place(const QStringList &args)
{
    return RunTool(QStringList{QStringLiteral("place")} + args);
}

QJsonArray PlacesOf(const CliRun &run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(document.object().keys(), QStringList{QStringLiteral("places")});
    return document.object().value(QStringLiteral("places")).toArray();
}

TEST(PlaceCommand, JsonHasTheDocumentedKeysInOrder)
{
    const CliRun run = Place({QStringLiteral("--json"), QStringLiteral("paris")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral(
        "{\"places\": [\n  {\"name\": \"Paris\", \"region\": \"Île-de-France\", \"country\": "
        "\"FR\", \"latitude\": 48.85341, \"longitude\": 2.3488, \"zone\": \"Europe/Paris\", "
        "\"population\": 2138551},\n  {\"name\": \"Paris\", \"region\": \"Texas\", ")))
        << run.out.left(300).toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("}]}\n")));

    static const QRegularExpression keys(QStringLiteral("\"(\\w+)\": "));
    const QJsonArray places = PlacesOf(run);
    ASSERT_EQ(places.size(), 10);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringList found;
        for (const QRegularExpressionMatch &match : keys.globalMatch(lines.at(i)))
            found << match.captured(1);
        EXPECT_EQ(found,
                  QStringList(
                      {"name", "region", "country", "latitude", "longitude", "zone", "population"}))
            << lines.at(i).toStdString();
        const QJsonObject place = places.at(i - 1).toObject();
        EXPECT_EQ(place.value(QStringLiteral("country")).toString().size(), 2);
        EXPECT_TRUE(place.value(QStringLiteral("latitude")).isDouble());
        EXPECT_TRUE(place.value(QStringLiteral("population")).isDouble());
    }
}

TEST(PlaceCommand, TakesTheLimitAndTheWordsOfTheQuery)
{
    const struct
    {
        QStringList args;
        qsizetype count;
        const char *firstZone;
    } cases[] = {
        {{"--json", "--limit", "3", "paris"}, 3, "Europe/Paris"},
        {{"--json", "--limit=1", "paris"}, 1, "Europe/Paris"},
        {{"--limit", "2", "--json", "sao", "paulo"}, 2, "America/Sao_Paulo"},
        {{"--json", "paris,", "texas"}, 1, "America/Chicago"},
        {{"--json", "--limit", "1000", "--", "reykjavik"}, 1, "Atlantic/Reykjavik"},
    };
    for (const auto &c : cases) {
        const CliRun run = Place(c.args);
        ASSERT_EQ(run.exitCode, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        const QJsonArray places = PlacesOf(run);
        ASSERT_EQ(places.size(), c.count) << c.args.join(' ').toStdString();
        EXPECT_EQ(places.at(0).toObject().value(QStringLiteral("zone")).toString(),
                  QLatin1String(c.firstZone));
    }
}

TEST(PlaceCommand, TableShowsLabelCoordinatesZoneAndPopulation)
{
    const CliRun run =
        Place({QStringLiteral("--limit"), QStringLiteral("2"), QStringLiteral("ZÜRICH")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QLatin1String("Place"))) << lines.at(0).toStdString();
    static const QRegularExpression columns(QStringLiteral("\\s{2,}"));
    EXPECT_EQ(lines.at(1).split(columns, Qt::SkipEmptyParts),
              QStringList({"Zürich, Switzerland", "47.3667", "8.5500", "Europe/Zurich", "341730"}));
}

TEST(PlaceCommand, QueryThatMatchesNothingPrintsNoPlace)
{
    const CliRun json = Place({QStringLiteral("--json"), QStringLiteral("xqzzyqxw")});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(json.out, QStringLiteral("{\"places\": []}\n"));
    const CliRun text = Place({QStringLiteral("xqzzyqxw")});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out, QStringLiteral("No place matches.\n"));
}

TEST(PlaceCommand, RefusesWrongArguments)
{
    const struct
    {
        QStringList args;
        const char *problem;
    } cases[] = {
        {{}, "too few arguments"},
        {{"--json"}, "too few arguments"},
        {{"--limit"}, "--limit needs a value"},
        {{"--limit", "0", "paris"}, "--limit needs a whole number from 1 to 1000"},
        {{"--limit", "1001", "paris"}, "--limit needs a whole number from 1 to 1000"},
        {{"--limit=-3", "paris"}, "--limit needs a whole number from 1 to 1000"},
        {{"--limit", "ten", "paris"}, "--limit needs a whole number from 1 to 1000"},
        {{"--limit", "2", "--limit=3", "paris"}, "--limit given twice"},
        {{"--csv", "paris"}, "unknown option --csv"},
        {{""}, "the query names nothing"},
        {{" , "}, "the query names nothing"},
        {{"--near", "40.7"}, "--near needs a latitude and a longitude"},
        {{"--near", "40.7", "-74", "--near", "1", "2"}, "--near given twice"},
        {{"--near", "40.7", "-74", "paris"}, "too many arguments"},
        {{"--near", "91", "-74"}, "latitude: "},
        {{"--near", "40N42", "74Q00"}, "longitude: "},
    };
    for (const auto &c : cases) {
        const CliRun run = Place(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith(
            QStringLiteral("gyrelle-cli place: %1").arg(QLatin1String(c.problem))))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(QStringLiteral(" (see gyrelle-cli place --help)\n")));
    }
}

// Coordinates in any form, a western longitude as a negative number taken as a value rather
// than an option; the nearest first, with the distance after the population.
TEST(PlaceCommand, NearListsTheNearestPlacesWithTheirDistance)
{
    const CliRun run = Place({QStringLiteral("--near"),
                              QStringLiteral("40N42"),
                              QStringLiteral("-74.0"),
                              QStringLiteral("--json"),
                              QStringLiteral("--limit"),
                              QStringLiteral("3")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(
        run.out.startsWith(QStringLiteral("{\"places\": [\n  {\"name\": \"New York City\", ")))
        << run.out.toStdString();
    static const QRegularExpression keys(QStringLiteral("\"(\\w+)\": "));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    QStringList found;
    for (const QRegularExpressionMatch &match : keys.globalMatch(lines.at(1)))
        found << match.captured(1);
    EXPECT_EQ(found,
              QStringList({"name",
                           "region",
                           "country",
                           "latitude",
                           "longitude",
                           "zone",
                           "population",
                           "distance_km"}));
    const QJsonArray places = PlacesOf(run);
    ASSERT_EQ(places.size(), 3);
    double last = 0;
    for (const QJsonValue &place : places) {
        const double distance = place.toObject().value(QStringLiteral("distance_km")).toDouble(-1);
        EXPECT_GE(distance, last);
        last = distance;
    }
    EXPECT_LT(places.at(0).toObject().value(QStringLiteral("distance_km")).toDouble(), 5);

    const CliRun table = Place({QStringLiteral("--near"),
                                QStringLiteral("40.7"),
                                QStringLiteral("74W00"),
                                QStringLiteral("--limit=1")});
    ASSERT_EQ(table.exitCode, 0) << table.err.toStdString();
    EXPECT_TRUE(table.out.contains(QStringLiteral("Distance"))) << table.out.toStdString();
    EXPECT_TRUE(table.out.contains(QStringLiteral("America/New_York"))) << table.out.toStdString();
    EXPECT_EQ(table.out.count(QLatin1Char('\n')), 2);
}

TEST(PlaceCommand, IsListedWithItsHelp)
{
    const CliRun run = RunTool({QStringLiteral("place"), QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(
        QStringLiteral("Usage: gyrelle-cli place [--json] [--limit N] QUERY | place --near LAT LON "
                       "[--json] [--limit N]\n")));
    EXPECT_TRUE(RunTool({QStringLiteral("--help")}).out.contains(QStringLiteral("\n  place ")));
}

} // namespace
