#include "cli/NewCommand.h"

#include "cli/CliSupport.h"
#include "cli/ConsoleDialogs.h"
#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"
#include "structure/DesignTemplates.h"

namespace {

const QString TemplateOption = QStringLiteral("--template");

// The template named by "--template NAME" or "--template=NAME", taken out of the arguments.
struct TemplateArgument
{
    QStringList rest;
    std::optional<QString> name;
    QString problem;
};

TemplateArgument TakeTemplate(const QStringList &args)
{
    TemplateArgument result;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--")) {
            result.rest += args.mid(i);
            break;
        }
        if (arg != TemplateOption && !arg.startsWith(TemplateOption + QLatin1Char('='))) {
            result.rest.append(arg);
            continue;
        }
        if (result.name)
            result.problem = QStringLiteral("--template given twice");
        else if (arg != TemplateOption)
            result.name = arg.mid(TemplateOption.size() + 1);
        else if (i + 1 < args.size())
            result.name = args.at(++i);
        else
            result.problem = QStringLiteral("--template needs a value");
    }
    return result;
}

} // namespace

int RunNewCommand(const QStringList &args, QTextStream &, QTextStream &err)
{
    const TemplateArgument taken = TakeTemplate(args);
    if (!taken.problem.isEmpty())
        return ReportUsageError(err, "new", taken.problem);
    const CliArguments arguments = SplitCliArguments(taken.rest);
    if (QString problem = CheckCliArguments(arguments, {}, 1, 1); !problem.isEmpty())
        return ReportUsageError(err, "new", problem);
    WheelDesign design;
    if (taken.name) {
        const std::optional<DesignTemplate> kind = DesignTemplateNamed(*taken.name);
        if (!kind)
            return ReportUsageError(
                err,
                "new",
                QStringLiteral("unknown template %1 (natal, bi-wheel or tri-wheel)")
                    .arg(*taken.name));
        ConsoleDialogs dialogs(err, QStringLiteral("new"));
        MakeTemplateDesign(design, *kind, dialogs);
    } else {
        MakeDefaultDesign(design);
    }
    if (QString error = WriteDesignFile(arguments.operands.front(), design); !error.isEmpty())
        return ReportFailure(err, error);
    return CliExit::Success;
}
