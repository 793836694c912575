// What the command-line tool's commands share: splitting their arguments, the exit codes and the
// one-line reports of failures and usage errors.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace CliExit {
inline constexpr int Success = 0;
inline constexpr int Failure = 1;
inline constexpr int Usage = 2;
} // namespace CliExit

inline constexpr char CliProgramName[] = "gyrelle-cli";

// A command's arguments: options (starting with "-") and operands; "--" ends the options.
struct CliArguments
{
    QStringList options;
    QStringList operands;
};

CliArguments SplitCliArguments(const QStringList &args);

// The options that take a value ("--size 800" or "--size=800"), each given at most once, taken out
// of a command's arguments before the rest are split; "--" ends the options.
struct ValuedOptions
{
    QStringList rest;  // the other arguments, in their order
    QString problem;   // "--size given twice", "--size needs a value"; empty when none
    QHash<QString, QString> values;

    // The option's value; none when it was not given.
    std::optional<QString> value(const QString &name) const;
};

ValuedOptions TakeValuedOptions(const QStringList &args, const QStringList &names);

// True when the arguments ask for help ("--help" or "-h" before any "--").
bool AsksForHelp(const QStringList &args);

// Checks the options against those the command knows and the operand count against its range;
// returns an empty string or the problem.
QString CheckCliArguments(const CliArguments &arguments,
                          const QStringList &knownOptions,
                          qsizetype minOperands,
                          qsizetype maxOperands);

// The first of the program's arguments (as the system passed them) that does not survive the
// round trip through the file-name encoding, which would name another file; none when all do.
std::optional<QString> FirstUnencodableArgument(const QList<QByteArray> &arguments);

// Prints "gyrelle-cli COMMAND: problem (see ...)" and returns the usage exit code.
int ReportUsageError(QTextStream &err, const char *command, const QString &problem);

// Text that may hold what a file says, made safe to print on a terminal: each control character
// (C0, DEL and C1; ESC would start an escape sequence, a newline would split the line) is shown
// as its JSON escape, "\u001b".
QString PrintableText(const QString &text);

// The same for text of several lines, whose line feeds stay: a JSON listing, where the only raw
// control characters are the line feeds between values, and DEL and C1 characters stand raw
// inside strings (QJsonDocument escapes only C0).
QString PrintableLines(const QString &text);

// Prints "gyrelle-cli: line" with PrintableText and returns the failure exit code.
int ReportFailure(QTextStream &err, const QString &line);

// Prints "gyrelle-cli: note" with PrintableText: what a command left out or replaced.
void ReportNote(QTextStream &err, const QString &note);
