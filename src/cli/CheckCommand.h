// The command-line tool's "check" command.
#pragma once

#include <QStringList>

class QTextStream;

int RunCheckCommand(const QStringList &args, QTextStream &out, QTextStream &err);
