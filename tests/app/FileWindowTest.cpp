// The file workflow through the real window: a design opened from the command line, edited with
// the keyboard and the mouse, saved under a new name by the File menu, and opened again.
#include "app/PreviewBox.h"
#include "app/PropertyEditorPanel.h"
#include "app/PropertyListBox.h"
#include "app/Wheel.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "editor/PropertyEditor.h"
#include "host/HostEnvironment.h"
#include "render/DesignPicture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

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
    // The widget point of the wheel's centre on the preview.
    static QPoint centreOf(Wheel &window)
    {
        const DrawingSurface &surface = window.Preview().surface();
        return window.Preview().contentsRect().topLeft() +
               QPoint(static_cast<int>(-surface.ScaleLeft), static_cast<int>(-surface.ScaleTop));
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
    // A long path shows its first three characters and its file name, wherever the temporary
    // folder is.
    const QString shownPath =
        original.size() <= 20
            ? original
            : directory.path().left(3) + QStringLiteral("...") + QStringLiteral("/Natal.wh1");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Gyrelle - ") + shownPath);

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
    const QPoint centre = centreOf(*window);
    QTest::mouseClick(&window->Preview(),
                      Qt::LeftButton,
                      {},
                      centre + QPoint(window->PreviewLayout().WheelRadius / 2, 0));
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

// A file dropped on the window: a value typed into the value box is applied first, the question
// about changes is asked, then the file opens. A URL that is no local file is refused.
TEST_F(FileWindowTest, ADroppedLocalFileOpensAfterTheQuestion)
{
    const QString original = writeDesign(QStringLiteral("Natal.wh1"), 1);
    const QString dropped = writeDesign(QStringLiteral("Dropped.wh1"), 1);
    std::unique_ptr<Wheel> window = start(original);
    // The drag enters, and the drop follows only where the window took the drag.
    const auto drop = [&](const QUrl &url) {
        QMimeData data;
        data.setUrls({url});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &event);
        QCoreApplication::processEvents(); // the open waits for the drop to end
        return event.isAccepted();
    };

    const QUrl remote(QStringLiteral("https://example.com/Dropped.wh1"));
    EXPECT_FALSE(drop(remote));
    // Nor does a drop of it that comes without the drag's entry open anything.
    QMimeData remoteData;
    remoteData.setUrls({remote});
    QDropEvent remoteDrop(QPointF(100, 100), Qt::CopyAction, &remoteData, Qt::LeftButton, {});
    remoteDrop.ignore();
    static_cast<QObject *>(window.get())->event(&remoteDrop);
    QCoreApplication::processEvents();
    EXPECT_FALSE(remoteDrop.isAccepted());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(window->CurrentFileName(), original);

    // Circle 2's radius typed, not yet entered.
    window->Editor().SelectCircle(2);
    QComboBox &value = window->frmProps().cmbProperty();
    QTest::mouseClick(value.lineEdit(), Qt::LeftButton);
    value.lineEdit()->selectAll();
    QTest::keyClicks(&value, QStringLiteral("0.5"));
    ASSERT_TRUE(value.hasFocus());
    ASSERT_EQ(value.currentText(), QStringLiteral("0.5"));
    dialogs.answerNext(MessageResult::No);
    EXPECT_TRUE(drop(QUrl::fromLocalFile(dropped)));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Save Changes?"));
    EXPECT_EQ(window->CurrentFileName(), dropped);
    EXPECT_FLOAT_EQ(window->CurrentDesign().CircleRadius(2), 0.9f); // as the dropped file holds
    EXPECT_FALSE(window->Files().HasUnsavedChanges());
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
    EXPECT_FALSE(window->MenuItem("mnuFileSaveAs").shortcut().isEmpty()); // on every desktop
    EXPECT_FALSE(window->MenuItem("mnuHelpHelp").isEnabled());
    window->MenuItem("mnuAbout").trigger();
    EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("About Gyrelle"));
    EXPECT_TRUE(dialogs.messages.back().text.startsWith(QStringLiteral("Gyrelle\r\n\r\nVersion ")));
    window->MenuItem("mnuHelpContents").trigger(); // no help file here: the own guide
    EXPECT_TRUE(dialogs.helpShown.empty());
    EXPECT_EQ(dialogs.guidesShown.size(), 1u);
}

TEST_F(FileWindowTest, ASaveThatSortsTheChartsShowsThePageOfTheRingNowThere)
{
    std::unique_ptr<Wheel> window = start(QString());
    // A second chart outside the first, then chart 1's planets moved outside it.
    window->MenuItem("mnuAddChart").trigger();
    const QPoint centre = centreOf(*window);
    QTest::mouseClick(&window->Preview(),
                      Qt::LeftButton,
                      {},
                      centre + QPoint(window->PreviewLayout().WheelRadius * 85 / 100, 0));
    ASSERT_EQ(window->CurrentDesign().NumCharts, 2);
    const PlanetRingSettings outer = window->CurrentDesign().Planets(2);
    PropertyEditor &editor = window->Editor();
    editor.SelectObject(
        window->frmProps().cmbObjects().findText(QStringLiteral("Chart 1 Planets")));
    QString one = QStringLiteral("1");
    editor.ApplyPropertyValue(2, one, 1); // Inner Circle 1
    editor.ApplyPropertyValue(2, one, 2); // Outer Circle 1

    dialogs.answerFile(directory.filePath(QStringLiteral("Sorted.wh2")));
    window->MenuItem("mnuFileSave").trigger();
    ASSERT_EQ(window->CurrentDesign().Planets(1).InnerCircle, outer.InnerCircle);
    // The page on show is chart 1's ring as it now is: an edit keeps what the sort moved there.
    EXPECT_EQ(editor.Rows()(1).Value, outer.InnerCircle);
    QString position = QStringLiteral("0.33");
    editor.ApplyPropertyValue(0, position, 7); // Retro Position
    EXPECT_EQ(window->CurrentDesign().Planets(1).OuterCircle, outer.OuterCircle);
    EXPECT_EQ(window->CurrentDesign().Planets(1).GlyphPosition, outer.GlyphPosition);
    EXPECT_EQ(window->CurrentDesign().Planets(2).InnerCircle, 1);
}

TEST_F(FileWindowTest, ANumberTypedButNotYetAppliedIsSavedByTheMenu)
{
    std::unique_ptr<Wheel> window = start(QString());
    QComboBox &objects = window->frmProps().cmbObjects();
    objects.setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&objects, Qt::Key_Down); // "Circle 3": its radius
    QComboBox &value = window->frmProps().cmbProperty();
    QTest::mouseClick(value.lineEdit(), Qt::LeftButton);
    value.lineEdit()->selectAll();
    QTest::keyClicks(&value, QStringLiteral("0.55"));
    ASSERT_TRUE(value.hasFocus());
    dialogs.answerFile(directory.filePath(QStringLiteral("Typed.wh1")));
    window->MenuItem("mnuFileSave").trigger();
    EXPECT_FLOAT_EQ(window->SavedDesign().CircleRadius(3), 0.55f);
}

TEST_F(FileWindowTest, ThePreviewIsExportedAsAPictureAtTheChosenSize)
{
    std::unique_ptr<Wheel> window = start(QString());
    window->MenuItem("mnuFileExport").trigger(); // the size is cancelled
    ASSERT_EQ(dialogs.pictureSizeDialogs.size(), 1u);
    EXPECT_EQ(dialogs.pictureSizeDialogs[0], window->Preview().surface().Image().size());
    EXPECT_TRUE(dialogs.saveDialogs.empty());

    const QString path = directory.filePath(QStringLiteral("wheel.png"));
    dialogs.answerPictureSize(QSize(300, 200));
    dialogs.answerFile(path);
    window->MenuItem("mnuFileExport").trigger();
    ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
    EXPECT_EQ(dialogs.saveDialogs[0].defaultSuffix, QStringLiteral("png"));
    EXPECT_TRUE(dialogs.saveDialogs[0].confirmOverwrite);
    QImage picture(path);
    ASSERT_EQ(picture.size(), QSize(300, 200));
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
              DrawDesignPicture(window->CurrentDesign(), {300, 200}, environment.colors));
    EXPECT_FALSE(window->Files().HasUnsavedChanges()); // the export changes no design
}

} // namespace
