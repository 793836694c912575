#include "cli/UpgradeCommand.h"

#include "cli/CliSupport.h"
#include "cli/ConsoleDialogs.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"

int RunUpgradeCommand(const QStringList &args, QTextStream &, QTextStream &err)
{
    const CliArguments arguments = SplitCliArguments(args);
    if (QString problem = CheckCliArguments(arguments, {}, 2, 2); !problem.isEmpty())
        return ReportUsageError(err, "upgrade", problem);
    const QString &input = arguments.operands.at(0);
    const QString &output = arguments.operands.at(1);

    WheelDesign design;
    ConsoleDialogs dialogs(err, input);
    if (QString error = LoadDesignForEditing(input, design, dialogs); !error.isEmpty())
        return ReportFailure(err, error);
    if (QString error = WriteDesignFile(output, design); !error.isEmpty())
        return ReportFailure(err, error);
    return CliExit::Success;
}
