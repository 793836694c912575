#include "collection/AafFormat.h"



#include <gtest/gtest.h>

namespace {

QDateTime Utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Records as the format's own documentation gives them.
const char DocumentedRecords[] =
    "#:========= AAF example ============\n"
    "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n"
    "#B93:*,49n05,8e11,1he,0\n"
    "#ZNAM:CET\n"
    "#COM:Programmer of the AAF DLL\n"
    "\n"
    "#A93:Garms,Martin,11.10.1958,1.10,Brilon-Wald, D\n"
    "#B93: *,51n21,9e35,1,0\n"
    "#ZNAM:MEZ\n"
    "\n"
    "#A93:Cezanne,Paul,m,19.1.1839,1:00,Aix-En-Provence,F\n"
    "#B93:2392758.526528,43n31,5e27,0e21:48,m\n"
    "#ZNAM:LMT\n"
    "#COM:French painter.\n"
    "'Mill on the Couleuvre at Pontoise' (1881)\n"
    "#SRC:1*,Standesamt\n"
    "\n"
    // The documentation's second #B93 (1983, CET with an hour of daylight saving), under a
    // local time a minute off: the Julian day wins.
    "#A93:Example,*,e,20.4.1983,17:10,Freising,D\n"
    "#B93:2445445.131907,48n24,11e45,1he00,1\n";

TEST(AafFormat, DocumentedRecordsReadWithTheirUniversalTime)
{
    const RecordsRead read = ReadAaf(DocumentedRecords);
    ASSERT_TRUE(read.Error.isEmpty());
    ASSERT_EQ(read.Records.size(), 3u);

    // 11:04 in CET (one hour east, no daylight saving) is 10:04 UT.
    const CollectionRecord &ferber = read.Records[0];
    EXPECT_EQ(ferber.Name, QStringLiteral("Ferber, Tobias"));
    EXPECT_EQ(ferber.Type, QStringLiteral("m"));
    EXPECT_EQ(ferber.Place, QStringLiteral("Kandel/Pfalz, D"));
    EXPECT_EQ(ferber.Zone, QStringLiteral("CET"));
    EXPECT_NEAR(ferber.Latitude, 49 + 5 / 60.0, 1e-12);
    EXPECT_NEAR(ferber.Longitude, 8 + 11 / 60.0, 1e-12);
    EXPECT_EQ(ferber.Note, QStringLiteral("Programmer of the AAF DLL"));
    EXPECT_EQ(read.Lines[0], 2);
    EXPECT_EQ(MomentOf(ferber).Universal, Utc(1970, 9, 27, 10, 4));

    // JD 2392758.526528 is 0.026528 days (38 min 12 s) after 0h UT of 1839-01-19
    // (JD 2392758.5); local mean time at 5°27' east is 5.45 * 4 min = 21 min 48 s ahead,
    // which makes the documented 1:00.
    const CollectionRecord &cezanne = read.Records[1];
    EXPECT_EQ(cezanne.Zone, QStringLiteral("LMT"));
    EXPECT_EQ(cezanne.Date, QDate(1839, 1, 19));
    EXPECT_EQ(cezanne.Time, QTime(1, 0, 0));
    EXPECT_EQ(MomentOf(cezanne).Universal, Utc(1839, 1, 19, 0, 38, 12));
    EXPECT_EQ(cezanne.Place, QStringLiteral("Aix-En-Provence, F"));
    EXPECT_EQ(cezanne.Note,
              QStringLiteral("French painter.\n'Mill on the Couleuvre at Pontoise' (1881)"));
    EXPECT_EQ(cezanne.Source, QStringLiteral("1*,Standesamt"));

    // JD 2445445.131907: 4857.631907 days after 1970-01-01 0h (JD 2440587.5); 1970..1982 are
    // 13 * 365 + 3 leap days = 4748 days, 109 more is 20 April 1983, and 0.631907 days are
    // 15:09:56.8. CET with an hour of daylight saving is two hours ahead: 17:09:57, not the
    // 17:10 of the #A93.
    const CollectionRecord &example = read.Records[2];
    EXPECT_EQ(MomentOf(example).Universal, Utc(1983, 4, 20, 15, 9, 57));
    EXPECT_EQ(example.Time, QTime(17, 9, 57));
    EXPECT_EQ(example.Zone, QStringLiteral("+02:00"));
    EXPECT_EQ(example.Name, QStringLiteral("Example"));
    EXPECT_EQ(example.Type, QStringLiteral("e"));

    // The second documented record lacks its type: six fields.
    ASSERT_EQ(read.Refused.size(), 1u);
    EXPECT_EQ(read.Refused[0].Line, 7);
    EXPECT_EQ(read.Refused[0].Reason, QStringLiteral("#A93 has 6 fields, 7 expected"));
}

TEST(AafFormat, MalformedRecordsAreRefusedWithTheirLineAndTheOthersRead)
{
    struct Case
    {
        const char *record;
        const char *reason;
    };
    const Case cases[] = {
        {"#A93:A,*,m,31.2.1970,11:04,X,D\n#B93:*,49n05,8e11,1he,0\n", "is not a date"},
        {"#A93:A,*,m,1.2.1970,25:04,X,D\n#B93:*,49n05,8e11,1he,0\n", "is not a time"},
        {"#A93:A,*,m,1.2.1970,11:04,X,D\n#B93:*,99n05,8e11,1he,0\n", "is not a latitude"},
        {"#A93:A,*,m,1.2.1970,11:04,X,D\n#B93:*,49n05,8x11,1he,0\n", "is not a longitude"},
        {"#A93:A,*,m,1.2.1970,11:04,X,D\n#B93:*,49n05,8e11,1hx,0\n", "is not a zone"},
        {"#A93:A,*,m,1.2.1970,11:04,X,D\n#B93:*,49n05,8e11,*,0\n", "zone is unknown"},
        {"#A93:A,*,m,1.2.1970,11:04,X,D\n", "has no #B93"},
        {"#A93:A,*,m,1.2.1970,11:04,X,D\n#B93:*,49n05\n", "#B93 has 2 fields"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        const QByteArray text = QByteArray("#A93:Good,*,f,1.1.2000,12:00,Paris,F\n"
                                           "#B93:*,48n51,2e21,1he00,0\n") +
                                c.record + "#A93:Also,*,f,2.1.2000,*,Paris,F\n#B93:*,48n51,2e21,1he00,0\n";
        const RecordsRead read = ReadAaf(text);
        ASSERT_EQ(read.Records.size(), 2u);
        EXPECT_FALSE(read.Records[1].Time.has_value());
        ASSERT_EQ(read.Refused.size(), 1u);
        EXPECT_EQ(read.Refused[0].Line, 3);
        EXPECT_TRUE(read.Refused[0].Reason.contains(QLatin1String(c.reason)))
            << read.Refused[0].Reason.toStdString();
    }
}

TEST(AafFormat, WrittenRecordsReadBackTheSame)
{
    CollectionRecord berlin;
    berlin.Name = QStringLiteral("Müller, Anna");
    berlin.Place = QStringLiteral("Berlin, DE");
    berlin.Date = QDate(1990, 5, 4);
    berlin.Time = QTime(13, 20);
    berlin.Zone = QStringLiteral("Europe/Berlin");
    berlin.Latitude = 52 + 31 / 60.0;
    berlin.Longitude = 13 + 24 / 60.0;
    berlin.Type = QStringLiteral("f");
    berlin.Rating = QStringLiteral("AA");
    berlin.Source = QStringLiteral("birth certificate");
    berlin.Note = QStringLiteral("first line\n#not a chunk\nthird");
    CollectionRecord old = berlin;
    old.Name = QStringLiteral("Kepler, Johannes");
    old.Place = QStringLiteral("Weil der Stadt, DE");
    old.Date = QDate(1571, 12, 27, QCalendar(QCalendar::System::Julian));
    old.Calendar = ChartCalendar::Julian;
    old.Time = QTime(14, 30, 0);
    old.Zone = QStringLiteral("LMT");
    old.Latitude = 48 + 45 / 60.0;
    old.Longitude = 8 + 52 / 60.0;
    old.Rating.clear();
    old.Source.clear();
    old.Note.clear();
    CollectionRecord unknownTime = berlin;
    unknownTime.Name = QStringLiteral("Nobody");
    unknownTime.Time.reset();
    unknownTime.Zone = QStringLiteral("-05:30");

    const std::vector<CollectionRecord> records{berlin, old, unknownTime};
    const RecordsRead read = ReadAaf(WriteAaf(records));
    ASSERT_TRUE(read.Refused.empty()) << read.Refused[0].Reason.toStdString();
    ASSERT_EQ(read.Records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].Name.toStdString());
        EXPECT_EQ(read.Records[i], records[i]);
    }
}

} // namespace
