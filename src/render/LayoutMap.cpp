#include "render/LayoutMap.h"

#include "base/SaveWholeFile.h"
#include "base/WholeFile.h"
#include "chart/OrbGlyphs.h"
#include "render/DrawingSurface.h"
#include "render/GlyphFaces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<const char *, 7> RingNames = {
    "planets", "extra", "zodiac", "cusps", "houses", "aspects", "axes"};
constexpr std::array<const char *, 8> KindNames = {
    "glyph", "degrees", "minutes", "sign", "retrograde", "label", "number", "position"};

// What the number of an item on a ring counts.
const char *NumberName(LayoutRing ring)
{
    switch (ring) {
    case LayoutRing::Zodiac:
        return "sign";
    case LayoutRing::Cusps:
        return "cusp";
    case LayoutRing::Houses:
        return "house";
    default:
        return "point";
    }
}

// A cusp's labels are one degree and one minute each.
const char *KindName(const LayoutItem &item)
{
    if (item.ring == LayoutRing::Cusps && item.kind == LayoutKind::Degrees)
        return "degree";
    if (item.ring == LayoutRing::Cusps && item.kind == LayoutKind::Minutes)
        return "minute";
    return KindNames[static_cast<std::size_t>(item.kind)];
}

// The map's texts do not depend on the faces installed: glyph codes of the host faces are always
// given as their Unicode symbols.
QString MapText(std::string_view text, const QString &face)
{
    return DecodeGlyphText(text,
                           IsGlyphFace(face) ? GlyphEncoding::StandIn : GlyphEncoding::Windows1252);
}

// A number with at most the given decimals, without trailing zeros.
QByteArray Number(double value, int decimals)
{
    QByteArray text = QByteArray::number(value, 'f', decimals);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text == "-0" ? QByteArray("0") : text;
}

// On the circle as printed, 0 <= degrees < 360 like the chart listing: 359.99999 is 0, not 360.
QByteArray Degrees(double value)
{
    double degrees = std::fmod(value, 360.0);
    if (degrees < 0)
        degrees += 360;
    if (std::round(degrees * 1e4) >= 360 * 1e4)
        degrees = 0;
    return Number(degrees, 4);
}

QByteArray Pixels(double value)
{
    return Number(value, 2);
}

QByteArray JsonString(const QString &text)
{
    QByteArray result = "\"";
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            result += '\\';
            result += c;
        } else if (byte < 0x20) {
            result += "\\u00";
            result += QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            result += c;
        }
    }
    return result + '"';
}

QByteArray LineJson(const QLineF &line)
{
    return "[" + Pixels(line.x1()) + ", " + Pixels(line.y1()) + ", " + Pixels(line.x2()) + ", " +
           Pixels(line.y2()) + "]";
}

QByteArray ChartPointJson(int chart, int point)
{
    return "[" + QByteArray::number(chart) + ", " + QByteArray::number(point) + "]";
}

QByteArray RingJson(LayoutRing ring)
{
    return QByteArray("{\"ring\": \"") + RingNames[static_cast<std::size_t>(ring)] + "\"";
}

// An aspect line's text: its symbol, or the name of a kind without one.
QString AspectText(double angle)
{
    std::string_view text = OrbGlyphOf(angle);
    for (const AspectKind &kind : DefaultAspectKinds)
        if (text.empty() && kind.Angle == angle)
            text = kind.Name;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray LineItemJson(const LayoutLine &line)
{
    if (line.ring == LayoutRing::Aspects)
        return RingJson(line.ring) + ", \"from\": " + ChartPointJson(line.chart, line.point) +
               ", \"to\": " + ChartPointJson(line.toChart, line.toPoint) +
               ", \"aspect\": " + Degrees(line.aspect) +
               ", \"text\": " + JsonString(AspectText(line.aspect)) +
               ", \"line\": " + LineJson(line.line) + "}";
    return RingJson(line.ring) + ", \"chart\": " + QByteArray::number(line.chart) +
           ", \"point\": " + QByteArray::number(line.point) +
           ", \"longitude\": " + Degrees(line.longitude) + ", \"line\": " + LineJson(line.line) +
           "}";
}

QByteArray ItemJson(const LayoutItem &item)
{
    QByteArray line = RingJson(item.ring);
    line += ", \"chart\": " + QByteArray::number(item.chart);
    line += QByteArray(", \"") + NumberName(item.ring) + "\": ";
    line += QByteArray::number(item.number);
    line += ", \"kind\": \"";
    line += KindName(item);
    line += "\", \"text\": " + JsonString(item.text);
    line += ", \"longitude\": " + Degrees(item.longitude);
    line += ", \"angle\": " + Degrees(item.angle);
    line += ", \"box\": [" + Pixels(item.box.x()) + ", " + Pixels(item.box.y()) + ", " +
            Pixels(item.box.width()) + ", " + Pixels(item.box.height()) + "]}";
    return line;
}

} // namespace

namespace {

// The box in picture pixels around surface points: each point in the device pixel it is drawn
// at, so that the box follows the surface's scale.
QRectF PictureBox(const DrawingSurface &surface, const std::array<PointXY, 4> &corners)
{
    std::array<double, 4> xs{};
    std::array<double, 4> ys{};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const PointXYLong device = surface.ToDevice(corners[k].x, corners[k].y);
        xs[k] = device.x;
        ys[k] = device.y;
    }
    const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
    const auto [top, bottom] = std::minmax_element(ys.begin(), ys.end());
    return QRectF(*left, *top, *right - *left, *bottom - *top);
}

} // namespace

void LayoutMap::addUpright(
    DrawingSurface &surface, LayoutRing ring, const PrintedItem &item, float x, float y)
{
    const float width = surface.TextWidth(item.text);
    const float height = surface.TextHeight(item.text);
    const QRectF box = PictureBox(surface,
                                  {PointXY{x, y},
                                   PointXY{x + width, y},
                                   PointXY{x, y + height},
                                   PointXY{x + width, y + height}});
    m_items.push_back({ring,
                       m_chart,
                       item.number,
                       item.kind,
                       MapText(item.text, surface.FontName),
                       item.longitude,
                       item.angle,
                       box});
}

void LayoutMap::joinLast(std::size_t count, LayoutKind kind)
{
    if (count == 0 || count > m_items.size())
        return;
    const auto first = m_items.end() - static_cast<std::ptrdiff_t>(count);
    LayoutItem joined = *first;
    joined.kind = kind;
    for (auto part = first + 1; part != m_items.end(); ++part) {
        joined.text += part->text;
        joined.box = joined.box.united(part->box);
    }
    m_items.erase(first, m_items.end());
    m_items.push_back(std::move(joined));
}

void LayoutMap::addTurned(DrawingSurface &surface,
                          LayoutRing ring,
                          const PrintedItem &item,
                          float x,
                          float y,
                          double turnDegrees)
{
    // The corners of the text's rectangle, turned counter-clockwise on screen about (x, y).
    const double width = surface.TextWidth(item.text);
    const double height = surface.TextHeight(item.text);
    const double turn = turnDegrees * 3.141592653589793 / 180.0;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const auto corner = [&](double along, double down) {
        return PointXY{static_cast<float>(x + along * c + down * s),
                       static_cast<float>(y - along * s + down * c)};
    };
    const QRectF box = PictureBox(
        surface, {corner(0, 0), corner(width, 0), corner(0, height), corner(width, height)});
    m_items.push_back({ring,
                       m_chart,
                       item.number,
                       item.kind,
                       MapText(item.text, QString::fromLatin1(SymbolFaceName)),
                       item.longitude,
                       item.angle,
                       box});
}

void LayoutMap::addLine(const DrawingSurface &surface, LayoutLine line, PointXY from, PointXY to)
{
    const PointXYLong a = surface.ToDevice(from.x, from.y);
    const PointXYLong b = surface.ToDevice(to.x, to.y);
    line.line = QLineF(a.x, a.y, b.x, b.y);
    m_lines.push_back(line);
}

QByteArray LayoutMapJson(const LayoutMap &map, QSize pictureSize)
{
    QByteArray json = "{\"size\": [" + QByteArray::number(pictureSize.width()) + ", " +
                      QByteArray::number(pictureSize.height()) + "], \"items\": [";
    bool first = true;
    for (const LayoutItem &item : map.items()) {
        json += first ? "\n  " : ",\n  ";
        json += ItemJson(item);
        first = false;
    }
    for (const LayoutLine &line : map.lines()) {
        json += first ? "\n  " : ",\n  ";
        json += LineItemJson(line);
        first = false;
    }
    json += first ? "]}\n" : "\n]}\n";
    return json;
}

QString WriteLayoutMapFile(const LayoutMap &map, QSize pictureSize, const QString &path)
{
    if (QString reason = SaveWholeFile(path, LayoutMapJson(map, pictureSize)); !reason.isEmpty())
        return CannotWriteMessage(path, reason);
    return {};
}
