// The editor column driven as a user drives it: keys and clicks on the real widgets of the main
// window, on the offscreen platform.
#include "ShownWheel.h"
#include "app/PreviewBox.h"
#include "app/PropertyEditorPanel.h"
#include "app/PropertyListBox.h"
#include "app/Wheel.h"
#include "host/HostEnvironment.h"

#include "support/PixelCount.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PropertyEditorWindowTest : public ShownWheel
{
protected:
    PropertyEditorPanel &panel() { return window.frmProps(); }
    // Presses the middle of a row of the grid.
    void clickRow(int row)
    {
        const int h = panel().Grid().RowHeight();
        QTest::mouseClick(
            &panel().PropertyList(), Qt::LeftButton, {}, QPoint(20, (row - 1) * h + h / 2));
    }
    void typeIntoValueCombo(const QString &text)
    {
        panel().cmbProperty().lineEdit()->selectAll();
        QTest::keyClicks(&panel().cmbProperty(), text);
        QTest::keyClick(&panel().cmbProperty(), Qt::Key_Return);
    }
};

TEST_F(PropertyEditorWindowTest, TheColumnShowsTheCountsAndTheGeneralPage)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Gyrelle - New Wheel"));
    EXPECT_EQ(panel().lblCircles().text(), QStringLiteral("5"));
    EXPECT_EQ(panel().lblCharts().text(), QStringLiteral("1"));
    EXPECT_EQ(panel().lblWheelType().text(), QStringLiteral("Single Wheel"));
    EXPECT_EQ(panel().cmbObjects().count(), 17);
    EXPECT_EQ(panel().cmbObjects().currentText(), QStringLiteral("General Properties"));
    EXPECT_EQ(panel().cmbProperty().currentText(), QStringLiteral("1"));
    EXPECT_FALSE(panel().btnMore().isEnabled());
    EXPECT_EQ(panel().btnMore().text(), QStringLiteral(" >"));
    EXPECT_TRUE(panel().btnMore().font().bold());
    // The column keeps to the window's right edge.
    EXPECT_EQ(panel().geometry(), QRect(640 - 197, 3, 196, 427));
    EXPECT_EQ(panel().cmbObjects().geometry(), QRect(3, 48, 188, 21));
    EXPECT_EQ(panel().cmbProperty().geometry(), QRect(27, 73, 164, 21));
    EXPECT_EQ(panel().PropertyList().geometry(), QRect(3, 91, 188, 333));
}

TEST_F(PropertyEditorWindowTest, ChoosingCircleTwoAndPickingALineColourRedrawsItInThatColour)
{
    QComboBox &objects = panel().cmbObjects();
    objects.setFocus();
    QTest::keyClick(&objects, Qt::Key_Down);
    QTest::keyClick(&objects, Qt::Key_Down);
    ASSERT_EQ(objects.currentText(), QStringLiteral("Circle 2"));
    EXPECT_EQ(window.SelectedCircle(), 2);
    EXPECT_EQ(window.Editor().Rows()(1).Name, QStringLiteral("Radius"));

    const int lineColor = 5;
    ASSERT_EQ(window.Editor().Rows()(lineColor).Name, QStringLiteral("LineColor"));
    clickRow(lineColor);
    ASSERT_EQ(window.Editor().SelectedRow(), lineColor);
    EXPECT_TRUE(panel().btnMore().isEnabled());
    EXPECT_TRUE(panel().cmbProperty().hasFocus());
    EXPECT_EQ(panel().cmbProperty().currentText(), QStringLiteral("Black"));

    typeIntoValueCombo(QStringLiteral("red"));
    EXPECT_EQ(window.CurrentDesign().CircleLineColor(2), 0x0000FFu);
    EXPECT_EQ(panel().cmbProperty().currentText(), QStringLiteral("Red"));
    EXPECT_EQ(objects.currentText(), QStringLiteral("Circle 2"));
    EXPECT_EQ(objects.count(), 17);

    // Not redrawn until the timer fires; then most of circle 2's outline, 2 pi 0.9 R pixels
    // long, shows in red.
    const QImage &preview = window.Preview().surface().Image();
    const int redBefore = CountPixelsOfColour(preview, 0x0000FF);
    ASSERT_TRUE(window.Editor().Timer1().IsPending());
    window.Editor().Timer1().Fire();
    const double circumference = 2 * 3.14159 * 0.9 * window.PreviewLayout().WheelRadius;
    EXPECT_GT(CountPixelsOfColour(preview, 0x0000FF) - redBefore, circumference / 2);
}

TEST_F(PropertyEditorWindowTest, TypedRadiusIsAppliedWhenTheFocusLeaves)
{
    QComboBox &objects = panel().cmbObjects();
    objects.setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&objects, Qt::Key_Down);
    ASSERT_EQ(objects.currentText(), QStringLiteral("Circle 3"));
    QTest::mouseClick(panel().cmbProperty().lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(panel().cmbProperty().hasFocus());
    panel().cmbProperty().lineEdit()->selectAll();
    QTest::keyClicks(&panel().cmbProperty(), QStringLiteral("0.5"));
    clickRow(1); // the focus leaves the combo for the grid
    EXPECT_FLOAT_EQ(window.CurrentDesign().CircleRadius(3), 0.5f);
    EXPECT_EQ(panel().cmbProperty().currentText(), QStringLiteral("0.5"));
}

TEST_F(PropertyEditorWindowTest, TheColourButtonAndSetAllLinesColorsUseTheColourDialog)
{
    QComboBox &objects = panel().cmbObjects();
    objects.setFocus();
    QTest::keyClick(&objects, Qt::Key_Down);
    clickRow(4);
    // Circle 1 has no radius row: its first row is "Visible"; the line colour is row 4.
    ASSERT_EQ(window.Editor().Rows()(4).Name, QStringLiteral("LineColor"));
    dialogs.answerColor(0x00008000);
    dialogs.answerColor(0x00800000);
    window.MenuItem("mnuSetAllColors").trigger();
    EXPECT_EQ(window.CurrentDesign().CircleLineColor(5), 0x008000u);
    EXPECT_EQ(window.Editor().Rows()(4).Value, 0x008000);
    EXPECT_FALSE(window.Editor().Timer1().IsPending()); // drawn at once
    EXPECT_EQ(window.MenuItem("mnuSetAllColors").text(),
              QStringLiteral("Set All Lines &Colors..."));
}

} // namespace
