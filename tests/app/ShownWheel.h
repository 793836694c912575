// The main window as the window tests start it: the new design loaded, shown at its smallest
// size and active, with scripted dialogs; and the widget point of a point of the wheel.
#pragma once

#include "app/PreviewBox.h"
#include "app/Wheel.h"
#include "host/HostEnvironment.h"

#include "support/ScriptedDialogs.h"

#include <QTest>

#include <gtest/gtest.h>

class ShownWheel : public ::testing::Test
{
public:
    void SetUp() override
    {
        window.LoadStartDesign(QString());
        window.ResizeClient({640, 480});
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The preview's widget point of a surface point (pixels from the wheel's centre, y down).
    QPoint at(double x, double y)
    {
        const DrawingSurface &surface = window.Preview().surface();
        return window.Preview().contentsRect().topLeft() +
               QPoint(static_cast<int>(x - surface.ScaleLeft),
                      static_cast<int>(y - surface.ScaleTop));
    }
    // The wheel's radius as the preview last drew it.
    double wheelRadius() { return window.PreviewLayout().WheelRadius; }

    ScriptedDialogs dialogs;
    HostEnvironment environment;
    Wheel window{dialogs, environment};
};
