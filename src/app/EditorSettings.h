// What the editor remembers between runs, in the user's settings: the window's place and size,
// the folder last used in a file dialog, the recent designs and the size last exported.
#pragma once

#include <QSize>

class QSettings;
class Wheel;

// The window's client area on first start: two thirds of the screen's height, the preview square
// beside the editor column, never wider than the screen nor below the window's design size.
QSize FirstStartClientSize(QSize availableScreen, int menuBarHeight);

class EditorSettings
{
public:
    explicit EditorSettings(QSettings &settings);

    // Before the window is first shown. A remembered size below the window's smallest is
    // enlarged when the window is shown; with none remembered the window takes its first-start
    // size in the middle of its screen.
    void Restore(Wheel &window) const;
    // When the program ends.
    void Store(Wheel &window);

private:
    QSettings &m_settings;
};
