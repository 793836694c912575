#include "cli/ThumbnailCommand.h"

#include "base/WholeFile.h"
#include "cli/CliSupport.h"
#include "cli/ConsoleDialogs.h"
#include "design/DesignFile.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"
#include "host/HostEnvironment.h"
#include "render/DesignPicture.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <optional>

namespace {

const QString SizeOption = QStringLiteral("--size");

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
Outcome<QByteArray> ReadDesignBytes(const QString &path)
{
    return ReadWholeFile(path, DesignFileSize, [](qint64 length) {
        return DesignFileFormOfLength(length)
                   ? QString()
                   : QStringLiteral("not a design file (%1 bytes)").arg(length);
    });
}

} // namespace

int RunThumbnailCommand(const QStringList &args, QTextStream &, QTextStream &err)
{
    const ValuedOptions taken = TakeValuedOptions(args, {SizeOption});
    if (!taken.problem.isEmpty())
        return ReportUsageError(err, ThumbnailCommandName, taken.problem);
    const CliArguments arguments = SplitCliArguments(taken.rest);
    if (QString problem = CheckCliArguments(arguments, {}, 2, 2); !problem.isEmpty())
        return ReportUsageError(err, ThumbnailCommandName, problem);
    int size = ThumbnailDefaultSize;
    if (const std::optional<QString> sizeText = taken.value(SizeOption)) {
        const std::optional<int> parsed = ParseSize(*sizeText);
        if (!parsed)
            return ReportUsageError(err,
                                    ThumbnailCommandName,
                                    QStringLiteral("size %1 is not a number of 1..%2")
                                        .arg(*sizeText)
                                        .arg(ThumbnailMaximumSize));
        size = *parsed;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return ReportFailure(err, QStringLiteral("thumbnail needs the graphical application"));

    const QString &input = arguments.operands.at(0);
    const Outcome<QByteArray> bytes = ReadDesignBytes(input);
    if (!bytes.ok())
        return ReportFailure(err, bytes.Error);

    // The editor's start-up, so that the picture has the host's colours and rulerships.
    HostEnvironment environment;
    ConsoleDialogs startupDialogs(err);
    InitialiseGlobals(environment, HostLocations::FromSystem(), startupDialogs);

    WheelDesign design;
    ConsoleDialogs dialogs(err, input);
    if (QString reason = OpenDesignBytes(bytes.Value, design, dialogs); !reason.isEmpty())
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
