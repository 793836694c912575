// The aspect choices kept in the user's settings: every setting of every aspect comes back as it
// was saved; settings saved before a setting existed, out of range or of no known name, give its
// default.
#include "chart/OrbSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OrbSettingsTest : public ::testing::Test
{
protected:
    QString path() const { return folder.filePath(QStringLiteral("settings.ini")); }

    QTemporaryDir folder;
};

TEST_F(OrbSettingsTest, EverySettingComesBackAsSaved)
{
    OrbChoices choices;
    choices.Aspects[2].Orb = 5.5;
    choices.Aspects[2].OrbBetween = 4;
    choices.Aspects[10].OrbBetween = 0;
    choices.Aspects[3].Colour = 0x123456;
    choices.Aspects[7].Show = false;
    choices.Aspects[7].Line = AspectLine::Solid;
    choices.Aspects[0].Line = AspectLine::DashDotDot;
    choices.Groups.Nodes = false;
    {
        QSettings saved(path(), QSettings::IniFormat);
        SaveOrbChoices(saved, choices);
    }
    QSettings loaded(path(), QSettings::IniFormat);
    EXPECT_TRUE(LoadOrbChoices(loaded) == choices);
    EXPECT_EQ(LoadOrbChoices(loaded).Aspects[2].OrbBetween, 4);
}

TEST_F(OrbSettingsTest, MissingOrOutOfRangeSettingsKeepTheirDefaults)
{
    {
        // As saved before the orbs between charts were kept, with a few values no one chose.
        QSettings older(path(), QSettings::IniFormat);
        older.setValue(QStringLiteral("Aspects/aspect90/orb"), 3);
        older.setValue(QStringLiteral("Aspects/aspect90/colour"), 0x00FF00);
        older.setValue(QStringLiteral("Aspects/aspect120/orbBetween"), 16);
        older.setValue(QStringLiteral("Aspects/aspect60/orbBetween"), QStringLiteral("wide"));
        older.setValue(QStringLiteral("Aspects/aspect0/colour"), 0x1000000);
        older.setValue(QStringLiteral("Aspects/aspect150/line"), QStringLiteral("wavy"));
        older.setValue(QStringLiteral("Aspects/aspect180/line"), QStringLiteral("dotted"));
    }
    QSettings loaded(path(), QSettings::IniFormat);
    OrbChoices expected;
    expected.Aspects[2].Orb = 3;
    expected.Aspects[2].Colour = 0x00FF00;
    expected.Aspects[4].Line = AspectLine::Dotted;
    EXPECT_TRUE(LoadOrbChoices(loaded) == expected);
    for (std::size_t k = 0; k < DefaultAspectKinds.size(); ++k)
        EXPECT_EQ(LoadOrbChoices(loaded).Aspects[k].OrbBetween, DefaultAspectKinds[k].OrbBetween);
}

} // namespace
