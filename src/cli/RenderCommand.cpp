#include "cli/RenderCommand.h"

#include "cli/CliSupport.h"
#include "cli/ConsoleDialogs.h"
#include "design/DefaultDesign.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"
#include "host/HostEnvironment.h"
#include "render/DesignPicture.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSize>

#include <optional>

namespace {

const QString SizeOption = QStringLiteral("--size");
const QString NewOption = QStringLiteral("--new");

// "W" or "WxH", each 1..RenderMaximumSize.
std::optional<QSize> ParseSize(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})(?:x(\\d{1,5}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.hasCaptured(2) ? match.captured(2).toInt() : width;
    if (width < 1 || height < 1 || width > RenderMaximumSize || height > RenderMaximumSize)
        return std::nullopt;
    return QSize(width, height);
}

// Takes "--size VALUE" or "--size=VALUE" out of the arguments; the rest are split as usual.
struct RenderArguments
{
    QStringList rest;
    QString size;
    bool sizeGiven = false;
    QString problem;
};

RenderArguments TakeSizeOption(const QStringList &args)
{
    RenderArguments result;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--")) {
            result.rest += args.mid(i);
            break;
        }
        if (arg == SizeOption || arg.startsWith(SizeOption + QLatin1Char('='))) {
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
            continue;
        }
        result.rest.append(arg);
    }
    return result;
}

} // namespace

int RunRenderCommand(const QStringList &args, QTextStream &, QTextStream &err)
{
    const RenderArguments split = TakeSizeOption(args);
    if (!split.problem.isEmpty())
        return ReportUsageError(err, "render", split.problem);
    const CliArguments arguments = SplitCliArguments(split.rest);
    const bool newDesign = arguments.options.contains(NewOption);
    const qsizetype operands = newDesign ? 1 : 2;
    if (QString problem = CheckCliArguments(arguments, {NewOption}, operands, operands);
        !problem.isEmpty())
        return ReportUsageError(err, "render", problem);
    QSize size(RenderDefaultSize, RenderDefaultSize);
    if (split.sizeGiven) {
        const std::optional<QSize> parsed = ParseSize(split.size);
        if (!parsed)
            return ReportUsageError(err,
                                    "render",
                                    QStringLiteral("size %1 is not W or WxH with each 1..%2")
                                        .arg(split.size)
                                        .arg(RenderMaximumSize));
        size = *parsed;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return ReportFailure(err, QStringLiteral("render needs the graphical application"));

    // The editor's start-up, so that the picture has the host's colours and rulerships.
    HostEnvironment environment;
    ConsoleDialogs startupDialogs(err);
    InitialiseGlobals(environment, HostLocations::FromSystem(), startupDialogs);

    WheelDesign design;
    if (newDesign) {
        MakeDefaultDesign(design);
    } else {
        const QString &input = arguments.operands.front();
        ConsoleDialogs dialogs(err, input);
        if (QString error = LoadDesignForEditing(input, design, dialogs); !error.isEmpty())
            return ReportFailure(err, error);
    }

    QImage picture;
    try {
        picture = DrawDesignPicture(design, size, environment.colors);
    } catch (const RunTimeError &error) {
        return ReportFailure(err, QStringLiteral("cannot draw the design: %1").arg(error.what()));
    }
    if (QString error = WritePngFile(picture, arguments.operands.back()); !error.isEmpty())
        return ReportFailure(err, error);
    return CliExit::Success;
}
