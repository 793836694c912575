#include "cli/ImportCommand.h"

#include "base/WholeFile.h"
#include "cli/CliSupport.h"
#include "design/DesignFile.h"
#include "design/DesignJson.h"
#include "design/WheelDesign.h"

namespace {

// A design's dump is a few tens of kilobytes; anything far larger is no design and is refused
// before it is read.
constexpr qint64 MaximumJsonSize = 16 * 1024 * 1024;

Outcome<QByteArray> ReadJsonFile(const QString &path)
{
    return ReadWholeFile(path, MaximumJsonSize, [](qint64 size) {
        return size > MaximumJsonSize
                   ? QStringLiteral("cannot be read (larger than 16 MiB, which no design's JSON is)")
                   : QString();
    });
}

} // namespace

int RunImportCommand(const QStringList &args, QTextStream &, QTextStream &err)
{
    const CliArguments arguments = SplitCliArguments(args);
    if (QString problem = CheckCliArguments(arguments, {}, 2, 2); !problem.isEmpty())
        return ReportUsageError(err, "import", problem);
    const QString &input = arguments.operands.at(0);
    const QString &output = arguments.operands.at(1);

    const Outcome<QByteArray> json = ReadJsonFile(input);
    if (!json.ok())
        return ReportFailure(err, json.Error);
    WheelDesign design;
    if (QString reason = DesignFromJson(json.Value, design); !reason.isEmpty())
        return ReportFailure(err, input + QStringLiteral(": ") + reason);
    if (QString error = WriteDesignFile(output, design); !error.isEmpty())
        return ReportFailure(err, error);
    return CliExit::Success;
}
