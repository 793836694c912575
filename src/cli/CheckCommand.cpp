#include "cli/CheckCommand.h"

#include "cli/CliSupport.h"
#include "cli/ConsoleDialogs.h"
#include "design/DesignFile.h"
#include "design/FieldChanges.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"

#include <QTextStream>

#include <algorithm>
#include <limits>

namespace {

// Exit codes of the check, worst last.
enum class CheckResult { Normal = 0, Changes = 1, Unreadable = 2 };

QString formText(qsizetype length)
{
    const bool current = DesignFileFormOfLength(length) == DesignFileForm::Current;
    return QStringLiteral("%1-byte form%2")
        .arg(length)
        .arg(current ? QString() : QStringLiteral(" (older, upgraded on opening)"));
}

CheckResult checkFile(const QString &path, QTextStream &out, QTextStream &err)
{
    QByteArray bytes;
    if (QString error = ReadDesignFileBytes(path, bytes); !error.isEmpty()) {
        ReportFailure(err, error);
        return CheckResult::Unreadable;
    }
    WheelDesign stored;
    if (QString reason = DecodeDesign(bytes, stored); !reason.isEmpty()) {
        ReportFailure(err, path + QStringLiteral(": ") + reason);
        return CheckResult::Unreadable;
    }
    WheelDesign opened = stored;
    ConsoleDialogs dialogs(err, path);
    if (QString reason = PrepareDesignForEditing(opened, dialogs); !reason.isEmpty()) {
        ReportFailure(err, path + QStringLiteral(": ") + reason);
        return CheckResult::Unreadable;
    }

    const std::vector<FieldChange> changes = ListFieldChanges(stored, opened);
    const bool upgraded = DesignFileFormOfLength(bytes.size()) != DesignFileForm::Current;
    out << path << ": " << formText(bytes.size()) << ", ";
    if (changes.empty())
        out << (upgraded ? "no field changes" : "normal") << '\n';
    else
        out << changes.size() << (changes.size() == 1 ? " field changes" : " fields change")
            << " on opening\n";
    for (const FieldChange &change : changes)
        out << "  " << change.path << ": stored " << PrintableText(change.before) << ", opened "
            << PrintableText(change.after) << '\n';
    return changes.empty() && !upgraded ? CheckResult::Normal : CheckResult::Changes;
}

} // namespace

int RunCheckCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const CliArguments arguments = SplitCliArguments(args);
    if (QString problem =
            CheckCliArguments(arguments, {}, 1, std::numeric_limits<qsizetype>::max());
        !problem.isEmpty())
        return ReportUsageError(err, "check", problem);
    CheckResult worst = CheckResult::Normal;
    for (const QString &path : arguments.operands)
        worst = std::max(worst, checkFile(path, out, err));
    return static_cast<int>(worst);
}
