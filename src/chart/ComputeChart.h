// Computes a chart from birth data with the Swiss Ephemeris: the Sun to Pluto, the node, Chiron,
// Ceres, Pallas, Juno and Vesta, the angles, the Vertex, the East Point and the Part of Fortune,
// and any other point of the point table the library gives (the Uranian and hypothetical points,
// Hygeia, Astraea) that the rings show; the houses, the ayanamsa and, when asked, the chart's
// aspects (a chart set finds them itself, for the points a drawing shows: ChartSet.h).
#pragma once

#include "base/Outcome.h"
#include "chart/OrbTable.h"
#include "chart/BirthData.h"
#include "chart/ChartRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The ephemeris files of the swe-basic-data package.
inline constexpr const char *DefaultEphemerisFolder = "/usr/share/libswe/ephe";

// The rings' default points: the sample's twelve kinds on the planet ring, the angles, the South
// Node, the Part of Fortune, the Vertex and the four main asteroids on the extra ring.
inline constexpr std::array<int, 12> DefaultPlanetRingPoints = {
    1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 13};
inline constexpr std::array<int, 9> DefaultExtraRingPoints = {22, 23, 21, 26, 24, 17, 15, 16, 14};

struct ChartRequest
{
    BirthData Birth;
    QDateTime Now;                     // the moment of a "now" chart; the clock's when invalid
    std::vector<int> PlanetRingPoints; // empty: the defaults
    std::vector<int> ExtraRingPoints;  // empty: the defaults
    // The chart's aspects within itself are found with this table; none for a chart of a chart
    // set, whose aspects the set finds for what is drawn.
    std::optional<AspectTable> Aspects = DefaultAspectKinds;
    QString EphemerisFolder = QString::fromLatin1(DefaultEphemerisFolder);
};

struct ComputedChart
{
    ChartRecord Chart;                              // IsSample false; its Name from the birth data
    QDateTime Universal;                            // the moment computed, in UTC
    HouseSystem HousesUsed = HouseSystem::Placidus; // differs from the request at polar latitudes
};

// Error non-empty: nothing was computed (e.g. a local time that never was). Notes: points left
// out, the polar fallback, an analytic ephemeris used.
using ChartComputation = Outcome<ComputedChart>;

// Computes on the calling thread; the library's settings are made on it first.
ChartComputation ComputeChart(const ChartRequest &request);
ChartComputation ComputeChart(const BirthData &birth);

// The chart of a moment in universal time at the place and with the choices of `settings.Birth`
// (its moment unused): derived charts are computed for moments no clock in a zone names.
ChartComputation ComputeChartAt(const QDateTime &universal, ChartRequest settings);

struct HousePositions;

// Gives the chart these houses: its cusps, Ascendant and Midheaven, and the points that go with
// them (the angles, the Vertex, the East Point and the Part of Fortune, from its Sun and Moon).
void PlaceHouses(ChartRecord &chart, const HousePositions &houses);

// The points of each ring list (the defaults for an empty list) that the chart has, in order.
void ShowRingPoints(ChartRecord &chart,
                    const std::vector<int> &planets,
                    const std::vector<int> &extra);
