// Print, Print Preview and Export through the real window's File menu, the dialogs scripted: the
// preview shows the wheel on its page, the export writes the format its file type or its name
// says, and the page's options are remembered for the next time.
#include "app/PictureExporter.h"
#include "app/PictureSizeDialog.h"
#include "app/Wheel.h"
#include "host/HostEnvironment.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PrintAndExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        window = std::make_unique<Wheel>(dialogs, environment);
        window->LoadStartDesign(QString());
        window->show();
    }

    QByteArray fileStart(const QString &path, int bytes = 16)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.read(bytes);
    }

    // The pixels of the page that are not white.
    static int InkedPixels(const QImage &page)
    {
        int inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                inked += (page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        return inked;
    }

    QTemporaryDir directory;
    ScriptedDialogs dialogs;
    HostEnvironment environment;
    std::unique_ptr<Wheel> window;
};

TEST_F(PrintAndExportTest, ThePrintPreviewShowsTheWheelOnItsPage)
{
    QAction &preview = window->MenuItem("mnuFilePrintPreview");
    EXPECT_EQ(preview.text(), QStringLiteral("Print Pre&view..."));
    preview.trigger();
    ASSERT_EQ(dialogs.previewedPages.size(), 1u);
    const QImage &page = dialogs.previewedPages[0];
    // The wheel within the margins of an upright A4 page, nothing in the margins.
    EXPECT_GT(InkedPixels(page), 5000);
    EXPECT_EQ(InkedPixels(page.copy(0, 0, page.width(), 30)), 0);
    EXPECT_EQ(InkedPixels(page.copy(0, page.height() / 2 - 100, 30, 200)), 0);
    EXPECT_GT(InkedPixels(page.copy(page.width() / 2 - 100, page.height() / 2 - 100, 200, 200)), 0);

    QAction &print = window->MenuItem("mnuFilePrint");
    EXPECT_EQ(print.text(), QStringLiteral("&Print..."));
    EXPECT_EQ(print.shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    print.trigger();
    ASSERT_EQ(dialogs.printedPages.size(), 1u);
    EXPECT_EQ(dialogs.printedPages[0], page);
}

TEST_F(PrintAndExportTest, ExportWritesTheFormatOfTheFileTypeOrOfTheName)
{
    QAction &exportItem = window->MenuItem("mnuFileExport");
    EXPECT_EQ(exportItem.text(), QStringLiteral("&Export..."));
    const struct
    {
        const char *typed;
        const char *written;
        QByteArray start;
    } cases[] = {
        {"wheel.svg", "wheel.svg", "<?xml"},   // the name says SVG under the first filter
        {"chart.PDF", "chart.PDF", "%PDF-"},   // any case
        {"plain.png", "plain.png", "\x89PNG"}, // as before
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.answerPictureSize(QSize(300, 300));
        dialogs.answerFile(directory.filePath(QString::fromLatin1(c.typed)));
        exportItem.trigger();
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(
            fileStart(directory.filePath(QString::fromLatin1(c.written))).startsWith(c.start));
    }
    // The save dialog offers the three types, the one last written first.
    ASSERT_EQ(dialogs.saveDialogs.size(), 3u);
    EXPECT_EQ(dialogs.saveDialogs[0].filters.size(), 3);
    EXPECT_EQ(dialogs.saveDialogs[1].filters.front().patterns, QStringList{"*.svg"});
    EXPECT_EQ(dialogs.saveDialogs[2].filters.front().patterns, QStringList{"*.pdf"});
}

// A name without a picture's extension gets the chosen filter's; the SVG filter never writes PNG
// bytes.
TEST_F(PrintAndExportTest, TheNameGetsTheExtensionOfTheFilterChosen)
{
    // The scripted save dialog answers the filter the name matches, the first for a bare name:
    // with SVG written last, SVG comes first.
    dialogs.answerPictureSize(QSize(200, 200));
    dialogs.answerFile(directory.filePath(QStringLiteral("first.svg")));
    window->MenuItem("mnuFileExport").trigger();
    dialogs.answerPictureSize(QSize(200, 200));
    dialogs.answerFile(directory.filePath(QStringLiteral("bare")));
    window->MenuItem("mnuFileExport").trigger();
    EXPECT_FALSE(QFile::exists(directory.filePath(QStringLiteral("bare"))));
    EXPECT_TRUE(fileStart(directory.filePath(QStringLiteral("bare.svg"))).startsWith("<?xml"));
}

TEST_F(PrintAndExportTest, ThePagesOptionsAreRememberedAndShownAgain)
{
    PictureSize page{QSize(300, 300)};
    page.header = true;
    page.grid = true;
    page.letter = true;
    dialogs.answerPictureSize(page);
    dialogs.answerFile(directory.filePath(QStringLiteral("page.pdf")));
    window->MenuItem("mnuFileExport").trigger();
    ASSERT_TRUE(fileStart(directory.filePath(QStringLiteral("page.pdf"))).startsWith("%PDF-"));

    // Another window of a later run starts with them.
    PictureExporter later(dialogs, window->Files().Folders());
    EXPECT_TRUE(later.Page().header);
    EXPECT_FALSE(later.Page().legend);
    EXPECT_TRUE(later.Page().grid);
    EXPECT_TRUE(later.Page().letter);

    PictureSizeDialog dialog(later.Page(), nullptr);
    EXPECT_TRUE(dialog.HeaderBox().isChecked());
    EXPECT_FALSE(dialog.LegendBox().isChecked());
    QTest::mouseClick(&dialog.LegendBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog.choice().legend);
    EXPECT_TRUE(dialog.choice().letter);
}

} // namespace
