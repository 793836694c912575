// The command-line tests run every command in-process; the render command draws text, whose
// fonts need the graphical application, headless on the offscreen platform as the tool does.
// The commands' start-up looks for the host installation in the user's folders: the tests give
// it a home of their own, so that nothing of the real home is read.
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    for (const char *variable :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "GYRELLE_WINDOWS_DIR"})
        qunsetenv(variable);
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
