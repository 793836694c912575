#include "cli/NewCommand.h"

#include "cli/CliSupport.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"

int RunNewCommand(const QStringList &args, QTextStream &, QTextStream &err)
{
    const CliArguments arguments = SplitCliArguments(args);
    if (QString problem = CheckCliArguments(arguments, {}, 1, 1); !problem.isEmpty())
        return ReportUsageError(err, "new", problem);
    WheelDesign design;
    MakeDefaultDesign(design);
    if (QString error = WriteDesignFile(arguments.operands.front(), design); !error.isEmpty())
        return ReportFailure(err, error);
    return CliExit::Success;
}
