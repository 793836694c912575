#include "render/SvgWriter.h"

#include "render/VectorDrawing.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr double ThinLineMillimetres = 0.1;
constexpr double PixelsPerMillimetre = 96.0 / 25.4;
// Coordinates further out than this are written as this: nothing a viewer shows lies there.
constexpr double MaxCoordinate = 1e9;

using Item = VectorDrawing::Item;

// Numbers fixed to a few decimals without trailing zeros: the picture's pixels need no more, and
// formatting them is most of the writing's work.
// A scale factor, to a millionth.
void AppendScale(std::string &out, double value)
{
    char digits[48];
    auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6).ptr;
    while (end > digits && end[-1] == '0')
        --end;
    if (end > digits && end[-1] == '.')
        --end;
    out.append(digits, end);
}

void AppendInteger(std::string &out, long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendColour(std::string &out, QRgb colour)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '#';
    for (const int channel : {qRed(colour), qGreen(colour), qBlue(colour)}) {
        out += Hex[channel >> 4];
        out += Hex[channel & 15];
    }
}

// Text escaped for XML character data and attribute values.
void AppendEscaped(std::string &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // Control characters are not allowed in XML 1.0; tab and line feed are.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
                out += ' ';
            else
                out += c;
        }
    }
}

// A number given in units of a tenth or a hundredth, its leading zero left out: path data is
// most of an SVG's bytes.
void AppendScaled(std::string &out, long long scaled, int decimals, bool apart)
{
    const long long scale = decimals == 1 ? 10 : 100;
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    } else if (apart) {
        out += ' ';
    }
    const long long whole = scaled / scale;
    long long fraction = scaled % scale;
    if (whole != 0 || fraction == 0)
        AppendInteger(out, whole);
    if (fraction == 0)
        return;
    out += '.';
    if (decimals == 2) {
        out += static_cast<char>('0' + fraction / 10);
        fraction %= 10;
        if (fraction == 0)
            return;
    }
    out += static_cast<char>('0' + fraction);
}

long long Scaled(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    return std::llround(std::clamp(value, -MaxCoordinate, MaxCoordinate) *
                        (decimals == 1 ? 10.0 : 100.0));
}

// Numbers fixed to a few decimals without trailing zeros: the picture's pixels need no more, and
// formatting them is most of the writing's work.
void AppendNumber(std::string &out, double value, int decimals = 2)
{
    AppendScaled(out, Scaled(value, decimals), decimals, false);
}

void AppendAttribute(std::string &out, const char *name, double value, int decimals = 2)
{
    out += ' ';
    out += name;
    out += "=\"";
    AppendNumber(out, value, decimals);
    out += '"';
}

// Path data in relative coordinates, each taken between rounded points so that no error adds
// up: a curve that is a quadratic one (as glyph outlines are) as such, a subpath that ends where
// it began closed.
class PathData
{
public:
    PathData(std::string &out, int decimals)
        : m_out(out)
        , m_decimals(decimals)
    {}

    void add(const QPainterPath &path)
    {
        const int count = path.elementCount();
        for (int i = 0; i < count; ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            const QPointF to(element.x, element.y);
            if (element.type == QPainterPath::MoveToElement) {
                move(to);
            } else if (element.type == QPainterPath::LineToElement) {
                const bool last =
                    i + 1 == count || path.elementAt(i + 1).type == QPainterPath::MoveToElement;
                if (last && scaled(to) == m_start && m_current != m_start) {
                    command('z');
                    m_current = m_start;
                    m_exact = m_startExact;
                } else {
                    line(to);
                }
            } else if (element.type == QPainterPath::CurveToElement && i + 2 < count) {
                curve(to, path.elementAt(i + 1), path.elementAt(i + 2));
                i += 2;
            }
        }
    }

    void move(QPointF to)
    {
        if (m_current.first == Unset) {
            command('M');
            point(to, true);
        } else {
            command('m');
            relative(to);
        }
        m_start = m_current;
        m_startExact = m_exact;
    }

    void line(QPointF to)
    {
        command('l');
        relative(to);
    }

private:
    using Scaled2 = std::pair<long long, long long>;
    static constexpr long long Unset = std::numeric_limits<long long>::min();

    Scaled2 scaled(QPointF at) const
    {
        return {Scaled(at.x(), m_decimals), Scaled(at.y(), m_decimals)};
    }

    void command(char letter)
    {
        if (letter != m_last || letter == 'z' || letter == 'm') {
            m_out += letter;
            m_last = letter;
            m_apart = false;
        }
    }

    void number(long long value)
    {
        AppendScaled(m_out, value, m_decimals, m_apart);
        m_apart = true;
    }

    void point(QPointF at, bool absolute)
    {
        const Scaled2 to = scaled(at);
        number(absolute ? to.first : to.first - m_current.first);
        number(absolute ? to.second : to.second - m_current.second);
        m_current = to;
        m_exact = at;
    }

    void relative(QPointF to)
    {
        const Scaled2 from = m_current;
        const Scaled2 at = scaled(to);
        number(at.first - from.first);
        number(at.second - from.second);
        m_current = at;
        m_exact = to;
    }

    // A control point relative to the current point, which does not move.
    void control(QPointF at)
    {
        const Scaled2 to = scaled(at);
        number(to.first - m_current.first);
        number(to.second - m_current.second);
    }

    void curve(QPointF c1, QPointF c2, QPointF end)
    {
        const QPointF p0 = m_exact;
        const QPointF q1 = (3 * c1 - p0) / 2;
        const QPointF q2 = (3 * c2 - end) / 2;
        if (std::fabs(q1.x() - q2.x()) < 1e-3 && std::fabs(q1.y() - q2.y()) < 1e-3) {
            command('q');
            control(q1);
        } else {
            command('c');
            control(c1);
            control(c2);
        }
        relative(end);
    }

    std::string &m_out;
    int m_decimals;
    char m_last = 0;
    bool m_apart = false;
    Scaled2 m_current{Unset, Unset};
    Scaled2 m_start{Unset, Unset};
    QPointF m_exact;
    QPointF m_startExact;
};

void AppendPathData(std::string &out, const QPainterPath &path, int decimals)
{
    PathData(out, decimals).add(path);
}

// The ellipse addEllipse made: a move and four curves around a square box.
bool IsCircle(const QPainterPath &path, QPointF &centre, double &radius)
{
    if (path.elementCount() != 13)
        return false;
    const QRectF box = path.controlPointRect();
    if (std::fabs(box.width() - box.height()) > 1e-6)
        return false;
    const QPainterPath::Element first = path.elementAt(0);
    const QPainterPath::Element end = path.elementAt(12);
    if (first.type != QPainterPath::MoveToElement || first.x != end.x || first.y != end.y)
        return false;
    for (int i = 1; i < 13; i += 3) {
        if (path.elementAt(i).type != QPainterPath::CurveToElement)
            return false;
    }
    centre = box.center();
    radius = box.width() / 2;
    return true;
}

// A straight segment: a move and one line.
bool IsSegment(const QPainterPath &path)
{
    return path.elementCount() == 2 && path.elementAt(1).type == QPainterPath::LineToElement;
}

bool IsClosed(const QPainterPath &path)
{
    const int count = path.elementCount();
    return count > 2 && QPointF(path.elementAt(0)) == QPointF(path.elementAt(count - 1));
}

bool SamePen(const VectorDrawing::StrokeItem &a, const VectorDrawing::StrokeItem &b)
{
    return a.colour == b.colour && a.units == b.units && a.cap == b.cap &&
           a.pattern.count == b.pattern.count && a.pattern.runs == b.pattern.runs;
}

// An axis-parallel rectangle as addRect made it.
bool IsRectangle(const QPainterPath &path, QRectF &box)
{
    if (path.elementCount() != 5)
        return false;
    for (int i = 1; i < 5; ++i) {
        const QPainterPath::Element a = path.elementAt(i - 1);
        const QPainterPath::Element b = path.elementAt(i);
        if (b.type != QPainterPath::LineToElement || (a.x != b.x && a.y != b.y))
            return false;
    }
    box = path.controlPointRect();
    return true;
}

// Glyph outlines by font and glyph, formatted once per thread: the same few faces and sizes draw
// every wheel.
struct OutlineKey
{
    QString family;
    QString style;
    qint64 pixelSize100;
    int weight;
    quint32 glyph;
    bool operator==(const OutlineKey &) const = default;
};

struct OutlineKeyHash
{
    std::size_t operator()(const OutlineKey &key) const
    {
        return qHashMulti(0, key.family, key.style, key.pixelSize100, key.weight, key.glyph);
    }
};

struct Outline
{
    std::string data; // the path's d, empty for a glyph without ink
    bool evenOdd = false;
};

const Outline &GlyphOutline(const QRawFont &font, quint32 glyph)
{
    thread_local std::unordered_map<OutlineKey, Outline, OutlineKeyHash> outlines;
    OutlineKey key{font.familyName(),
                   font.styleName(),
                   std::llround(font.pixelSize() * 100),
                   font.weight(),
                   glyph};
    const auto known = outlines.find(key);
    if (known != outlines.end())
        return known->second;
    if (outlines.size() > 4096)
        outlines.clear();
    const QPainterPath path = font.pathForGlyph(glyph);
    Outline outline;
    AppendPathData(outline.data, path, 1);
    outline.evenOdd = path.fillRule() == Qt::OddEvenFill;
    return outlines.emplace(std::move(key), std::move(outline)).first->second;
}

// One glyph placed: its outline's id and where its origin lies.
struct PlacedGlyph
{
    int id;
    QPointF at;
};

// A group of the drawing with what it holds, in drawing order.
struct Node
{
    const DrawingGroup *group = nullptr; // null for the whole drawing
    struct Child
    {
        const Item *item = nullptr; // either an item
        int node = -1;              // or a group
    };
    std::vector<Child> children;
    bool drawn = false; // holds anything that draws
};

class SvgWriter
{
public:
    SvgWriter(const VectorDrawing &wheel,
              const std::vector<FurnitureItem> &furniture,
              const SvgPage &page)
        : m_wheel(wheel)
        , m_furniture(furniture)
        , m_page(page)
    {
        m_prefix = m_page.idPrefix.isEmpty() ? madePrefix() : m_page.idPrefix.toStdString();
        m_body.reserve(64 * 1024);
        m_defs.reserve(32 * 1024);
    }

    QByteArray write()
    {
        buildTree();
        const QRectF target = m_page.wheel;
        const QSizeF size = m_wheel.Size();
        const double scale =
            std::min(target.width() / size.width(), target.height() / size.height());
        m_unitWidth = m_wheel.Ratio();
        if (m_page.thinLines && scale > 0)
            m_unitWidth = ThinLineMillimetres * PixelsPerMillimetre / scale;
        const QPointF offset =
            target.center() - QPointF(size.width() * scale / 2, size.height() * scale / 2);
        const bool placed = offset != QPointF(0, 0) || scale != 1;
        if (placed) {
            m_body += "<clipPath id=\"";
            m_body += m_prefix;
            m_body += "clip\"><rect width=\"";
            AppendNumber(m_body, size.width());
            m_body += "\" height=\"";
            AppendNumber(m_body, size.height());
            m_body += "\"/></clipPath>\n<g transform=\"translate(";
            AppendNumber(m_body, offset.x(), 2);
            m_body += ' ';
            AppendNumber(m_body, offset.y(), 2);
            m_body += ") scale(";
            AppendScale(m_body, scale);
            m_body += ")\">\n<g clip-path=\"url(#";
            m_body += m_prefix;
            m_body += "clip)\">\n";
        }
        writeNode(0, 0);
        if (placed)
            m_body += "</g>\n</g>\n";
        writeFurniture();

        std::string out;
        out.reserve(m_body.size() + m_defs.size() + 1024);
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" "
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"";
        AppendAttribute(out, "width", m_page.size.width());
        AppendAttribute(out, "height", m_page.size.height());
        out += " viewBox=\"0 0 ";
        AppendNumber(out, m_page.size.width());
        out += ' ';
        AppendNumber(out, m_page.size.height());
        out += "\" class=\"gyrelle-chart\" stroke-linecap=\"square\">\n<title>";
        AppendEscaped(out, m_page.title);
        out += "</title>\n";
        if (!m_defs.empty()) {
            out += "<defs>\n";
            out += m_defs;
            out += "</defs>\n";
        }
        out += m_body;
        out += "</svg>\n";
        return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
    }

private:
    // A prefix that differs between pictures of different charts or pages, and is the same for
    // the same picture written again.
    std::string madePrefix() const
    {
        const QString seed = m_page.title + QString::number(m_page.size.width()) +
                             QString::number(m_wheel.ItemCount());
        const auto hash = static_cast<quint32>(qHash(seed, 0x67797265u));
        std::string prefix = "w";
        static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz";
        quint32 rest = hash;
        for (int i = 0; i < 5; ++i) {
            prefix += Letters[rest % 26];
            rest /= 26;
        }
        prefix += '-';
        return prefix;
    }

    void buildTree()
    {
        m_nodes.assign(1, Node{});
        std::vector<int> open{0};
        for (const Item &item : m_wheel.Items()) {
            if (const auto *start = std::get_if<VectorDrawing::GroupStart>(&item)) {
                const int index = static_cast<int>(m_nodes.size());
                m_nodes.push_back(Node{&start->group, {}, false});
                m_nodes[static_cast<std::size_t>(open.back())].children.push_back({nullptr, index});
                open.push_back(index);
            } else if (std::holds_alternative<VectorDrawing::GroupEnd>(item)) {
                if (open.size() > 1)
                    open.pop_back();
            } else {
                m_nodes[static_cast<std::size_t>(open.back())].children.push_back({&item, -1});
            }
        }
        mergePoints(0);
        markDrawn(0);
    }

    // A ring prints its points' texts kind by kind (all glyphs, then all degrees, ...): the texts
    // of one point become one group, in the order the points first appear.
    void mergePoints(int index)
    {
        std::vector<Node::Child> merged;
        std::unordered_map<int, int> pointGroups; // point number -> node, within one run
        for (const Node::Child &child : m_nodes[static_cast<std::size_t>(index)].children) {
            const bool point =
                child.node >= 0 && m_nodes[static_cast<std::size_t>(child.node)].group->kind ==
                                       DrawingGroup::Kind::Point;
            if (!point) {
                pointGroups.clear();
                merged.push_back(child);
                continue;
            }
            const int number = m_nodes[static_cast<std::size_t>(child.node)].group->number;
            const auto known = pointGroups.find(number);
            if (known == pointGroups.end()) {
                pointGroups.emplace(number, child.node);
                merged.push_back(child);
                continue;
            }
            auto &into = m_nodes[static_cast<std::size_t>(known->second)].children;
            const auto &from = m_nodes[static_cast<std::size_t>(child.node)].children;
            into.insert(into.end(), from.begin(), from.end());
        }
        m_nodes[static_cast<std::size_t>(index)].children = std::move(merged);
        for (const Node::Child &child : m_nodes[static_cast<std::size_t>(index)].children) {
            if (child.node >= 0)
                mergePoints(child.node);
        }
    }

    bool markDrawn(int index)
    {
        bool drawn = false;
        for (const Node::Child &child : m_nodes[static_cast<std::size_t>(index)].children)
            drawn = (child.item ? true : markDrawn(child.node)) || drawn;
        m_nodes[static_cast<std::size_t>(index)].drawn = drawn;
        return drawn;
    }

    void writeNode(int index, int chart)
    {
        const Node &node = m_nodes[static_cast<std::size_t>(index)];
        const DrawingGroup *group = node.group;
        // An aspect group holds its one line: the line carries the group's attributes.
        if (group && group->kind == DrawingGroup::Kind::Aspect && node.children.size() == 1 &&
            node.children.front().item) {
            m_attributes.clear();
            groupAttributes(*group, chart);
            writeItem(*node.children.front().item);
            return;
        }
        if (group) {
            if (group->kind == DrawingGroup::Kind::Ring)
                chart = group->chart;
            m_body += "<g";
            m_attributes.clear();
            groupAttributes(*group, chart);
            m_body += m_attributes;
            m_attributes.clear();
            m_body += ">\n";
        }
        std::vector<const VectorDrawing::StrokeItem *> segments;
        const auto flushSegments = [&] {
            if (segments.size() == 1)
                writeStroke(*segments.front());
            else if (!segments.empty())
                writeSegments(segments);
            segments.clear();
        };
        for (const Node::Child &child : node.children) {
            const auto *stroke =
                child.item ? std::get_if<VectorDrawing::StrokeItem>(child.item) : nullptr;
            if (stroke && IsSegment(stroke->path)) {
                if (!segments.empty() && !SamePen(*segments.front(), *stroke))
                    flushSegments();
                segments.push_back(stroke);
                continue;
            }
            flushSegments();
            if (child.item)
                writeItem(*child.item);
            else if (m_nodes[static_cast<std::size_t>(child.node)].drawn)
                writeNode(child.node, chart);
        }
        flushSegments();
        if (group)
            m_body += "</g>\n";
    }

    void groupAttributes(const DrawingGroup &group, int chart)
    {
        std::string &out = m_attributes;
        const auto data = [&](const char *name, int value) {
            out += " data-";
            out += name;
            out += "=\"";
            AppendInteger(out, value);
            out += '"';
        };
        const auto chartData = [&] {
            if (chart > 0)
                data("chart", chart);
        };
        switch (group.kind) {
        case DrawingGroup::Kind::Ring:
            out += " class=\"";
            out += group.name;
            out += '"';
            chartData();
            break;
        case DrawingGroup::Kind::Point:
            chartData();
            data("point", group.number);
            break;
        case DrawingGroup::Kind::Sign:
            data("sign", group.number);
            break;
        case DrawingGroup::Kind::Cusp:
            chartData();
            data("cusp", group.number);
            break;
        case DrawingGroup::Kind::House:
            chartData();
            data("house", group.number);
            break;
        case DrawingGroup::Kind::Aspect:
            out += " data-from=\"";
            AppendInteger(out, group.chart);
            out += '.';
            AppendInteger(out, group.number);
            out += "\" data-to=\"";
            AppendInteger(out, group.toChart);
            out += '.';
            AppendInteger(out, group.toNumber);
            out += "\" data-aspect=\"";
            AppendNumber(out, group.aspect, 2);
            out += '"';
            break;
        }
    }

    void writeItem(const Item &item)
    {
        if (const auto *stroke = std::get_if<VectorDrawing::StrokeItem>(&item))
            writeStroke(*stroke);
        else if (const auto *fill = std::get_if<VectorDrawing::FillItem>(&item))
            writeFill(*fill);
        else if (const auto *text = std::get_if<VectorDrawing::TextItem>(&item))
            writeText(*text);
        m_attributes.clear();
    }

    // The element of a shape: a circle, a line, a rectangle or a path; attributes follow.
    void writeShape(const QPainterPath &path, bool filled)
    {
        std::string &out = m_body;
        QPointF centre;
        double radius = 0;
        QRectF box;
        if (IsCircle(path, centre, radius)) {
            out += "<circle";
            AppendAttribute(out, "cx", centre.x());
            AppendAttribute(out, "cy", centre.y());
            AppendAttribute(out, "r", radius);
        } else if (!filled && IsSegment(path)) {
            const QPointF a = path.elementAt(0);
            const QPointF b = path.elementAt(1);
            out += "<line";
            AppendAttribute(out, "x1", a.x());
            AppendAttribute(out, "y1", a.y());
            AppendAttribute(out, "x2", b.x());
            AppendAttribute(out, "y2", b.y());
        } else if (IsRectangle(path, box)) {
            out += "<rect";
            AppendAttribute(out, "x", box.x());
            AppendAttribute(out, "y", box.y());
            AppendAttribute(out, "width", box.width());
            AppendAttribute(out, "height", box.height());
        } else {
            out += "<path d=\"";
            AppendPathData(out, path, 2);
            out += '"';
            if (filled && path.fillRule() == Qt::OddEvenFill)
                out += " fill-rule=\"evenodd\"";
        }
        out += m_attributes;
    }

    void writeFill(const VectorDrawing::FillItem &fill)
    {
        writeShape(fill.path, true);
        m_body += " fill=\"";
        AppendColour(m_body, fill.colour);
        m_body += "\"/>\n";
    }

    void writeStroke(const VectorDrawing::StrokeItem &stroke)
    {
        writeShape(stroke.path, false);
        if (!IsSegment(stroke.path))
            m_body += " fill=\"none\"";
        writeStrokeStyle(stroke, IsClosed(stroke.path));
    }

    // Segments drawn one after another in the same pen: one path of them all.
    void writeSegments(const std::vector<const VectorDrawing::StrokeItem *> &segments)
    {
        m_body += "<path d=\"";
        PathData data(m_body, 1);
        for (const VectorDrawing::StrokeItem *segment : segments) {
            data.move(segment->path.elementAt(0));
            data.line(segment->path.elementAt(1));
        }
        m_body += "\" fill=\"none\"";
        writeStrokeStyle(*segments.front(), false);
    }

    void writeStrokeStyle(const VectorDrawing::StrokeItem &stroke, bool closed)
    {
        std::string &out = m_body;
        out += " stroke=\"";
        AppendColour(out, stroke.colour);
        out += '"';
        const double width = stroke.units * m_unitWidth;
        if (width != 1)
            AppendAttribute(out, "stroke-width", width, 2);
        Qt::PenCapStyle cap = stroke.cap;
        if (!stroke.pattern.isSolid()) {
            cap = Qt::FlatCap;
            out += " stroke-dasharray=\"";
            const int count =
                stroke.pattern.count % 2 == 1 ? stroke.pattern.count + 1 : stroke.pattern.count;
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    out += ' ';
                const int run = std::min(i, stroke.pattern.count - 1);
                AppendInteger(out, stroke.pattern.runs[static_cast<std::size_t>(run)]);
            }
            out += '"';
        }
        // Square ends are the picture's own (see the root element); a closed shape has none.
        if (cap == Qt::RoundCap)
            out += " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        else if (cap == Qt::FlatCap && (!stroke.pattern.isSolid() || !closed))
            out += " stroke-linecap=\"butt\"";
        out += "/>\n";
    }

    int glyphId(const QRawFont &font, quint32 glyph)
    {
        std::size_t face = 0;
        while (face < m_faces.size() && !(m_faces[face] == font))
            ++face;
        if (face == m_faces.size())
            m_faces.push_back(font);
        const std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) | glyph;
        const auto known = m_glyphIds.find(key);
        if (known != m_glyphIds.end())
            return known->second;
        const Outline &outline = GlyphOutline(font, glyph);
        int id = -1;
        if (!outline.data.empty()) {
            id = m_nextGlyph++;
            m_defs += "<path id=\"";
            m_defs += m_prefix;
            m_defs += 'g';
            AppendInteger(m_defs, id);
            m_defs += "\" d=\"";
            m_defs += outline.data;
            m_defs += '"';
            if (outline.evenOdd)
                m_defs += " fill-rule=\"evenodd\"";
            m_defs += "/>\n";
        }
        m_glyphIds.emplace(key, id);
        return id;
    }

    // The glyphs of the runs from 'origin', their baseline 'drop' lower.
    void writeGlyphs(const QList<QGlyphRun> &runs, QPointF origin)
    {
        for (const QGlyphRun &run : runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
                const int id = glyphId(font, glyphs.at(i));
                if (id < 0)
                    continue;
                m_body += "<use xlink:href=\"#";
                m_body += m_prefix;
                m_body += 'g';
                AppendInteger(m_body, id);
                m_body += '"';
                const QPointF at = origin + positions.at(i);
                if (Scaled(at.x(), 1) != 0)
                    AppendAttribute(m_body, "x", at.x(), 1);
                if (Scaled(at.y(), 1) != 0)
                    AppendAttribute(m_body, "y", at.y(), 1);
                m_body += "/>\n";
            }
        }
    }

    // The text kept as text, invisible, on the glyphs' baseline.
    void writeHiddenText(const QString &text, QPointF baseline, double pixelSize)
    {
        m_body += "<text";
        AppendAttribute(m_body, "x", baseline.x(), 1);
        AppendAttribute(m_body, "y", baseline.y(), 1);
        AppendAttribute(m_body, "font-size", pixelSize, 1);
        m_body += " fill=\"none\">";
        AppendEscaped(m_body, text);
        m_body += "</text>\n";
    }

    void writeText(const VectorDrawing::TextItem &text)
    {
        std::string &out = m_body;
        const bool black = (text.colour & 0xFFFFFF) == 0;
        const bool turned = text.turn != 0;
        if (!black || turned || !m_attributes.empty()) {
            out += "<g";
            out += m_attributes;
            if (!black) {
                out += " fill=\"";
                AppendColour(out, text.colour);
                out += '"';
            }
            if (turned) {
                out += " transform=\"translate(";
                AppendNumber(out, text.origin.x());
                out += ' ';
                AppendNumber(out, text.origin.y());
                out += ") rotate(";
                AppendNumber(out, -text.turn, 2);
                out += ")\"";
            }
            out += ">\n";
        }
        const QPointF origin = turned ? QPointF(0, 0) : text.origin;
        writeGlyphs(text.runs, origin + QPointF(0, text.drop));
        writeHiddenText(text.text, origin + QPointF(0, text.ascent), text.font.pixelSize());
        if (!black || turned || !m_attributes.empty())
            out += "</g>\n";
    }

    void writeFurniture()
    {
        if (m_furniture.empty())
            return;
        m_body += "<g class=\"page\">\n";
        for (const FurnitureItem &item : m_furniture) {
            switch (item.shape) {
            case FurnitureItem::Shape::Text:
                writeFurnitureText(item);
                break;
            case FurnitureItem::Shape::Line:
                m_body += "<line";
                AppendAttribute(m_body, "x1", item.line.x1());
                AppendAttribute(m_body, "y1", item.line.y1());
                AppendAttribute(m_body, "x2", item.line.x2());
                AppendAttribute(m_body, "y2", item.line.y2());
                writeFurnitureStroke(item);
                break;
            case FurnitureItem::Shape::Box:
                m_body += "<rect";
                AppendAttribute(m_body, "x", item.box.x());
                AppendAttribute(m_body, "y", item.box.y());
                AppendAttribute(m_body, "width", item.box.width());
                AppendAttribute(m_body, "height", item.box.height());
                m_body += " fill=\"none\"";
                writeFurnitureStroke(item);
                break;
            }
        }
        m_body += "</g>\n";
    }

    void writeFurnitureStroke(const FurnitureItem &item)
    {
        m_body += " stroke=\"";
        AppendColour(m_body, item.colour.rgb());
        m_body += '"';
        AppendAttribute(m_body, "stroke-width", item.width);
        if (!item.dashes.isEmpty()) {
            m_body += " stroke-dasharray=\"";
            for (qsizetype i = 0; i < item.dashes.size(); ++i) {
                if (i > 0)
                    m_body += ' ';
                AppendNumber(m_body, item.dashes.at(i) * item.width);
            }
            m_body += '"';
        }
        m_body += "/>\n";
    }

    // A text in its box as the painter aligns it: its lines one under the other, the block
    // centred or at the box's top, each line at the left or centred.
    void writeFurnitureText(const FurnitureItem &item)
    {
        const QFontMetricsF metrics(item.font);
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        const double lineHeight = metrics.height();
        const double blockHeight = lineHeight * static_cast<double>(lines.size());
        double top = item.box.top();
        if (item.alignment & Qt::AlignVCenter)
            top = item.box.center().y() - blockHeight / 2;
        const bool black = item.colour.rgb() == QColor(Qt::black).rgb();
        if (!black) {
            m_body += "<g fill=\"";
            AppendColour(m_body, item.colour.rgb());
            m_body += "\">\n";
        }
        for (const QString &line : lines) {
            double left = item.box.left();
            if (item.alignment & Qt::AlignHCenter)
                left = item.box.center().x() - metrics.horizontalAdvance(line) / 2;
            QTextLayout layout(line, item.font);
            layout.beginLayout();
            QTextLine laidOut = layout.createLine();
            layout.endLayout();
            const double ascent = laidOut.isValid() ? laidOut.ascent() : metrics.ascent();
            writeGlyphs(layout.glyphRuns(), QPointF(left, top));
            writeHiddenText(line, QPointF(left, top + ascent), item.font.pixelSize());
            top += lineHeight;
        }
        if (!black)
            m_body += "</g>\n";
    }

    const VectorDrawing &m_wheel;
    const std::vector<FurnitureItem> &m_furniture;
    const SvgPage &m_page;
    std::string m_prefix;
    std::string m_defs;
    std::string m_body;
    std::string m_attributes; // a group's attributes written on its one element
    std::vector<Node> m_nodes;
    std::vector<QRawFont> m_faces;
    std::unordered_map<std::uint64_t, int> m_glyphIds; // -1 for a glyph without ink
    int m_nextGlyph = 1;
    double m_unitWidth = 1;
};

} // namespace

QByteArray WriteSvg(const VectorDrawing &wheel,
                    const std::vector<FurnitureItem> &furniture,
                    const SvgPage &page)
{
    return SvgWriter(wheel, furniture, page).write();
}
