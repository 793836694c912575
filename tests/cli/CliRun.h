// Runs the command-line tool in-process and keeps what it printed.
#pragma once

#include "cli/CliCommands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline CliRun RunTool(const QStringList &args)
{
    CliRun result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.exitCode = RunCli(args, out, err);
    out.flush();
    err.flush();
    return result;
}
