#include "cli/ImportCommand.h"

#include "base/RegularFile.h"
#include "cli/CliSupport.h"
#include "design/DesignFile.h"
#include "design/DesignJson.h"
#include "design/WheelDesign.h"

#include <QFile>

#include <fcntl.h>

namespace {

// A design's dump is a few tens of kilobytes; anything far larger is no design and is refused
// before it is read.
constexpr qint64 MaximumJsonSize = 16 * 1024 * 1024;

QString cannotBeRead(const QString &path, const QString &reason)
{
    return path + QStringLiteral(": cannot be read (%1)").arg(reason);
}

QString readJsonFile(const QString &path, QByteArray &json)
{
    const RegularFileOpen opened = OpenRegularFile(path, O_RDONLY);
    if (!opened.file)
        return cannotBeRead(path, RegularFileOpenError(opened));
    QFile &file = *opened.file;
    const QString tooLarge = QStringLiteral("larger than 16 MiB, which no design's JSON is");
    if (file.size() > MaximumJsonSize)
        return cannotBeRead(path, tooLarge);
    // One byte past the bound tells a file that grew while it was read.
    json = file.read(MaximumJsonSize + 1);
    if (file.error() != QFileDevice::NoError)
        return cannotBeRead(path, file.errorString());
    if (json.size() > MaximumJsonSize)
        return cannotBeRead(path, tooLarge);
    return {};
}

} // namespace

int RunImportCommand(const QStringList &args, QTextStream &, QTextStream &err)
{
    const CliArguments arguments = SplitCliArguments(args);
    if (QString problem = CheckCliArguments(arguments, {}, 2, 2); !problem.isEmpty())
        return ReportUsageError(err, "import", problem);
    const QString &input = arguments.operands.at(0);
    const QString &output = arguments.operands.at(1);

    QByteArray json;
    if (QString error = readJsonFile(input, json); !error.isEmpty())
        return ReportFailure(err, error);
    WheelDesign design;
    if (QString reason = DesignFromJson(json, design); !reason.isEmpty())
        return ReportFailure(err, input + QStringLiteral(": ") + reason);
    if (QString error = WriteDesignFile(output, design); !error.isEmpty())
        return ReportFailure(err, error);
    return CliExit::Success;
}
