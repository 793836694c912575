// What the window tells and remembers beyond the design: the host notice over the preview, the
// program's own guide, the recent designs, the settings kept between runs, where the file
// dialogs start and the Export Picture dialog.
#include "ShownWheel.h"
#include "app/EditorGuide.h"
#include "app/EditorSettings.h"
#include "app/GuideWindow.h"
#include "app/HostNotice.h"
#include "app/PictureSizeDialog.h"
#include "app/PropertyEditorPanel.h"
#include "app/QtUserDialogs.h"
#include "app/TransientNote.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "files/HelpFile.h"

#include "support/QStringPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NewcomerWindowTest : public ShownWheel
{
protected:
    QString writeDesign(const QString &name)
    {
        WheelDesign design;
        MakeDefaultDesign(design);
        const QString path = directory.filePath(name);
        EXPECT_TRUE(WriteDesignFile(path, design).isEmpty());
        return path;
    }
    QAction *recentAction(int index)
    {
        window.ShowRecentFiles();
        const QList<QAction *> actions = window.RecentMenu().actions();
        return index < actions.size() ? actions[index] : nullptr;
    }

    QTemporaryDir directory;
};

TEST_F(NewcomerWindowTest, WithoutAHostTheNoticeSitsInThePreviewsLowerLeftUntilAClick)
{
    const HostNotice &notice = window.HostNoticeLabel();
    ASSERT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text(),
              QStringLiteral("No host installation found: signs and points in black. See "
                             "gyrelle-cli env."));
    const QRect inside = window.Preview().contentsRect();
    EXPECT_EQ(notice.parentWidget(), &window.Preview());
    EXPECT_LE(notice.geometry().left() - inside.left(), 4);
    EXPECT_LE(inside.bottom() - notice.geometry().bottom(), 4);
    EXPECT_LT(notice.geometry().right(), inside.center().x() + inside.width() / 4);
    // Over the preview only: the drawing underneath has no text of it.
    QTest::mouseClick(&window.frmProps().cmbObjects(), Qt::LeftButton);
    QTest::keyClick(&window.frmProps().cmbObjects(), Qt::Key_Escape);
    EXPECT_FALSE(notice.isVisible());

    HostEnvironment found;
    found.hostFound = true;
    EXPECT_TRUE(HostNotice::TextFor(found).isEmpty());
}

TEST_F(NewcomerWindowTest, TheNoticeGoesWithTheFirstEdit)
{
    ASSERT_TRUE(window.HostNoticeLabel().isVisible());
    dialogs.answerDescription(QStringLiteral("Changed"));
    window.MenuItem("mnuEditDesc").trigger();
    EXPECT_FALSE(window.HostNoticeLabel().isVisible());
}

TEST_F(NewcomerWindowTest, HelpShowsTheOwnGuideWithoutTheHostsFileAndTheHostsFileWithIt)
{
    window.MenuItem("mnuHelpContents").trigger();
    ASSERT_EQ(dialogs.guidesShown.size(), 1u);
    EXPECT_EQ(dialogs.guidesShown[0].title, QStringLiteral("Using the editor"));
    EXPECT_TRUE(dialogs.guidesShown[0].markdown.contains(QStringLiteral("Ctrl+Y")));
    // No other section of the README than the chart files the guide points to.
    EXPECT_EQ(dialogs.guidesShown[0].markdown.count(QStringLiteral("## ")), 1);
    EXPECT_TRUE(dialogs.guidesShown[0].markdown.contains(QStringLiteral("\n## Chart files\n")));
    EXPECT_TRUE(dialogs.helpShown.empty());

    QFile help(directory.filePath(QString::fromLatin1(HelpFileName)));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    environment.locations.programFolder = directory.path();
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(dialogs.helpShown.size(), 1u);
    EXPECT_EQ(dialogs.helpShown[0].helpFile, help.fileName());
    EXPECT_EQ(dialogs.helpShown[0].context, MainWindowHelpContext);
    EXPECT_EQ(dialogs.guidesShown.size(), 1u);
}

TEST(GuideWindowTest, TheGuideOpensBesideTheWindowWithoutHoldingItUp)
{
    QWidget owner;
    QtUserDialogs real(&owner);
    real.showGuide(QString::fromUtf8(EditorGuideTitle), QString::fromUtf8(EditorGuideMarkdown));
    GuideWindow *guide = real.Guide();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_FALSE(guide->isModal());
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("Using the editor - Gyrelle"));
    EXPECT_TRUE(guide->PlainText().contains(QStringLiteral("Export...")));
    real.showGuide(QStringLiteral("Again"), QStringLiteral("text")); // the same window again
    EXPECT_EQ(real.Guide(), guide);
}

TEST_F(NewcomerWindowTest, OpenedDesignsComeFirstInOpenRecentAndAMissingOneIsRemoved)
{
    EXPECT_FALSE(window.RecentMenu().isEnabled());
    const QString first = writeDesign(QStringLiteral("First & Last.wh1"));
    const QString second = writeDesign(QStringLiteral("second.wh1"));
    for (const QString &path : {first, second}) {
        dialogs.answerFile(path);
        window.MenuItem("mnuFileOpen").trigger();
        ASSERT_EQ(window.CurrentFileName(), path);
    }
    EXPECT_EQ(window.Recent().Files(), QStringList({second, first}));
    ASSERT_NE(recentAction(1), nullptr);
    EXPECT_EQ(recentAction(1)->text(), QStringLiteral("&2 ") + QString(first).replace("&", "&&"));

    recentAction(1)->trigger(); // opens the first again, as File Open would
    EXPECT_EQ(window.CurrentFileName(), first);
    EXPECT_EQ(window.Recent().Files(), QStringList({first, second}));

    ASSERT_TRUE(QFile::remove(second));
    recentAction(1)->trigger();
    EXPECT_EQ(window.CurrentFileName(), first);
    EXPECT_EQ(window.Recent().Files(), QStringList({first}));
    EXPECT_TRUE(window.Note().isVisible());
    EXPECT_TRUE(window.Note().text().contains(QStringLiteral("second.wh1")));
    EXPECT_TRUE(dialogs.messages.empty()); // no box, no question
}

TEST_F(NewcomerWindowTest, TheDialogsStartInAFolderThatExistsWithNoFolderInTheNameField)
{
    // No host here: no "Wheels & Dials" folder.
    window.MenuItem("mnuFileOpen").trigger();
    ASSERT_EQ(dialogs.openDialogs.size(), 1u);
    EXPECT_TRUE(QFileInfo(dialogs.openDialogs[0].folder).isDir());
    EXPECT_TRUE(dialogs.openDialogs[0].fileName.isEmpty());

    const QString design = writeDesign(QStringLiteral("natal.wh1"));
    dialogs.answerFile(design);
    window.MenuItem("mnuFileOpen").trigger();
    dialogs.answerPictureSize(QSize(100, 100));
    window.MenuItem("mnuFileExport").trigger(); // the file name is cancelled
    ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
    EXPECT_EQ(dialogs.saveDialogs[0].folder, directory.path());
    EXPECT_EQ(dialogs.saveDialogs[0].fileName, QStringLiteral("natal.png"));
}

TEST_F(NewcomerWindowTest, ExportProposesTheLastSizeAndTellsWhereThePictureWent)
{
    const QString path = directory.filePath(QStringLiteral("wheel.png"));
    dialogs.answerPictureSize(QSize(300, 200));
    dialogs.answerFile(path);
    window.MenuItem("mnuFileExport").trigger();
    ASSERT_TRUE(QFileInfo(path).isFile());
    EXPECT_TRUE(window.Note().isVisible());
    EXPECT_EQ(window.Note().text(), QStringLiteral("Picture written to ") + path);
    EXPECT_TRUE(dialogs.messages.empty());

    window.MenuItem("mnuFileExport").trigger(); // cancelled
    ASSERT_EQ(dialogs.pictureSizeDialogs.size(), 2u);
    EXPECT_EQ(dialogs.pictureSizeDialogs[1], QSize(300, 200));
}

TEST(PictureSizeDialogTest, TheSizeKeepsItsProportionsUnlessUnlocked)
{
    PictureSizeDialog dialog(QSize(400, 300));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Picture"));
    EXPECT_TRUE(dialog.KeepProportions().isChecked());
    dialog.WidthBox().setValue(800);
    EXPECT_EQ(dialog.size(), QSize(800, 600));
    dialog.HeightBox().setValue(150);
    EXPECT_EQ(dialog.size(), QSize(200, 150));
    dialog.KeepProportions().setChecked(false);
    dialog.WidthBox().setValue(500);
    EXPECT_EQ(dialog.size(), QSize(500, 150));
}

TEST_F(NewcomerWindowTest, TheWindowTheFolderTheRecentDesignsAndThePictureSizeAreRemembered)
{
    const QString design = writeDesign(QStringLiteral("kept.wh1"));
    dialogs.answerFile(design);
    window.MenuItem("mnuFileOpen").trigger();
    window.SetLastPictureSize(QSize(640, 480));
    window.resize(760, 700); // within the test screen's 800 x 800
    QSettings settings(directory.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    EditorSettings(settings).Store(window);

    ScriptedDialogs otherDialogs;
    Wheel next(otherDialogs, environment);
    EditorSettings(settings).Restore(next);
    next.LoadStartDesign(QString());
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_EQ(next.size(), window.size());
    EXPECT_EQ(next.Recent().Files(), QStringList({design}));
    EXPECT_EQ(next.Files().Folders().LastFolder(), directory.path());
    EXPECT_EQ(next.LastPictureSize(), QSize(640, 480));
    ASSERT_NE(next.RecentMenu().actions().value(0), nullptr);
    EXPECT_TRUE(next.RecentMenu().isEnabled());
}

// A window remembered larger than the screen it opens on (another screen, or a larger scale
// since) opens within that screen.
TEST_F(NewcomerWindowTest, ARememberedWindowLargerThanTheScreenOpensWithinIt)
{
    const QRect available = window.screen()->availableGeometry();
    window.resize(available.size() + QSize(400, 300));
    window.move(available.topLeft() + QPoint(200, 150));
    QSettings settings(directory.filePath(QStringLiteral("large.ini")), QSettings::IniFormat);
    EditorSettings(settings).Store(window);

    ScriptedDialogs otherDialogs;
    Wheel next(otherDialogs, environment);
    EditorSettings(settings).Restore(next);
    next.LoadStartDesign(QString());
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    // As large as the screen at most, its frame's corner (the title bar) on it; the frame itself
    // is known only once the window is shown.
    EXPECT_LE(next.width(), available.width());
    EXPECT_LE(next.height(), available.height());
    EXPECT_TRUE(available.contains(next.frameGeometry().topLeft()));
}

TEST_F(NewcomerWindowTest, ARememberedSizeBelowTheSmallestIsEnlarged)
{
    window.setMinimumSize(0, 0);
    window.resize(200, 150);
    QSettings settings(directory.filePath(QStringLiteral("small.ini")), QSettings::IniFormat);
    EditorSettings(settings).Store(window);

    ScriptedDialogs otherDialogs;
    Wheel next(otherDialogs, environment);
    EditorSettings(settings).Restore(next);
    next.LoadStartDesign(QString());
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_GE(next.frameGeometry().width(), Wheel::MinimumOuterSize.width());
    EXPECT_GE(next.frameGeometry().height(), Wheel::MinimumOuterSize.height());
}

TEST(FirstStartSizeTest, TwoThirdsOfTheScreenWithTheFirstPreviewSquare)
{
    constexpr int Menu = 24;
    const int column = Wheel::EditorColumnWidth + 2 * Wheel::PreviewMargin;
    const struct
    {
        QSize screen;
        QSize client;
    } cases[] = {
        {{1920, 1080}, {720 - Menu - 2 * Wheel::PreviewMargin + column, 720 - Menu}},
        {{2560, 1440}, {960 - Menu - 2 * Wheel::PreviewMargin + column, 960 - Menu}},
        // Narrower than the square and the column: as wide as the screen.
        {{700, 1600}, {700, 1066 - Menu}},
        // Too small for two thirds: the window's design size.
        {{800, 600}, Wheel::DesignClientSize},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.screen.width() << "x" << entry.screen.height());
        const QSize client = FirstStartClientSize(entry.screen, Menu);
        EXPECT_EQ(client, entry.client);
    }
    // The preview beside the column is square on a wide screen.
    const QSize client = FirstStartClientSize({1920, 1080}, Menu);
    EXPECT_EQ(client.width() - Wheel::EditorColumnWidth - 2 * Wheel::PreviewMargin,
              client.height() - 2 * Wheel::PreviewMargin);
}

} // namespace
