#include "app/PreviewBox.h"
#include "app/PropertyEditorPanel.h"
#include "app/QtUserDialogs.h"
#include "app/Wheel.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/NormaliseDesign.h"
#include "host/HostEnvironment.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

namespace {

class WheelWindowTest : public ::testing::Test
{
protected:
    // Shows the window with the given client size and waits until it is laid out.
    void showAt(QSize size)
    {
        window.ResizeClient(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    Colour pixel(int x, int y) { return ToColour(surface().Image().pixel(x, y)); }
    DrawingSurface &surface() { return window.Preview().surface(); }

    ScriptedDialogs dialogs;
    HostEnvironment environment;
    Wheel window{dialogs, environment};
};

TEST_F(WheelWindowTest, LaysOutThePreviewAndTheEditorColumn)
{
    struct Case
    {
        QSize client;
        QSize interior;
        Int16 wheelRadius;
    };
    constexpr Case cases[] = {{{640, 480}, {433, 470}, 212},
                              {{900, 700}, {693, 690}, 338},
                              {{1200, 500}, {993, 490}, 240}};
    showAt(cases[0].client);
    for (const Case &c : cases) {
        window.ResizeClient(c.client);
        QCoreApplication::processEvents();
        const QRect preview = window.Preview().geometry();
        EXPECT_EQ(preview.topLeft(), QPoint(3, 3));
        EXPECT_EQ(preview.size(), c.client - QSize(197 + 6, 6));
        EXPECT_EQ(window.Preview().contentsRect().size(), c.interior);
        EXPECT_EQ(window.frmProps().x(), c.client.width() - 197);
        EXPECT_EQ(QSize(surface().ScaleWidth(), surface().ScaleHeight()), c.interior);
        EXPECT_EQ(surface().ScaleLeft, -c.interior.width() / 2.0f);
        EXPECT_EQ(window.PreviewLayout().WheelRadius, c.wheelRadius);
        // Redrawn at the new size: the outer circle passes straight above the centre.
        const int cx = static_cast<int>(-surface().ScaleLeft);
        const int cy = static_cast<int>(-surface().ScaleTop);
        EXPECT_NE(pixel(cx, cy - c.wheelRadius - 1), 0u);
        bool outline = false;
        for (int dy = -1; dy <= 1; ++dy)
            outline = outline || pixel(cx, cy - c.wheelRadius + dy) == 0;
        EXPECT_TRUE(outline) << c.client.width() << "x" << c.client.height();
    }
    // The design keeps the radius it was made with.
    EXPECT_EQ(window.CurrentDesign().WheelRadius, 207);
    EXPECT_EQ(window.SavedDesign().WheelRadius, 207);
}

// The preview draws the wheel as large as the window allows, whatever radius the file stores:
// redrawing at any size is no edit. Nothing to undo, nothing to save, and a save writes the file
// back byte for byte.
TEST_F(WheelWindowTest, RedrawingAtAnySizeLeavesTheDesignAsItsFileHoldsIt)
{
    QTemporaryDir directory;
    WheelDesign design;
    MakeDefaultDesign(design);
    NormaliseDesign(design); // as opening leaves it
    design.WheelRadius = 150;
    const QString path = directory.filePath(QStringLiteral("Radius.wh1"));
    ASSERT_TRUE(WriteDesignFile(path, design).isEmpty());
    const QByteArray file = EncodeDesignBytes(design);
    window.LoadStartDesign(path);

    for (const QSize client : {QSize(640, 480), QSize(900, 700), QSize(1200, 500)}) {
        SCOPED_TRACE(testing::Message() << client.width() << "x" << client.height());
        showAt(client);
        window.DrawWheel();
        EXPECT_NE(window.PreviewLayout().WheelRadius, design.WheelRadius);
        EXPECT_EQ(EncodeDesignBytes(window.CurrentDesign()), file);
        EXPECT_EQ(EncodeDesignBytes(window.SavedDesign()), file);
        EXPECT_EQ(window.History().Stack().count(), 0);
        EXPECT_FALSE(window.MenuItem("mnuUndo").isEnabled());
        EXPECT_FALSE(window.Files().HasUnsavedChanges());
    }

    window.MenuItem("mnuFileSave").trigger();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), file);
}

TEST_F(WheelWindowTest, KeepsItsMinimumOuterSize)
{
    showAt({700, 500});
    window.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().size(), QSize(640, 480)); // the frame counts
}

TEST_F(WheelWindowTest, StartsWithTheNewDesignWithoutAReadableFile)
{
    for (const QString &commandLine : {QString(), QStringLiteral("/no/such/design.wh1")}) {
        window.LoadStartDesign(commandLine);
        WheelDesign expected;
        MakeDefaultDesign(expected);
        EXPECT_EQ(window.CurrentDesign().Description, expected.Description);
        EXPECT_EQ(window.CurrentDesign().NumCircles, expected.NumCircles);
        EXPECT_TRUE(window.CurrentFileName().isEmpty());
        EXPECT_EQ(window.lblDesc().text(), QStringLiteral("Simple Wheel with Zodiac Ring"));
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(dialogs.busyPointer);
}

TEST_F(WheelWindowTest, OpensTheFileTheCommandLineNamesKeepingItsCase)
{
    QTemporaryDir directory;
    WheelDesign design;
    MakeDefaultDesign(design);
    design.Description.assign("Bi-Wheel For Tests");
    design.NumCharts = 2;
    const QString path = directory.filePath(QStringLiteral("My Wheel.WH2"));
    ASSERT_TRUE(WriteDesignFile(path, design).isEmpty());

    window.LoadStartDesign(path);
    EXPECT_EQ(window.CurrentFileName(), path);
    EXPECT_EQ(window.CurrentDesign().NumCharts, 2);
    EXPECT_EQ(window.lblDesc().text(), QStringLiteral("Bi-Wheel For Tests"));
    EXPECT_EQ(window.SavedDesign().NumCharts, 2);
}

TEST_F(WheelWindowTest, TheDescriptionLabelSitsInsideThePreviewsBorder)
{
    showAt({640, 480});
    EXPECT_EQ(window.lblDesc().parentWidget(), &window.Preview());
    // Two pixels in from the left of the interior and at its top; the border is two pixels.
    EXPECT_EQ(window.lblDesc().geometry(), QRect(4, 2, 151, 57));
}

TEST_F(WheelWindowTest, TheDescriptionLabelShowsTheFieldUpToAZeroByte)
{
    struct Case
    {
        std::string_view bytes;
        QString shown;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"Zero Filled\0\0\0"sv, QStringLiteral("Zero Filled")},
        {"Cut\0 After the Zero"sv, QStringLiteral("Cut")},
        {"  Indented"sv, QStringLiteral("  Indented")},
        {"Caf\xE9 \x80"sv, QStringLiteral("Caf\u00E9 \u20AC")},
        {""sv, QString()},
    };
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("described.wh1"));
    for (const Case &c : cases) {
        WheelDesign design;
        MakeDefaultDesign(design);
        design.Description.assign(c.bytes, c.bytes.find('\0') == c.bytes.npos ? ' ' : '\0');
        ASSERT_TRUE(WriteDesignFile(path, design).isEmpty());
        window.LoadStartDesign(path);
        EXPECT_EQ(window.lblDesc().text(), c.shown);
    }
}

TEST_F(WheelWindowTest, AFileThatCannotBeReadIsReportedAndTheNewDesignShown)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("broken.wh1"));
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a wheel design");
    broken.close();

    window.LoadStartDesign(path);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const ShownMessage &message = dialogs.messages.front();
    EXPECT_EQ(message.title, QStringLiteral("Open Error"));
    EXPECT_EQ(message.flags, MessageFlags::Ok | MessageFlags::IconError);
    // A file of the wrong length has no reason to give after the path.
    EXPECT_EQ(message.text, "Error whilst attempting to open file " + path + "\r\n\r\n");
    EXPECT_TRUE(window.CurrentFileName().isEmpty());
    EXPECT_EQ(window.lblDesc().text(), QStringLiteral("Simple Wheel with Zodiac Ring"));
}

TEST_F(WheelWindowTest, ClosingTheWindowReleasesTheLanguageLibrary)
{
    QTemporaryDir program;
    QFile library(program.filePath(QStringLiteral("CORVANE.EXE")));
    ASSERT_TRUE(library.open(QIODevice::WriteOnly));
    library.close();
    LoadLanguageLibrary(environment.languageLibrary,
                        LanguageMode::UserLocale,
                        QStringLiteral("EN"),
                        QStringLiteral("CV5"),
                        program.path(),
                        QStringLiteral("gyrelle"));
    ASSERT_TRUE(environment.languageLibrary.IsLoaded());
    showAt({640, 480});
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(environment.languageLibrary.IsLoaded());
}

} // namespace

namespace {

TEST(QtUserDialogsTest, BusyPointerIsOneOverrideCursorUntilPutBack)
{
    QtUserDialogs dialogs;
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    dialogs.setBusyPointer(true);
    dialogs.setBusyPointer(true); // a second busy call does not stack a second cursor
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    dialogs.setBusyPointer(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    dialogs.setBusyPointer(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
