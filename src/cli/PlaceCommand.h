// The "place" command: looks a place up in the offline atlas by name, as the place field of the
// Chart Data dialog does, and prints the matches best first as a table or as JSON.
#pragma once

#include <QStringList>

class QTextStream;

inline constexpr char PlaceCommandName[] = "place";

int RunPlaceCommand(const QStringList &args, QTextStream &out, QTextStream &err);
