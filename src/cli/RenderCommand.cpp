#include "cli/RenderCommand.h"

#include "base/RegularFile.h"
#include "base/WholeFile.h"
#include "chart/ChartFile.h"
#include "cli/OrbChoiceOption.h"
#include "cli/AtMoment.h"
#include "cli/CliSupport.h"
#include "cli/ConsoleDialogs.h"
#include "design/DefaultDesign.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"
#include "host/HostEnvironment.h"
#include "render/DrawWheel.h"
#include "render/DesignPicture.h"
#include "render/DrawingSurface.h"
#include "render/LayoutMap.h"
#include "render/PageLayout.h"
#include "render/PictureExport.h"
#include "render/WheelCharts.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSize>

#include <cmath>
#include <optional>

namespace {

const QString SizeOption = QStringLiteral("--size");
const QString LayoutOption = QStringLiteral("--layout");
const QString NewOption = QStringLiteral("--new");
const QString ChartOption = QStringLiteral("--chart");
const QString ScaleOption = QStringLiteral("--scale");
const QString PageOption = QStringLiteral("--page");
const QString HeaderOption = QStringLiteral("--header");
const QString LegendOption = QStringLiteral("--legend");
const QString GridOption = QStringLiteral("--grid");

struct NamedPaper
{
    const char *name;
    PaperSize paper;
};

constexpr NamedPaper PaperNames[] = {{"A4", PaperSize::A4}, {"Letter", PaperSize::Letter}};

std::optional<PaperSize> ParsePaper(const QString &text)
{
    for (const NamedPaper &named : PaperNames) {
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.paper;
    }
    return std::nullopt;
}

// The folder a file is to be written into must exist: checked before anything is drawn.
QString FolderProblem(const QString &path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("no folder %1").arg(QDir::toNativeSeparators(folder.filePath()));
    return {};
}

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

// True when the two paths name one file: the same path, or the same existing file by another path.
bool NameOneFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

// A device pixel ratio 1..MaxDevicePixelRatio, as a plain decimal number.
std::optional<double> ParseScale(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,3}(\\.\\d{1,6})?$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const double scale = text.toDouble();
    if (!(scale >= 1.0 && scale <= MaxDevicePixelRatio))
        return std::nullopt;
    return scale;
}

} // namespace

int RunRenderCommand(const QStringList &args, QTextStream &, QTextStream &err)
{
    const AtOption at = TakeAtOption(args);
    if (!at.problem.isEmpty())
        return ReportUsageError(err, "render", at.problem);
    const ValuedOptions split = TakeValuedOptions(at.rest,
                                                  {SizeOption,
                                                   LayoutOption,
                                                   ScaleOption,
                                                   ChartOption,
                                                   PageOption,
                                                   AspectsOption});
    if (!split.problem.isEmpty())
        return ReportUsageError(err, "render", split.problem);
    const std::optional<QString> sizeText = split.value(SizeOption);
    const std::optional<QString> layoutPath = split.value(LayoutOption);
    const std::optional<QString> scaleText = split.value(ScaleOption);
    const std::optional<QString> chartPath = split.value(ChartOption);
    const std::optional<QString> pageText = split.value(PageOption);
    const std::optional<QString> aspectsText = split.value(AspectsOption);
    const CliArguments arguments = SplitCliArguments(split.rest);
    const bool newDesign = arguments.options.contains(NewOption);
    const qsizetype operands = newDesign ? 1 : 2;
    if (QString problem = CheckCliArguments(
            arguments, {NewOption, HeaderOption, LegendOption, GridOption}, operands, operands);
        !problem.isEmpty())
        return ReportUsageError(err, "render", problem);
    const QString &target = arguments.operands.back();
    QSize size(RenderDefaultSize, RenderDefaultSize);
    if (sizeText) {
        const std::optional<QSize> parsed = ParseSize(*sizeText);
        if (!parsed)
            return ReportUsageError(err,
                                    "render",
                                    QStringLiteral("size %1 is not W or WxH with each 1..%2")
                                        .arg(*sizeText)
                                        .arg(RenderMaximumSize));
        size = *parsed;
    }
    if (layoutPath && layoutPath->isEmpty())
        return ReportUsageError(err, "render", QStringLiteral("--layout needs a file name"));
    // Neither the picture nor the map may take the place of the design drawn, nor the map that
    // of the picture.
    if (!newDesign && NameOneFile(arguments.operands.front(), arguments.operands.back()))
        return ReportUsageError(
            err,
            "render",
            QStringLiteral("%1 names the design drawn").arg(arguments.operands.back()));
    for (const QString &operand : arguments.operands) {
        if (layoutPath && NameOneFile(*layoutPath, operand))
            return ReportUsageError(err,
                                    "render",
                                    QStringLiteral("--layout %1 names the design or the picture")
                                        .arg(*layoutPath));
    }
    // Nor may they take the place of the chart file.
    if (chartPath &&
        (NameOneFile(*chartPath, arguments.operands.back()) ||
         (layoutPath && NameOneFile(*chartPath, *layoutPath))))
        return ReportUsageError(
            err,
            "render",
            QStringLiteral("--chart %1 names the picture or the map").arg(*chartPath));
    double scale = 1.0;
    if (scaleText) {
        const std::optional<double> parsed = ParseScale(*scaleText);
        if (!parsed)
            return ReportUsageError(err,
                                    "render",
                                    QStringLiteral("scale %1 is not a number from 1 to %2")
                                        .arg(*scaleText)
                                        .arg(MaxDevicePixelRatio));
        scale = *parsed;
    }
    if (std::max(size.width(), size.height()) * scale > MaxPicturePixels)
        return ReportUsageError(
            err,
            "render",
            QStringLiteral("size times scale is more than %1 pixels").arg(MaxPicturePixels));
    // A picture or a map that cannot be written is told before anything is drawn or written.
    QStringList targets{target};
    if (layoutPath)
        targets << *layoutPath;
    for (const QString &path : targets) {
        QString problem = WriteTargetProblem(path);
        if (problem.isEmpty())
            problem = FolderProblem(path);
        if (!problem.isEmpty())
            return ReportFailure(err, CannotWriteMessage(path, problem));
    }
    const std::optional<PictureFormat> format = PictureFormatOfName(target);
    if (!format)
        return ReportUsageError(
            err, "render", QStringLiteral("%1 does not end in .png, .svg or .pdf").arg(target));
    PictureRequest request;
    request.format = *format;
    request.page.header = arguments.options.contains(HeaderOption);
    request.page.legend = arguments.options.contains(LegendOption);
    request.page.grid = arguments.options.contains(GridOption);
    if (request.format == PictureFormat::Pdf)
        request.page.paper = PaperSize::A4;
    if (pageText) {
        const std::optional<PaperSize> paper = ParsePaper(*pageText);
        if (!paper)
            return ReportUsageError(
                err, "render", QStringLiteral("page %1 is not A4 or Letter").arg(*pageText));
        if (request.format != PictureFormat::Pdf)
            return ReportUsageError(err, "render", QStringLiteral("--page is for PDF only"));
        request.page.paper = *paper;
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

    ChartSet charts;
    if (chartPath) {
        ChartFileOptions options;
        options.Now = at.moment;
        const ChartFileContents contents = ReadChartFileAt(*chartPath, options);
        if (!contents.ok())
            return ReportFailure(err, contents.Error);
        const Outcome<OrbChoices> aspects =
            AspectsInForce(aspectsText, {contents->Aspects, contents->AspectGroups});
        if (!aspects.ok())
            return ReportUsageError(err, "render", aspects.Error);
        for (const QString &note : contents.Notes)
            ReportNote(err, note);
        charts = ChartSet(contents.Value,
                          contents.Notes,
                          aspects.Value,
                          ChartsDrawnBy(design, int(contents->Charts.size())));
    }

    request.size = size;
    request.scale = scale;
    QByteArray picture;
    LayoutMap layout;
    QSizeF pageSize;
    try {
        picture =
            MakePicture(design,
                        environment.colors,
                        charts,
                        PageContentsFor(design, charts),
                        request,
                        layoutPath ? &layout : nullptr,
                        &pageSize);
    } catch (const RunTimeError &error) {
        return ReportFailure(err, QStringLiteral("cannot draw the design: %1").arg(error.what()));
    }
    if (picture.isEmpty())
        return ReportFailure(
            err, CannotWriteMessage(target, QStringLiteral("the picture could not be encoded")));
    if (QString error = WritePictureFile(picture, target); !error.isEmpty())
        return ReportFailure(err, error);
    if (layoutPath) {
        if (QString error = WriteLayoutMapFile(layout, pageSize.toSize(), *layoutPath);
            !error.isEmpty())
            return ReportFailure(err, error);
    }
    return CliExit::Success;
}
