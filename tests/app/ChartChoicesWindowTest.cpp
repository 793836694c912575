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
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolTip>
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
    EXPECT_EQ(window.Preview().findChild<QLabel *>(QStringLiteral("lblChart"))->text(),
              QStringLiteral("Ada / Transits"));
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

// Five charts, of which charts 2 and 5 are north of the polar circle, where Placidus houses
// do not exist.
constexpr char FiveCharts[] = R"({"charts": [
    {"name": "One", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
     "latitude": 52.52, "longitude": 13.405},
    {"name": "Two", "date": "2000-06-21", "time": "12:00", "zone": "UTC",
     "latitude": 78.22, "longitude": 15.65},
    {"name": "Three", "date": "1985-03-14", "time": "06:45", "zone": "Atlantic/Reykjavik",
     "latitude": 64.15, "longitude": -21.94},
    {"name": "Four", "date": "1970-01-01", "time": "00:00", "zone": "UTC",
     "latitude": 0, "longitude": 0},
    {"name": "Five", "date": "2000-06-21", "time": "12:00", "zone": "UTC",
     "latitude": 80, "longitude": 0}]})";

TEST_F(ChartChoicesWindowTest, NotesConcernTheChartsDrawnAndAreToldOnceWithoutABox)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("five.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FiveCharts);
    file.close();
    QAction *biWheel = templateEntry(QStringLiteral("Bi-wheel"));
    ASSERT_NE(biWheel, nullptr);
    biWheel->trigger();

    dialogs.answerFile(path);
    window.MenuItem("mnuChartOpen").trigger();
    for (const ShownMessage &message : dialogs.messages)
        ADD_FAILURE() << "a box: " << message.text.toStdString();
    auto *label = window.Preview().findChild<QLabel *>(QStringLiteral("lblChart"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("One / Two (1 note)"));
    // Told once in a passing note: chart 2's, not chart 5's, which is not drawn.
    ASSERT_TRUE(window.Note().isVisible());
    EXPECT_TRUE(window.Note().text().startsWith(
        QStringLiteral("Chart 2 (Two): Placidus houses do not exist at latitude 78.22")))
        << window.Note().text().toStdString();
    EXPECT_FALSE(window.Note().text().contains(QStringLiteral("Chart 5")));

    // The full text on hover over the corner.
    const QPoint corner = label->geometry().center();
    QHelpEvent hover(QEvent::ToolTip, corner, window.Preview().mapToGlobal(corner));
    QCoreApplication::sendEvent(&window.Preview(), &hover);
    EXPECT_EQ(QToolTip::text(), window.Note().text());
    QToolTip::hideText();

    // Not again for the same charts, whatever is chosen or saved.
    window.Note().hide();
    dialogs.answerChartData(window.Charts().Selection().InUse());
    window.MenuItem("mnuChartData").trigger();
    dialogs.answerAspects(OrbChoices{});
    window.MenuItem("mnuChartAspects").trigger();
    dialogs.answerFile(folder.filePath(QStringLiteral("saved.json")));
    window.MenuItem("mnuChartSave").trigger();
    dialogs.answerFile(path);
    window.MenuItem("mnuChartOpen").trigger();
    window.resize(window.size() + QSize(20, 20));
    EXPECT_FALSE(window.Note().isVisible()) << window.Note().text().toStdString();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(label->text(), QStringLiteral("One / Two (1 note)"));

    // A design of one chart names one and has no note for it.
    QAction *natal = templateEntry(QStringLiteral("Natal wheel"));
    ASSERT_NE(natal, nullptr);
    natal->trigger();
    EXPECT_EQ(label->text(), QStringLiteral("One"));
    window.MenuItem("mnuChartSample").trigger();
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

// Both orbs of an aspect typed from the keyboard (the orb within a chart, Tab to the orb between
// charts) and line styles chosen with the arrow keys; Enter takes the dialog's choice.
TEST(OrbsDialogTest, OrbsAndLinesAreEditedFromTheKeyboard)
{
    ScriptedDialogs dialogs;
    OrbsDialog dialog(OrbChoices{}, dialogs);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (const AspectKind &kind : DefaultAspectKinds) {
        const QString angle = QString::number(kind.Angle);
        auto *within = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spnOrb") + angle);
        auto *between = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spnOrbBetween") + angle);
        ASSERT_TRUE(within && between) << kind.Angle;
        EXPECT_EQ(within->value(), kind.Orb);
        EXPECT_EQ(between->value(), kind.OrbBetween);
    }
    auto *squareOrb = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spnOrb90"));
    squareOrb->setFocus();
    QTest::keyClick(squareOrb, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(squareOrb, QStringLiteral("5"));
    QTest::keyClick(squareOrb, Qt::Key_Tab);
    QWidget *next = dialog.focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->objectName(), QStringLiteral("spnOrbBetween90"));
    QTest::keyClick(next, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(next, QStringLiteral("4.5"));

    // The square's line two styles down from solid; the semi-square's back to solid.
    auto *squareLine = dialog.findChild<QComboBox *>(QStringLiteral("cmbLine90"));
    auto *semiSquareLine = dialog.findChild<QComboBox *>(QStringLiteral("cmbLine45"));
    ASSERT_TRUE(squareLine && semiSquareLine);
    EXPECT_EQ(squareLine->currentText(), QStringLiteral("Solid"));
    EXPECT_EQ(semiSquareLine->currentText(), QStringLiteral("Dashed"));
    EXPECT_EQ(squareLine->count(), 5);
    squareLine->setFocus();
    QTest::keyClick(squareLine, Qt::Key_Down);
    QTest::keyClick(squareLine, Qt::Key_Down);
    semiSquareLine->setFocus();
    QTest::keyClick(semiSquareLine, Qt::Key_Home);
    EXPECT_EQ(squareLine->currentText(), QStringLiteral("Dotted"));

    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    OrbChoices expected;
    expected.Aspects[2].Orb = 5;
    expected.Aspects[2].OrbBetween = 4.5;
    expected.Aspects[2].Line = AspectLine::Dotted;
    expected.Aspects[6].Line = AspectLine::Solid;
    EXPECT_TRUE(dialog.choices() == expected);
}

} // namespace
