// The live line under the chart's fields: the universal time and the zone's offset, or why the
// local time has none.
#include "chart/MomentSummary.h"

#include <gtest/gtest.h>

namespace {

BirthData Birth(QDate date, QTime time, const char *zone, double longitude = 0)
{
    BirthData birth;
    birth.Date = date;
    birth.Time = time;
    birth.Zone = QString::fromLatin1(zone);
    birth.Longitude = longitude;
    return birth;
}

struct SummaryCase
{
    BirthData birth;
    bool ok;
    const char *text; // UTF-8: the whole line when ok, a part of the reason otherwise
};

TEST(MomentSummary, ShowsTheUniversalTimeAndTheOffsetOrWhyThereIsNone)
{
    BirthData julian = Birth(QDate(1582, 10, 14), QTime(12, 0), "UTC");
    julian.Calendar = ChartCalendar::Julian;
    BirthData now = Birth(QDate(), QTime(), "");
    now.Now = true;
    const SummaryCase cases[] = {
        // Paris kept standard time until the last Sunday of March 1985.
        {Birth(QDate(1985, 3, 14), QTime(6, 45), "Europe/Paris"),
         true,
         "UT 1985-03-14 05:45:00 · zone +01:00 (standard time)"},
        {Birth(QDate(1985, 7, 14), QTime(6, 45), "Europe/Paris"),
         true,
         "UT 1985-07-14 04:45:00 · zone +02:00 (daylight saving time)"},
        {Birth(QDate(1985, 3, 14), QTime(1, 15), "+05:30"),
         true,
         "UT 1985-03-13 19:45:00 · zone +05:30 (fixed offset)"},
        // The Paris Observatory stands 2°20'14" east: 9 min 21 s ahead of Greenwich.
        {Birth(QDate(1850, 1, 1), QTime(12, 0), "LMT", 2 + 20 / 60.0 + 14 / 3600.0),
         true,
         "UT 1850-01-01 11:50:39 · zone +00:09:21 (local mean time)"},
        // Příbor, 18°08'42" E, before Prague's standard time.
        {Birth(QDate(1856, 5, 6), QTime(18, 30), "Europe/Prague", 18.145),
         true,
         "UT 1856-05-06 17:17:25 · zone +01:12:35 (local mean time) · local mean time of "
         "18°08′42″ E, +01:12:35, in place of Europe/Prague's +00:57:44 (the mean time of its "
         "city): UT 14 min 51 s earlier"},
        {julian, true, "UT 1582-10-04 12:00:00 · zone +00:00 (fixed offset) · Julian calendar"},
        {now, true, "UT of the moment the chart is drawn"},
        {Birth(QDate(2020, 3, 29), QTime(2, 30), "Europe/Berlin"), false, "put forward"},
        {Birth(QDate(2020, 3, 29), QTime(2, 30), "Mars/Olympus"), false, "unknown time zone"},
        {Birth(QDate(2020, 3, 29), QTime(2, 30), ""), false, "no zone"},
    };
    for (const SummaryCase &c : cases) {
        const MomentSummary summary = SummariseMoment(c.birth);
        EXPECT_EQ(summary.Ok, c.ok) << summary.Text.toStdString();
        if (c.ok) {
            EXPECT_EQ(summary.Text.toStdString(), c.text);
        } else {
            EXPECT_TRUE(summary.Text.contains(QString::fromUtf8(c.text)))
                << summary.Text.toStdString();
        }
    }
}

TEST(MomentSummary, ARepeatedTimeIsReadAsTheFirstAndSaysSo)
{
    const MomentSummary summary =
        SummariseMoment(Birth(QDate(2020, 10, 25), QTime(2, 30), "Europe/Berlin"));
    ASSERT_TRUE(summary.Ok);
    EXPECT_TRUE(summary.Text.startsWith(
        QString::fromUtf8("UT 2020-10-25 00:30:00 · zone +02:00 (daylight saving time) · ")))
        << summary.Text.toStdString();
    EXPECT_TRUE(summary.Text.contains("twice")) << summary.Text.toStdString();
}

} // namespace
