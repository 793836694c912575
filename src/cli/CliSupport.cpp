#include "cli/CliSupport.h"

#include <QFile>
#include <QTextStream>

namespace {

const QString EndOfOptions = QStringLiteral("--");

bool isOption(const QString &arg)
{
    return arg.size() > 1 && arg.startsWith(QLatin1Char('-'));
}

} // namespace

CliArguments SplitCliArguments(const QStringList &args)
{
    CliArguments arguments;
    bool optionsEnded = false;
    for (const QString &arg : args) {
        if (!optionsEnded && arg == EndOfOptions)
            optionsEnded = true;
        else if (!optionsEnded && isOption(arg))
            arguments.options.append(arg);
        else
            arguments.operands.append(arg);
    }
    return arguments;
}

std::optional<QString> ValuedOptions::value(const QString &name) const
{
    const auto found = values.constFind(name);
    if (found == values.constEnd())
        return std::nullopt;
    return *found;
}

ValuedOptions TakeValuedOptions(const QStringList &args, const QStringList &names)
{
    ValuedOptions taken;
    for (qsizetype i = 0; i < args.size() && taken.problem.isEmpty(); ++i) {
        const QString &arg = args.at(i);
        if (arg == EndOfOptions) {
            taken.rest += args.mid(i);
            break;
        }
        const QString name = arg.section(QLatin1Char('='), 0, 0);
        if (!names.contains(name)) {
            taken.rest.append(arg);
        } else if (taken.values.contains(name)) {
            taken.problem = QStringLiteral("%1 given twice").arg(name);
        } else if (arg != name) {
            taken.values.insert(name, arg.mid(name.size() + 1));
        } else if (i + 1 < args.size()) {
            taken.values.insert(name, args.at(++i));
        } else {
            taken.problem = QStringLiteral("%1 needs a value").arg(name);
        }
    }
    return taken;
}

bool AsksForHelp(const QStringList &args)
{
    for (const QString &arg : args) {
        if (arg == EndOfOptions)
            return false;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return true;
    }
    return false;
}

QString CheckCliArguments(const CliArguments &arguments,
                          const QStringList &knownOptions,
                          qsizetype minOperands,
                          qsizetype maxOperands)
{
    for (const QString &option : arguments.options) {
        if (!knownOptions.contains(option))
            return QStringLiteral("unknown option %1").arg(option);
    }
    const qsizetype count = arguments.operands.size();
    if (count < minOperands)
        return QStringLiteral("too few arguments");
    if (count > maxOperands)
        return QStringLiteral("too many arguments");
    return {};
}

std::optional<QString> FirstUnencodableArgument(const QList<QByteArray> &arguments)
{
    for (const QByteArray &argument : arguments) {
        const QString decoded = QFile::decodeName(argument);
        if (QFile::encodeName(decoded) != argument)
            return decoded;
    }
    return std::nullopt;
}

int ReportUsageError(QTextStream &err, const char *command, const QString &problem)
{
    err << CliProgramName << ' ' << command << ": " << problem << " (see " << CliProgramName << ' '
        << command << " --help)\n";
    return CliExit::Usage;
}

namespace {

QString Escaped(const QString &text, bool keepLineFeeds)
{
    QString printable;
    printable.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const bool kept = keepLineFeeds && unit == u'\n';
        if (!kept && (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)))
            printable += QStringLiteral("\\u%1").arg(unit, 4, 16, QLatin1Char('0'));
        else
            printable += c;
    }
    return printable;
}

} // namespace

QString PrintableText(const QString &text)
{
    return Escaped(text, false);
}

QString PrintableLines(const QString &text)
{
    return Escaped(text, true);
}

int ReportFailure(QTextStream &err, const QString &line)
{
    err << CliProgramName << ": " << PrintableText(line) << '\n';
    return CliExit::Failure;
}

void ReportNote(QTextStream &err, const QString &note)
{
    err << CliProgramName << ": " << PrintableText(note) << '\n';
}
