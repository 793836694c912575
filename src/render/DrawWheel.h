// The wheel renderer: draws a whole design on the preview from scratch, fitted to its size, with
// the sample chart; and the drawing routines of its own sequence (circles, aspect lines).
#pragma once

#include "design/FieldTypes.h"

class DrawingSurface;
class UserDialogs;
struct HostColorTables;
struct WheelDesign;
struct WheelRenderContext;

// Draws the design on the surface, whose origin must be its centre. Writes the design's
// WheelRadius (the wheel's outer radius in pixels at this size). From the circles on, a ring or
// statement that fails is skipped and the rest still drawn. The busy pointer is shown meanwhile
// when dialogs are given.
void DrawWheel(WheelDesign &design,
               DrawingSurface &surface,
               const HostColorTables &colors,
               UserDialogs *dialogs = nullptr);

// Circles 1..NumCircles, then the fill of the background around the wheel.
void DrawCircles(const WheelRenderContext &wheel);

// Circle n with its outline and fill.
void DrawCircle(const WheelRenderContext &wheel, int n);

// The aspect lines with the sample aspects, on the base ascendant asc.
void DrawAspectLines(const WheelRenderContext &wheel, float asc);
