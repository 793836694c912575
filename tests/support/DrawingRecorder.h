// Records what is drawn on a surface, call by call, with the pen, colour and font of each call,
// so that renderer tests can check positions, texts and colours without comparing pictures.
#pragma once

#include "design/FieldTypes.h"
#include "render/DrawingObserver.h"
#include "render/DrawingSurface.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

struct RecordedLine
{
    PointXY from;
    PointXY to;
    Colour colour = 0;
    Int16 width = 1;
    Int16 style = 0;
};

struct RecordedText
{
    std::string text;
    PointXY at;        // the top-left corner
    Colour colour = 0; // ForeColor
    float fontSize = 0;
    bool bold = false;
    bool italic = false;
    std::optional<LogicalFont> font; // a selected created font (turned text)
    float width = 0;                 // the text's extent in the font it was printed with
    float height = 0;

    // The middle of the text's unturned box.
    PointXY centre() const { return {at.x + width / 2, at.y + height / 2}; }
};

struct RecordedArc
{
    PointXYLong topLeft;
    PointXYLong bottomRight;
    PointXYLong start;
    PointXYLong end;
};

struct RecordedFill
{
    PointXYLong start;
    Colour colour = 0;    // the colour replaced
    Colour fillColor = 0; // what it was replaced with
};

class DrawingRecorder : public DrawingObserver
{
public:
    // Attaches itself to the surface until destroyed.
    explicit DrawingRecorder(DrawingSurface &surface);
    ~DrawingRecorder() override;
    DrawingRecorder(const DrawingRecorder &) = delete;
    DrawingRecorder &operator=(const DrawingRecorder &) = delete;

    std::vector<RecordedLine> lines;
    std::vector<RecordedText> texts;
    std::vector<RecordedArc> arcs;
    std::vector<std::vector<PointXYLong>> polygons;
    std::vector<std::pair<PointXYLong, PointXYLong>> deviceLines; // MoveToEx / LineTo
    std::vector<RecordedFill> fills;

    void clear();

    // The texts printed with exactly this content.
    std::vector<RecordedText> textsReading(std::string_view text) const;

    void LineDrawn(const DrawingSurface &surface,
                   PointXY from,
                   PointXY to,
                   Colour colour,
                   LineForm form) override;
    void TextPrinted(const DrawingSurface &surface,
                     std::string_view text,
                     PointXY at,
                     const LogicalFont *font) override;
    void ArcDrawn(const DrawingSurface &surface,
                  PointXYLong topLeft,
                  PointXYLong bottomRight,
                  PointXYLong start,
                  PointXYLong end) override;
    void PolygonDrawn(const DrawingSurface &surface, std::span<const PointXYLong> points) override;
    void LineToDrawn(const DrawingSurface &surface, PointXYLong from, PointXYLong to) override;
    void FloodFilled(const DrawingSurface &surface,
                     PointXYLong start,
                     Colour colour,
                     int fillType) override;

private:
    DrawingSurface &m_surface;
};

// The screen angle of a surface point in the wheel convention (degrees counter-clockwise from
// nine o'clock, 0..360), and its distance from the centre.
double WheelAngleOf(PointXY point);
double RadiusOf(PointXY point);
