// The command-line tool's "import" command.
#pragma once

#include <QStringList>

class QTextStream;

int RunImportCommand(const QStringList &args, QTextStream &out, QTextStream &err);
