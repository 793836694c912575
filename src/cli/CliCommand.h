// One command of the command-line tool: its name, its arguments, what it does, and the function
// that runs it. The tool's commands are a table of these (CliCommands.cpp).
#pragma once

#include <QStringList>

class QTextStream;

struct CliCommand
{
    const char *name;
    const char *usage;   // the arguments after the command's name, e.g. "dump [--raw] IN"
    const char *summary; // first line for the command list; the rest, if any, for its --help
    int (*run)(const QStringList &args, QTextStream &out, QTextStream &err);
};
