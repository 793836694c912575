// Shaping a wheel on the preview as a user does: the Edit menu, clicks, a drag and the Delete
// key on the real window, on the offscreen platform.
#include "ShownWheel.h"
#include "app/PreviewBox.h"
#include "app/PropertyEditorPanel.h"
#include "app/Wheel.h"
#include "host/HostEnvironment.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using StructureWindowTest = ShownWheel;

TEST_F(StructureWindowTest, AddACircleByTheMenuThenDragItThenDeleteItWithTheDeleteKey)
{
    PreviewBox &preview = window.Preview();
    // "&Add Circle...": its instruction box, then the click at 60 % of the wheel's radius.
    window.MenuItem("mnuNewCircle").trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Add a Circle"));
    EXPECT_EQ(preview.cursor().shape(), Qt::CrossCursor);
    QTest::mouseClick(&preview, Qt::LeftButton, {}, at(0, -0.6 * wheelRadius()));
    EXPECT_EQ(window.CurrentDesign().NumCircles, 6);
    EXPECT_NEAR(window.CurrentDesign().CircleRadius(4), 0.6, 0.006);
    EXPECT_EQ(window.frmProps().cmbObjects().count(), 18);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Gyrelle - New Wheel"));
    EXPECT_NE(preview.cursor().shape(), Qt::CrossCursor);

    // Select the new circle with a click on it, then drag it out to half way.
    const double r4 = window.CurrentDesign().CircleRadius(4) * wheelRadius();
    QTest::mousePress(&preview, Qt::LeftButton, {}, at(r4, 0));
    EXPECT_EQ(window.SelectedCircle(), 4);
    EXPECT_EQ(window.frmProps().cmbObjects().currentText(), QStringLiteral("Circle 4"));
    QTest::mouseMove(&preview, at(0.7 * wheelRadius(), 0));
    EXPECT_NEAR(window.CurrentDesign().CircleRadius(4), 0.6, 0.006); // a drag moves the marker only
    QTest::mouseRelease(&preview, Qt::LeftButton, {}, at(0.7 * wheelRadius(), 0));
    EXPECT_NEAR(window.CurrentDesign().CircleRadius(4), 0.7, 0.006);
    EXPECT_EQ(window.SelectedCircle(), 0);
    EXPECT_EQ(window.Editor().Rows()(1).Value, window.CurrentDesign().CircleRadius(4));

    // Select it again and delete it with the Delete key, confirming.
    QTest::mouseClick(&preview,
                      Qt::LeftButton,
                      {},
                      at(-window.CurrentDesign().CircleRadius(4) * wheelRadius(), 0));
    ASSERT_EQ(window.SelectedCircle(), 4);
    dialogs.answerNext(MessageResult::Ok);
    QTest::keyClick(&preview, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("Delete circle number 4?"));
    EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("Confirm Deletion"));
    EXPECT_EQ(window.CurrentDesign().NumCircles, 5);
    EXPECT_FLOAT_EQ(window.CurrentDesign().CircleRadius(4), 0.3f);
    EXPECT_EQ(window.frmProps().cmbObjects().count(), 17);
    EXPECT_EQ(window.frmProps().lblCircles().text(), QStringLiteral("5"));
}

TEST_F(StructureWindowTest, AddAndDeleteAChartByTheMenuAndTheObjectList)
{
    PreviewBox &preview = window.Preview();
    window.MenuItem("mnuAddChart").trigger();
    // Between circles 2 and 3 (0.9 and 0.8 of the radius).
    QTest::mouseClick(&preview, Qt::LeftButton, {}, at(0, 0.85 * wheelRadius()));
    EXPECT_EQ(window.CurrentDesign().NumCharts, 2);
    EXPECT_EQ(window.frmProps().lblWheelType().text(), QStringLiteral("Bi-Wheel"));
    EXPECT_EQ(window.frmProps().cmbObjects().count(), 27);

    // Delete in the object list on chart 2's planets, confirmed.
    QComboBox &objects = window.frmProps().cmbObjects();
    objects.setFocus();
    const int planets = objects.findText(QStringLiteral("Chart 2 Planets"));
    ASSERT_GE(planets, 0);
    while (objects.currentIndex() < planets)
        QTest::keyClick(&objects, Qt::Key_Down);
    dialogs.answerNext(MessageResult::Ok);
    QTest::keyClick(&objects, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("Delete chart number 2?"));
    EXPECT_EQ(window.CurrentDesign().NumCharts, 1);
    EXPECT_EQ(window.frmProps().lblWheelType().text(), QStringLiteral("Single Wheel"));
    EXPECT_EQ(objects.count(), 17);
}

TEST_F(StructureWindowTest, EscapeOnThePreviewEndsTheSelection)
{
    PreviewBox &preview = window.Preview();
    QTest::mouseClick(&preview, Qt::LeftButton, {}, at(0, -0.3 * wheelRadius()));
    EXPECT_EQ(window.SelectedCircle(), 4);
    QTest::keyClick(&preview, Qt::Key_Escape);
    EXPECT_EQ(window.SelectedCircle(), 0);
}

TEST_F(StructureWindowTest, ANewDesignForgetsTheSelectionAndAWaitingPlacement)
{
    PreviewBox &preview = window.Preview();
    QTest::mouseClick(&preview, Qt::LeftButton, {}, at(0, -0.3 * wheelRadius()));
    ASSERT_EQ(window.SelectedCircle(), 4);
    window.MenuItem("mnuAddChart").trigger();
    ASSERT_TRUE(window.Structure().addChartMode());
    window.MenuItem("mnuFileNew").trigger(); // nothing changed: no question
    EXPECT_EQ(window.SelectedCircle(), 0);
    EXPECT_FALSE(window.Structure().addChartMode());
    EXPECT_NE(preview.cursor().shape(), Qt::CrossCursor);
    const std::size_t shown = dialogs.messages.size();
    QTest::keyClick(&preview, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages.size(), shown);
    EXPECT_EQ(window.CurrentDesign().NumCircles, 5);
}

TEST_F(StructureWindowTest, SetAllLinesColorsLeavesTheSelectionAsTheUserLeftIt)
{
    PreviewBox &preview = window.Preview();
    QTest::mouseClick(&preview, Qt::LeftButton, {}, at(0, -0.3 * wheelRadius()));
    QTest::keyClick(&preview, Qt::Key_Escape);
    ASSERT_EQ(window.SelectedCircle(), 0);
    dialogs.answerColor(0x0000FF);
    window.MenuItem("mnuSetAllColors").trigger();
    EXPECT_EQ(window.SelectedCircle(), 0);
    EXPECT_EQ(window.Editor().Rows()(5).Value, 0x0000FF); // circle 4's "LineColor" shows it
}

} // namespace
