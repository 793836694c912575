#include "cli/NewCommand.h"

#include "cli/CliSupport.h"
#include "cli/ConsoleDialogs.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"
#include "structure/DesignTemplates.h"

namespace {

const QString TemplateOption = QStringLiteral("--template");

} // namespace

int RunNewCommand(const QStringList &args, QTextStream &, QTextStream &err)
{
    const ValuedOptions taken = TakeValuedOptions(args, {TemplateOption});
    if (!taken.problem.isEmpty())
        return ReportUsageError(err, "new", taken.problem);
    const CliArguments arguments = SplitCliArguments(taken.rest);
    if (QString problem = CheckCliArguments(arguments, {}, 1, 1); !problem.isEmpty())
        return ReportUsageError(err, "new", problem);
    WheelDesign design;
    if (const std::optional<QString> name = taken.value(TemplateOption)) {
        const std::optional<DesignTemplate> kind = DesignTemplateNamed(*name);
        if (!kind)
            return ReportUsageError(
                err,
                "new",
                QStringLiteral("unknown template %1 (natal, bi-wheel or tri-wheel)")
                    .arg(*name));
        ConsoleDialogs dialogs(err, QStringLiteral("new"));
        MakeTemplateDesign(design, *kind, dialogs);
    } else {
        MakeDefaultDesign(design);
    }
    if (QString error = WriteDesignFile(arguments.operands.front(), design); !error.isEmpty())
        return ReportFailure(err, error);
    return CliExit::Success;
}
