// The wheel renderer: draws a whole design on the preview from scratch, fitted to its size, with
// the charts given (the sample unless told otherwise); and the drawing routines of its own
// sequence (circles, aspect lines).
#pragma once

#include "design/FieldTypes.h"
#include "render/Geometry.h"

#include <vector>

class DrawingSurface;
class LayoutMap;
class UserDialogs;
class ChartSet;
struct ChartAspect;
struct ChartsDrawn;
struct ChartRecord;
struct HostColorTables;
struct WheelDesign;
struct WheelRenderContext;

// What a drawing laid out: the wheel's outer radius in pixels at this size, its centre in device
// pixels of the surface and the text scale.
struct WheelLayout
{
    Int16 WheelRadius = 0;
    PointXY Centre;
    float FontScale = 1;
};

// Draws the design with the charts on the surface, whose origin must be its centre, and returns
// the layout. From the circles on, a ring or statement that fails is skipped and the rest still
// drawn. The busy pointer is shown meanwhile when dialogs are given. Raises RunTimeError when the
// surface is too large for the wheel's 16-bit radius. With a layout map the point and zodiac
// rings report their texts to it.
WheelLayout DrawWheel(const WheelDesign &design,
                      DrawingSurface &surface,
                      const HostColorTables &colors,
                      const ChartSet &charts,
                      UserDialogs *dialogs = nullptr,
                      LayoutMap *layoutMap = nullptr);

// The design drawn with the sample chart.
WheelLayout DrawWheel(const WheelDesign &design,
                      DrawingSurface &surface,
                      const HostColorTables &colors,
                      UserDialogs *dialogs = nullptr);

// The points of chart c that the design's point rings draw.
std::vector<int> DrawnPointsOf(const WheelDesign &design, const ChartRecord &chart, int c);

// The charts the aspect lines join, their numbers and the aspects between them.
struct AspectsDrawn
{
    const ChartRecord &from;
    const ChartRecord &to;
    int fromNumber;
    int toNumber;
    std::vector<ChartAspect> aspects;
};

// What the design draws of a chart set whose charts 1..ownCharts are its own: the rings each
// aspected chart places and the pair of charts its aspect lines join (none when it draws no
// aspect lines or they would show the sample's own).
ChartsDrawn ChartsDrawnBy(const WheelDesign &design, int ownCharts);
// How many charts the design draws: charts 1..n, at least one.
int ChartsShownBy(const WheelDesign &design);

// The From chart's own aspects, or those found between the From and To charts when both are
// real charts of the design. A chart number outside the design's charts means chart 1 for From
// and the From chart itself for To. A real chart's lines join only the points its rings draw;
// the sample's five aspects are drawn as they are.
AspectsDrawn AspectsDrawnFor(const WheelDesign &design, const ChartSet &charts);

// Circles 1..NumCircles, then the fill of the background around the wheel.
void DrawCircles(const WheelRenderContext &wheel);

// Circle n with its outline and fill.
void DrawCircle(const WheelRenderContext &wheel, int n);

// The aspect lines of the design's From chart, or between its From and To charts when both are
// real charts, on the base ascendant asc.
void DrawAspectLines(const WheelRenderContext &wheel, float asc);
