// The points a chart derives from others: the South Node, the Part of Fortune by day and by
// night, the angles as points, and the retrograde flags; and a chart's moment given in a zone.
#include "chart/ComputeChart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const ChartPoint &PointOf(const ChartRecord &chart, int number)
{
    for (const ChartPoint &point : chart.Points)
        if (point.Number == number)
            return point;
    static const ChartPoint none{};
    ADD_FAILURE() << "no point " << number;
    return none;
}

double Normalised(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360 : d;
}

ChartRecord LondonAt(int hour)
{
    BirthData birth;
    birth.Date = QDate(2000, 2, 26);
    birth.Time = QTime(hour, 0);
    birth.Zone = QStringLiteral("Europe/London");
    birth.Latitude = 51.5;
    birth.Longitude = 0;
    const ChartComputation computed = ComputeChart(birth);
    EXPECT_TRUE(computed.ok()) << computed.Error.toStdString();
    return computed->Chart;
}

enum { Moon = 1, Sun = 3, NorthNode = 20, SouthNode = 21, Asc = 22, MC = 23, Fortune = 26 };

TEST(DerivedPoints, PartOfFortuneByDayAddsTheMoonAndByNightTheSun)
{
    const ChartRecord noon = LondonAt(12); // the Sun near the midheaven, above the horizon
    EXPECT_NEAR(
        PointOf(noon, Fortune).Longitude,
        Normalised(noon.Ascendant + PointOf(noon, Moon).Longitude - PointOf(noon, Sun).Longitude),
        1e-9);
    const ChartRecord midnight = LondonAt(0); // the Sun below the horizon
    EXPECT_NEAR(PointOf(midnight, Fortune).Longitude,
                Normalised(midnight.Ascendant + PointOf(midnight, Sun).Longitude -
                           PointOf(midnight, Moon).Longitude),
                1e-9);
}

TEST(DerivedPoints, NodesAnglesAndRetrogradeFlagsAgree)
{
    const ChartRecord chart = LondonAt(12);
    EXPECT_FALSE(chart.IsSample);
    EXPECT_NEAR(
        Normalised(PointOf(chart, SouthNode).Longitude - PointOf(chart, NorthNode).Longitude),
        180,
        1e-9);
    EXPECT_EQ(PointOf(chart, Asc).Longitude, chart.Ascendant);
    EXPECT_EQ(PointOf(chart, MC).Longitude, chart.Midheaven);
    for (const ChartPoint &point : chart.Points) {
        EXPECT_GE(point.Longitude, 0);
        EXPECT_LT(point.Longitude, 360);
        EXPECT_EQ(point.Retrograde, point.Speed < 0) << point.Number;
    }
    EXPECT_EQ(chart.PlanetRingPoints,
              std::vector<int>(DefaultPlanetRingPoints.begin(), DefaultPlanetRingPoints.end()));
    EXPECT_EQ(chart.ExtraRingPoints,
              std::vector<int>(DefaultExtraRingPoints.begin(), DefaultExtraRingPoints.end()));
    // The Sun and the Moon move forwards, always.
    EXPECT_FALSE(PointOf(chart, Sun).Retrograde);
    EXPECT_GT(PointOf(chart, Moon).Speed, 10);
}

BirthData BerlinBirth(QTime time, const char *zone)
{
    BirthData birth;
    birth.Date = QDate(2021, 7, 1);
    birth.Time = time;
    birth.Zone = QString::fromLatin1(zone);
    birth.Latitude = 52.52;
    birth.Longitude = 13.405;
    return birth;
}

// A chart in a zone is the chart of the same instant in UTC, point for point; the same clock
// time read as UTC is another chart altogether. Local mean time likewise, by the longitude.
TEST(ZonedCharts, AreTheChartsOfTheirInstant)
{
    const ChartComputation zoned = ComputeChart(BerlinBirth(QTime(12, 0), "Europe/Berlin"));
    const ChartComputation sameInstant = ComputeChart(BerlinBirth(QTime(10, 0), "UTC"));
    const ChartComputation sameClock = ComputeChart(BerlinBirth(QTime(12, 0), "UTC"));
    const ChartComputation meanTime = ComputeChart(BerlinBirth(QTime(10, 53, 37, 200), "LMT"));
    for (const ChartComputation *computed : {&zoned, &sameInstant, &sameClock, &meanTime})
        ASSERT_TRUE(computed->ok()) << computed->Error.toStdString();
    EXPECT_EQ(zoned->Universal, sameInstant->Universal);
    EXPECT_EQ(meanTime->Universal, sameInstant->Universal); // 13.405 degrees: 53 min 37.2 s
    for (const ChartComputation *same : {&sameInstant, &meanTime}) {
        EXPECT_EQ(zoned->Chart.Cusps, (*same)->Chart.Cusps);
        EXPECT_EQ(zoned->Chart.Ascendant, (*same)->Chart.Ascendant);
        EXPECT_EQ(zoned->Chart.Midheaven, (*same)->Chart.Midheaven);
        ASSERT_EQ(zoned->Chart.Points.size(), (*same)->Chart.Points.size());
        for (std::size_t k = 0; k < zoned->Chart.Points.size(); ++k) {
            EXPECT_EQ(zoned->Chart.Points[k].Number, (*same)->Chart.Points[k].Number);
            EXPECT_EQ(zoned->Chart.Points[k].Longitude, (*same)->Chart.Points[k].Longitude)
                << zoned->Chart.Points[k].Number;
        }
    }
    // Two hours of the Earth's turn move the ascendant by tens of degrees.
    EXPECT_GT(std::fabs(Normalised(zoned->Chart.Ascendant - sameClock->Chart.Ascendant + 180) - 180),
              10);
}

} // namespace

#include "chart/Longitude.h"

namespace {

TEST(Longitudes, StayBelowThreeHundredAndSixty)
{
    EXPECT_EQ(NormalisedLongitude(-1e-20), 0.0); // -1e-20 + 360 is 360 in doubles
    EXPECT_EQ(NormalisedLongitude(-30), 330.0);
    EXPECT_EQ(NormalisedLongitude(720.5), 0.5);
    EXPECT_EQ(NormalisedLongitude(360), 0.0);
    EXPECT_LT(NormalisedLongitude(std::nextafter(360.0, 0.0)), 360.0);
}

} // namespace
