// The command-line tool's dispatcher: picks the command named by the first argument, answers
// --help for the tool and for every command, and runs the command.
#pragma once

#include "cli/CliCommand.h"

#include <QStringList>

#include <span>

class QTextStream;

std::span<const CliCommand> CliCommandTable();

// Runs the tool with its arguments (without the program name); returns the exit code.
int RunCli(const QStringList &args, QTextStream &out, QTextStream &err);
