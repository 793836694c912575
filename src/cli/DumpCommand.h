// The command-line tool's "dump" command.
#pragma once

#include <QStringList>

class QTextStream;

int RunDumpCommand(const QStringList &args, QTextStream &out, QTextStream &err);
