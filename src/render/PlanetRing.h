// The point rings of a chart, its planets and its extra ring points: for every sample point its
// glyph, sign, degree and minute within the sign at fixed fractions of the ring's width, the
// retrograde mark of the sample's retrograde point, and radial ticks at the ring's edges. Items
// are placed exactly at their point's longitude, so close points overlap.
#pragma once

struct WheelRenderContext;
struct PlanetRingSettings;

enum class PointRingKind {
    Planets,         // glyphs are the points' glyph characters or abbreviations
    ExtraRingPoints, // glyphs are letters: "A" for point 1, "C" for point 3, "T" for point 20
};

// Draws one ring for the sample chart's points on a chart turned to asc. A run-time error ends
// the ring with what it has drawn so far.
void DrawPlanetRing(const WheelRenderContext &context,
                    const PlanetRingSettings &ring,
                    float asc,
                    PointRingKind kind);
