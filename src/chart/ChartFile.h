// The chart file: UTF-8 JSON holding up to five charts, each birth data (computed here) or ready
// positions taken from elsewhere, with optional ring point lists and aspect settings.
// A file is read whole or refused with a message that names the field and the reason.
//
//   {"charts": [
//     {"name": "Example", "place": "Berlin, Land Berlin, DE", "date": "1990-05-04",
//      "time": "13:20", "zone": "Europe/Berlin", "latitude": 52.52, "longitude": 13.405,
//      "houses": "placidus"},
//     {"name": "Transits", "date": "now", "latitude": 52.52, "longitude": 13.405},
//     {"name": "From elsewhere", "points": [{"number": 3, "longitude": 43.9, "speed": 0.97}],
//      "cusps": [12 longitudes]}],
//    "planets": [point numbers], "extra": [point numbers],
//    "aspects": [{"aspect": 90, "orb": 6, "orbBetween": 3, "colour": "#ff0000", "show": true,
//                 "line": "dotted"}],
//    "aspectGroups": ["planets", "angles", "nodes", "asteroids"]}
//
// Entry k of "charts" is chart k (1..5). A birth chart may also give "calendar" ("gregorian",
// the default, or "julian"), "node" ("true", "mean") and "ayanamsa" (a name such as "lahiri",
// the default); a ready chart "ayanamsa" in degrees. "planets" and "extra" may also stand in a
// chart, for that chart alone.
//
// Reading is two steps: ParseChartFile (ChartFileData.h) reads what the file says, and
// ComputeCharts turns that into charts with the ephemeris.
#pragma once

#include "chart/BirthData.h"
#include "chart/ChartFileData.h"
#include "chart/ChartOptions.h"
#include "chart/ChartRecord.h"
#include "chart/OrbTable.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct LoadedChart
{
    ChartRecord Chart;
    QDateTime Universal;               // invalid for ready positions
    std::optional<HouseSystem> Houses; // the system used; none for ready positions
    QString Place;                     // the birth place as the file names it; may be empty
    std::optional<BirthData> Birth;    // what it was computed from; none for ready positions
    ChartKind Kind = ChartKind::Natal;
    // The moment a transit, progressed or directed chart is for; invalid for other kinds. For a
    // progression Universal is the progressed moment, for a directed chart the birth's.
    QDateTime For;
    // What its computation left out or replaced, each named "Chart 2 (Transits): ..." as among
    // the file's notes.
    QStringList Notes;
};

struct ComputedCharts
{
    std::vector<LoadedChart> Charts; // chart k at [k - 1], 1..5 of them
    AspectTable Aspects = DefaultAspectKinds;
    AspectPointGroups AspectGroups;

    std::vector<ChartRecord> records() const;
};

// Error non-empty: the file is refused and Charts is empty. Notes: "Chart 2 (Transits): ..."
// for what the computation left out.
using ChartFileContents = Outcome<ComputedCharts>;

struct ChartFileOptions
{
    QDateTime Now;           // the moment of "now" charts; the clock's when invalid
    QString EphemerisFolder; // empty: the default
};

// The charts of a parsed file, computed on the calling thread.
ChartFileContents ComputeCharts(const ChartFileData &fileData,
                                const ChartFileOptions &options = {});

// What the chart file at `path` says; a file that cannot be read is refused with the reason.
ParsedChartFile ParseChartFileAt(const QString &path);

// Parses and computes.
ChartFileContents ReadChartFile(QByteArrayView json, const ChartFileOptions &options = {});
// The file at `path`; a file that cannot be read is refused with the reason.
ChartFileContents ReadChartFileAt(const QString &path, const ChartFileOptions &options = {});

inline constexpr qsizetype MaxChartFileBytes = 1 << 20;

struct ComputedChart;
// A computed chart with what it was computed from.
LoadedChart LoadedFrom(const Outcome<ComputedChart> &computed, const BirthData &birth);

// How a chart is named in listings and notes: its name, or "Chart k" when it has none.
QString ChartDisplayName(const QString &name, int chartNumber);
