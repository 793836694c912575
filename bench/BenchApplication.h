// The benchmarks that draw text need a running application for its fonts: one for the whole
// benchmark program, on the offscreen platform unless another is asked for.
#pragma once

#include <QGuiApplication>

inline void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gyrelle_bench";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}
