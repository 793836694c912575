// Undo and redo through the real window: every kind of change a user makes is one step that
// puts back the exact design before it and after it.
#include "ShownWheel.h"
#include "app/PreviewBox.h"
#include "app/PropertyEditorPanel.h"
#include "app/Wheel.h"
#include "design/DesignFile.h"
#include "editor/PropertyEditor.h"
#include "host/HostEnvironment.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

class UndoWindowTest : public ShownWheel
{
public:
    // The design as a file would hold it.
    QByteArray stored() { return EncodeDesignBytes(window.CurrentDesign()); }
    // A click on the preview at a distance from the centre, as a fraction of the wheel radius.
    void clickAt(double fraction)
    {
        QTest::mouseClick(&window.Preview(), Qt::LeftButton, {}, at(fraction));
    }
    QPoint at(double fraction) { return ShownWheel::at(fraction * wheelRadius(), 0); }
    int rowNamed(const char *name)
    {
        const PropertyRows &rows = window.Editor().Rows();
        for (int r = 1; r <= rows.PropertyRowCount(); ++r) {
            if (rows(r).Name == QLatin1String(name))
                return r;
        }
        return 0;
    }
    void pick(const char *rowName, int item)
    {
        window.Editor().GridMouseDown((rowNamed(rowName) - 0.5) *
                                      window.frmProps().Grid().RowHeight());
        window.Editor().ValueComboClicked(item, window.Editor().ValueComboItems().items[item]);
    }
    QUndoStack &stack() { return window.History().Stack(); }
};

struct ChangeKind
{
    const char *name;
    std::function<void(UndoWindowTest &, Wheel &, ScriptedDialogs &)> setUp;
    std::function<void(UndoWindowTest &, Wheel &, ScriptedDialogs &)> change;
};

TEST_F(UndoWindowTest, EveryKindOfChangeIsOneStepUndoneAndRedoneExactly)
{
    using T = UndoWindowTest;
    const auto none = [](T &, Wheel &, ScriptedDialogs &) {};
    const ChangeKind kinds[] = {
        {"LineColor",
         [](T &, Wheel &w, ScriptedDialogs &) { w.Editor().SelectCircle(2); },
         [](T &t, Wheel &, ScriptedDialogs &) { t.pick("LineColor", 12); }},
        {"FillColor",
         [](T &t, Wheel &w, ScriptedDialogs &) {
             w.Editor().SelectCircle(3);
             w.Editor().GridMouseDown((t.rowNamed("FillColor") - 0.5) *
                                      w.frmProps().Grid().RowHeight());
         },
         [](T &, Wheel &w, ScriptedDialogs &d) {
             d.answerColor(0x00336699);
             QTest::mouseClick(&w.frmProps().btnMore(), Qt::LeftButton);
         }},
        {"Set All Lines Colors",
         none,
         [](T &, Wheel &w, ScriptedDialogs &d) {
             d.answerColor(0x0000FF00);
             w.MenuItem("mnuSetAllColors").trigger();
         }},
        {"Add Circle",
         none,
         [](T &t, Wheel &w, ScriptedDialogs &) {
             w.MenuItem("mnuNewCircle").trigger();
             t.clickAt(0.6);
         }},
        {"Delete Circle",
         [](T &t, Wheel &, ScriptedDialogs &) { t.clickAt(0.8); },
         [](T &, Wheel &w, ScriptedDialogs &) { w.MenuItem("mnuDelCircle").trigger(); }},
        {"Add Chart",
         none,
         [](T &t, Wheel &w, ScriptedDialogs &) {
             w.MenuItem("mnuAddChart").trigger();
             t.clickAt(0.25); // inside chart 1: the charts are sorted too
         }},
        {"Delete Chart",
         [](T &t, Wheel &w, ScriptedDialogs &) {
             w.MenuItem("mnuAddChart").trigger();
             t.clickAt(0.85);
         },
         [](T &t, Wheel &w, ScriptedDialogs &) {
             w.MenuItem("mnuDelChart").trigger();
             t.clickAt(0.85);
         }},
        {"Delete Circle",
         [](T &, Wheel &w, ScriptedDialogs &) {
             QComboBox &objects = w.frmProps().cmbObjects();
             objects.setFocus();
             while (objects.currentText() != QStringLiteral("Circle 3"))
                 QTest::keyClick(&objects, Qt::Key_Down);
         },
         [](T &, Wheel &w, ScriptedDialogs &) {
             QTest::keyClick(&w.frmProps().cmbObjects(), Qt::Key_Delete);
         }},
        {"Radius",
         none,
         [](T &t, Wheel &w, ScriptedDialogs &) {
             QTest::mousePress(&w.Preview(), Qt::LeftButton, {}, t.at(0.3));
             QTest::mouseMove(&w.Preview(), t.at(0.5));
             QTest::mouseRelease(&w.Preview(), Qt::LeftButton, {}, t.at(0.5));
         }},
        {"Wheel Description",
         none,
         [](T &, Wheel &w, ScriptedDialogs &d) {
             d.answerDescription(QStringLiteral("Undoable"));
             w.MenuItem("mnuEditDesc").trigger();
         }},
    };
    for (const ChangeKind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        window.Files().NewDesign();
        kind.setUp(*this, window, dialogs);
        stack().clear();
        const QByteArray before = stored();
        kind.change(*this, window, dialogs);
        const QByteArray after = stored();
        ASSERT_NE(after, before);
        ASSERT_EQ(stack().count(), 1);
        EXPECT_EQ(window.MenuItem("mnuUndo").text(), QStringLiteral("&Undo ") + kind.name);
        window.MenuItem("mnuUndo").trigger();
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(window.MenuItem("mnuRedo").text(), QStringLiteral("&Redo ") + kind.name);
        window.MenuItem("mnuRedo").trigger();
        EXPECT_EQ(stored(), after);
    }
}

TEST_F(UndoWindowTest, AChangeThatChangesNothingIsNoStep)
{
    window.Editor().SelectCircle(2);
    pick("LineColor", 0); // "Black", as it is
    dialogs.answerDescription(QStringLiteral("Simple Wheel with Zodiac Ring"));
    window.MenuItem("mnuEditDesc").trigger();
    clickAt(0.3); // a selection alone
    EXPECT_EQ(stack().count(), 0);
    EXPECT_FALSE(window.MenuItem("mnuUndo").isEnabled());
    EXPECT_FALSE(window.MenuItem("mnuRedo").isEnabled());
    EXPECT_EQ(window.MenuItem("mnuUndo").shortcut(), QKeySequence(QKeySequence::Undo));
}

TEST_F(UndoWindowTest, ARandomRunUndoneAndRedoneAllTheWay)
{
    std::mt19937 random(20261216);
    const QByteArray start = stored();
    for (int step = 0; step < 40; ++step) {
        const int circles = window.CurrentDesign().NumCircles;
        switch (random() % 4) {
        case 0:
            if (circles < 20) {
                window.MenuItem("mnuNewCircle").trigger();
                clickAt(0.05 + 0.9 * (random() % 1000) / 1000.0);
            }
            break;
        case 1:
            if (circles > 3) {
                window.Structure().SetSelectedCircle(2 +
                                                     static_cast<int>(random() % (circles - 1)));
                dialogs.answerNext(MessageResult::Ok);
                window.MenuItem("mnuDelCircle").trigger();
            }
            break;
        case 2:
            window.Editor().SelectCircle(1 + static_cast<int>(random() % circles));
            pick("LineColor", static_cast<int>(random() % 16));
            break;
        default:
            window.Editor().SelectCircle(1);
            pick("LineWidth", static_cast<int>(random() % 5));
        }
    }
    const QByteArray end = stored();
    const int steps = stack().count();
    ASSERT_GT(steps, 10);
    while (stack().canUndo())
        stack().undo();
    EXPECT_EQ(stored(), start);
    while (stack().canRedo())
        stack().redo();
    EXPECT_EQ(stored(), end);
}

TEST_F(UndoWindowTest, NewAndOpenClearTheHistoryAndUndoingToTheSavedDesignAsksNothing)
{
    window.Editor().SelectCircle(2);
    pick("LineColor", 12);
    EXPECT_TRUE(window.Files().HasUnsavedChanges());
    window.MenuItem("mnuUndo").trigger();
    EXPECT_FALSE(window.Files().HasUnsavedChanges());
    EXPECT_EQ(window.Editor().Rows()(rowNamed("LineColor")).Value, 0); // the page follows
    EXPECT_EQ(window.Editor().SelectedObjectCode(), 20001);            // still circle 2

    window.MenuItem("mnuRedo").trigger();
    dialogs.answerNext(MessageResult::No);
    window.MenuItem("mnuFileNew").trigger();
    EXPECT_EQ(stack().count(), 0);
    EXPECT_FALSE(window.MenuItem("mnuUndo").isEnabled());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Opened.wh1"));
    ASSERT_EQ(WriteDesignFile(path, window.CurrentDesign()), QString());
    window.Editor().SelectCircle(2);
    pick("LineColor", 12);
    ASSERT_EQ(stack().count(), 1);
    dialogs.answerNext(MessageResult::No);
    dialogs.answerFile(path);
    window.MenuItem("mnuFileOpen").trigger();
    ASSERT_EQ(window.Files().HasUnsavedChanges(), false);
    EXPECT_EQ(stack().count(), 0);
    EXPECT_FALSE(window.MenuItem("mnuUndo").isEnabled());

    const std::size_t shown = dialogs.messages.size();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(dialogs.messages.size(), shown);
}

TEST_F(UndoWindowTest, TheUndoShortcutTwiceTakesBackAColourAndACircle)
{
    const QByteArray start = stored();
    const QImage startPicture = window.Preview().surface().Image();
    window.Editor().SelectCircle(2);
    pick("LineColor", 12);
    window.MenuItem("mnuNewCircle").trigger();
    clickAt(0.6);
    ASSERT_EQ(window.CurrentDesign().NumCircles, 6);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(stored(), start);
    EXPECT_EQ(window.Preview().surface().Image(), startPicture);
    EXPECT_EQ(window.frmProps().cmbObjects().count(), 17);
}

TEST_F(UndoWindowTest, TheHistoryHoldsAThousandSteps)
{
    window.Editor().SelectCircle(1);
    pick("LineWidth", 1);
    const QByteArray afterTheFirst = stored();
    for (int step = 1; step < 1001; ++step)
        pick("LineWidth", (step + 1) % 2); // 1, 2, 1, ...: each a change
    EXPECT_EQ(stack().count(), 1000);
    EXPECT_GE(stack().undoLimit(), 1000);
    // The oldest step was dropped: undoing every step left ends at the design after it.
    while (stack().canUndo())
        stack().undo();
    EXPECT_EQ(stored(), afterTheFirst);
}

TEST_F(UndoWindowTest, UndoAndRedoEndAWaitingPlacement)
{
    for (const char *command : {"mnuUndo", "mnuRedo"}) {
        SCOPED_TRACE(command);
        window.Editor().SelectCircle(2);
        pick("LineColor", 12);
        if (QByteArrayView(command) == "mnuRedo")
            window.MenuItem("mnuUndo").trigger();
        for (const char *placement : {"mnuNewCircle", "mnuAddChart"}) {
            SCOPED_TRACE(placement);
            window.MenuItem(placement).trigger();
            ASSERT_TRUE(window.Structure().addCircleMode() || window.Structure().addChartMode());
            window.MenuItem(command).trigger();
            EXPECT_FALSE(window.Structure().addCircleMode());
            EXPECT_FALSE(window.Structure().addChartMode());
            const QByteArray before = stored();
            clickAt(0.6);
            EXPECT_EQ(stored(), before);
            if (QByteArrayView(command) == "mnuUndo")
                window.MenuItem("mnuRedo").trigger();
            else
                window.MenuItem("mnuUndo").trigger();
        }
    }
}

} // namespace

namespace {

TEST_F(UndoWindowTest, TheUndoShortcutWorksWithTheFocusInTheValueBox)
{
    window.Editor().SelectCircle(2);
    QComboBox &value = window.frmProps().cmbProperty();
    value.setFocus();
    pick("LineColor", 12);
    ASSERT_EQ(window.CurrentDesign().CircleLineColor(2), 0x0000FFu);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.CurrentDesign().CircleLineColor(2), 0u);
}

} // namespace
