// The benchmarks that draw text or show the window need a running application: one for the
// whole benchmark program, on the offscreen platform unless another is asked for.
#pragma once

#include <QApplication>

inline void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gyrelle_bench";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}
