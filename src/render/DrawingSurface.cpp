/*
 * Turns drawing calls into checked device-pixel work and hands it to one back end, either the
 * surface's own pixels or a vector drawing supplied by the caller. Line, Circle, Print and the
 * text measures work in surface units, shifted by ScaleLeft and ScaleTop and multiplied by the
 * device ratio, while Arc, Polygon, MoveToEx, LineTo and the flood fill take device pixels as they
 * are. Pen, fill, colour and font are read from the surface's fields at each call, so they have to
 * be set beforehand. Text goes through a per-thread list of resolved fonts that also remembers the
 * laid-out labels; references into that list last only until the next font lookup. An attached
 * observer is told of the drawing calls.
 */
#include "render/DrawingSurface.h"

#include "base/VectorUnitState.h"
#include "design/RunTimeError.h"
#include "render/CheckedMath.h"
#include "render/DrawingGroup.h"
#include "render/DrawingObserver.h"
#include "render/GlyphFaces.h"
#include "render/PixelRaster.h"
#include "render/RasterDrawing.h"
#include "render/VectorDrawing.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Device coordinates further out than this are refused, as the platform's drawing layer does.
constexpr double MaxDeviceCoordinate = 134217728.0; // 2^27
// Converts points at 72 to the inch into pixels at 96 to the inch: 12 points are 16 pixels at
// ratio 1.
constexpr double PixelsPerPoint = 96.0 / 72.0;
constexpr int MaxFontPixels = 2880; // 2160 points
// Once this many fonts are kept, the one unused for longest makes room for a new one.
constexpr int CachedFonts = 32;

// Rounds a device coordinate to a whole pixel and raises Overflow beyond the limit. Halves go to
// the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. What passes also
// fits an Int32, so callers may narrow the result.
long long CheckedDevice(double value)
{
    // Finiteness has to be checked first: a NaN would pass the comparison below, as every ordering
    // comparison with NaN is false.
    RequireFinite(value, "coordinate");
    if (std::fabs(value) > MaxDeviceCoordinate)
        throw RunTimeError(RunTimeErrorKind::Overflow, "coordinate outside the drawing range");
    return static_cast<long long>(std::nearbyint(value));
}

// Checks the range only; the coordinates are whole already, so the rounded results are dropped.
void CheckDevicePoint(Int32 x, Int32 y)
{
    CheckedDevice(x);
    CheckedDevice(y);
}

// A text laid out in one font: its characters, its width once measured and its glyphs once
// shaped, so that a label drawn again (every redraw draws the same few texts many times) is
// neither decoded nor shaped again.
struct LaidOutText
{
    QString decoded;
    // In device pixels; negative until the text is first measured.
    qreal width = -1;
    bool shaped = false;
    QList<QGlyphRun> runs; // positions from the top-left corner of the line
    // The ascent the layout used, which can differ from the font's own; Print makes up the
    // difference.
    qreal lineAscent = 0;
};

// A font that reaches this many texts forgets them all at once, which keeps the bookkeeping to a
// plain map.
constexpr std::size_t CachedTextsPerFont = 512;

// A font ready to draw with: the face it resolved to, its metrics and how its text is decoded.
struct ResolvedFont
{
    QString requestedFace;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    // In device pixels, as is pixelSize, so the same font at another device ratio is a separate
    // entry.
    int width = 0; // average character width asked for; 0 keeps the proportions
    QFont font;
    QFontMetricsF metrics{QFont()};
    GlyphEncoding encoding = GlyphEncoding::Windows1252;
    int id = 0; // tells whether the painter already draws with this font
    mutable std::unordered_map<std::string, LaidOutText> texts{};

    // Finds the entry for these bytes or adds one that is decoded but not yet measured or shaped.
    // The map may grow without moving its entries, but clearing it at the limit destroys them, so
    // a returned reference must not be kept across a request for another text.
    LaidOutText &laidOut(std::string_view text) const
    {
        const std::string key(text);
        const auto known = texts.find(key);
        if (known != texts.end())
            return known->second;
        if (texts.size() >= CachedTextsPerFont)
            texts.clear();
        LaidOutText entry;
        entry.decoded = DecodeGlyphText(text, encoding);
        return texts.emplace(key, std::move(entry)).first->second;
    }

    // The advance width in device pixels, measured on the first request only.
    qreal widthOf(std::string_view text) const
    {
        LaidOutText &entry = laidOut(text);
        if (entry.width < 0)
            entry.width = metrics.horizontalAdvance(entry.decoded);
        return entry.width;
    }

    // Shapes the text on the first request and returns the kept glyph runs afterwards.
    const LaidOutText &shaped(std::string_view text) const
    {
        LaidOutText &entry = laidOut(text);
        if (!entry.shaped) {
            // One line is created and given no width limit, so the text is not wrapped.
            QTextLayout layout(entry.decoded, font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            layout.endLayout();
            entry.runs = layout.glyphRuns();
            // Without a valid line the font's own ascent is used, which makes the shift in Print
            // zero.
            entry.lineAscent = line.isValid() ? line.ascent() : metrics.ascent();
            entry.shaped = true;
        }
        return entry;
    }

    // Compares the numbers and flags first, so the face names are compared only when all else
    // agrees.
    bool matches(const QString &face, int size, bool isBold, bool isItalic, int averageWidth) const
    {
        return pixelSize == size && bold == isBold && italic == isItalic && width == averageWidth &&
               requestedFace == face;
    }
};

// Fonts once resolved, with their laid-out texts, most recently used last: kept for every surface
// of the thread, as each redraw and each export draws the same few fonts and labels again.
std::vector<ResolvedFont> &ThreadFonts()
{
    // One list per thread, so no locking is needed and a font is not shared between threads.
    thread_local std::vector<ResolvedFont> fonts;
    // Fonts must not outlive the application: the main thread's go with it.
    static const bool released = [] {
        // The routine calls ThreadFonts itself, so it clears the list of the thread it runs in.
        // The static initialiser registers it once for the whole process.
        qAddPostRoutine([] { ThreadFonts().clear(); });
        return true;
    }();
    (void)released;
    return fonts;
}

// Numbers fonts from 1 across all threads, hence the atomic counter. A font dropped from the list
// and resolved again gets a new number, so equal numbers mean the same entry.
int NextFontId()
{
    static std::atomic<int> last{0};
    return ++last;
}

// Builds the font at a size in device pixels. The id is left at 0 and the texts empty;
// Implementation::font gives the number once the entry is in the list.
ResolvedFont MakeFont(const QString &face, int pixelSize, bool bold, bool italic, int width)
{
    const ResolvedFace resolved = ResolveFace(face);
    QFont font(resolved.family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    // Without kerning, a glyph's advance does not depend on its neighbour.
    font.setKerning(false);
    if (width > 0) {
        // The stretch is a percentage of the natural average width: 6 pixels asked for where the
        // face has 8 gives 75. The clamp keeps it within the range QFont accepts.
        const qreal natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(
                static_cast<int>(std::lround(std::clamp(100.0 * width / natural, 1.0, 4000.0))));
    }
    // The metrics are taken only now, so that they include the stretch.
    return {face, pixelSize, bold, italic, width, font, QFontMetricsF(font), resolved.encoding};
}

// Refuses pen settings before anything is drawn with them.
void CheckPen(Int16 drawWidth, Int16 drawStyle)
{
    if (drawWidth < 1)
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "pen width below 1");
    if (drawStyle < DrawStyleSolid || drawStyle > DrawStyleInvisible)
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "pen style outside 0..5");
}

// Tells whether shapes are filled, and raises InvalidArgument for a style that is neither solid
// nor transparent.
bool IsFilled(Int16 fillStyle)
{
    if (fillStyle != FillStyleSolid && fillStyle != FillStyleTransparent)
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "fill style other than 0 or 1");
    return fillStyle == FillStyleSolid;
}

// The font Print and the text measures use: a selected created font, or the surface's own.
struct CurrentFont
{
    // Refers into the thread's font list, where another lookup may move or drop the entry, so use
    // it before asking for any other font.
    const ResolvedFont &font;
    double escapement; // degrees counter-clockwise
};

// The size in whole device pixels, at least 1: 12 points at ratio 2 give 32.
int FontPixels(float points, double ratio)
{
    // Written as a negated range so that a NaN size is refused too.
    if (!(points > 0.0f && points <= MaxFontSize))
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "text size outside its range");
    return std::max(1, static_cast<int>(std::lround(points * PixelsPerPoint * ratio)));
}

// A length in surface units as whole device pixels at the ratio (ratio 1 keeps it).
int DevicePixels(long long units, double ratio)
{
    if (ratio == 1.0)
        return static_cast<int>(units);
    // Halves round away from zero: 3 units at ratio 1.5 are 4.5 and become 5 pixels.
    return static_cast<int>(std::lround(static_cast<double>(units) * ratio));
}

// Scales the dash runs with the device ratio so that dashes keep their look: runs of 3 and 1 at
// ratio 1.5 become 5 and 2. A run keeps at least one pixel, so neither dash nor gap vanishes.
DashPattern Stretched(DashPattern pattern, double ratio)
{
    if (ratio == 1.0)
        return pattern;
    for (int i = 0; i < pattern.count; ++i) {
        int &run = pattern.runs[static_cast<std::size_t>(i)];
        run = std::max(1, static_cast<int>(std::lround(run * ratio)));
    }
    return pattern;
}

} // namespace

// Colour holds red in its lowest byte and QRgb holds blue there, so the bytes change places:
// 0x112233 becomes 0xFF332211. The result is opaque, and the top byte of the Colour is ignored.
QRgb ToQRgb(Colour colour)
{
    return qRgb(static_cast<int>(colour & 0xFF),
                static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// The reverse of ToQRgb; alpha is dropped and the top byte is 0.
Colour ToColour(QRgb rgb)
{
    return static_cast<Colour>(qRed(rgb)) | (static_cast<Colour>(qGreen(rgb)) << 8) |
           (static_cast<Colour>(qBlue(rgb)) << 16);
}

class DrawingSurface::Implementation
{
public:
    // With a vector drawing no pixels are created and raster stays null. The initialisers rely on
    // raster being declared before backEnd, whose pointer may come from it.
    Implementation(int width, int height, VectorDrawing *vector)
        : raster(vector ? nullptr : std::make_unique<RasterDrawing>())
        , backEnd(vector ? static_cast<DrawingBackEnd *>(vector) : raster.get())
        , width(width)
        , height(height)
    {}

    std::unique_ptr<RasterDrawing> raster; // the pixels, unless the surface draws vector items
    // Not owned through this pointer: a vector drawing given by the caller must live for as long
    // as the surface is used.
    DrawingBackEnd *backEnd;
    int width; // the interior in surface units
    int height;
    double ratio = 1.0;
    // Where the next LineTo starts, in device pixels; independent of CurrentX and CurrentY.
    PointXYLong penPosition;
    // Null while the surface's own font fields apply.
    FontHandle selectedFont;
    DrawingObserver *observer = nullptr;
    std::optional<FillRegion> floodRegion; // stated for the next flood

    // The picture's size in device pixels, never below 1 by 1.
    QSize deviceSize() const
    {
        return {std::max(DevicePixels(width, ratio), 1), std::max(DevicePixels(height, ratio), 1)};
    }

    // Looks a font up from the most recently used end, or makes it. The returned reference lasts
    // until the next call, which may shift, erase or reallocate the entries.
    static const ResolvedFont &
    font(const QString &face, int pixelSize, bool bold, bool italic, int width)
    {
        std::vector<ResolvedFont> &fonts = ThreadFonts();
        for (auto it = fonts.rbegin(); it != fonts.rend(); ++it) {
            if (it->matches(face, pixelSize, bold, italic, width)) {
                // The base of a reverse iterator points one past its element, so this rotates the
                // found font to the end and keeps the order of the rest: finding B in A B C D
                // leaves A C D B.
                if (it != fonts.rbegin())
                    std::rotate(std::prev(it.base()), it.base(), fonts.end());
                return fonts.back();
            }
        }
        if (fonts.size() >= CachedFonts)
            fonts.erase(fonts.begin());
        fonts.push_back(MakeFont(face, pixelSize, bold, italic, width));
        fonts.back().id = NextFontId();
        return fonts.back();
    }

    // The checked pen at the current ratio. Whether it counts as one unit depends on the width
    // asked for, not on the pixels: width 1 at ratio 2 is 2 pixels thick yet still takes a dash
    // pattern, while wider pens get none.
    DevicePen pen(Int16 drawWidth, Int16 drawStyle) const
    {
        CheckPen(drawWidth, drawStyle);
        DevicePen result;
        result.width = std::max(1, DevicePixels(drawWidth, ratio));
        result.oneUnit = drawWidth == 1;
        result.units = drawWidth;
        result.visible = drawStyle != DrawStyleInvisible;
        if (result.oneUnit)
            result.pattern = Stretched(DashPatternFor(drawStyle), ratio);
        return result;
    }

    // Resolves the font for text. A selected font's negative Height is a character height, a
    // positive one a cell height, and zero takes the surface's FontSize.
    CurrentFont fontInUse(const DrawingSurface &surface)
    {
        if (!selectedFont)
            return {font(surface.FontName,
                         FontPixels(surface.FontSize, ratio),
                         surface.FontBold,
                         surface.FontItalic,
                         0),
                    0.0};
        const LogicalFont &description = *selectedFont;
        // Widened before the sign is changed, so that the lowest value cannot overflow.
        const long long height = description.Height;
        const long long width = std::llabs(static_cast<long long>(description.Width));
        if (std::llabs(height) > MaxFontPixels || width > MaxFontPixels * 8)
            throw RunTimeError(RunTimeErrorKind::Overflow, "font too large");
        int pixels = 0;
        if (height < 0) {
            pixels = DevicePixels(-height, ratio);
        } else if (description.Height > 0) {
            // A cell height: the character height that gives that cell in this face.
            const ResolvedFont &probe = font(description.FaceName, 100, false, false, 0);
            // Read before the final lookup below, which may move the probe. A face whose cell is
            // 125 pixels at size 100 turns a Height of 20 into 20 * 100 / 125 = 16 pixels at ratio
            // 1.
            const double cell = probe.metrics.ascent() + probe.metrics.descent();
            pixels = static_cast<int>(
                std::lround(static_cast<double>(height) * 100.0 / std::max(cell, 1.0) * ratio));
        } else {
            pixels = FontPixels(surface.FontSize, ratio);
        }
        // A tiny cell height could round to 0 and a shallow cell could push the size past the
        // limit, so both ends are held.
        pixels = std::clamp(pixels, 1, DevicePixels(MaxFontPixels, ratio));
        return {font(description.FaceName,
                     pixels,
                     description.Weight >= 550,
                     description.Italic,
                     DevicePixels(width, ratio)),
                description.Escapement / 10.0};
    }
};

// Sizes below 1 become 1, and the picture starts in BackColor.
DrawingSurface::DrawingSurface(int width, int height, VectorDrawing *vector)
    : d(std::make_unique<Implementation>(std::max(width, 1), std::max(height, 1), vector))
{
    d->backEnd->Clear(d->deviceSize(), ToQRgb(BackColor), d->ratio);
}

DrawingSurface::~DrawingSurface() = default;

// Takes surface units and erases both picture and overlay, so the content must be drawn again.
// ScaleLeft and ScaleTop stay as they were; a centred origin needs CentreOrigin afterwards.
void DrawingSurface::Resize(int width, int height)
{
    d->width = std::max(width, 1);
    d->height = std::max(height, 1);
    d->backEnd->Clear(d->deviceSize(), ToQRgb(BackColor), d->ratio);
    d->backEnd->ClearOverlay();
}

// Keeps the size in surface units and remakes the picture in device pixels: 300 by 200 units at
// ratio 1.5 give 450 by 300. A ratio that is not finite counts as 1. Everything drawn is erased.
void DrawingSurface::SetDevicePixelRatio(double ratio)
{
    d->ratio = std::isfinite(ratio) ? std::clamp(ratio, 1.0, MaxDevicePixelRatio) : 1.0;
    Resize(d->width, d->height);
}

double DrawingSurface::DevicePixelRatio() const
{
    return d->ratio;
}

// The unrounded, unchecked counterpart of ToDevice, for items that can lie between pixels.
PointXY DrawingSurface::DevicePosition(float x, float y) const
{
    const auto ratio = static_cast<float>(d->ratio);
    return {(x - ScaleLeft) * ratio, (y - ScaleTop) * ratio};
}

Int32 DrawingSurface::DevicePenWidth(Int16 drawWidth) const
{
    return std::max(1, DevicePixels(drawWidth, d->ratio));
}

float DrawingSurface::ScaleWidth() const
{
    return static_cast<float>(d->width);
}

float DrawingSurface::ScaleHeight() const
{
    return static_cast<float>(d->height);
}

// Puts (0, 0) in the middle: a width of 400 gives a ScaleLeft of -200. It uses the size at the
// time of the call.
void DrawingSurface::CentreOrigin()
{
    ScaleLeft = -ScaleWidth() / 2;
    ScaleTop = -ScaleHeight() / 2;
}

// With AutoRedraw off only the overlay is erased and the picture stays. Either way the current
// position returns to the top left corner.
void DrawingSurface::Cls()
{
    if (AutoRedraw)
        d->backEnd->Clear(d->deviceSize(), ToQRgb(BackColor), d->ratio);
    d->backEnd->ClearOverlay();
    ClearUpperVectorState();
    CurrentX = ScaleLeft;
    CurrentY = ScaleTop;
}

// Surface units to whole device pixels: x = 10.3 with ScaleLeft -200 at ratio 2 is 420.6 and
// becomes 421. Raises RunTimeError outside the drawing range.
PointXYLong DrawingSurface::ToDevice(double x, double y) const
{
    return {static_cast<Int32>(CheckedDevice((x - ScaleLeft) * d->ratio)),
            static_cast<Int32>(CheckedDevice((y - ScaleTop) * d->ratio))};
}

void DrawingSurface::Line(float x1, float y1, float x2, float y2)
{
    Line(x1, y1, x2, y2, ForeColor, LineForm::Segment);
}

// Points and pen are checked before the back end is called, so a refused line draws nothing and
// leaves the current position alone.
void DrawingSurface::Line(float x1, float y1, float x2, float y2, Colour colour, LineForm form)
{
    const DevicePoint a{ToDevice(x1, y1), DevicePosition(x1, y1)};
    const DevicePoint b{ToDevice(x2, y2), DevicePosition(x2, y2)};
    const DevicePen pen = d->pen(DrawWidth, DrawStyle);
    // FillStyle is read, and so checked, for the Box form only.
    const std::optional<QRgb> fill = form == LineForm::Box && IsFilled(FillStyle)
                                         ? std::optional(ToQRgb(FillColor))
                                         : std::nullopt;
    d->backEnd->Line(a, b, ToQRgb(colour), pen, form, fill, !AutoRedraw);
    ClearUpperVectorState();
    if (d->observer)
        d->observer->LineDrawn(*this, {x1, y1}, {x2, y2}, colour, form);
    // The line's end becomes the current position.
    CurrentX = x2;
    CurrentY = y2;
}

void DrawingSurface::Circle(float x, float y, float r)
{
    Circle(x, y, r, ForeColor);
}

// The style checks come first, then the radius; zero is allowed. The current position moves to the
// centre.
void DrawingSurface::Circle(float x, float y, float r, Colour colour)
{
    const DevicePen pen = d->pen(DrawWidth, DrawStyle);
    const bool filled = IsFilled(FillStyle);
    // Has to precede the two comparisons, which a NaN radius would pass.
    RequireFinite(r, "radius");
    if (r < 0)
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "negative circle radius");
    if (r > MaxDeviceCoordinate)
        throw RunTimeError(RunTimeErrorKind::Overflow, "circle radius outside the drawing range");
    const DevicePoint centre{ToDevice(x, y), DevicePosition(x, y)};
    const double radius = static_cast<double>(r) * d->ratio;
    d->backEnd->Circle(centre,
                       radius,
                       ToQRgb(colour),
                       pen,
                       filled ? std::optional(ToQRgb(FillColor)) : std::nullopt,
                       !AutoRedraw);
    if (d->observer)
        d->observer->CircleDrawn(*this, {x, y}, r, colour);
    CurrentX = x;
    CurrentY = y;
}

// Measured with the font at device size and divided by the ratio, so it matches what Print draws
// at this ratio, not just the same text at ratio 1.
float DrawingSurface::TextWidth(std::string_view text)
{
    const CurrentFont current = d->fontInUse(*this);
    return static_cast<float>(current.font.widthOf(text) / d->ratio);
}

float DrawingSurface::TextHeight(std::string_view text)
{
    (void)text; // every line of text is one cell high
    const CurrentFont current = d->fontInUse(*this);
    return static_cast<float>((current.font.metrics.ascent() + current.font.metrics.descent()) /
                              d->ratio);
}

// Draws the text with its top left corner at the current position, then moves to the left edge one
// cell lower, whatever the text's turn.
void DrawingSurface::Print(std::string_view text)
{
    const CurrentFont current = d->fontInUse(*this);
    const double x =
        RequireFinite((static_cast<double>(CurrentX) - ScaleLeft) * d->ratio, "text position");
    const double y =
        RequireFinite((static_cast<double>(CurrentY) - ScaleTop) * d->ratio, "text position");
    // Only the range matters here; the text keeps its fractional position.
    CheckedDevice(x);
    CheckedDevice(y);
    // This and 'current' refer into the font list, so no other font may be looked up before the
    // back end has drawn.
    const LaidOutText &laidOut = current.font.shaped(text);
    const double ascent = current.font.metrics.ascent();
    // A turn other than 0 comes only from a selected font, so selectedFont is not null where its
    // Escapement is read.
    d->backEnd->Text({current.font.font,
                      current.font.id,
                      current.font.pixelSize,
                      text,
                      laidOut.decoded,
                      laidOut.runs,
                      {x, y},
                      ascent,
                      // The glyphs' baseline lies the font's ascent below the top of the text.
                      ascent - laidOut.lineAscent,
                      current.escapement != 0 ? d->selectedFont->Escapement : 0,
                      ToQRgb(ForeColor)},
                     !AutoRedraw);
    ClearUpperVectorState();
    const PointXY printedAt{CurrentX, CurrentY};
    CurrentX = ScaleLeft;
    CurrentY = static_cast<float>(
        CurrentY + (current.font.metrics.ascent() + current.font.metrics.descent()) / d->ratio);
    // Last, as the observer may measure text and so reorder the fonts 'current' refers to.
    if (d->observer)
        d->observer->TextPrinted(*this, text, printedAt, d->selectedFont.get());
}

// Draws part of the ellipse inside the box. The start and end points need not lie on it: only
// their directions from the centre count.
void DrawingSurface::Arc(Int32 left,
                         Int32 top,
                         Int32 right,
                         Int32 bottom,
                         Int32 xStart,
                         Int32 yStart,
                         Int32 xEnd,
                         Int32 yEnd)
{
    CheckDevicePoint(left, top);
    CheckDevicePoint(right, bottom);
    CheckDevicePoint(xStart, yStart);
    CheckDevicePoint(xEnd, yEnd);
    const DevicePen pen = d->pen(DrawWidth, DrawStyle);
    // Reported before the pen's visibility is considered, so an observer hears of invisible arcs
    // too.
    if (d->observer)
        d->observer->ArcDrawn(*this, {left, top}, {right, bottom}, {xStart, yStart}, {xEnd, yEnd});
    if (!pen.visible)
        return;
    const double cx = (static_cast<double>(left) + right) / 2;
    const double cy = (static_cast<double>(top) + bottom) / 2;
    const double rx = std::fabs(static_cast<double>(right) - left) / 2;
    const double ry = std::fabs(static_cast<double>(bottom) - top) / 2;
    // The angle of a point as if the ellipse were stretched to a circle, in 0 to 2 pi, with y
    // negated because device y grows downwards. In a 200 by 100 box the top right corner gives
    // atan2(50 * 100, 100 * 50), 45 degrees, and the middle of the bottom edge gives 270.
    const auto angleOf = [&](double x, double y) {
        double angle = std::atan2(-(y - cy) * rx, (x - cx) * ry);
        if (angle < 0)
            angle += 2 * Pi;
        return angle;
    };
    d->backEnd->Arc({cx, cy, rx, ry, angleOf(xStart, yStart), angleOf(xEnd, yEnd)},
                    ToQRgb(ForeColor),
                    pen,
                    !AutoRedraw);
    ClearUpperVectorState();
}

// All points are checked before anything is drawn. Fewer than two draw nothing, though the
// observer is still told.
void DrawingSurface::Polygon(std::span<const PointXYLong> points)
{
    const DevicePen pen = d->pen(DrawWidth, DrawStyle);
    const bool filled = IsFilled(FillStyle);
    for (const PointXYLong &point : points)
        CheckDevicePoint(point.x, point.y);
    if (d->observer)
        d->observer->PolygonDrawn(*this, points);
    if (points.size() < 2)
        return;
    d->backEnd->Polygon(points,
                        ToQRgb(ForeColor),
                        pen,
                        filled ? std::optional(ToQRgb(FillColor)) : std::nullopt,
                        !AutoRedraw);
    ClearUpperVectorState();
}

// Sets the start of the next LineTo without drawing; a refused point leaves the old one.
void DrawingSurface::MoveToEx(Int32 x, Int32 y)
{
    CheckDevicePoint(x, y);
    d->penPosition = {x, y};
}

// Draws from the pen position, which moves on last, since both the back end and the observer need
// the old one. A chain of calls thus continues where the last ended.
void DrawingSurface::LineTo(Int32 x, Int32 y)
{
    CheckDevicePoint(x, y);
    const DevicePen pen = d->pen(DrawWidth, DrawStyle);
    d->backEnd->Segment(d->penPosition, {x, y}, ToQRgb(ForeColor), pen, !AutoRedraw);
    ClearUpperVectorState();
    if (d->observer)
        d->observer->LineToDrawn(*this, d->penPosition, {x, y});
    d->penPosition = {x, y};
}

// Fills from a device pixel, always in the picture, whatever AutoRedraw says. Returns false for a
// transparent fill style or when the back end filled nothing.
bool DrawingSurface::ExtFloodFill(Int32 x, Int32 y, Colour colour, int fillType)
{
    if (d->observer)
        d->observer->FloodFilled(*this, {x, y}, colour, fillType);
    // Taken out before the style check, so a stated region serves one call only, even one that
    // fills nothing.
    const std::optional<FillRegion> region = std::exchange(d->floodRegion, std::nullopt);
    if (!IsFilled(FillStyle))
        return false;
    // Any type other than FloodFillSurface is treated as a border fill.
    const FloodMode mode = fillType == FloodFillSurface ? FloodMode::Surface : FloodMode::Border;
    QPointF centre;
    if (region) {
        const PointXYLong device = ToDevice(region->centre.x, region->centre.y);
        // The middle of the pixel: pixel 200 spans 200 to 201, so its centre is 200.5.
        centre = QPointF(device.x + 0.5, device.y + 0.5);
    }
    return d->backEnd->FloodFill(
        {x, y}, ToQRgb(colour), mode, ToQRgb(FillColor), region ? &*region : nullptr, centre);
}

// Call this before the ExtFloodFill it describes; a second statement replaces the first.
void DrawingSurface::StateFloodRegion(const FillRegion &region)
{
    d->floodRegion = region;
}

Colour DrawingSurface::GetPixel(Int32 x, Int32 y) const
{
    return d->backEnd->PixelAt(x, y);
}

void DrawingSurface::BeginGroup(const DrawingGroup &group)
{
    d->backEnd->BeginGroup(group);
}

void DrawingSurface::EndGroup()
{
    d->backEnd->EndGroup();
}

// Keeps its own copy of the description, so later changes to the caller's do not matter. The face
// is resolved only when text is measured or printed.
FontHandle DrawingSurface::CreateFontIndirect(const LogicalFont &description)
{
    return std::make_shared<const LogicalFont>(description);
}

// Returns the font selected before, so the caller can put it back; a null handle returns to the
// surface's own font.
FontHandle DrawingSurface::SelectObject(FontHandle font)
{
    FontHandle previous = std::move(d->selectedFont);
    d->selectedFont = std::move(font);
    return previous;
}

// Gives up the caller's share only: a font still selected stays alive through the surface's
// handle.
void DrawingSurface::DeleteObject(FontHandle &font)
{
    font.reset();
}

// The observer is not owned: it must outlive its attachment, and null detaches it.
void DrawingSurface::SetObserver(DrawingObserver *observer)
{
    d->observer = observer;
}

const QImage &DrawingSurface::Image()
{
    // A lasting empty image, so that a surface drawing vector items can still return a reference.
    static const QImage none;
    return d->raster ? d->raster->Image() : none;
}

QImage DrawingSurface::Composed()
{
    return d->raster ? d->raster->Composed() : QImage();
}

// Paints nothing for a surface that draws vector items.
void DrawingSurface::PaintTo(QPainter &painter)
{
    if (d->raster)
        d->raster->PaintTo(painter, d->ratio);
}

SurfaceGroup::SurfaceGroup(DrawingSurface &surface, const DrawingGroup &group)
    : m_surface(surface)
{
    m_surface.BeginGroup(group);
}

// Also runs when a drawing raises an error, so BeginGroup and EndGroup stay paired.
SurfaceGroup::~SurfaceGroup()
{
    m_surface.EndGroup();
}
