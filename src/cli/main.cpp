// gyrelle-cli: creates, inspects and converts wheel design files without the editor.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/RenderCommand.h"
#include "cli/ThumbnailCommand.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Qt warns on the error stream when XDG_RUNTIME_DIR is not set (a plain root shell, a container),
// and the tool's error stream is its own. A folder of the tool's own stands in for the run: made
// by mkdtemp (a new name, mode 0700, never one that was there) and removed at the end.
std::optional<QTemporaryDir> PrivateRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return std::nullopt;
    std::optional<QTemporaryDir> folder(std::in_place,
                                        QDir::tempPath() + QStringLiteral("/gyrelle-cli-XXXXXX"));
    if (!folder->isValid())
        return std::nullopt;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
    return folder;
}

} // namespace

int main(int argc, char *argv[])
{
    // For the arguments in the system's encoding; the commands themselves need no event loop.
    // The render and thumbnail commands draw text, whose fonts need the graphical application:
    // they draw off-screen, whatever display there is, as the tool never shows a window.
    const std::optional<QTemporaryDir> runtimeFolder = PrivateRuntimeFolder();
    std::unique_ptr<QCoreApplication> application;
    if (argc > 1 && (std::strcmp(argv[1], RenderCommandName) == 0 ||
                     std::strcmp(argv[1], ThumbnailCommandName) == 0)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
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
