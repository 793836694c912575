// The chart file: UTF-8 JSON holding up to five charts, each birth data (computed here) or ready
// positions taken from elsewhere, with optional ring point lists and aspect orbs and colours.
// A file is read whole or refused with a message that names the field and the reason.
//
//   {"charts": [
//     {"name": "Example", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
//      "latitude": 52.52, "longitude": 13.405, "houses": "placidus"},
//     {"name": "Transits", "date": "now", "latitude": 52.52, "longitude": 13.405},
//     {"name": "From elsewhere", "points": [{"number": 3, "longitude": 43.9, "speed": 0.97}],
//      "cusps": [12 longitudes]}],
//    "planets": [point numbers], "extra": [point numbers],
//    "aspects": [{"aspect": 90, "orb": 6, "colour": "#ff0000"}]}
//
// Entry k of "charts" is chart k (1..5). A birth chart may also give "node" ("true", "mean") and
// "ayanamsa" (a name such as "lahiri", the default); a ready chart "ayanamsa" in degrees.
// "planets" and "extra" may also stand in a chart, for that chart alone.
#pragma once

#include "chart/OrbTable.h"
#include "chart/BirthData.h"
#include "chart/ChartOptions.h"
#include "chart/ChartRecord.h"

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
    std::optional<BirthData> Birth;    // what it was computed from; none for ready positions
};

struct ChartFileContents
{
    std::vector<LoadedChart> Charts; // chart k at [k - 1], 1..5 of them
    AspectTable Aspects = DefaultAspectKinds;
    QStringList Notes; // "Chart 2 (Transits): ..." for what the computation left out
    QString Error;     // non-empty: the file is refused and Charts is empty

    bool ok() const { return Error.isEmpty(); }
    std::vector<ChartRecord> records() const;
};

struct ChartFileOptions
{
    QDateTime Now;           // the moment of "now" charts; the clock's when invalid
    QString EphemerisFolder; // empty: the default
};

ChartFileContents ReadChartFile(QByteArrayView json, const ChartFileOptions &options = {});
// The file at `path`; a file that cannot be read is refused with the reason.
ChartFileContents ReadChartFileAt(const QString &path, const ChartFileOptions &options = {});

inline constexpr qsizetype MaxChartFileBytes = 1 << 20;
