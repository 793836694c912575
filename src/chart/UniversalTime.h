// The moment of a birth in universal time: a local date and time in a zone of the system's
// time-zone database, at a fixed offset, or in the local mean time of the birth's longitude.
// A local time that never happened (skipped when the clocks went forward) is refused; one that
// happened twice is read as the first.
#pragma once

#include "base/Outcome.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimeZone>

#include <optional>

// The zone name of local mean time: longitude/15 hours east of Greenwich, for births before
// standard time.
inline constexpr const char *LocalMeanTimeName = "LMT";

// The moment in UTC; Error: why the local time has no universal time; Notes: e.g. a time that
// happened twice, read as the first.
using UniversalTimeResult = Outcome<QDateTime>;

// The folder of the system's time-zone database: $TZDIR when set, else /usr/share/zoneinfo.
QString ZoneFolder();

// The zone of a name of the database (every zone file under ZoneFolder(), aliases and Etc/
// names included) or of an offset "+HH:MM" / "-HH:MM" (also "UTC" and "Z"); none for anything
// else, local mean time included (it has no zone without a longitude).
std::optional<QTimeZone> ZoneNamed(const QString &zone);

// Whether a chart may name the zone: ZoneNamed gives it, or it is LocalMeanTimeName.
bool IsZoneName(const QString &zone);

// Every name of the database and LocalMeanTimeName, sorted: what a zone field completes.
QStringList ZoneNames();

// The moment a local date and time in the zone were, at the given longitude (degrees east), which
// only local mean time uses. The date is a day whatever calendar it was written in.
UniversalTimeResult ToUniversalTime(QDate date, QTime time, const QString &zone, double longitude);
