#include "cli/DumpCommand.h"

#include "cli/CliSupport.h"
#include "cli/ConsoleDialogs.h"
#include "design/DesignFile.h"
#include "design/DesignJson.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"

#include <QTextStream>

int RunDumpCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QString raw = QStringLiteral("--raw");
    const CliArguments arguments = SplitCliArguments(args);
    if (QString problem = CheckCliArguments(arguments, {raw}, 1, 1); !problem.isEmpty())
        return ReportUsageError(err, "dump", problem);
    const QString &path = arguments.operands.front();

    WheelDesign design;
    QString error;
    if (arguments.options.contains(raw)) {
        error = ReadDesignFile(path, design);
    } else {
        ConsoleDialogs dialogs(err, path);
        error = LoadDesignForEditing(path, design, dialogs);
    }
    if (!error.isEmpty())
        return ReportFailure(err, error);
    out << PrintableLines(QString::fromUtf8(DesignToJson(design)));
    return CliExit::Success;
}
