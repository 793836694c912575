#include "DrawingRecorder.h"

#include "render/Geometry.h"
#include "render/LogicalFont.h"

#include <cmath>

DrawingRecorder::DrawingRecorder(DrawingSurface &surface)
    : m_surface(surface)
{
    m_surface.SetObserver(this);
}

DrawingRecorder::~DrawingRecorder()
{
    m_surface.SetObserver(nullptr);
}

void DrawingRecorder::clear()
{
    lines.clear();
    texts.clear();
    arcs.clear();
    polygons.clear();
    deviceLines.clear();
    fills.clear();
}

std::vector<RecordedText> DrawingRecorder::textsReading(std::string_view text) const
{
    std::vector<RecordedText> found;
    for (const RecordedText &recorded : texts) {
        if (recorded.text == text)
            found.push_back(recorded);
    }
    return found;
}

void DrawingRecorder::LineDrawn(
    const DrawingSurface &surface, PointXY from, PointXY to, Colour colour, LineForm)
{
    lines.push_back({from, to, colour, surface.DrawWidth, surface.DrawStyle});
}

void DrawingRecorder::TextPrinted(const DrawingSurface &surface,
                                  std::string_view text,
                                  PointXY at,
                                  const LogicalFont *font)
{
    RecordedText recorded{std::string(text),
                          at,
                          surface.ForeColor,
                          surface.FontSize,
                          surface.FontBold,
                          surface.FontItalic,
                          std::nullopt,
                          0,
                          0};
    if (font)
        recorded.font = *font;
    // Measuring goes through the surface's current font, which is the one printed with.
    recorded.width = m_surface.TextWidth(text);
    recorded.height = m_surface.TextHeight(text);
    texts.push_back(std::move(recorded));
}

void DrawingRecorder::ArcDrawn(const DrawingSurface &,
                               PointXYLong topLeft,
                               PointXYLong bottomRight,
                               PointXYLong start,
                               PointXYLong end)
{
    arcs.push_back({topLeft, bottomRight, start, end});
}

void DrawingRecorder::PolygonDrawn(const DrawingSurface &, std::span<const PointXYLong> points)
{
    polygons.emplace_back(points.begin(), points.end());
}

void DrawingRecorder::LineToDrawn(const DrawingSurface &, PointXYLong from, PointXYLong to)
{
    deviceLines.emplace_back(from, to);
}

void DrawingRecorder::FloodFilled(const DrawingSurface &surface,
                                  PointXYLong start,
                                  Colour colour,
                                  int)
{
    fills.push_back({start, colour, surface.FillColor});
}

double WheelAngleOf(PointXY point)
{
    // x = -r cos theta, y = r sin theta
    const double degrees = std::atan2(point.y, -point.x) / DegToRad;
    return degrees < 0 ? degrees + 360 : degrees;
}

double RadiusOf(PointXY point)
{
    return std::hypot(point.x, point.y);
}
