#include "render/DrawingSurface.h"

#include "base/VectorUnitState.h"
#include "design/RunTimeError.h"
#include "render/CheckedMath.h"
#include "render/DrawingObserver.h"
#include "render/GlyphFaces.h"
#include "render/PixelRaster.h"
#include "render/TurnedTextCache.h"
#include "render/VectorDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Device coordinates further out than this are refused, as the platform's drawing layer does.
constexpr double MaxDeviceCoordinate = 134217728.0; // 2^27
constexpr double PixelsPerPoint = 96.0 / 72.0;
constexpr int MaxFontPixels = 2880; // 2160 points
constexpr int CachedFonts = 32;
// From this size on the painter draws text as outlines rather than from its glyph cache.
constexpr int PainterCachedPixels = 64;

long long CheckedDevice(double value)
{
    RequireFinite(value, "coordinate");
    if (std::fabs(value) > MaxDeviceCoordinate)
        throw RunTimeError(RunTimeErrorKind::Overflow, "coordinate outside the drawing range");
    return static_cast<long long>(std::nearbyint(value));
}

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
    qreal width = -1;
    bool shaped = false;
    QList<QGlyphRun> runs; // positions from the top-left corner of the line
    qreal lineAscent = 0;
};

constexpr std::size_t CachedTextsPerFont = 512;

// A font ready to draw with: the face it resolved to, its metrics and how its text is decoded.
struct ResolvedFont
{
    QString requestedFace;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    int width = 0; // average character width asked for; 0 keeps the proportions
    QFont font;
    QFontMetricsF metrics{QFont()};
    GlyphEncoding encoding = GlyphEncoding::Windows1252;
    int id = 0; // tells whether the painter already draws with this font
    mutable std::unordered_map<std::string, LaidOutText> texts{};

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

    qreal widthOf(std::string_view text) const
    {
        LaidOutText &entry = laidOut(text);
        if (entry.width < 0)
            entry.width = metrics.horizontalAdvance(entry.decoded);
        return entry.width;
    }

    const LaidOutText &shaped(std::string_view text) const
    {
        LaidOutText &entry = laidOut(text);
        if (!entry.shaped) {
            QTextLayout layout(entry.decoded, font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            layout.endLayout();
            entry.runs = layout.glyphRuns();
            entry.lineAscent = line.isValid() ? line.ascent() : metrics.ascent();
            entry.shaped = true;
        }
        return entry;
    }

    bool matches(const QString &face, int size, bool isBold, bool isItalic, int averageWidth) const
    {
        return pixelSize == size && bold == isBold && italic == isItalic && width == averageWidth &&
               requestedFace == face;
    }
};

ResolvedFont MakeFont(const QString &face, int pixelSize, bool bold, bool italic, int width)
{
    const ResolvedFace resolved = ResolveFace(face);
    QFont font(resolved.family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);
    if (width > 0) {
        const qreal natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(
                static_cast<int>(std::lround(std::clamp(100.0 * width / natural, 1.0, 4000.0))));
    }
    return {face, pixelSize, bold, italic, width, font, QFontMetricsF(font), resolved.encoding};
}

void CheckPen(Int16 drawWidth, Int16 drawStyle)
{
    if (drawWidth < 1)
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "pen width below 1");
    if (drawStyle < DrawStyleSolid || drawStyle > DrawStyleInvisible)
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "pen style outside 0..5");
}

bool IsFilled(Int16 fillStyle)
{
    if (fillStyle != FillStyleSolid && fillStyle != FillStyleTransparent)
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "fill style other than 0 or 1");
    return fillStyle == FillStyleSolid;
}

// Clips the segment to the rectangle (Liang-Barsky); false when nothing of it lies inside.
bool ClipSegment(double &x0, double &y0, double &x1, double &y1, const QRectF &box)
{
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - box.left(), box.right() - x0, y0 - box.top(), box.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

// The font Print and the text measures use: a selected created font, or the surface's own.
struct CurrentFont
{
    const ResolvedFont &font;
    double escapement; // degrees counter-clockwise
};

int FontPixels(float points, double ratio)
{
    if (!(points > 0.0f && points <= MaxFontSize))
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "text size outside its range");
    return std::max(1, static_cast<int>(std::lround(points * PixelsPerPoint * ratio)));
}

// A length in surface units as whole device pixels at the ratio (ratio 1 keeps it).
int DevicePixels(long long units, double ratio)
{
    if (ratio == 1.0)
        return static_cast<int>(units);
    return static_cast<int>(std::lround(static_cast<double>(units) * ratio));
}

// How a line is drawn in device pixels: a one-unit pen as a pixel-exact line 'width' pixels
// thick with its dash pattern, a wider one solid by the painter.
struct DevicePen
{
    int width = 1;
    bool oneUnit = true;
    bool visible = true;
    DashPattern pattern;
    Int16 units = 1; // the width asked for, in surface units
};

// The centre of a device pixel, where the vector back end draws what the pixels draw there.
QPointF PixelCentre(double x, double y)
{
    return {x + 0.5, y + 0.5};
}

// The vector form of a segment as StrokeSegment draws it: a one-unit pen covers both end pixels.
void VectorSegment(
    VectorDrawing &vector, QPointF a, QPointF b, QRgb colour, const DevicePen &pen, bool includeEnd)
{
    if (!pen.visible)
        return;
    QPainterPath path(a);
    path.lineTo(b);
    const Qt::PenCapStyle cap = !pen.oneUnit ? Qt::RoundCap
                                : includeEnd ? Qt::SquareCap
                                             : Qt::FlatCap;
    vector.Stroke(path, colour, pen.units, pen.pattern, cap);
}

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

QRgb ToQRgb(Colour colour)
{
    return qRgb(static_cast<int>(colour & 0xFF),
                static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

Colour ToColour(QRgb rgb)
{
    return static_cast<Colour>(qRed(rgb)) | (static_cast<Colour>(qGreen(rgb)) << 8) |
           (static_cast<Colour>(qBlue(rgb)) << 16);
}

class DrawingSurface::Implementation
{
public:
    explicit Implementation(int width, int height)
        : image(width, height, QImage::Format_RGB32)
        , width(width)
        , height(height)
    {}

    QImage image;
    int width; // the interior in surface units
    int height;
    double ratio = 1.0;
    TurnedTextCache turnedTexts;
    QImage overlay; // made on first use: most surfaces never draw on it
    bool overlayUsed = false;
    PointXYLong penPosition;
    FontHandle selectedFont;
    DrawingObserver *observer = nullptr;
    VectorDrawing *vector = nullptr;
    std::optional<FillRegion> floodRegion; // stated for the next flood
    std::vector<ResolvedFont> fonts;       // most recently used last
    int lastFontId = 0;
    int painterFontId = 0; // the font the painter has, 0 for none yet

    // The painter stays open on its image between calls; any use of the image from outside
    // ends it first.
    QPainter painter;
    QImage *painted = nullptr;

    QImage &target(bool autoRedraw)
    {
        if (autoRedraw)
            return image;
        if (overlay.size() != image.size()) {
            overlay = QImage(image.size(), QImage::Format_ARGB32_Premultiplied);
            overlay.fill(Qt::transparent);
        }
        overlayUsed = true;
        return overlay;
    }

    // The vector back end, when one is attached and the drawing goes into the image.
    VectorDrawing *vectorFor(bool autoRedraw) const { return autoRedraw ? vector : nullptr; }

    QPainter &painterOn(QImage &onto)
    {
        if (painted != &onto) {
            endPainting();
            painter.begin(&onto);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painterFontId = 0;
            painted = &onto;
        }
        return painter;
    }

    void endPainting()
    {
        if (painted) {
            painter.end();
            painted = nullptr;
        }
    }

    const ResolvedFont &font(const QString &face, int pixelSize, bool bold, bool italic, int width)
    {
        for (auto it = fonts.begin(); it != fonts.end(); ++it) {
            if (it->matches(face, pixelSize, bold, italic, width)) {
                if (std::next(it) != fonts.end())
                    std::rotate(it, std::next(it), fonts.end());
                return fonts.back();
            }
        }
        if (fonts.size() >= CachedFonts)
            fonts.erase(fonts.begin());
        fonts.push_back(MakeFont(face, pixelSize, bold, italic, width));
        fonts.back().id = ++lastFontId;
        return fonts.back();
    }

    // Text the painter draws itself: unturned text, whose glyphs it keeps, and text on the
    // overlay.
    void printThroughPainter(const CurrentFont &current,
                             const LaidOutText &laidOut,
                             QImage &onto,
                             QRgb colour,
                             double x,
                             double y,
                             double drop)
    {
        QPainter &painter = painterOn(onto);
        painter.setPen(QColor(colour));
        if (painterFontId != current.font.id) {
            painter.setFont(current.font.font);
            painterFontId = current.font.id;
        }
        if (current.escapement == 0) {
            for (const QGlyphRun &run : laidOut.runs)
                painter.drawGlyphRun(QPointF(x, y + drop), run);
        } else {
            painter.save();
            painter.translate(x, y);
            painter.rotate(-current.escapement);
            for (const QGlyphRun &run : laidOut.runs)
                painter.drawGlyphRun(QPointF(0, drop), run);
            painter.restore();
        }
    }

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

    void vectorLine(VectorDrawing &vector,
                    PointXY from,
                    PointXY to,
                    QRgb colour,
                    const DevicePen &pen,
                    LineForm form,
                    bool filled,
                    QRgb fill) const
    {
        const QPointF a = PixelCentre(from.x, from.y);
        const QPointF b = PixelCentre(to.x, to.y);
        if (form == LineForm::Segment) {
            VectorSegment(vector, a, b, colour, pen, true);
            return;
        }
        // A box covers its corner pixels whole.
        QPainterPath box;
        box.addRect(QRectF(a, b).normalized().adjusted(-0.5, -0.5, 0.5, 0.5));
        if (form == LineForm::FilledBox) {
            vector.Fill(box, colour);
            return;
        }
        if (filled)
            vector.Fill(box, fill);
        const QPointF corners[4] = {a, {b.x(), a.y()}, b, {a.x(), b.y()}};
        for (int i = 0; i < 4; ++i)
            VectorSegment(vector, corners[i], corners[(i + 1) % 4], colour, pen, true);
    }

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
            const double cell = probe.metrics.ascent() + probe.metrics.descent();
            pixels = static_cast<int>(
                std::lround(static_cast<double>(height) * 100.0 / std::max(cell, 1.0) * ratio));
        } else {
            pixels = FontPixels(surface.FontSize, ratio);
        }
        pixels = std::clamp(pixels, 1, DevicePixels(MaxFontPixels, ratio));
        return {font(description.FaceName,
                     pixels,
                     description.Weight >= 550,
                     description.Italic,
                     DevicePixels(width, ratio)),
                description.Escapement / 10.0};
    }
};

DrawingSurface::DrawingSurface(int width, int height)
    : d(std::make_unique<Implementation>(std::max(width, 1), std::max(height, 1)))
{
    d->image.fill(ToQRgb(BackColor));
}

DrawingSurface::~DrawingSurface()
{
    d->endPainting();
}

void DrawingSurface::Resize(int width, int height)
{
    d->endPainting();
    d->width = std::max(width, 1);
    d->height = std::max(height, 1);
    d->image = QImage(std::max(DevicePixels(d->width, d->ratio), 1),
                      std::max(DevicePixels(d->height, d->ratio), 1),
                      QImage::Format_RGB32);
    d->image.fill(ToQRgb(BackColor));
    d->overlay = QImage();
    d->overlayUsed = false;
}

void DrawingSurface::SetDevicePixelRatio(double ratio)
{
    d->ratio = std::isfinite(ratio) ? std::clamp(ratio, 1.0, MaxDevicePixelRatio) : 1.0;
    Resize(d->width, d->height);
}

double DrawingSurface::DevicePixelRatio() const
{
    return d->ratio;
}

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

void DrawingSurface::CentreOrigin()
{
    ScaleLeft = -ScaleWidth() / 2;
    ScaleTop = -ScaleHeight() / 2;
}

void DrawingSurface::Cls()
{
    if (AutoRedraw) {
        d->endPainting();
        d->image.fill(ToQRgb(BackColor));
        if (d->vector)
            d->vector->Clear(d->image.size(), ToQRgb(BackColor), d->ratio);
    }
    if (d->overlayUsed) {
        if (d->painted == &d->overlay)
            d->endPainting();
        d->overlay.fill(Qt::transparent);
        d->overlayUsed = false;
    }
    ClearUpperVectorState();
    CurrentX = ScaleLeft;
    CurrentY = ScaleTop;
}

PointXYLong DrawingSurface::ToDevice(double x, double y) const
{
    return {static_cast<Int32>(CheckedDevice((x - ScaleLeft) * d->ratio)),
            static_cast<Int32>(CheckedDevice((y - ScaleTop) * d->ratio))};
}

void DrawingSurface::Line(float x1, float y1, float x2, float y2)
{
    Line(x1, y1, x2, y2, ForeColor, LineForm::Segment);
}

namespace {

// Draws a segment between device pixels with the pen.
void StrokeSegment(QImage &image,
                   QPainter &painter,
                   PointXYLong a,
                   PointXYLong b,
                   QRgb colour,
                   const DevicePen &pen,
                   bool includeEnd)
{
    if (!pen.visible)
        return;
    if (pen.oneUnit) {
        RasterLine(image, a.x, a.y, b.x, b.y, colour, pen.pattern, includeEnd, pen.width);
        return;
    }
    const int width = pen.width;
    // Pixel centres lie on whole coordinates here and at +0.5 in the painter's.
    double x0 = a.x + 0.5, y0 = a.y + 0.5, x1 = b.x + 0.5, y1 = b.y + 0.5;
    const QRectF box = QRectF(image.rect()).adjusted(-width, -width, width, width);
    if (!ClipSegment(x0, y0, x1, y1, box))
        return;
    painter.setPen(QPen(QColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(x0, y0), QPointF(x1, y1));
}

} // namespace

void DrawingSurface::Line(float x1, float y1, float x2, float y2, Colour colour, LineForm form)
{
    const PointXYLong a = ToDevice(x1, y1);
    const PointXYLong b = ToDevice(x2, y2);
    const DevicePen pen = d->pen(DrawWidth, DrawStyle);
    QImage &onto = d->target(AutoRedraw);
    QPainter &painter = d->painterOn(onto);
    const QRgb rgb = ToQRgb(colour);
    switch (form) {
    case LineForm::Segment:
        StrokeSegment(onto, painter, a, b, rgb, pen, true);
        break;
    case LineForm::FilledBox:
        RasterRectangle(onto, a.x, a.y, b.x, b.y, rgb);
        break;
    case LineForm::Box: {
        if (IsFilled(FillStyle))
            RasterRectangle(onto, a.x, a.y, b.x, b.y, ToQRgb(FillColor));
        const PointXYLong corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        for (int i = 0; i < 4; ++i)
            StrokeSegment(onto, painter, corners[i], corners[(i + 1) % 4], rgb, pen, true);
        break;
    }
    }
    if (VectorDrawing *vector = d->vectorFor(AutoRedraw))
        d->vectorLine(*vector,
                      DevicePosition(x1, y1),
                      DevicePosition(x2, y2),
                      rgb,
                      pen,
                      form,
                      IsFilled(FillStyle),
                      ToQRgb(FillColor));
    ClearUpperVectorState();
    if (d->observer)
        d->observer->LineDrawn(*this, {x1, y1}, {x2, y2}, colour, form);
    CurrentX = x2;
    CurrentY = y2;
}

void DrawingSurface::Circle(float x, float y, float r)
{
    Circle(x, y, r, ForeColor);
}

void DrawingSurface::Circle(float x, float y, float r, Colour colour)
{
    const DevicePen pen = d->pen(DrawWidth, DrawStyle);
    const bool filled = IsFilled(FillStyle);
    RequireFinite(r, "radius");
    if (r < 0)
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "negative circle radius");
    if (r > MaxDeviceCoordinate)
        throw RunTimeError(RunTimeErrorKind::Overflow, "circle radius outside the drawing range");
    const PointXYLong centre = ToDevice(x, y);
    const double radius = static_cast<double>(r) * d->ratio;
    QImage &onto = d->target(AutoRedraw);
    if (filled)
        RasterDisc(onto, centre.x, centre.y, radius, ToQRgb(FillColor));
    if (pen.visible)
        RasterCircle(onto, centre.x, centre.y, radius, pen.width, ToQRgb(colour), pen.pattern);
    if (VectorDrawing *vector = d->vectorFor(AutoRedraw)) {
        const PointXY at = DevicePosition(x, y);
        QPainterPath circle;
        circle.addEllipse(PixelCentre(at.x, at.y), radius, radius);
        if (filled)
            vector->Fill(circle, ToQRgb(FillColor));
        if (pen.visible)
            vector->Stroke(circle, ToQRgb(colour), pen.units, pen.pattern, Qt::FlatCap);
    }
    if (d->observer)
        d->observer->CircleDrawn(*this, {x, y}, r, colour);
    CurrentX = x;
    CurrentY = y;
}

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

void DrawingSurface::Print(std::string_view text)
{
    const CurrentFont current = d->fontInUse(*this);
    const double x =
        RequireFinite((static_cast<double>(CurrentX) - ScaleLeft) * d->ratio, "text position");
    const double y =
        RequireFinite((static_cast<double>(CurrentY) - ScaleTop) * d->ratio, "text position");
    CheckedDevice(x);
    CheckedDevice(y);
    const LaidOutText &laidOut = current.font.shaped(text);
    // The glyphs' baseline lies the font's ascent below the top of the text.
    const double drop = current.font.metrics.ascent() - laidOut.lineAscent;
    // The painter keeps the glyphs of small unturned text itself; it draws turned and large
    // glyphs as outlines every time, so those are kept here.
    const bool keptHere = current.escapement != 0 || current.font.pixelSize >= PainterCachedPixels;
    if (keptHere && AutoRedraw) {
        d->turnedTexts.Draw(d->image,
                            x,
                            y,
                            current.font.id,
                            current.font.font,
                            current.escapement != 0 ? d->selectedFont->Escapement : 0,
                            text,
                            laidOut.runs,
                            drop,
                            ToQRgb(ForeColor));
    } else {
        d->printThroughPainter(
            current, laidOut, d->target(AutoRedraw), ToQRgb(ForeColor), x, y, drop);
    }
    if (VectorDrawing *vector = d->vectorFor(AutoRedraw))
        vector->Text(current.font.font,
                     laidOut.decoded,
                     {x, y},
                     current.font.metrics.ascent(),
                     current.escapement,
                     ToQRgb(ForeColor));
    ClearUpperVectorState();
    const PointXY printedAt{CurrentX, CurrentY};
    CurrentX = ScaleLeft;
    CurrentY = static_cast<float>(
        CurrentY + (current.font.metrics.ascent() + current.font.metrics.descent()) / d->ratio);
    // Last, as the observer may measure text and so reorder the fonts 'current' refers to.
    if (d->observer)
        d->observer->TextPrinted(*this, text, printedAt, d->selectedFont.get());
}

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
    if (d->observer)
        d->observer->ArcDrawn(*this, {left, top}, {right, bottom}, {xStart, yStart}, {xEnd, yEnd});
    if (!pen.visible)
        return;
    const double cx = (static_cast<double>(left) + right) / 2;
    const double cy = (static_cast<double>(top) + bottom) / 2;
    const double rx = std::fabs(static_cast<double>(right) - left) / 2;
    const double ry = std::fabs(static_cast<double>(bottom) - top) / 2;
    const auto angleOf = [&](double x, double y) {
        double angle = std::atan2(-(y - cy) * rx, (x - cx) * ry);
        if (angle < 0)
            angle += 2 * Pi;
        return angle;
    };
    const double start = angleOf(xStart, yStart);
    const double end = angleOf(xEnd, yEnd);
    QImage &onto = d->target(AutoRedraw);
    const QRgb colour = ToQRgb(ForeColor);
    if (VectorDrawing *vector = d->vectorFor(AutoRedraw)) {
        const QRectF box(cx - rx + 0.5, cy - ry + 0.5, 2 * rx, 2 * ry);
        double sweep = end - start;
        if (sweep <= 0)
            sweep += 2 * Pi;
        QPainterPath arc;
        arc.arcMoveTo(box, start * 180 / Pi);
        arc.arcTo(box, start * 180 / Pi, sweep * 180 / Pi);
        vector->Stroke(arc, colour, pen.units, pen.pattern, Qt::FlatCap);
    }
    if (rx == ry) {
        const std::optional<ArcRange> range =
            start == end ? std::nullopt : std::optional<ArcRange>({start, end});
        RasterCircle(onto, cx, cy, rx, pen.width, colour, pen.pattern, range);
        return;
    }
    // An elliptical arc: the painter draws it.
    double span = end - start;
    if (span <= 0)
        span += 2 * Pi;
    QPainter &painter = d->painterOn(onto);
    painter.setPen(QPen(QColor(colour), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(cx - rx + 0.5, cy - ry + 0.5, 2 * rx, 2 * ry),
                    static_cast<int>(std::lround(start * 180 / Pi * 16)),
                    static_cast<int>(std::lround(span * 180 / Pi * 16)));
    ClearUpperVectorState();
}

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
    QImage &onto = d->target(AutoRedraw);
    QPainter &painter = d->painterOn(onto);
    if (filled) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(points.size()));
        for (const PointXYLong &point : points)
            polygon << QPointF(point.x + 0.5, point.y + 0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(ToQRgb(FillColor)));
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    const QRgb colour = ToQRgb(ForeColor);
    for (std::size_t i = 0; i < points.size(); ++i)
        StrokeSegment(
            onto, painter, points[i], points[(i + 1) % points.size()], colour, pen, false);
    if (VectorDrawing *vector = d->vectorFor(AutoRedraw)) {
        QPolygonF polygon;
        for (const PointXYLong &point : points)
            polygon << PixelCentre(point.x, point.y);
        QPainterPath outline;
        outline.setFillRule(Qt::OddEvenFill);
        outline.addPolygon(polygon);
        outline.closeSubpath();
        if (filled)
            vector->Fill(outline, ToQRgb(FillColor));
        if (pen.visible)
            vector->Stroke(outline, colour, pen.units, pen.pattern, Qt::FlatCap);
    }
    ClearUpperVectorState();
}

void DrawingSurface::MoveToEx(Int32 x, Int32 y)
{
    CheckDevicePoint(x, y);
    d->penPosition = {x, y};
}

void DrawingSurface::LineTo(Int32 x, Int32 y)
{
    CheckDevicePoint(x, y);
    const DevicePen pen = d->pen(DrawWidth, DrawStyle);
    QImage &onto = d->target(AutoRedraw);
    StrokeSegment(onto, d->painterOn(onto), d->penPosition, {x, y}, ToQRgb(ForeColor), pen, false);
    if (VectorDrawing *vector = d->vectorFor(AutoRedraw))
        VectorSegment(*vector,
                      PixelCentre(d->penPosition.x, d->penPosition.y),
                      PixelCentre(x, y),
                      ToQRgb(ForeColor),
                      pen,
                      false);
    ClearUpperVectorState();
    if (d->observer)
        d->observer->LineToDrawn(*this, d->penPosition, {x, y});
    d->penPosition = {x, y};
}

bool DrawingSurface::ExtFloodFill(Int32 x, Int32 y, Colour colour, int fillType)
{
    if (d->observer)
        d->observer->FloodFilled(*this, {x, y}, colour, fillType);
    const std::optional<FillRegion> region = std::exchange(d->floodRegion, std::nullopt);
    if (!IsFilled(FillStyle))
        return false;
    const FloodMode mode = fillType == FloodFillSurface ? FloodMode::Surface : FloodMode::Border;
    const bool filled = RasterFloodFill(d->image, x, y, ToQRgb(colour), mode, ToQRgb(FillColor));
    if (filled && region && d->vector) {
        const PointXYLong centre = ToDevice(region->centre.x, region->centre.y);
        d->vector->FillBeneath(
            d->vector->RegionPath(*region, PixelCentre(centre.x, centre.y), d->ratio),
            ToQRgb(FillColor));
    }
    return filled;
}

void DrawingSurface::StateFloodRegion(const FillRegion &region)
{
    d->floodRegion = region;
}

Colour DrawingSurface::GetPixel(Int32 x, Int32 y) const
{
    if (x < 0 || y < 0 || x >= d->image.width() || y >= d->image.height())
        return 0xFFFFFFFFu;
    return ToColour(d->image.pixel(x, y));
}

FontHandle DrawingSurface::CreateFontIndirect(const LogicalFont &description)
{
    return std::make_shared<const LogicalFont>(description);
}

FontHandle DrawingSurface::SelectObject(FontHandle font)
{
    FontHandle previous = std::move(d->selectedFont);
    d->selectedFont = std::move(font);
    return previous;
}

void DrawingSurface::DeleteObject(FontHandle &font)
{
    font.reset();
}

void DrawingSurface::SetObserver(DrawingObserver *observer)
{
    d->observer = observer;
}

void DrawingSurface::SetVectorDrawing(VectorDrawing *drawing)
{
    d->vector = drawing;
    if (drawing)
        drawing->Clear(d->image.size(), ToQRgb(BackColor), d->ratio);
}

const QImage &DrawingSurface::Image()
{
    d->endPainting();
    return d->image;
}

QImage DrawingSurface::Composed()
{
    d->endPainting();
    QImage composed = d->image;
    if (d->overlayUsed) {
        QPainter painter(&composed);
        painter.drawImage(0, 0, d->overlay);
    }
    return composed;
}

void DrawingSurface::PaintTo(QPainter &painter)
{
    d->endPainting();
    if (d->ratio == 1.0) {
        painter.drawImage(0, 0, d->image);
        if (d->overlayUsed)
            painter.drawImage(0, 0, d->overlay);
        return;
    }
    // The whole picture on exactly its own number of device pixels.
    const QRectF shown(0, 0, d->image.width() / d->ratio, d->image.height() / d->ratio);
    painter.drawImage(shown, d->image);
    if (d->overlayUsed)
        painter.drawImage(shown, d->overlay);
}
