// gyrelle-cli env: runs the editor's start-up and tells what it found of the host installation,
// so that a user can see why the host's folders, colours or rulerships are not the ones expected.
#pragma once

#include <QStringList>

class QTextStream;

int RunEnvCommand(const QStringList &args, QTextStream &out, QTextStream &err);
