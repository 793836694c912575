// The "chart" command: the listing of a chart file as a table and as JSON, and refusals.
#include "CliRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class ChartCommandTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &json)
    {
        const QString path = folder.filePath(QStringLiteral("chart.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        return path;
    }

    QTemporaryDir folder;
};

// The crowded sky of 2000-02-26 noon UT: the Sun, Mercury, Neptune, Uranus, Chiron and the
// Moon's node within a few signs of each other.
const QByteArray Stellium = R"({"charts": [{"name": "Stellium", "date": "2000-02-26",
    "time": "12:00", "zone": "UTC", "latitude": 51.5, "longitude": 0}]})";

// The stellium chart with transits and progressions of "now", and a composite.
const QByteArray Derived = R"({"charts": [{"name": "Stellium", "date": "2000-02-26",
    "time": "12:00", "zone": "UTC", "latitude": 51.5, "longitude": 0},
    {"kind": "transits", "of": 1, "date": "now"},
    {"kind": "progressed", "of": 1, "date": "now"},
    {"kind": "composite", "of": [1, 2]}]})";

TEST_F(ChartCommandTest, AtSetsTheMomentOfNowChartsAndTheListingTellsKindAndMoments)
{
    const CliRun run = RunTool({QStringLiteral("chart"),
                                QStringLiteral("--json"),
                                QStringLiteral("--at"),
                                QStringLiteral("2026-12-18T10:30+01:00"),
                                write(Derived)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray charts = QJsonDocument::fromJson(run.out.toUtf8())
                                  .object()
                                  .value(QStringLiteral("charts"))
                                  .toArray();
    ASSERT_EQ(charts.size(), 4);
    const auto field = [&](int chart, const char *key) {
        return charts.at(chart).toObject().value(QLatin1String(key));
    };
    EXPECT_EQ(field(1, "kind").toString(), QStringLiteral("transits"));
    EXPECT_EQ(field(1, "ut").toString(), QStringLiteral("2026-12-18T09:30:00Z"));
    EXPECT_EQ(field(1, "for").toString(), QStringLiteral("2026-12-18T09:30:00Z"));
    // 26.8 years after birth: 26.8 days, on 2000-03-23 or -24.
    EXPECT_EQ(field(2, "kind").toString(), QStringLiteral("progressed"));
    EXPECT_TRUE(field(2, "ut").toString().startsWith(QStringLiteral("2000-03-2")));
    EXPECT_EQ(field(2, "for").toString(), QStringLiteral("2026-12-18T09:30:00Z"));
    EXPECT_EQ(field(3, "kind").toString(), QStringLiteral("composite"));
    EXPECT_TRUE(field(3, "ut").isNull());
    EXPECT_TRUE(field(0, "for").isNull());

    for (const char *bad : {"2026-12-18T10:30", "yesterday", "3000-01-01T00:00Z"}) {
        const CliRun refused = RunTool(
            {QStringLiteral("chart"), QStringLiteral("--at"), QLatin1String(bad), write(Derived)});
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_TRUE(refused.err.contains(QStringLiteral("is not a moment"))) << bad;
    }
}

TEST_F(ChartCommandTest, JsonListsEachChartUnderTheDocumentedNames)
{
    const CliRun run =
        RunTool({QStringLiteral("chart"), write(Stellium), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // The documented order, which a reader of the text sees.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("{\"charts\": [\n  {\"name\": \"Stellium\", "
                                                  "\"place\": null, \"kind\": \"natal\", "
                                                  "\"ut\": \"2000-02-26T12:00:00Z\", "
                                                  "\"for\": null, "
                                                  "\"houses\": \"placidus\", \"ascendant\": ")))
        << run.out.left(200).toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const QJsonArray charts = document.object().value(QStringLiteral("charts")).toArray();
    ASSERT_EQ(charts.size(), 1);
    const QJsonObject chart = charts.at(0).toObject();
    EXPECT_EQ(chart.value(QStringLiteral("name")).toString(), QStringLiteral("Stellium"));
    EXPECT_EQ(chart.value(QStringLiteral("ut")).toString(), QStringLiteral("2000-02-26T12:00:00Z"));
    EXPECT_EQ(chart.value(QStringLiteral("houses")).toString(), QStringLiteral("placidus"));
    const QJsonArray cusps = chart.value(QStringLiteral("cusps")).toArray();
    ASSERT_EQ(cusps.size(), 12);
    EXPECT_EQ(cusps.at(0).toDouble(), chart.value(QStringLiteral("ascendant")).toDouble());
    EXPECT_EQ(cusps.at(9).toDouble(), chart.value(QStringLiteral("midheaven")).toDouble());

    bool sawSun = false;
    for (const QJsonValue &value : chart.value(QStringLiteral("points")).toArray()) {
        const QJsonObject point = value.toObject();
        const double longitude = point.value(QStringLiteral("longitude")).toDouble(-1);
        EXPECT_GE(longitude, 0);
        EXPECT_LT(longitude, 360);
        EXPECT_EQ(point.value(QStringLiteral("retrograde")).toBool(),
                  point.value(QStringLiteral("speed")).toDouble() < 0);
        if (point.value(QStringLiteral("number")).toInt() == 3) {
            sawSun = true;
            EXPECT_EQ(point.value(QStringLiteral("name")).toString(), QStringLiteral("The Sun"));
            EXPECT_NEAR(longitude, 337.2, 0.5); // 7 degrees of Pisces
        }
    }
    EXPECT_TRUE(sawSun);
    const QJsonArray aspects = chart.value(QStringLiteral("aspects")).toArray();
    ASSERT_FALSE(aspects.isEmpty());
    for (const QJsonValue &value : aspects)
        for (const char *key : {"from", "to", "aspect", "orb", "applying"})
            EXPECT_TRUE(value.toObject().contains(QLatin1String(key))) << key;
    // "applying" is each aspect's last key; the orbs in use follow the charts.
    const QRegularExpression aspectText(
        QStringLiteral(R"(\{"from": \d+, "to": \d+, "aspect": [\d.]+, "orb": [\d.e-]+, )"
                       R"("applying": (true|false)\})"));
    EXPECT_EQ(run.out.count(aspectText), aspects.size());
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("\n],\n \"orbs\": [\n  {\"aspect\": 0, \"orb\": 8, \"orbBetween\": 2},")))
        << run.out.right(400).toStdString();
    EXPECT_EQ(document.object().value(QStringLiteral("orbs")).toArray().size(), 11);
}

TEST_F(ChartCommandTest, ABirthOfUnknownTimeListsNoAnglesCuspsOrHouses)
{
    const QByteArray json = R"({"charts": [{"name": "Untimed", "date": "2000-02-26",
        "time": "unknown", "zone": "UTC", "latitude": 51.5, "longitude": 0}]})";
    const CliRun run = RunTool({QStringLiteral("chart"), write(json), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("{\"charts\": [\n  {\"name\": \"Untimed\", "
                                                  "\"place\": null, \"kind\": \"natal\", "
                                                  "\"ut\": \"2000-02-26T12:00:00Z\", "
                                                  "\"for\": null, \"houses\": null, \"ascendant\": null, "
                                                  "\"midheaven\": null, \"ayanamsa\": ")))
        << run.out.left(300).toStdString();
    const QJsonObject chart = QJsonDocument::fromJson(run.out.toUtf8())
                                  .object()
                                  .value(QStringLiteral("charts"))
                                  .toArray()
                                  .at(0)
                                  .toObject();
    EXPECT_TRUE(chart.value(QStringLiteral("cusps")).isNull());
    for (const QJsonValue &value : chart.value(QStringLiteral("points")).toArray())
        EXPECT_LT(value.toObject().value(QStringLiteral("number")).toInt(), 22);
    EXPECT_TRUE(run.err.contains(QStringLiteral("the Moon moves from"))) << run.err.toStdString();

    const CliRun table = RunTool({QStringLiteral("chart"), write(json)});
    ASSERT_EQ(table.exitCode, 0) << table.err.toStdString();
    EXPECT_TRUE(table.out.contains(QStringLiteral("time unknown"))) << table.out.toStdString();
    for (const char *absent : {"Ascendant", "Midheaven", "Cusps", "Part of Fortune"})
        EXPECT_FALSE(table.out.contains(QLatin1String(absent))) << absent;
}

TEST_F(ChartCommandTest, TheTableGivesSignDegreeMinuteAndRetrograde)
{
    const QByteArray ready = R"({"charts": [{"name": "Given", "points": [
        {"number": 3, "longitude": 43.9, "speed": 0.97},
        {"number": 5, "longitude": 59.99, "speed": -0.3}],
        "cusps": [0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330]}]})";
    const CliRun run = RunTool({QStringLiteral("chart"), write(ready)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Chart 1: Given\n  ready positions\n")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("The Sun      13°54' Taurus")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Mercury      29°59' Taurus")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("-0.3000  R")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("    12  00°00' Pisces\n")));
}

TEST_F(ChartCommandTest, ARefusedFileIsNamedAndNothingIsPrinted)
{
    const QString path = write(R"({"charts": [{"date": "2000-01-01", "time": "12:00",
        "zone": "UTC", "latitude": 91, "longitude": 0}]})");
    const CliRun run = RunTool({QStringLiteral("chart"), path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err,
              QStringLiteral("gyrelle-cli: ") + path +
                  QStringLiteral(": chart 1: latitude: 91 is outside -90 to 90\n"));
}

TEST_F(ChartCommandTest, AFallbackIsToldOnTheErrorStream)
{
    const QString path = write(R"({"charts": [{"name": "North", "date": "2000-06-21",
        "time": "12:00", "zone": "UTC", "latitude": 80, "longitude": 0}]})");
    const CliRun run = RunTool({QStringLiteral("chart"), path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("gyrelle-cli: Chart 1 (North): Placidus "
                                                  "houses do not exist at latitude 80")))
        << run.err.toStdString();
}

// Text from the file reaches the terminal with its control characters escaped: a name, a place,
// a note naming the chart and an error message quoting the file.
TEST_F(ChartCommandTest, PrintsNoRawControlCharacterTakenFromTheFile)
{
    const auto hasControlCharacter = [](const QString &text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) {
            return c != QLatin1Char('\n') && (c.unicode() < 0x20 || c.unicode() == 0x7F ||
                                              (c.unicode() >= 0x80 && c.unicode() <= 0x9F));
        });
    };
    const QByteArray escapes = R"({"charts": [
        {"name": "\u001b[2J\u001b[31mRED\u009b1m\nx", "place": "\u0007Bell\tTab",
         "date": "2000-06-21", "time": "12:00", "zone": "UTC", "latitude": 80, "longitude": 0}]})";
    for (const QStringList &extra : {QStringList(), QStringList{QStringLiteral("--json")}}) {
        const CliRun run = RunTool(QStringList{QStringLiteral("chart"), write(escapes)} + extra);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(hasControlCharacter(run.out)) << run.out.toStdString();
        EXPECT_FALSE(hasControlCharacter(run.err)) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(
            QStringLiteral("gyrelle-cli: Chart 1 (\\u001b[2J\\u001b[31mRED\\u009b1m\\u000ax): ")))
            << run.err.toStdString();
    }
    const QString table = RunTool({QStringLiteral("chart"), write(escapes)}).out;
    EXPECT_TRUE(
        table.startsWith(QStringLiteral("Chart 1: \\u001b[2J\\u001b[31mRED\\u009b1m\\u000ax\n"
                                        "  place: \\u0007Bell\\u0009Tab\n")))
        << table.toStdString();

    const CliRun refused = RunTool(
        {QStringLiteral("chart"), write(R"({"charts": [{"date": "now", "\u001b[31m": 1}]})")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("unknown field \"\\u001b[31m\"")))
        << refused.err.toStdString();
    EXPECT_FALSE(hasControlCharacter(refused.err)) << refused.err.toStdString();
}

} // namespace
