// The drawing surface the wheel is drawn on: a picture of fixed pixel size with a movable
// coordinate origin, the drawing state of a picture box (text position, colours, pen, fill, font)
// and its drawing methods, plus the device-level operations the ring renderers use (arcs,
// polygons, pen moves, flood fills, pixel reads, turned fonts).
//
// The surface checks every call and hands it, in device pixels, to its back end (see
// DrawingBackEnd): the pixels of the preview and the PNG (RasterDrawing, the default), or the
// vector items of PDF, SVG and printing (VectorDrawing). The renderers draw the same way on
// either. On pixels the picture is a persistent off-screen image plus an erasable overlay. With
// AutoRedraw true (the normal state) everything is drawn into the image; with AutoRedraw false
// lines, circles, text and device operations are drawn into the overlay, and Cls then erases only
// the overlay so that the image shows again unchanged (the temporary selection markers). GetPixel
// and ExtFloodFill always read and fill the image: the renderers use them with AutoRedraw true.
// Vector items keep only what is drawn with AutoRedraw true.
//
// Lines, circles, arcs and polygons are drawn without antialiasing, so that the flood fills and
// GetPixel see exact colours; text is antialiased. Pen width 1 draws solid, dashed, dotted,
// dash-dot, dash-dot-dot or invisible lines (DrawStyle 0..5); wider pens draw solid lines with
// round ends, except that style 5 stays invisible.
//
// A surface has a device pixel ratio r (1 by default): its picture then holds r times as many
// pixels each way as its interior has surface units, and everything is drawn at that density:
// positions and radii times r, fonts r times as large, pens round(w * r) pixels wide (a one-unit
// pen keeps its dash pattern, stretched by r). The device-level operations and the picture are
// in device pixels; ToDevice is the one conversion from surface coordinates to them (with
// DevicePosition, its unrounded form).
//
// The state is held in public fields named like the picture box's properties; an invalid value
// (a pen width below 1, a style outside 0..5, a fill style other than 0 or 1, a text size that is
// not a positive number up to 2160 points) raises a RunTimeError at the drawing call that uses
// it, as does a coordinate that is NaN or lies more than 2^27 pixels away.
#pragma once

#include "design/FieldTypes.h"
#include "render/Geometry.h"
#include "render/LogicalFont.h"

#include <QImage>
#include <QString>

#include <memory>
#include <span>
#include <string_view>

class DrawingObserver;
class QPainter;
class VectorDrawing;
struct DrawingGroup;

// A font created on the surface; null stands for the surface's own font (FontName, FontSize,
// FontBold, FontItalic).
using FontHandle = std::shared_ptr<const LogicalFont>;

// The forms of the Line method.
enum class LineForm {
    Segment,  // a straight line between the two points
    Box,      // the outline of the rectangle; its interior filled as FillStyle and FillColor say
    FilledBox // the rectangle filled with the line colour
};

// ExtFloodFill modes: fill up to a border colour, or the region of exactly one colour.
inline constexpr int FloodFillBorder = 0;
inline constexpr int FloodFillSurface = 1;

inline constexpr Int16 DrawStyleSolid = 0;
inline constexpr Int16 DrawStyleDash = 1;
inline constexpr Int16 DrawStyleDot = 2;
inline constexpr Int16 DrawStyleDashDot = 3;
inline constexpr Int16 DrawStyleDashDotDot = 4;
inline constexpr Int16 DrawStyleInvisible = 5;

inline constexpr Int16 FillStyleSolid = 0;
inline constexpr Int16 FillStyleTransparent = 1;

inline constexpr float MaxFontSize = 2160.0f; // points
inline constexpr double MaxDevicePixelRatio = 8.0;

// The shape a flood fill covers, in the surface's coordinates with the wheel's centre at
// 'centre': everything outside a circle, an annulus, or the part of an annulus between two
// angles. Angles are the renderers' polar angles: a longitude minus the ascendant drawn at nine
// o'clock, degrees, the sector running counter-clockwise from 'from' to 'to'.
struct FillRegion
{
    enum class Shape { OutsideCircle, Annulus, AnnularSector };

    Shape shape = Shape::OutsideCircle;
    PointXY centre;
    float innerRadius = 0;
    float outerRadius = 0;
    double from = 0;
    double to = 0;

    static FillRegion OutsideCircle(PointXY centre, float radius);
    static FillRegion Annulus(PointXY centre, float inner, float outer);
    static FillRegion Sector(PointXY centre, float inner, float outer, double from, double to);
};

class DrawingSurface
{
public:
    // A surface of the given interior size in pixels, cleared to BackColor, origin top-left; it
    // draws pixels, or with 'vector' only the vector items kept there (not owned by the surface).
    explicit DrawingSurface(int width = 1, int height = 1, VectorDrawing *vector = nullptr);
    ~DrawingSurface();
    DrawingSurface(const DrawingSurface &) = delete;
    DrawingSurface &operator=(const DrawingSurface &) = delete;

    // A new interior size (at least 1 x 1): the picture is cleared to BackColor and the
    // overlay erased; the scale origin is kept.
    void Resize(int width, int height);

    // A new device pixel ratio, clamped to 1..MaxDevicePixelRatio (anything not a number is 1):
    // the picture is sized to match and cleared as by Resize.
    void SetDevicePixelRatio(double ratio);
    double DevicePixelRatio() const;

    float ScaleWidth() const;
    float ScaleHeight() const;

    // The preview's scale: the origin at the centre (ScaleLeft = -ScaleWidth / 2,
    // ScaleTop = -ScaleHeight / 2).
    void CentreOrigin();

    // --- State ---------------------------------------------------------------------------
    float ScaleLeft = 0; // surface coordinates of the interior's top-left corner
    float ScaleTop = 0;
    float CurrentX = 0; // the text position: Print puts the text's top-left corner here
    float CurrentY = 0;
    Colour ForeColor = 0;        // lines, circle outlines and text
    Colour BackColor = 0xFFFFFF; // what Cls clears to
    Int16 DrawWidth = 1;         // pen width in pixels
    Int16 DrawStyle = DrawStyleSolid;
    Int16 FillStyle = FillStyleTransparent;
    Colour FillColor = 0; // closed shapes, Polygon and ExtFloodFill
    QString FontName = QStringLiteral("VH Sans Serif 3");
    float FontSize = 9; // points
    bool FontBold = false;
    bool FontItalic = false;
    bool AutoRedraw = true;

    // --- Methods in surface coordinates -------------------------------------------------
    // AutoRedraw true: clears the image to BackColor and erases the overlay; AutoRedraw false:
    // erases only the overlay. The text position goes to the top-left corner.
    void Cls();

    // A line from (x1, y1) to (x2, y2) with the pen in ForeColor; the text position moves to
    // (x2, y2).
    void Line(float x1, float y1, float x2, float y2);
    // The same with an explicit colour, or a box or filled box in that colour.
    void
    Line(float x1, float y1, float x2, float y2, Colour colour, LineForm form = LineForm::Segment);

    // A circle of radius r around (x, y), outlined with the pen in ForeColor, its interior
    // filled with FillColor when FillStyle is 0. The text position moves to (x, y).
    void Circle(float x, float y, float r);
    // The same with an explicit outline colour instead of ForeColor.
    void Circle(float x, float y, float r, Colour colour);

    // Draws 8-bit text in ForeColor with the current font, transparent, its top-left corner at
    // the text position (turned about that corner by a selected font's escapement); the text
    // position then moves to the start of the next line.
    void Print(std::string_view text);

    // The size of the text with the current font (unturned), in surface units.
    float TextWidth(std::string_view text);
    float TextHeight(std::string_view text);

    // --- Device-level operations, in whole pixels from the interior's top-left corner ---------
    // The device pixel of a surface point: ((x - ScaleLeft) * r, (y - ScaleTop) * r), rounded to
    // even.
    PointXYLong ToDevice(double x, double y) const;
    // The same unrounded, in single precision: the centre of a shape drawn around a device point.
    PointXY DevicePosition(float x, float y) const;
    // The width in device pixels of a pen DrawWidth units wide: round(w * r), at least 1.
    Int32 DevicePenWidth(Int16 drawWidth) const;

    // The arc of the ellipse inscribed in the box (right and bottom exclusive), counter-clockwise
    // on screen from the ray through the start point to the ray through the end point; a start
    // ray equal to the end ray draws the whole ellipse.
    void Arc(Int32 left,
             Int32 top,
             Int32 right,
             Int32 bottom,
             Int32 xStart,
             Int32 yStart,
             Int32 xEnd,
             Int32 yEnd);

    // A closed polygon: outlined with the pen, filled with FillColor when FillStyle is 0.
    void Polygon(std::span<const PointXYLong> points);

    // Moves the device pen position; LineTo draws from it to (x, y), the end pixel excluded,
    // and moves it there.
    void MoveToEx(Int32 x, Int32 y);
    void LineTo(Int32 x, Int32 y);

    // FloodFillSurface: fills the 4-connected region of exactly the given colour that contains
    // (x, y); FloodFillBorder: the region up to the given border colour. The fill is FillColor
    // when FillStyle is 0 and nothing otherwise. Returns false when nothing could be filled.
    bool ExtFloodFill(Int32 x, Int32 y, Colour colour, int fillType);

    // States the shape the next ExtFloodFill floods, for the vector back end, which fills that
    // shape where the flood would fill pixels; the pixels ignore it. A flood without a statement
    // leaves the vector drawing as it is.
    void StateFloodRegion(const FillRegion &region);

    // The colour of the image's pixel at (x, y); 0xFFFFFFFF outside the picture.
    Colour GetPixel(Int32 x, Int32 y) const;

    // A font from a description; select it to print with it, delete it after use.
    FontHandle CreateFontIndirect(const LogicalFont &description);
    // Makes the font current for Print, TextWidth and TextHeight and returns the one that was
    // current before; null selects the surface's own font again.
    FontHandle SelectObject(FontHandle font);
    // Releases a created font (the handle becomes null); a selected font stays usable until it
    // is deselected.
    void DeleteObject(FontHandle &font);

    // Reports every drawing call to the observer from now on; null detaches it. The surface does
    // not own the observer.
    void SetObserver(DrawingObserver *observer);

    // Everything drawn until the matching EndGroup stands for what the group says (a ring, a
    // point, a sign, a cusp, an aspect line), for a vector picture that keeps the structure; the
    // pixels ignore it. Groups nest.
    void BeginGroup(const DrawingGroup &group);
    void EndGroup();

    // --- The picture (a surface drawing pixels; null or nothing for vector items) -----------
    // The persistent image (RGB32), in device pixels.
    const QImage &Image();
    // What the window shows: the image with the overlay on top, in device pixels.
    QImage Composed();
    // Paints the composed picture with its top-left corner at the painter's origin, one device
    // pixel of the picture on each device pixel of a painter whose device has the same ratio.
    void PaintTo(QPainter &painter);

private:
    class Implementation;
    std::unique_ptr<Implementation> d;
};

// COLORREF 0x00BBGGRR and Qt's 0xAARRGGBB; the high byte of a COLORREF is ignored.
QRgb ToQRgb(Colour colour);
Colour ToColour(QRgb rgb);
