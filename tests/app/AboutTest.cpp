#include "app/About.h"

#include "design/UserDialogs.h"

#include "support/QStringPrinter.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(About, TitleVersionAndLegalNoticeWithBlankLinesBetween)
{
    const AboutMessage about = MakeAboutMessage();
    EXPECT_EQ(about.title, QStringLiteral("About Gyrelle"));
    EXPECT_EQ(about.flags, MessageFlags::Ok | MessageFlags::IconInformation);
    const QRegularExpression layout(
        QStringLiteral("^Gyrelle\r\n\r\nVersion \\d+\\.\\d+\\.\\d+\r\n\r\n(.+)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = layout.match(about.text);
    ASSERT_TRUE(match.hasMatch()) << about.text.toStdString();
    EXPECT_TRUE(match.captured(1).contains(QStringLiteral("Copyright")));
    EXPECT_TRUE(match.captured(1).contains(QStringLiteral("(AGPL-3.0-or-later)")));
}

// The Swiss Ephemeris' copyright line as the installed library states it, spaces simplified.
QString SwissEphemerisCopyright()
{
    QFile header(QStringLiteral("/usr/include/swephexp.h"));
    if (!header.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression line(QStringLiteral("Copyright \\(C\\) [^\n]*Astrodienst[^\n]*\\."));
    return line.match(QString::fromUtf8(header.readAll())).captured().simplified();
}

TEST(About, CreditsTheSwissEphemerisAndGeoNamesAfterTheLegalNotice)
{
    const QString text = MakeAboutMessage().text;
    const QString copyright = SwissEphemerisCopyright();
    ASSERT_FALSE(copyright.isEmpty());
    const qsizetype notice = text.indexOf(QStringLiteral("(AGPL-3.0-or-later)"));
    const qsizetype ephemeris = text.indexOf(QStringLiteral("Swiss Ephemeris"));
    const qsizetype geonames = text.indexOf(QStringLiteral("GeoNames (https://www.geonames.org/)"));
    EXPECT_GT(ephemeris, notice);
    EXPECT_GT(text.indexOf(copyright), ephemeris) << copyright.toStdString();
    EXPECT_GT(geonames, ephemeris);
    EXPECT_GT(text.indexOf(QStringLiteral("(CC BY 4.0)")), geonames);
    EXPECT_TRUE(text.contains(QStringLiteral("AG, Switzerland. All rights reserved.\r\n\r\nThe "
                                             "atlas's places are from GeoNames")));
}

} // namespace
