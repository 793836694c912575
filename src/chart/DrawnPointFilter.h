// Which of the aspects found a wheel draws: only those joining points its rings draw, never two
// angles (their aspects are the houses' own geometry) nor a point and its axis partner (the
// nodes, always opposed), and only between the kinds of point chosen to take part.
#pragma once

#include "chart/ChartRecord.h"
#include "chart/OrbTable.h"

#include <vector>

enum class AspectPointKind { Planet, Angle, Node, Asteroid };

// The kind of a point number: the Ascendant, Midheaven, Vertex and East Point are angles, the
// two lunar nodes nodes, Vesta to Astraea asteroids; every other point counts as a planet.
AspectPointKind AspectPointKindOf(int point);

// Whether points of that number take part in aspects under the groups chosen.
bool TakesPart(int point, const AspectPointGroups &groups);

// The points drawn of a chart on its rings: its planets ring's list when that ring is placed and
// its extra ring's when that one is; a point listed twice counts once.
std::vector<int> DrawnPoints(const ChartRecord &chart, bool planetsPlaced, bool extraPlaced);

// The aspects whose kind the table shows.
std::vector<ChartAspect> AspectsShown(const std::vector<ChartAspect> &aspects,
                                      const AspectTable &table);

// The aspects that join a drawn point of one chart (fromDrawn) to a drawn point of another
// (toDrawn), or of one chart within itself when sameChart, both of kinds taking part, leaving out
// angle-to-angle aspects and, within one chart, the North Node with the South Node.
std::vector<ChartAspect> AspectsBetweenDrawnPoints(const std::vector<ChartAspect> &aspects,
                                                   const std::vector<int> &fromDrawn,
                                                   const std::vector<int> &toDrawn,
                                                   bool sameChart,
                                                   const AspectPointGroups &groups = {});
