// The map of what a redraw drew: every text a chart puts on the picture (the point rings, the
// zodiac rings, the cusp annotation and the house numbers) with what it stands for, where on the
// wheel it belongs and the box it covers in the picture, and every aspect line and angle axis with
// its ends. A web page uses it to make a rendered chart clickable; scripts and the tests use it to
// check a picture without reading its pixels.
#pragma once

#include <QByteArray>
#include <QLineF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <string_view>
#include <vector>

class DrawingSurface;
struct PointXY;

enum class LayoutRing {
    Planets,   // a chart's planets ring
    ExtraRing, // a chart's extra ring points
    Zodiac,    // a chart's zodiac or dial ring
    Cusps,     // a chart's cusp annotation: "number" is the cusp
    Houses,    // a chart's house numbers: "number" is the house
    Aspects,   // an aspect line between two points
    Axes,      // an angle's axis drawn across the houses: "number" is the angle's point
};

enum class LayoutKind {
    Glyph,      // a point's glyph
    Degrees,    // a point's degree within its sign
    Minutes,    // a point's minute
    Sign,       // the sign a point is in, or a zodiac ring's sign label
    Retrograde, // a point's retrograde mark
    Label,      // a zodiac ring's other labels: rulers, degree numbers
    Number,     // a house number
    Position,   // a point's degree, sign and minute printed as one line ("12♌34")
};

struct LayoutItem
{
    LayoutRing ring = LayoutRing::Planets;
    int chart = 1;
    int number = 0; // the point number on a point ring, the sign number on a zodiac ring
    LayoutKind kind = LayoutKind::Glyph;
    QString text;         // the characters the item shows, astrological glyphs as Unicode symbols
    double longitude = 0; // the point's or label's true longitude, degrees
    double angle = 0;     // the longitude at which the item is drawn, degrees
    QRectF box;           // the text's bounding box in whole picture pixels
};

// A line a chart draws: an aspect line from a point of one chart to a point of the same or
// another, or an angle's axis across the houses.
struct LayoutLine
{
    LayoutRing ring = LayoutRing::Aspects;
    int chart = 1;
    int point = 0;
    int toChart = 0; // of an aspect line: the chart and point at its other end
    int toPoint = 0;
    double aspect = 0;    // of an aspect line: the exact aspect's angle, degrees
    double longitude = 0; // of an axis: the angle's longitude
    QLineF line;          // its ends in picture pixels
};

// What a ring reports about one text as it prints it.
struct PrintedItem
{
    int number = 0;
    LayoutKind kind = LayoutKind::Glyph;
    std::string_view text; // 8-bit, as printed
    double longitude = 0;
    double angle = 0;
};

// Collects the items of one redraw. The wheel renderer tells it which chart it draws; the rings
// report each text right after printing it.
class LayoutMap
{
public:
    void setChart(int chart) { m_chart = chart; }
    int chart() const { return m_chart; }

    // An upright text printed with its top-left corner at the surface's text position before the
    // print, (x, y), in the surface's current font.
    void
    addUpright(DrawingSurface &surface, LayoutRing ring, const PrintedItem &item, float x, float y);

    // A text printed turned by turnDegrees counter-clockwise about its top-left corner (x, y),
    // in the selected font.
    void addTurned(DrawingSurface &surface,
                   LayoutRing ring,
                   const PrintedItem &item,
                   float x,
                   float y,
                   double turnDegrees);

    // A line drawn between two surface points; line gives what it stands for.
    void addLine(const DrawingSurface &surface, LayoutLine line, PointXY from, PointXY to);

    // The last count texts become one, printed as parts of one line: their texts joined, their
    // boxes united, of the kind given.
    void joinLast(std::size_t count, LayoutKind kind);

    void add(LayoutItem item) { m_items.push_back(std::move(item)); }
    void add(LayoutLine line) { m_lines.push_back(std::move(line)); }
    const std::vector<LayoutItem> &items() const { return m_items; }
    const std::vector<LayoutLine> &lines() const { return m_lines; }
    void clear()
    {
        m_items.clear();
        m_lines.clear();
    }

private:
    int m_chart = 1;
    std::vector<LayoutItem> m_items;
    std::vector<LayoutLine> m_lines;
};

// The map as JSON: {"size": [w, h], "items": [{"ring": ..., "chart": ..., "point", "sign", "cusp"
// or "house": ..., "kind": ..., "text": ..., "longitude": ..., "angle": ...,
// "box": [x, y, width, height]}]}, one item a line, the texts in drawing order and then the
// lines in theirs. A cusp's degree and minute are of kind "degree" and "minute". An aspect line is
// {"ring": "aspects", "from": [chart, point], "to": [chart, point], "aspect": angle, "text":
// its symbol ("□"), "line": [x1, y1, x2, y2]}; an axis {"ring": "axes", "chart": ..., "point": ..., "longitude": ..., "line": [x1,
// y1, x2, y2]}.
QByteArray LayoutMapJson(const LayoutMap &map, QSize pictureSize);

// Writes the map as JSON; an existing file is replaced only when the whole map was written, and
// only a regular file is replaced (see WriteTargetProblem). Returns an empty string, or the
// reason naming the file.
QString WriteLayoutMapFile(const LayoutMap &map, QSize pictureSize, const QString &path);
