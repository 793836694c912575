// The file workflow through the real window: a design opened from the command line, edited with
// the keyboard and the mouse, saved under a new name by the File menu, and opened again.
#include "app/PreviewBox.h"
#include "app/PropertyEditorPanel.h"
#include "app/PropertyListBox.h"
#include "app/Wheel.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "host/HostEnvironment.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FileWindowTest : public ::testing::Test
{
protected:
    std::unique_ptr<Wheel> start(const QString &commandLine)
    {
        auto window = std::make_unique<Wheel>(dialogs, environment);
        window->LoadStartDesign(commandLine);
        window->ResizeClient({640, 480});
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
    QString writeDesign(const QString &name, int charts)
    {
        WheelDesign design;
        MakeDefaultDesign(design);
        design.NumCharts = static_cast<Int16>(charts);
        const QString path = directory.filePath(name);
        EXPECT_TRUE(WriteDesignFile(path, design).isEmpty());
        return path;
    }
    QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir directory;
    ScriptedDialogs dialogs;
    HostEnvironment environment;
};

TEST_F(FileWindowTest, EditedDesignSavedAsANewFileOpensAgainByteForByte)
{
    const QString original = writeDesign(QStringLiteral("Natal.wh1"), 1);
    std::unique_ptr<Wheel> window = start(original);
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Gyrelle - ") + QStringLiteral("/tm...") +
                  QStringLiteral("/Natal.wh1"));

    // The outer circle's line style, picked by typing its name.
    QComboBox &objects = window->frmProps().cmbObjects();
    objects.setFocus();
    QTest::keyClick(&objects, Qt::Key_Down);
    ASSERT_EQ(objects.currentText(), QStringLiteral("Circle 1"));
    const int h = window->frmProps().Grid().RowHeight();
    QTest::mouseClick(&window->frmProps().PropertyList(),
                      Qt::LeftButton,
                      {},
                      QPoint(20, 1 * h + h / 2)); // row 2: "LineStyle"
    window->frmProps().cmbProperty().lineEdit()->selectAll();
    QTest::keyClicks(&window->frmProps().cmbProperty(), QStringLiteral("dot"));
    QTest::keyClick(&window->frmProps().cmbProperty(), Qt::Key_Return);
    ASSERT_EQ(window->CurrentDesign().CircleLineStyle(1), 2);

    // A circle added at half the radius.
    window->MenuItem("mnuNewCircle").trigger();
    const DrawingSurface &surface = window->Preview().surface();
    const QPoint centre =
        window->Preview().contentsRect().topLeft() +
        QPoint(static_cast<int>(-surface.ScaleLeft), static_cast<int>(-surface.ScaleTop));
    QTest::mouseClick(&window->Preview(),
                      Qt::LeftButton,
                      {},
                      centre + QPoint(window->CurrentDesign().WheelRadius / 2, 0));
    ASSERT_EQ(window->CurrentDesign().NumCircles, 6);

    // Save As into the folder under a new name.
    const QString saved = directory.filePath(QStringLiteral("Edited.wh1"));
    dialogs.answerFile(saved);
    window->MenuItem("mnuFileSaveAs").trigger();
    ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
    EXPECT_EQ(dialogs.saveDialogs[0].fileName, original);
    EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("File Saved"));
    EXPECT_EQ(dialogs.messages.back().text,
              QStringLiteral("File was successfully saved:\r\n\r\n") + saved +
                  QStringLiteral("\r\n"));
    EXPECT_EQ(window->CurrentFileName(), saved);
    const QByteArray bytes = fileBytes(saved);
    EXPECT_EQ(bytes, EncodeDesignBytes(window->SavedDesign()));

    // After the save, closing asks nothing.
    const std::size_t shown = dialogs.messages.size();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.messages.size(), shown);

    std::unique_ptr<Wheel> again = start(saved);
    EXPECT_EQ(EncodeDesignBytes(again->SavedDesign()), bytes);
    EXPECT_EQ(again->CurrentDesign().NumCircles, 6);
    EXPECT_EQ(again->CurrentDesign().CircleLineStyle(1), 2);
    EXPECT_EQ(again->frmProps().cmbObjects().count(), 18);
    EXPECT_EQ(fileBytes(original), EncodeDesignBytes([] {
                  WheelDesign design;
                  MakeDefaultDesign(design);
                  return design;
              }()));
}

TEST_F(FileWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindow)
{
    std::unique_ptr<Wheel> window = start(QString());
    dialogs.answerDescription(QStringLiteral("  Changed  "));
    window->MenuItem("mnuEditDesc").trigger();
    EXPECT_EQ(window->lblDesc().text(), QStringLiteral("Changed"));
    dialogs.answerNext(MessageResult::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("Save Changes?"));
    EXPECT_TRUE(window->isVisible());
    dialogs.answerNext(MessageResult::No);
    EXPECT_TRUE(window->close());
}

TEST_F(FileWindowTest, TheDescriptionDialogStartsWithTheTextAndCancelChangesNothing)
{
    std::unique_ptr<Wheel> window = start(QString());
    window->MenuItem("mnuEditDesc").trigger(); // cancelled
    ASSERT_EQ(dialogs.descriptionDialogs.size(), 1u);
    EXPECT_EQ(dialogs.descriptionDialogs[0], QStringLiteral("Simple Wheel with Zodiac Ring"));
    EXPECT_FALSE(window->Files().HasUnsavedChanges());
    dialogs.answerDescription(QString(90, QLatin1Char('x')));
    window->MenuItem("mnuEditDesc").trigger();
    EXPECT_EQ(window->CurrentDesign().Description.view(), std::string(80, 'x'));
}

TEST_F(FileWindowTest, TheMenuBarHasItsCaptionsShortcutsAndAbout)
{
    std::unique_ptr<Wheel> window = start(QString());
    EXPECT_EQ(window->MenuItem("mnuFileOpen").text(), QStringLiteral("&Open..."));
    EXPECT_EQ(window->MenuItem("mnuFileOpen").shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(window->MenuItem("mnuHelpContents").shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_FALSE(window->MenuItem("mnuHelpHelp").isEnabled());
    window->MenuItem("mnuAbout").trigger();
    EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("About Gyrelle"));
    EXPECT_TRUE(dialogs.messages.back().text.startsWith(QStringLiteral("Gyrelle\r\n\r\nVersion ")));
    window->MenuItem("mnuHelpContents").trigger(); // no help file here: nothing is shown
    EXPECT_TRUE(dialogs.helpShown.empty());
}

} // namespace
