// The "collection" command: the chart collection from the command line. Births are imported
// from AAF, CSV and chart files, listed or found by the words of their name, place and tags,
// exported and removed; --db names another collection file than the user's own.
#pragma once

#include <QStringList>

class QTextStream;

inline constexpr char CollectionCommandName[] = "collection";

int RunCollectionCommand(const QStringList &args, QTextStream &out, QTextStream &err);
