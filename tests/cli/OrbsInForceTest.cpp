// One chart file, one picture: the tool finds a chart file's aspects as the editor draws them,
// with the file's own settings first, else the choice the editor remembers, unless --aspects
// default asks for the defaults; the JSON listing names the orbs in use.
#include "CliRun.h"
#include "chart/OrbSettings.h"
#include "editor/ChartSelection.h"

#include "support/QStringPrinter.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// The crowded sky of 2000-02-26 noon UT: many conjunctions and squares.
const QByteArray Stellium = R"({"charts": [{"name": "Stellium", "date": "2000-02-26",
    "time": "12:00", "zone": "UTC", "latitude": 51.5, "longitude": 0}]})";

// The same chart with aspect settings of its own: squares within 1 degree.
const QByteArray StelliumWithOrbs = R"({"charts": [{"name": "Stellium", "date": "2000-02-26",
    "time": "12:00", "zone": "UTC", "latitude": 51.5, "longitude": 0}],
    "aspects": [{"aspect": 90, "orb": 1}]})";

// The choice remembered in the editor: conjunctions within 8 degrees and squares within 3.
OrbChoices Remembered()
{
    OrbChoices choices;
    for (AspectKind &kind : choices.Aspects) {
        kind.Show = kind.Angle == 0 || kind.Angle == 90;
        if (kind.Angle == 90)
            kind.Orb = 3;
    }
    return choices;
}

class OrbsInForceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The editor's settings, found by the application's names, in the tests' own home.
        QCoreApplication::setOrganizationName(QStringLiteral("Gyrelle"));
        QCoreApplication::setApplicationName(QStringLiteral("gyrelle"));
        QSettings settings;
        settings.clear();
        SaveOrbChoices(settings, Remembered());
    }
    void TearDown() override
    {
        QSettings().clear();
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(m_application);
    }

    QString write(const char *name, const QByteArray &json)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        return path;
    }

    QJsonObject listing(const QStringList &args)
    {
        const CliRun run = RunTool(QStringList{QStringLiteral("chart"), QStringLiteral("--json")} +
                                   args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }

    static std::map<double, double> OrbsOf(const QJsonObject &listing)
    {
        std::map<double, double> orbs;
        for (const QJsonValue &value : listing.value(QStringLiteral("orbs")).toArray())
            orbs[value[QStringLiteral("aspect")].toDouble()] =
                value[QStringLiteral("orb")].toDouble();
        return orbs;
    }

    static QJsonArray AspectsOf(const QJsonObject &listing)
    {
        return listing.value(QStringLiteral("charts"))[0][QStringLiteral("aspects")].toArray();
    }

    QTemporaryDir folder;

private:
    QString m_application = QCoreApplication::applicationName();
};

TEST_F(OrbsInForceTest, AFileWithoutItsOwnTakesTheRememberedChoiceUnlessAskedForTheDefaults)
{
    const QString plain = write("plain.json", Stellium);
    const QJsonObject remembered = listing({plain});
    EXPECT_EQ(OrbsOf(remembered), (std::map<double, double>{{0, 8}, {90, 3}}));
    ASSERT_FALSE(AspectsOf(remembered).isEmpty());
    for (const QJsonValue &aspect : AspectsOf(remembered)) {
        const double angle = aspect[QStringLiteral("aspect")].toDouble();
        EXPECT_TRUE(angle == 0 || angle == 90) << angle;
        EXPECT_LE(aspect[QStringLiteral("orb")].toDouble(), angle == 90 ? 3 : 8);
    }

    const QJsonObject defaults = listing({QStringLiteral("--aspects"), QStringLiteral("default"), plain});
    std::map<double, double> defaultOrbs;
    for (const AspectKind &kind : DefaultAspectKinds)
        defaultOrbs[kind.Angle] = kind.Orb;
    EXPECT_EQ(OrbsOf(defaults), defaultOrbs);
    EXPECT_GT(AspectsOf(defaults).size(), AspectsOf(remembered).size());

    // The file's own settings win over the remembered choice.
    std::map<double, double> fileOrbs = defaultOrbs;
    fileOrbs[90] = 1;
    EXPECT_EQ(OrbsOf(listing({write("own.json", StelliumWithOrbs)})), fileOrbs);

    const CliRun refused = RunTool(
        {QStringLiteral("chart"), QStringLiteral("--aspects"), QStringLiteral("none"), plain});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--aspects takes \"default\"")))
        << refused.err.toStdString();
}

TEST_F(OrbsInForceTest, TheEditorAndTheToolFindTheSameAspectsInTheSameFile)
{
    for (const QByteArray &json : {Stellium, StelliumWithOrbs}) {
        const QString path = write("chart.json", json);
        // The editor as it starts: the remembered choice from the settings, then the file.
        ChartSelection editor;
        QSettings settings;
        editor.Restore(settings);
        ASSERT_EQ(editor.UseFile(path), QString());
        editor.DrawFor(ChartsDrawn::EachChartWithin(1), 1);
        const std::vector<ChartAspect> &drawn = editor.Charts().OwnChart(1)->Aspects;

        const QJsonArray listed = AspectsOf(listing({path}));
        ASSERT_EQ(listed.size(), qsizetype(drawn.size()));
        for (qsizetype i = 0; i < listed.size(); ++i) {
            const ChartAspect &aspect = drawn[std::size_t(i)];
            EXPECT_EQ(listed[i][QStringLiteral("from")].toInt(), aspect.FromPoint);
            EXPECT_EQ(listed[i][QStringLiteral("to")].toInt(), aspect.ToPoint);
            EXPECT_EQ(listed[i][QStringLiteral("aspect")].toDouble(), aspect.Angle);
        }
    }

    // And the pictures: the tool's render draws the remembered choice's lines, not the defaults'.
    const QString path = write("chart.json", Stellium);
    const auto render = [&](const QStringList &extra, const char *name) {
        const QString out = folder.filePath(QString::fromLatin1(name));
        const CliRun run = RunTool(QStringList{QStringLiteral("render"),
                                               QStringLiteral("--chart"),
                                               path,
                                               QStringLiteral("--new")} +
                                   extra + QStringList{out});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QFile file(out);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray remembered = render({}, "remembered.svg");
    const QByteArray defaults =
        render({QStringLiteral("--aspects"), QStringLiteral("default")}, "defaults.svg");
    EXPECT_FALSE(remembered.isEmpty());
    EXPECT_NE(remembered, defaults);
}

} // namespace
