#include "render/SurfaceRoutines.h"

#include "render/CheckedMath.h"
#include "render/DrawingSurface.h"

#include <cmath>

PointXY PrintCentred(DrawingSurface &surface, std::string_view text, PointXY point)
{
    const PointXY topLeft{point.x - surface.TextWidth(text) / 2,
                          point.y - surface.TextHeight(text) / 2};
    surface.CurrentX = topLeft.x;
    surface.CurrentY = topLeft.y;
    surface.Print(text);
    return topLeft;
}

void DrawArc(DrawingSurface &surface, float cx, float cy, float r, float a1, float a2)
{
    const double x = cx, y = cy, radius = r;
    surface.Arc(ToInt32(x - radius),
                ToInt32(y - radius),
                ToInt32(x + radius),
                ToInt32(y + radius),
                ToInt32(x - radius * std::cos(a1)),
                ToInt32(y + radius * std::sin(a1)),
                ToInt32(x - radius * std::cos(a2)),
                ToInt32(y + radius * std::sin(a2)));
}

void DrawMarkerBox(DrawingSurface &surface, float x, float y)
{
    surface.Line(x - 2, y - 2, x + 2, y + 2, 0, LineForm::Box);
}

void DrawCircleMarker(DrawingSurface &surface, float &r, Int16 WheelRadius)
{
    constexpr Colour LightGrey = 0xC0C0C0;
    // The marker goes on the overlay; whatever happens, later drawing goes to the picture again.
    struct BackToPicture
    {
        DrawingSurface &surface;
        ~BackToPicture() { surface.AutoRedraw = true; }
    } backToPicture{surface};
    surface.AutoRedraw = false;
    surface.Cls();
    surface.DrawWidth = 3;
    surface.DrawStyle = DrawStyleDot;
    if (r >= WheelRadius)
        r = static_cast<float>(WheelRadius - 1);
    surface.Circle(0, 0, r, LightGrey); // a wide pen draws the dotted style solid: a grey ring
    surface.DrawWidth = 1;
    surface.Circle(0, 0, r, 0);
    surface.DrawStyle = DrawStyleSolid;
    DrawMarkerBox(surface, -r, 0);
    DrawMarkerBox(surface, r, 0);
    DrawMarkerBox(surface, 0, -r);
    DrawMarkerBox(surface, 0, r);
}

TextState::TextState(DrawingSurface &surface)
    : m_surface(surface)
    , m_size(surface.FontSize)
    , m_bold(surface.FontBold)
    , m_italic(surface.FontItalic)
{}

TextState::~TextState()
{
    m_surface.FontSize = m_size;
    m_surface.FontBold = m_bold;
    m_surface.FontItalic = m_italic;
}
