// The editor column from the keyboard: moving through the grid, going to the value box and
// back, the value box's text selected for replacing, the note after a typed value that was
// stored otherwise, Redo on Ctrl+Y, and the menus' shortcuts, each key once.
#include "ShownWheel.h"
#include "app/PropertyEditorPanel.h"
#include "app/PropertyListBox.h"
#include "app/TransientNote.h"

#include "support/QStringPrinter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <map>

namespace {

class KeyboardWindowTest : public ShownWheel
{
protected:
    PropertyEditorPanel &panel() { return window.frmProps(); }
    QWidget &grid() { return panel().PropertyList(); }
    QLineEdit &valueText() { return *panel().cmbProperty().lineEdit(); }
    void chooseCircle(int circle)
    {
        QComboBox &objects = panel().cmbObjects();
        objects.setFocus();
        for (int i = 0; i < circle; ++i)
            QTest::keyClick(&objects, Qt::Key_Down);
    }
    void focusGrid()
    {
        grid().setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(grid().hasFocus());
    }
};

TEST_F(KeyboardWindowTest, TheArrowKeysMoveThroughTheRowsAndFillTheBox)
{
    chooseCircle(2); // Radius, Visible, LineStyle, LineWidth, LineColor, ...
    focusGrid();
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(window.Editor().SelectedRow(), 2);
    EXPECT_EQ(panel().cmbProperty().currentText(), QStringLiteral("True"));
    EXPECT_TRUE(grid().hasFocus()); // the keys go on moving through the rows

    QTest::keyClick(&grid(), Qt::Key_End);
    const int last = window.Editor().Rows().PropertyRowCount();
    EXPECT_EQ(window.Editor().SelectedRow(), last);
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(window.Editor().SelectedRow(), last);
    QTest::keyClick(&grid(), Qt::Key_Home);
    EXPECT_EQ(window.Editor().SelectedRow(), 1);
    EXPECT_EQ(panel().cmbProperty().currentText(), QStringLiteral("0.9"));
    QTest::keyClick(&grid(), Qt::Key_PageDown);
    EXPECT_EQ(window.Editor().SelectedRow(), last); // every row fits on one page
    QTest::keyClick(&grid(), Qt::Key_Up);
    EXPECT_EQ(window.Editor().SelectedRow(), last - 1);
    EXPECT_FALSE(window.History().Stack().canUndo()); // choosing rows changes nothing
}

TEST_F(KeyboardWindowTest, EnterAndF2GoToTheBoxAndEscapeComesBack)
{
    chooseCircle(2);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
        focusGrid();
        QTest::keyClick(&grid(), key);
        EXPECT_TRUE(panel().cmbProperty().hasFocus()) << key;
        EXPECT_EQ(valueText().selectedText(), QStringLiteral("0.9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(grid().hasFocus()) << key;
    }
    EXPECT_FLOAT_EQ(window.CurrentDesign().CircleRadius(2), 0.9f);
}

TEST_F(KeyboardWindowTest, TabGoesFromTheListToTheBoxTheColourButtonAndTheGrid)
{
    chooseCircle(2);
    QTest::mouseClick(
        &grid(), Qt::LeftButton, {}, QPoint(20, 4 * window.frmProps().Grid().RowHeight() + 3));
    ASSERT_TRUE(panel().btnMore().isEnabled()); // the line colour row
    panel().cmbObjects().setFocus(Qt::OtherFocusReason);
    const QWidget *expected[] = {&panel().cmbProperty(), &panel().btnMore(), &grid()};
    for (const QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus == next || focus->focusProxy() == next || focus->parent() == next)
            << focus->objectName().toStdString();
    }
}

TEST_F(KeyboardWindowTest, AChosenRowsValueIsReplacedByWhatIsTyped)
{
    chooseCircle(2);
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, QPoint(20, 3));
    ASSERT_TRUE(panel().cmbProperty().hasFocus());
    EXPECT_EQ(valueText().selectedText(), QStringLiteral("0.9"));
    QTest::keyClicks(&panel().cmbProperty(), QStringLiteral("0.85"));
    QTest::keyClick(&panel().cmbProperty(), Qt::Key_Return);
    EXPECT_FLOAT_EQ(window.CurrentDesign().CircleRadius(2), 0.85f);
    EXPECT_FALSE(panel().Note().isVisible()); // stored as typed: nothing to tell
}

TEST_F(KeyboardWindowTest, TypedTextStoredOtherwiseShowsANoteNamingWhatWasStored)
{
    chooseCircle(2); // between circle 1 at 1 and circle 3 at 0.8
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, QPoint(20, 3));
    QTest::keyClicks(&panel().cmbProperty(), QStringLiteral("abc"));
    QTest::keyClick(&panel().cmbProperty(), Qt::Key_Return);
    EXPECT_FLOAT_EQ(window.CurrentDesign().CircleRadius(2), 0.801f);
    EXPECT_EQ(panel().cmbProperty().currentText(), QStringLiteral("0.801"));
    EXPECT_TRUE(panel().Note().isVisible());
    EXPECT_EQ(panel().Note().text(),
              QStringLiteral("Not a number: stored 0.801, the smallest radius here"));

    valueText().selectAll();
    QTest::keyClicks(&panel().cmbProperty(), QStringLiteral("5"));
    QTest::keyClick(&panel().cmbProperty(), Qt::Key_Return);
    EXPECT_FLOAT_EQ(window.CurrentDesign().CircleRadius(2), 0.999f);
    EXPECT_EQ(panel().Note().text(), QStringLiteral("Limited to 0.999 (the circle outside)"));
}

TEST_F(KeyboardWindowTest, ARowsNameShowsWhatItSetsAsATooltip)
{
    chooseCircle(2);
    const int h = panel().Grid().RowHeight();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, h / 2), grid().mapToGlobal(QPoint(5, h / 2)));
    QApplication::sendEvent(&grid(), &help);
    EXPECT_TRUE(QToolTip::text().startsWith(
        QStringLiteral("The circle's radius as a part of the wheel's radius.")))
        << QToolTip::text().toStdString();
    QToolTip::hideText();
}

TEST_F(KeyboardWindowTest, CtrlYRedoes)
{
    chooseCircle(2);
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, QPoint(20, 3));
    QTest::keyClicks(&panel().cmbProperty(), QStringLiteral("0.85"));
    QTest::keyClick(&panel().cmbProperty(), Qt::Key_Return);
    ASSERT_FLOAT_EQ(window.CurrentDesign().CircleRadius(2), 0.85f);
    window.MenuItem("mnuUndo").trigger();
    ASSERT_FLOAT_EQ(window.CurrentDesign().CircleRadius(2), 0.9f);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(window.CurrentDesign().CircleRadius(2), 0.85f);
    EXPECT_TRUE(
        window.MenuItem("mnuRedo").shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
}

TEST_F(KeyboardWindowTest, EveryChartCommandHasAShortcutAndNoTwoActionsShareOne)
{
    const struct
    {
        const char *item;
        const char *keys;
    } chartCommands[] = {
        {"mnuChartSample", "Ctrl+Shift+M"},
        {"mnuChartOpen", "Ctrl+Shift+O"},
        {"mnuChartSave", "Ctrl+Shift+V"},
        {"mnuChartData", "Ctrl+D"},
        {"mnuChartCollection", "Ctrl+L"},
        {"mnuChartTransits", "Ctrl+T"},
        {"mnuChartStepForward", "Ctrl+Right"},
        {"mnuChartStepBack", "Ctrl+Left"},
        {"mnuChartAspects", "Ctrl+Shift+A"},
    };
    for (const auto &command : chartCommands) {
        SCOPED_TRACE(command.item);
        const QAction &action = window.MenuItem(command.item);
        EXPECT_EQ(action.shortcut(), QKeySequence(QString::fromLatin1(command.keys)));
        // Shown in the menu beside the caption.
        EXPECT_FALSE(action.shortcut().toString(QKeySequence::NativeText).isEmpty());
    }

    // Every action of the window, the menus' and the editor's, each key once.
    std::map<QKeySequence, QString> owners;
    for (const QAction *action : window.findChildren<QAction *>()) {
        for (const QKeySequence &keys : action->shortcuts()) {
            const auto [at, added] = owners.emplace(keys, action->objectName());
            EXPECT_TRUE(added) << keys.toString().toStdString() << " of "
                               << action->objectName().toStdString() << " and of "
                               << at->second.toStdString();
        }
    }
    EXPECT_GE(owners.size(), 18u);
}

TEST_F(KeyboardWindowTest, ChartShortcutsWorkWithTheValueBoxFocused)
{
    chooseCircle(2);
    valueText().setFocus();
    ASSERT_TRUE(valueText().hasFocus());
    QTest::keyClick(&valueText(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(dialogs.chartDataDialogs.size(), 1u);
    QTest::keyClick(&valueText(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.aspectDialogs.size(), 1u);
}

} // namespace
