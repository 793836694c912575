// What a zone typed by hand can mean: a name of the time-zone database spelt with spaces or
// underscores in any case ("new york", "NEW_YORK" for America/New_York), or the name of an atlas
// place, whose zone is offered. The zone field completes with these and takes a spelling that
// names one zone alone.
#pragma once

#include "chart/Atlas.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

struct ZoneMatch
{
    QString Zone;  // the name the chart keeps: "America/New_York"
    QString Label; // as offered: "America/New_York", or "Europe/Paris (Paris, France)"
};

// The zones the text may mean, best first: database names whose last part starts with it, then
// those that hold it, then the zones of the atlas's best places of that name.
std::vector<ZoneMatch> MatchZones(QStringView typed, const Atlas &atlas, int limit);

// The name of the zone the text names: itself when it is a zone as written, else the one
// database name it spells, whole or by its last part; none when it names no zone or several.
std::optional<QString> ZoneSpelledAs(QStringView typed);
