// The point rings of a chart, its planets and its extra ring points: for every point the ring
// shows its glyph, sign, degree and minute within the sign at fixed fractions of the ring's
// width, the retrograde mark of every retrograde point, and radial ticks at the ring's edges.
// The ticks stand at the points' longitudes. Of a real chart, points too close for their texts
// are spread apart in zodiacal order, as little as possible, each moved one joined to its
// longitude by a thin line; the sample's texts always stand at their points' longitudes. A real
// chart's ring whose degree, sign and minute positions are one shows them as one line ("12♌34",
// and "12♌34℞" when the retrograde mark's position is that too), and its extra ring shows the
// points' glyphs where the sample's shows letters.
#pragma once

#include "chart/ChartRecord.h"

#include <vector>

struct WheelRenderContext;
struct PlanetRingSettings;

enum class PointRingKind {
    Planets,         // glyphs are the points' glyph characters or abbreviations
    ExtraRingPoints, // the sample's glyphs are letters: "A" for point 1, "C" for point 3, "T"
                     // for point 20; a real chart's are the points' glyphs
};

// The points a ring of the kind shows, in drawing order: those of the chart's list for the kind
// that the chart has; a number listed twice is shown once.
std::vector<ChartPoint> PointsShown(const ChartRecord &chart, PointRingKind kind);

// Draws one ring for the chart's points of the ring's kind on a chart turned to asc. A run-time
// error ends the ring with what it has drawn so far.
void DrawPlanetRing(const WheelRenderContext &context,
                    const PlanetRingSettings &ring,
                    const ChartRecord &chart,
                    float asc,
                    PointRingKind kind);
