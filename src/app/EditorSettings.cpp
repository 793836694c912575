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

// A window remembered on a larger screen, or at a smaller scale, kept within the screen it opens
// on: no part of it, its title bar least of all, out of reach.
void KeepOnScreen(Wheel &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize fitting = window.size().boundedTo(available.size() - frame);
    if (fitting != window.size())
        window.resize(fitting.expandedTo(window.minimumSize()));
    QRect placed = window.frameGeometry();
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    window.move(placed.topLeft());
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
    else if (window.restoreGeometry(geometry))
        KeepOnScreen(window);
    else
        TakeFirstStartSize(window);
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
