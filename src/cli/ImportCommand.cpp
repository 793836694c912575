#include "cli/ImportCommand.h"

#include "cli/CliSupport.h"
#include "design/DesignFile.h"
#include "design/DesignJson.h"
#include "design/WheelDesign.h"

#include <QFile>

namespace {

QString readJsonFile(const QString &path, QByteArray &json)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(": cannot be read (%1)").arg(file.errorString());
    json = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return path + QStringLiteral(": cannot be read (%1)").arg(file.errorString());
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
