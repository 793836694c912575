// The chart choices beside the charts themselves: the aspects drawn (Chart -> Aspects...), the
// ready-made designs of File -> New from Template, and the note Transits Now gives on a design of
// one chart.
#include "app/ChartMenu.h"
#include "app/OrbsDialog.h"
#include "app/TransientNote.h"
#include "design/DesignFile.h"

#include "ShownWheel.h"
#include "support/BirthCharts.h"
#include "support/QStringPrinter.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>

namespace {

ChartFileData Ada()
{
    return BirthCharts({AdaBirth()});
}

class ChartChoicesWindowTest : public ShownWheel
{
protected:
    QImage picture() { return window.Preview().surface().Image(); }

    void enterAda()
    {
        dialogs.answerChartData(Ada());
        window.MenuItem("mnuChartData").trigger();
    }

    QAction *templateEntry(const QString &caption)
    {
        auto *menu = window.findChild<QMenu *>(QStringLiteral("mnuFileNewFromTemplate"));
        if (!menu)
            return nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }
};

TEST_F(ChartChoicesWindowTest, TheAspectsChosenRedrawTheChartsAndAreRemembered)
{
    enterAda();
    const QImage allAspects = picture();
    const WheelDesign design = window.CurrentDesign();

    OrbChoices noSquares;
    noSquares.Aspects[2].Show = false;
    dialogs.answerAspects(noSquares);
    window.MenuItem("mnuChartAspects").trigger();
    ASSERT_EQ(dialogs.aspectDialogs.size(), 1u);
    EXPECT_TRUE(dialogs.aspectDialogs[0] == OrbChoices{});
    EXPECT_NE(picture(), allAspects);
    EXPECT_TRUE(window.Charts().Selection().Aspects() == noSquares);
    EXPECT_EQ(window.CurrentDesign().NumCharts, design.NumCharts);

    // Remembered for the next run, and offered again.
    ScriptedDialogs otherDialogs;
    Wheel next(otherDialogs, environment);
    next.RestoreCharts();
    EXPECT_TRUE(next.Charts().Selection().Aspects() == noSquares);

    dialogs.answerAspects(std::nullopt); // cancelled: nothing changes
    window.MenuItem("mnuChartAspects").trigger();
    ASSERT_EQ(dialogs.aspectDialogs.size(), 2u);
    EXPECT_TRUE(dialogs.aspectDialogs[1] == noSquares);
    EXPECT_TRUE(window.Charts().Selection().Aspects() == noSquares);

    dialogs.answerAspects(OrbChoices{});
    window.MenuItem("mnuChartAspects").trigger();
    EXPECT_EQ(picture(), allAspects);
    window.MenuItem("mnuChartSample").trigger();
}

TEST_F(ChartChoicesWindowTest, TransitsNowOnADesignOfOneChartSaysWhereTheyWouldGo)
{
    enterAda();
    window.MenuItem("mnuChartTransits").trigger();
    EXPECT_TRUE(window.Note().isVisible());
    EXPECT_EQ(window.Note().text(),
              QStringLiteral("This design has one chart: transits need a second; File \u2192 New "
                             "from Template \u2192 Bi-wheel"));
    window.MenuItem("mnuChartTransits").trigger(); // off again
    window.Note().hide();

    QAction *biWheel = templateEntry(QStringLiteral("Bi-wheel"));
    ASSERT_NE(biWheel, nullptr);
    biWheel->trigger();
    EXPECT_EQ(window.CurrentDesign().NumCharts, 2);
    window.MenuItem("mnuChartTransits").trigger();
    EXPECT_FALSE(window.Note().isVisible());
    window.MenuItem("mnuChartTransits").trigger();
    window.MenuItem("mnuChartSample").trigger();
}

TEST_F(ChartChoicesWindowTest, NewFromTemplateOffersTheReadyMadeDesigns)
{
    const struct
    {
        const char *caption;
        int charts;
    } entries[] = {{"Natal wheel", 1}, {"Bi-wheel", 2}, {"Tri-wheel", 3}};
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.caption);
        QAction *action = templateEntry(QString::fromLatin1(entry.caption));
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(window.CurrentDesign().NumCharts, entry.charts);
        // A new design: nothing to save before the next.
        window.MenuItem("mnuFileNew").trigger();
        EXPECT_TRUE(dialogs.messages.empty());
        action->trigger();
    }
    for (const ShownMessage &message : dialogs.messages)
        ADD_FAILURE() << message.text.toStdString();
    // Plain New is the single wheel as always.
    window.MenuItem("mnuFileNew").trigger();
    EXPECT_EQ(window.CurrentDesign().NumCharts, 1);
    EXPECT_EQ(window.CurrentDesign().NumCircles, 5);
}

TEST(OrbsDialogTest, ShowsEachAspectAndReturnsWhatWasChanged)
{
    ScriptedDialogs dialogs;
    OrbsDialog dialog(OrbChoices{}, dialogs);
    dialog.show();
    auto *square = dialog.findChild<QCheckBox *>(QStringLiteral("chkAspect90"));
    auto *quincunxOrb = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spnOrb150"));
    auto *trineColour = dialog.findChild<QPushButton *>(QStringLiteral("btnColour120"));
    auto *nodes = dialog.findChild<QCheckBox *>(QStringLiteral("chkNodes"));
    ASSERT_TRUE(square && quincunxOrb && trineColour && nodes);
    for (const AspectKind &kind : DefaultAspectKinds) {
        const QString angle = QString::number(kind.Angle);
        EXPECT_NE(dialog.findChild<QCheckBox *>(QStringLiteral("chkAspect") + angle), nullptr);
    }
    EXPECT_TRUE(square->isChecked());

    QTest::mouseClick(square, Qt::LeftButton, {}, QPoint(4, square->height() / 2));
    quincunxOrb->setFocus();
    quincunxOrb->selectAll();
    QTest::keyClicks(quincunxOrb, QStringLiteral("4.5"));
    dialogs.answerColor(0x00FF00);
    QTest::mouseClick(trineColour, Qt::LeftButton);
    QTest::mouseClick(nodes, Qt::LeftButton, {}, QPoint(4, nodes->height() / 2));

    const OrbChoices chosen = dialog.choices();
    EXPECT_FALSE(chosen.Aspects[2].Show);
    EXPECT_DOUBLE_EQ(chosen.Aspects[10].Orb, 4.5);
    EXPECT_EQ(chosen.Aspects[3].Colour, 0x00FF00u);
    ASSERT_EQ(dialogs.colorDialogs.size(), 1u);
    EXPECT_EQ(dialogs.colorDialogs[0].initial, DefaultAspectKinds[3].Colour);
    EXPECT_FALSE(chosen.Groups.Nodes);
    EXPECT_TRUE(chosen.Groups.Planets);
    // Everything else as it was.
    OrbChoices expected;
    expected.Aspects[2].Show = false;
    expected.Aspects[10].Orb = 4.5;
    expected.Aspects[3].Colour = 0x00FF00;
    expected.Groups.Nodes = false;
    EXPECT_TRUE(chosen == expected);
}

} // namespace
