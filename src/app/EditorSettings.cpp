#include "app/EditorSettings.h"

#include "app/Wheel.h"

#include <QMenuBar>
#include <QScreen>
#include <QSettings>

#include <algorithm>

namespace {

const QString GeometryKey = QStringLiteral("window/geometry");
const QString LastFolderKey = QStringLiteral("files/lastFolder");
const QString RecentFilesKey = QStringLiteral("files/recent");
const QString PictureSizeKey = QStringLiteral("export/pictureSize");

constexpr double FirstStartHeightShare = 2.0 / 3.0;

void TakeFirstStartSize(Wheel &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window.ResizeClient(
        FirstStartClientSize(available.size(), window.menuBar()->sizeHint().height()));
    window.move(available.center() - window.rect().center());
}

} // namespace

QSize FirstStartClientSize(QSize availableScreen, int menuBarHeight)
{
    const int height =
        static_cast<int>(availableScreen.height() * FirstStartHeightShare) - menuBarHeight;
    const int previewSide = height - 2 * Wheel::PreviewMargin;
    const int width = std::min(previewSide + 2 * Wheel::PreviewMargin + Wheel::EditorColumnWidth,
                               availableScreen.width());
    return QSize(width, height).expandedTo(Wheel::DesignClientSize);
}

EditorSettings::EditorSettings(QSettings &settings)
    : m_settings(settings)
{}

void EditorSettings::Restore(Wheel &window) const
{
    const QByteArray geometry = m_settings.value(GeometryKey).toByteArray();
    if (geometry.isEmpty())
        TakeFirstStartSize(window);
    else
        window.restoreGeometry(geometry);
    window.Files().Folders().SetLastFolder(m_settings.value(LastFolderKey).toString());
    window.Recent().SetFiles(m_settings.value(RecentFilesKey).toStringList());
    window.ShowRecentFiles();
    const QSize pictureSize = m_settings.value(PictureSizeKey).toSize();
    if (pictureSize.isValid() && !pictureSize.isEmpty())
        window.SetLastPictureSize(pictureSize);
}

void EditorSettings::Store(Wheel &window)
{
    m_settings.setValue(GeometryKey, window.saveGeometry());
    m_settings.setValue(LastFolderKey, window.Files().Folders().LastFolder());
    m_settings.setValue(RecentFilesKey, window.Recent().Files());
    if (window.LastPictureSize().isValid())
        m_settings.setValue(PictureSizeKey, window.LastPictureSize());
    m_settings.sync();
}
