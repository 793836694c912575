// gyrelle-cli: creates, inspects and converts wheel design files without the editor.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/RenderCommand.h"
#include "cli/ThumbnailCommand.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    // For the arguments in the system's encoding; the commands themselves need no event loop.
    // The render and thumbnail commands draw text, whose fonts need the graphical application:
    // they draw off-screen, whatever display there is, as the tool never shows a window.
    std::unique_ptr<QCoreApplication> application;
    if (argc > 1 && (std::strcmp(argv[1], RenderCommandName) == 0 ||
                     std::strcmp(argv[1], ThumbnailCommandName) == 0)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The editor's names, so that both find the same chart collection in the user's data folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Gyrelle"));
    QCoreApplication::setApplicationName(QStringLiteral("gyrelle"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QList<QByteArray> rawArguments;
    for (int index = 1; index < argc; ++index)
        rawArguments.append(QByteArray(argv[index]));
    if (const std::optional<QString> argument = FirstUnencodableArgument(rawArguments)) {
        // Its file would be looked for, or written, under another name: nothing is done.
        const int exitCode = ReportFailure(
            err,
            QStringLiteral("%1: not a valid name in the system's encoding; nothing was done")
                .arg(*argument));
        err.flush();
        return exitCode;
    }
    const int exitCode = RunCli(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return exitCode;
}
