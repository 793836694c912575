#include "app/Desc.h"

#include "support/QStringPrinter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The dialog shown without a modal loop, active, so that focus and clicks behave as on screen.
class DescTest : public ::testing::Test
{
protected:
    void show(Desc &dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    void clickAtStart(QWidget &widget)
    {
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(4, widget.height() / 2));
    }
};

TEST_F(DescTest, ItShowsTheDescriptionWithoutItsBlanksUnderItsCaptionAndLabel)
{
    Desc dialog(QStringLiteral("   Natal and transits   "));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wheel Description"));
    EXPECT_EQ(dialog.Text1().text(), QStringLiteral("Natal and transits"));
    EXPECT_EQ(dialog.Text1().maxLength(), 80);
    EXPECT_EQ(dialog.OKButton().text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.CancelButton().text(), QStringLiteral("&Cancel"));
    const auto *label = dialog.findChild<QLabel *>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Enter Description of Wheel"));
}

TEST_F(DescTest, OkGivesTheTypedTextWithoutItsBlanksAndNoMoreThanEightyCharacters)
{
    const struct
    {
        QString typed;
        QString stored;
    } cases[] = {
        {QStringLiteral("  Bi-wheel  "), QStringLiteral("Bi-wheel")},
        {QString(100, QLatin1Char('x')), QString(80, QLatin1Char('x'))},
        {QStringLiteral("   "), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Desc dialog(QStringLiteral("Old text"));
        show(dialog);
        dialog.Text1().setFocus(Qt::TabFocusReason);
        // The old text is selected, so typing replaces it.
        QTest::keyClicks(&dialog.Text1(), c.typed);
        clickAtStart(dialog.OKButton());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.text(), c.stored);
    }
}

TEST_F(DescTest, CancelRejects)
{
    Desc dialog(QStringLiteral("Kept"));
    show(dialog);
    QTest::keyClicks(&dialog.Text1(), QStringLiteral("changed"));
    clickAtStart(dialog.CancelButton());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DescTest, TheWholeTextIsSelectedWheneverItGetsTheFocusAlsoByMouse)
{
    Desc dialog(QStringLiteral("A wheel of five charts"));
    show(dialog);
    const QString all = dialog.Text1().text();

    dialog.OKButton().setFocus(Qt::OtherFocusReason);
    dialog.Text1().deselect();
    QTest::keyClick(&dialog.OKButton(), Qt::Key_Backtab);
    ASSERT_TRUE(dialog.Text1().hasFocus());
    EXPECT_EQ(dialog.Text1().selectedText(), all);

    dialog.OKButton().setFocus(Qt::OtherFocusReason);
    dialog.Text1().deselect();
    clickAtStart(dialog.Text1());
    ASSERT_TRUE(dialog.Text1().hasFocus());
    EXPECT_EQ(dialog.Text1().selectedText(), all);

    // A click in the line that already has the focus places the cursor as usual.
    clickAtStart(dialog.Text1());
    EXPECT_TRUE(dialog.Text1().selectedText().isEmpty());
}

TEST_F(DescTest, F1AsksForHelp)
{
    Desc dialog{QString()};
    show(dialog);
    QSignalSpy help(&dialog, &Desc::helpRequested);
    QTest::keyClick(&dialog.Text1(), Qt::Key_F1);
    EXPECT_EQ(help.count(), 1);
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
