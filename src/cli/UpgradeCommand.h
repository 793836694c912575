// The command-line tool's "upgrade" command.
#pragma once

#include <QStringList>

class QTextStream;

int RunUpgradeCommand(const QStringList &args, QTextStream &out, QTextStream &err);
