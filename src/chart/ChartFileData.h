// What a chart file says, before anything is computed: each chart's birth data or ready
// positions, the ring point lists and the aspect settings. ParseChartFile reads it from JSON
// without touching the ephemeris, WriteChartFile writes it back so that it parses to equal
// data, and ComputeCharts turns it into the charts the rings draw. The editor's Chart Data dialog
// and Transits Now build data directly.
#pragma once

#include "base/Outcome.h"
#include "chart/BirthData.h"
#include "chart/ChartKind.h"
#include "chart/ChartRecord.h"
#include "chart/OrbTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <variant>
#include <vector>

// Positions computed elsewhere: the points and the twelve cusps as given.
struct ReadyChartEntry
{
    QString Name; // empty when the file gives none
    std::vector<ChartPoint> Points;
    std::array<double, ChartCuspCount> Cusps{};
    std::optional<double> Ayanamsa; // degrees; none: Lahiri's at J2000

    bool operator==(const ReadyChartEntry &) const = default;
};

// A chart derived from other charts of the file, its fields as the file gives them: what is not
// given comes from the chart it is derived from when it is computed.
struct DerivedChartEntry
{
    ChartKind Kind = ChartKind::Transits;
    std::vector<int> Of; // chart numbers, 1 to 5: one chart, two for a composite or Davison chart
    QString Name;
    // The moment of transits, the moment a progressed or directed chart is for, the day a lunar
    // return is searched from (Date only).
    bool Now = false;
    QDate Date;    // invalid: not given
    QTime Time;    // invalid: not given (12:00)
    QString Zone;  // empty: the zone of chart Of
    int Year = 0;  // of a solar return
    QString Place; // a place of its own (transits, returns); shown only
    std::optional<double> Latitude;
    std::optional<double> Longitude;
    std::optional<HouseSystem> Houses;
    std::optional<ProgressedAngles> Angles;

    bool operator==(const DerivedChartEntry &) const = default;
};

struct ChartEntry
{
    std::variant<BirthData, ReadyChartEntry, DerivedChartEntry> Data;
    // This chart's own ring lists, overriding the file's; none: the file's (or the defaults).
    std::optional<std::vector<int>> PlanetRingPoints;
    std::optional<std::vector<int>> ExtraRingPoints;

    friend bool operator==(const ChartEntry &a, const ChartEntry &b);
};

struct ChartFileData
{
    std::vector<ChartEntry> Charts; // chart k at [k - 1], 1..5 of them
    std::optional<std::vector<int>> PlanetRingPoints;
    std::optional<std::vector<int>> ExtraRingPoints;
    AspectTable Aspects = DefaultAspectKinds; // "aspects": AspectSettings per aspect
    AspectPointGroups AspectGroups;           // "aspectGroups": the kinds of point aspected

    bool operator==(const ChartFileData &) const = default;
};

// Field by field, as a chart file tells them apart.
bool SameBirthData(const BirthData &a, const BirthData &b);

// Error non-empty: refused, naming the chart, the field and the reason; Value is then empty.
using ParsedChartFile = Outcome<ChartFileData>;

// Reads a chart file's JSON; no ephemeris is touched.
ParsedChartFile ParseChartFile(QByteArrayView json);
// The chart file's JSON for the data: ParseChartFile gives back equal data.
QByteArray WriteChartFile(const ChartFileData &fileData);
