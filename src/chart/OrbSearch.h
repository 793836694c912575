// Finds the aspects of a chart within itself, or between a point of one chart and a point of
// another (transits to a natal chart, synastry).
#pragma once

#include "chart/OrbTable.h"
#include "chart/ChartRecord.h"

#include <vector>

// The points of a chart that take part in aspects: those its rings show, or every point when
// the chart names no ring lists.
std::vector<ChartPoint> AspectPointsOf(const ChartRecord &chart);

// The kinds of the table whose Show is false are not searched for. Two points of one chart are
// in aspect within the kind's Orb, a point of one chart and a point of another within its
// OrbBetween.

// Each pair of distinct points of the chart at most once, the North and South Node pair left
// out (always opposed); FromPoint is the earlier point of the chart's order.
std::vector<ChartAspect> FindAspectsWithin(const ChartRecord &chart,
                                           const AspectTable &table = DefaultAspectKinds);

// Every point of `from` against every point of `to`.
std::vector<ChartAspect> FindAspectsBetween(const ChartRecord &from,
                                            const ChartRecord &to,
                                            const AspectTable &table = DefaultAspectKinds);

// The same searches over the points given, in their order: each pair of the list once (the node
// pair and a point with itself left out), and every point of one list against every point of the
// other. The two above search the points AspectPointsOf gives.
std::vector<ChartAspect> FindAspectsAmong(const std::vector<ChartPoint> &points,
                                          const AspectTable &table);
std::vector<ChartAspect> FindAspectsBetween(const std::vector<ChartPoint> &from,
                                            const std::vector<ChartPoint> &to,
                                            const AspectTable &table);

// How many searches of either kind this process has made: the tests count them per drawing.
long AspectSearchCount();
