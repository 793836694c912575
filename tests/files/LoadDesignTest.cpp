#include "files/LoadDesign.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"

#include "support/DesignBytes.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

WheelDesign defaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

} // namespace

TEST(LoadDesign, AnOpenedDesignOpensAgainUnchanged)
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    WheelDesign opened;
    ASSERT_EQ(OpenDesignBytes(EncodeDesignBytes(defaultDesign()), opened, dialogs), QString());
    const QByteArray bytes = EncodeDesignBytes(opened);
    const QString path = writeFile(dir, QStringLiteral("opened.wh1"), bytes);
    WheelDesign design;
    ASSERT_EQ(LoadDesignForEditing(path, design, dialogs), QString());
    EXPECT_EQ(EncodeDesignBytes(design), bytes);
}

TEST(LoadDesign, CountsAreClampedIntoTheTablesBeforeNormalising)
{
    struct Case
    {
        int circles;
        int charts;
        int openedCircles;
        int openedCharts;
    };
    const Case cases[] = {
        {32767, 32767, 20, 5},
        {21, 6, 20, 5},
        {0, 0, 1, 1},
        {-32768, -1, 1, 1},
        {20, 5, 20, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.circles << " circles, " << c.charts << " charts");
        QByteArray bytes = EncodeDesignBytes(defaultDesign());
        PutInt16(bytes, 82, c.circles);
        PutInt16(bytes, 84, c.charts);
        ScriptedDialogs dialogs;
        WheelDesign design;
        ASSERT_EQ(OpenDesignBytes(bytes, design, dialogs), QString());
        EXPECT_EQ(design.NumCircles, c.openedCircles);
        EXPECT_EQ(design.NumCharts, c.openedCharts);
    }
}

TEST(LoadDesign, ChartsAreSortedWithTheUsersNotice)
{
    WheelDesign unsorted = defaultDesign();
    unsorted.NumCharts = 2;
    unsorted.Planets(1).InnerCircle = 2; // the outer ring of the default design
    unsorted.Planets(1).OuterCircle = 1;
    unsorted.Planets(2) = unsorted.Planets(1);
    unsorted.Planets(2).InnerCircle = 5; // inside chart 1's planets
    unsorted.Planets(2).OuterCircle = 4;
    ScriptedDialogs dialogs;
    WheelDesign design;
    ASSERT_EQ(OpenDesignBytes(EncodeDesignBytes(unsorted), design, dialogs), QString());
    EXPECT_EQ(design.Planets(1).InnerCircle, 5);
    EXPECT_EQ(design.Planets(2).InnerCircle, 2);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Charts Sorted"));
}

TEST(LoadDesign, AnyBytesOfTheThreeFormsOpenOrAreRefusedWithoutHarm)
{
    for (const qsizetype length : {2964, 962, 742}) {
        for (unsigned seed = 1; seed <= 300; ++seed) {
            QByteArray bytes = RandomBytes(length, seed);
            if (length != 2964 && seed % 2 == 0) { // counts the upgrade accepts
                PutInt16(bytes, 82, static_cast<int>(seed % 10) + 1);
                PutInt16(bytes, 84, static_cast<int>(seed % 5) + 1);
                PutInt16(bytes, 88, static_cast<int>(seed % 5) + 1);
            }
            ScriptedDialogs dialogs;
            WheelDesign design;
            const QString error = OpenDesignBytes(bytes, design, dialogs);
            if (error.isEmpty()) {
                EXPECT_TRUE(design.NumCircles >= 1 && design.NumCircles <= 20);
                EXPECT_TRUE(design.NumCharts >= 1 && design.NumCharts <= 5);
            } else {
                EXPECT_TRUE(length != 2964 && seed % 2 == 1) << error.toStdString();
            }
        }
    }
}

TEST(LoadDesign, FailuresNameTheFileAndLeaveTheDesignAlone)
{
    QTemporaryDir dir;
    QByteArray inconsistent(962, '\0');
    PutInt16(inconsistent, 82, 11);
    PutInt16(inconsistent, 88, 1);
    const struct
    {
        QString path;
        QString reason;
    } cases[] = {
        {writeFile(dir, QStringLiteral("long.wh1"), QByteArray(1000, '\0')),
         QStringLiteral(": wrong length: 1000 bytes")},
        {writeFile(dir, QStringLiteral("old.wh1"), inconsistent),
         QStringLiteral(": inconsistent older form: 11 circles")},
        {dir.filePath(QStringLiteral("missing.wh1")), QStringLiteral(": cannot be read")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ScriptedDialogs dialogs;
        WheelDesign design = defaultDesign();
        const QString error = LoadDesignForEditing(c.path, design, dialogs);
        EXPECT_TRUE(error.startsWith(c.path + c.reason)) << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1Char('\n')));
        EXPECT_EQ(EncodeDesignBytes(design), EncodeDesignBytes(defaultDesign()));
    }
}
