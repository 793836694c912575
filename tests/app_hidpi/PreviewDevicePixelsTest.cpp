// The preview and the property grid on a screen of two device pixels to the pixel: drawn at the
// screen's own pixels and shown one to one, while clicks and the ring pick stay in logical pixels.
#include "app/PreviewBox.h"
#include "app/PropertyEditorPanel.h"
#include "app/PropertyListBox.h"
#include "app/ShownWheel.h"
#include "app/Wheel.h"
#include "render/DesignPicture.h"
#include "render/DrawingSurface.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using PreviewDevicePixelsTest = ShownWheel;

TEST_F(PreviewDevicePixelsTest, ThePreviewIsDrawnAtTwiceThePixelsAndShownOneToOne)
{
    PreviewBox &preview = window.Preview();
    ASSERT_EQ(preview.devicePixelRatioF(), 2.0);
    const DrawingSurface &surface = preview.surface();
    EXPECT_EQ(surface.DevicePixelRatio(), 2.0);
    const QSize interior = preview.contentsRect().size();
    EXPECT_EQ(QSizeF(surface.ScaleWidth(), surface.ScaleHeight()), QSizeF(interior));
    EXPECT_EQ(preview.surface().Image().size(), interior * 2);

    // What the window shows is the picture pixel for pixel, not blown up or smoothed (the
    // middle of the wheel: labels lie on the picture's corners).
    const QImage shown = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.devicePixelRatio(), 2.0);
    const QPoint offset = preview.contentsRect().topLeft() * 2;
    const QImage &picture = preview.surface().Image();
    int differing = 0;
    int drawn = 0;
    for (int y = picture.height() / 4; y < picture.height() * 3 / 4; ++y) {
        for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x) {
            differing += shown.pixel(offset + QPoint(x, y)) != picture.pixel(x, y) ? 1 : 0;
            drawn += picture.pixel(x, y) != picture.pixel(0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(differing, 0);
}

TEST_F(PreviewDevicePixelsTest, APressOnACircleAtItsLogicalPositionSelectsIt)
{
    PreviewBox &preview = window.Preview();
    const double r = window.CurrentDesign().CircleRadius(2) * wheelRadius();
    QTest::mouseClick(&preview, Qt::LeftButton, {}, at(0, -r));
    EXPECT_EQ(window.SelectedCircle(), 2);
    EXPECT_EQ(window.frmProps().cmbObjects().currentText(), QStringLiteral("Circle 2"));
    // The marker is drawn on the same device pixels: the circle's top at twice its radius.
    const QImage composed = preview.surface().Composed();
    const PointXYLong top = preview.surface().ToDevice(0, static_cast<float>(-r));
    int marked = 0;
    for (int dy = -3; dy <= 3; ++dy)
        marked +=
            composed.pixel(top.x, top.y + dy) != preview.surface().Image().pixel(top.x, top.y + dy)
                ? 1
                : 0;
    EXPECT_GT(marked, 0);
}

TEST_F(PreviewDevicePixelsTest, ThePropertyGridIsDrawnAtTwiceThePixels)
{
    PropertyListBox &list = window.frmProps().PropertyList();
    list.repaint();
    const QImage &picture = window.frmProps().Grid().Picture();
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(picture.size(), PropertyEditorPanel::PropertyListRect.size() * 2);
}

TEST_F(PreviewDevicePixelsTest, ExportPictureOffersTheScreensScale)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("wheel.png"));
    dialogs.answerPictureSize(PictureSize{{300, 200}, 1.5});
    dialogs.answerFile(path);
    window.MenuItem("mnuFileExport").trigger();
    ASSERT_EQ(dialogs.pictureScales.size(), 1u);
    EXPECT_EQ(dialogs.pictureScales[0], 2.0);
    EXPECT_EQ(dialogs.pictureSizeDialogs[0], window.Preview().contentsRect().size());
    const QImage picture(path);
    ASSERT_EQ(picture.size(), QSize(450, 300));
    EXPECT_EQ(
        picture.convertToFormat(QImage::Format_RGB32),
        DrawDesignPicture(
            window.CurrentDesign(), {300, 200}, environment.colors, SampleCharts(), nullptr, 1.5));
}

} // namespace
