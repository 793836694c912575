#include "cli/ThumbnailCommand.h"

#include "base/RegularFile.h"
#include "cli/CliSupport.h"
#include "cli/ConsoleDialogs.h"
#include "design/DesignFile.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"
#include "host/HostEnvironment.h"
#include "render/DesignPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <optional>

#include <cstring>
#include <fcntl.h>

namespace {

const QString SizeOption = QStringLiteral("--size");

struct ThumbnailArguments
{
    QStringList operands;
    QString size;
    bool sizeGiven = false;
    QString problem;
};

// "--size N" or "--size=N", and the two operands; "--" ends the options.
ThumbnailArguments SplitThumbnailArguments(const QStringList &args)
{
    ThumbnailArguments result;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (optionsEnded || arg == QLatin1String("-") || !arg.startsWith(QLatin1Char('-'))) {
            result.operands.append(arg);
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == SizeOption || arg.startsWith(SizeOption + QLatin1Char('='))) {
            if (result.sizeGiven) {
                result.problem = QStringLiteral("--size given twice");
                return result;
            }
            result.sizeGiven = true;
            if (arg != SizeOption) {
                result.size = arg.mid(SizeOption.size() + 1);
            } else if (i + 1 < args.size()) {
                result.size = args.at(++i);
            } else {
                result.problem = QStringLiteral("--size needs a value");
                return result;
            }
        } else {
            result.problem = QStringLiteral("unknown option %1").arg(arg);
            return result;
        }
    }
    if (result.problem.isEmpty() && result.operands.size() != 2)
        result.problem = result.operands.size() < 2 ? QStringLiteral("too few arguments")
                                                    : QStringLiteral("too many arguments");
    return result;
}

std::optional<int> ParseSize(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,5}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const int size = text.toInt();
    if (size < 1 || size > ThumbnailMaximumSize)
        return std::nullopt;
    return size;
}

// The file's bytes when it is a regular file of a design's length. A file manager may ask for
// the picture of anything that carries a design's name: a FIFO or a device is never waited on.
QString ReadDesignBytes(const QString &path, QByteArray &bytes)
{
    const RegularFileOpen opened = OpenRegularFile(path, O_RDONLY);
    if (!opened.file) {
        const QString reason = opened.platformError != 0
                                   ? QString::fromLocal8Bit(std::strerror(opened.platformError))
                                   : QStringLiteral("not a regular file");
        return QStringLiteral("%1: cannot be read (%2)").arg(path, reason);
    }
    const qint64 length = opened.file->size();
    if (!DesignFileFormOfLength(length))
        return QStringLiteral("%1: not a design file (%2 bytes)").arg(path).arg(length);
    bytes = opened.file->read(length);
    if (bytes.size() != length)
        return QStringLiteral("%1: cannot be read (%2)").arg(path, opened.file->errorString());
    return {};
}

} // namespace

int RunThumbnailCommand(const QStringList &args, QTextStream &, QTextStream &err)
{
    const ThumbnailArguments arguments = SplitThumbnailArguments(args);
    if (!arguments.problem.isEmpty())
        return ReportUsageError(err, ThumbnailCommandName, arguments.problem);
    int size = ThumbnailDefaultSize;
    if (arguments.sizeGiven) {
        const std::optional<int> parsed = ParseSize(arguments.size);
        if (!parsed)
            return ReportUsageError(err,
                                    ThumbnailCommandName,
                                    QStringLiteral("size %1 is not a number of 1..%2")
                                        .arg(arguments.size)
                                        .arg(ThumbnailMaximumSize));
        size = *parsed;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return ReportFailure(err, QStringLiteral("thumbnail needs the graphical application"));

    const QString &input = arguments.operands.at(0);
    QByteArray bytes;
    if (QString error = ReadDesignBytes(input, bytes); !error.isEmpty())
        return ReportFailure(err, error);

    // The editor's start-up, so that the picture has the host's colours and rulerships.
    HostEnvironment environment;
    ConsoleDialogs startupDialogs(err);
    InitialiseGlobals(environment, HostLocations::FromSystem(), startupDialogs);

    WheelDesign design;
    ConsoleDialogs dialogs(err, input);
    if (QString reason = OpenDesignBytes(bytes, design, dialogs); !reason.isEmpty())
        return ReportFailure(err, QStringLiteral("%1: %2").arg(input, reason));

    QImage picture;
    try {
        picture = DrawDesignPicture(design, QSize(size, size), environment.colors);
    } catch (const RunTimeError &error) {
        return ReportFailure(err, QStringLiteral("cannot draw the design: %1").arg(error.what()));
    }
    if (QString error = WritePngFile(picture, arguments.operands.at(1)); !error.isEmpty())
        return ReportFailure(err, error);
    return CliExit::Success;
}
