// Stepping the moving chart through time, without a window: which chart moves, by how much in
// its zone, and how a return steps to the next or previous one.
#include "editor/TimeStepping.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

const QByteArray Natal = R"({"name": "Example", "date": "1990-05-04", "time": "13:20",
    "zone": "Europe/Berlin", "latitude": 52.52, "longitude": 13.405})";

ChartFileData Parsed(const QByteArray &charts)
{
    const ParsedChartFile parsed = ParseChartFile("{\"charts\": [" + charts + "]}");
    EXPECT_TRUE(parsed.ok()) << parsed.Error.toStdString();
    return parsed.Value;
}

const DerivedChartEntry &Derived(const ChartFileData &charts, int chart)
{
    return std::get<DerivedChartEntry>(charts.Charts.at(std::size_t(chart - 1)).Data);
}

TEST(TimeStepping, TheHighestNumberedMovingChartElseTheHighestReturnMoves)
{
    EXPECT_FALSE(MovingChartNumber(Parsed(Natal)));
    EXPECT_EQ(MovingChartNumber(Parsed(Natal + R"(, {"kind": "transits", "of": 1, "date": "now"},
        {"kind": "progressed", "of": 1, "date": "now"}, {"kind": "composite", "of": [1, 2]})")),
              3);
    EXPECT_EQ(MovingChartNumber(Parsed(Natal + R"(, {"kind": "solar-return", "of": 1, "year": 2020},
        {"kind": "lunar-return", "of": 1, "date": "2020-01-01"}, {"kind": "davison", "of": [1, 2]})")),
              3);
    EXPECT_EQ(
        MovingChartNumber(Parsed(Natal + R"(, {"date": "now", "latitude": 0, "longitude": 0})")),
        2);
}

struct StepCase
{
    TimeStep step;
    int direction;
    const char *date;
    const char *time;
};

TEST(TimeStepping, AMovingChartStepsByTheStepInItsZone)
{
    // 2026-03-28 12:00 in Berlin, the day before the clocks go forward: a day later is 12:00
    // again (23 hours), a month later 28 April 12:00.
    const ChartFileData charts =
        Parsed(Natal + R"(, {"kind": "transits", "of": 1, "date": "2026-03-28", "time": "12:00"})");
    const ChartFileContents computed = ComputeCharts(charts);
    ASSERT_TRUE(computed.ok());
    const StepCase cases[] = {
        {TimeStep::Minute, +1, "2026-03-28", "12:01"},
        {TimeStep::Hour, -1, "2026-03-28", "11:00"},
        {TimeStep::Day, +1, "2026-03-29", "12:00"},
        {TimeStep::Week, -1, "2026-03-21", "12:00"},
        {TimeStep::Month, +1, "2026-04-28", "12:00"},
        {TimeStep::Year, -1, "2025-03-28", "12:00"},
    };
    for (const StepCase &c : cases) {
        const std::optional<ChartFileData> stepped =
            StepCharts(charts, computed->Charts, c.step, c.direction);
        ASSERT_TRUE(stepped);
        const DerivedChartEntry &transits = Derived(*stepped, 2);
        EXPECT_EQ(transits.Date, QDate::fromString(QLatin1String(c.date), Qt::ISODate)) << c.date;
        EXPECT_EQ(transits.Time, QTime::fromString(QLatin1String(c.time), QStringLiteral("HH:mm")))
            << c.date;
        EXPECT_TRUE(transits.Zone.isEmpty()); // still the zone of chart 1
    }
}

TEST(TimeStepping, ReturnsStepToTheNextOrPreviousReturn)
{
    const ChartFileData charts = Parsed(Natal + R"(, {"kind": "lunar-return", "of": 1,
        "date": "2026-03-01", "zone": "UTC"})");
    const ChartFileContents computed = ComputeCharts(charts);
    ASSERT_TRUE(computed.ok());
    const QDateTime current = computed->Charts[1].Universal;
    const std::optional<ChartFileData> forward =
        StepCharts(charts, computed->Charts, TimeStep::Minute, +1);
    ASSERT_TRUE(forward);
    const ChartFileContents next = ComputeCharts(*forward);
    ASSERT_TRUE(next.ok());
    // A month from return to return: 27.1 to 27.6 days.
    EXPECT_GT(current.secsTo(next->Charts[1].Universal), qint64(27.0 * 86400));
    EXPECT_LT(current.secsTo(next->Charts[1].Universal), qint64(27.7 * 86400));
    const std::optional<ChartFileData> back = StepCharts(*forward, next->Charts, TimeStep::Year, -1);
    ASSERT_TRUE(back);
    const ChartFileContents again = ComputeCharts(*back);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->Charts[1].Universal, current);

    const ChartFileData solar =
        Parsed(Natal + R"(, {"kind": "solar-return", "of": 1, "year": 2026})");
    const std::optional<ChartFileData> solarBack =
        StepCharts(solar, ComputeCharts(solar)->Charts, TimeStep::Day, -1);
    ASSERT_TRUE(solarBack);
    EXPECT_EQ(Derived(*solarBack, 2).Year, 2025);
}

TEST(TimeStepping, TransitsOfNowBecomeTransitsOfTheMomentSteppedTo)
{
    const ChartFileData charts = Parsed(
        Natal + R"(, {"name": "Transits", "date": "now", "latitude": 52.52, "longitude": 13.405})");
    ChartFileOptions options;
    options.Now = QDateTime(QDate(2026, 12, 18), QTime(9, 30, 12, 345), Qt::UTC);
    const ChartFileContents computed = ComputeCharts(charts, options);
    ASSERT_TRUE(computed.ok());
    const std::optional<ChartFileData> stepped =
        StepCharts(charts, computed->Charts, TimeStep::Hour, +1);
    ASSERT_TRUE(stepped);
    const DerivedChartEntry &transits = Derived(*stepped, 2);
    EXPECT_EQ(transits.Kind, ChartKind::Transits);
    EXPECT_EQ(transits.Name, QStringLiteral("Transits"));
    EXPECT_EQ(transits.Date, QDate(2026, 12, 18));
    EXPECT_EQ(transits.Time, QTime(11, 30, 12)); // 10:30:12 UT in Berlin, to the second
    EXPECT_EQ(transits.Zone, QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(transits.Latitude, 52.52);
    // It goes on moving.
    EXPECT_EQ(MovingChartNumber(*stepped), 2);
}

} // namespace
