// gyrelle-cli: creates, inspects and converts wheel design files without the editor.
#include "cli/CliCommands.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    // For the arguments in the system's encoding; the commands themselves need no event loop.
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int exitCode = RunCli(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return exitCode;
}
