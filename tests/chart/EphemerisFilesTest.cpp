// Without the ephemeris files the library still gives the Sun, the Moon and the planets from its
// analytic ephemeris, silently; the chart says so, and names Chiron and the asteroids, which
// cannot be had without their file.
#include "chart/ComputeChart.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(EphemerisFiles, MissingFilesAreToldAndTheirPointsLeftOut)
{
    QTemporaryDir empty;
    ChartRequest request;
    request.Birth.Name = QStringLiteral("No files");
    request.Birth.Date = QDate(2000, 2, 26);
    request.Birth.Time = QTime(12, 0);
    request.Birth.Zone = QStringLiteral("UTC");
    request.Birth.Latitude = 51.5;
    request.EphemerisFolder = empty.path();
    const ChartComputation computed = ComputeChart(request);
    ASSERT_TRUE(computed.ok()) << computed.Error.toStdString();

    const QString notes = computed.Notes.join(QLatin1Char('\n'));
    EXPECT_TRUE(notes.contains(QStringLiteral("left out: Chiron, Vesta, Pallas, Juno, Ceres")))
        << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("analytic ephemeris")));
    EXPECT_TRUE(notes.contains(QStringLiteral("The Sun")));
    const auto has = [&](int number) {
        for (const ChartPoint &point : computed->Chart.Points)
            if (point.Number == number)
                return true;
        return false;
    };
    EXPECT_TRUE(has(3));
    EXPECT_TRUE(has(1));
    EXPECT_FALSE(has(13));
    for (int number : computed->Chart.PlanetRingPoints)
        EXPECT_NE(number, 13) << "a ring shows a point the chart lacks";
    // The Sun stays within a few arcseconds of its place from the files: 2000-02-26 noon UT, as
    // the test of published values checks elsewhere, is near 337.2 degrees.
    for (const ChartPoint &point : computed->Chart.Points)
        if (point.Number == 3)
            EXPECT_NEAR(point.Longitude, 337.2, 0.1);
}

} // namespace
