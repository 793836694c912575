// The command-line tool's "new" command.
#pragma once

#include <QStringList>

class QTextStream;

int RunNewCommand(const QStringList &args, QTextStream &out, QTextStream &err);
