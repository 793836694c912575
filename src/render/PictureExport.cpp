#include "render/PictureExport.h"

#include "base/RegularFile.h"
#include "design/WheelDesign.h"
#include "render/DesignPicture.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "render/GlyphFaces.h"
#include "render/LayoutMap.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr double PixelsPerPoint = 96.0 / 72.0;
constexpr double MetresPerInch = 0.0254;
constexpr double PictureDotsPerInch = 96.0;
constexpr double FurnitureTextShare = 0.7; // the text size over the line height
constexpr double LegendSampleLines = 2;    // a legend's line sample, in lines

struct NamedFormat
{
    PictureFormat format;
    const char *suffix;
};

constexpr std::array<NamedFormat, 3> FormatSuffixes = {{
    {PictureFormat::Png, "png"},
    {PictureFormat::Svg, "svg"},
    {PictureFormat::Pdf, "pdf"},
}};

bool HasFurniture(const PageOptions &options)
{
    return options.header || options.legend || options.grid;
}

// The page's units per point: points for PDF, the picture's pixels otherwise.
double UnitsPerPoint(const PictureRequest &request)
{
    switch (request.format) {
    case PictureFormat::Pdf:
        return 1.0;
    case PictureFormat::Png:
        return PixelsPerPoint * request.scale;
    case PictureFormat::Svg:
        break;
    }
    return PixelsPerPoint;
}

QFont FurnitureFont(double lineHeight, bool bold = false)
{
    QFont font(QString::fromLatin1(GlyphStandInFaceName));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(lineHeight * FurnitureTextShare))));
    font.setBold(bold);
    return font;
}

void PaintHeader(QPainter &painter, const PageBoxes &boxes, const PageContents &contents)
{
    const auto charts = static_cast<double>(contents.headings.size());
    const double width = boxes.header.width() / charts;
    double left = boxes.header.left();
    for (const QStringList &heading : contents.headings) {
        double top = boxes.header.top();
        for (qsizetype i = 0; i < heading.size(); ++i) {
            painter.setFont(FurnitureFont(boxes.lineHeight, i == 0));
            painter.drawText(QRectF(left, top, width, boxes.lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             heading.at(i));
            top += boxes.lineHeight;
        }
        left += width;
    }
}

void PaintLegend(QPainter &painter, const PageBoxes &boxes, const PageContents &contents)
{
    const double line = boxes.lineHeight;
    const auto perColumn = std::max(1, static_cast<int>(std::lround(boxes.legend.height() / line)));
    const auto columns = static_cast<int>((contents.legend.size() + perColumn - 1) / perColumn);
    const double columnWidth = boxes.legend.width() / std::max(1, columns);
    painter.setFont(FurnitureFont(line));
    for (std::size_t i = 0; i < contents.legend.size(); ++i) {
        const LegendEntry &entry = contents.legend[i];
        const double left = boxes.legend.left() +
                            static_cast<double>(static_cast<int>(i) / perColumn) * columnWidth;
        const double top = boxes.legend.top() + (static_cast<int>(i) % perColumn) * line;
        painter.setPen(QPen(entry.colour, line / 8));
        painter.drawLine(QPointF(left, top + line / 2),
                         QPointF(left + line * LegendSampleLines * 0.8, top + line / 2));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left + line * LegendSampleLines, top, columnWidth, line),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         entry.name);
    }
}

void PaintGrid(QPainter &painter, const PageBoxes &boxes, const AspectGrid &grid)
{
    const double cell = boxes.cellSize;
    const QPointF origin = boxes.grid.topLeft() + QPointF(cell, cell);
    const auto cellBox = [&](int row, int column) {
        return QRectF(origin + QPointF(column * cell, row * cell), QSizeF(cell, cell));
    };
    painter.setFont(FurnitureFont(cell / 1.5));
    painter.setPen(QPen(QColor(160, 160, 160), cell / 40));
    for (qsizetype r = 0; r < grid.rows.size(); ++r) {
        const int columns = grid.triangle ? static_cast<int>(r) + 1 : grid.columns.size();
        for (int c = 0; c < columns; ++c)
            painter.drawRect(cellBox(static_cast<int>(r), c));
    }
    painter.setPen(Qt::black);
    for (qsizetype r = 0; r < grid.rows.size(); ++r)
        painter.drawText(cellBox(static_cast<int>(r), -1), Qt::AlignCenter, grid.rows.at(r));
    for (qsizetype c = 0; c < grid.columns.size(); ++c)
        painter.drawText(cellBox(-1, static_cast<int>(c)), Qt::AlignCenter, grid.columns.at(c));
    painter.setFont(FurnitureFont(cell / 2.2));
    for (const AspectGrid::Cell &aspect : grid.cells) {
        painter.setPen(aspect.colour);
        const int degrees = static_cast<int>(aspect.orb);
        const int minutes = static_cast<int>((aspect.orb - degrees) * 60);
        painter.drawText(cellBox(aspect.row, aspect.column),
                         Qt::AlignCenter,
                         QStringLiteral("%1\n%2°%3'")
                             .arg(aspect.angle)
                             .arg(degrees)
                             .arg(minutes, 2, 10, QLatin1Char('0')));
    }
}

QByteArray PngBytes(QImage image, double scale)
{
    const int dotsPerMetre =
        static_cast<int>(std::lround(PictureDotsPerInch * scale / MetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

// Qt's SVG gives its size in millimetres, rounded to a hundredth, which a viewer may round up to
// one pixel more than the picture has: it is given in the picture's own pixels instead.
void SizeInPixels(QByteArray &svg, QSize size)
{
    const QByteArray start = "<svg width=\"";
    const qsizetype from = svg.indexOf(start);
    const qsizetype to = from < 0 ? -1 : svg.indexOf("viewBox", from);
    if (to < 0)
        return;
    svg.replace(from,
                to - from,
                start + QByteArray::number(size.width()) + "\" height=\"" +
                    QByteArray::number(size.height()) + "\"\n ");
}

// The texts and lines of the wheel's map moved to where the wheel stands on the page.
void PlaceMap(const LayoutMap &wheelMap, QSize pictureSize, const QRectF &wheel, LayoutMap &map)
{
    const double scale = wheel.width() / std::max(1, pictureSize.width());
    const auto placed = [&](QPointF point) { return wheel.topLeft() + point * scale; };
    map.clear();
    for (LayoutItem item : wheelMap.items()) {
        item.box = QRectF(placed(item.box.topLeft()), item.box.size() * scale);
        map.add(std::move(item));
    }
    for (LayoutLine line : wheelMap.lines()) {
        line.line = QLineF(placed(line.line.p1()), placed(line.line.p2()));
        map.add(std::move(line));
    }
}

} // namespace

std::optional<PictureFormat> PictureFormatOfName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    for (const NamedFormat &named : FormatSuffixes) {
        if (suffix.compare(QLatin1String(named.suffix), Qt::CaseInsensitive) == 0)
            return named.format;
    }
    return std::nullopt;
}

QString PictureSuffix(PictureFormat format)
{
    for (const NamedFormat &named : FormatSuffixes) {
        if (named.format == format)
            return QString::fromLatin1(named.suffix);
    }
    return {};
}

QString NameWithSuffix(const QString &fileName, PictureFormat format)
{
    if (PictureFormatOfName(fileName) == format)
        return fileName;
    return fileName + QLatin1Char('.') + PictureSuffix(format);
}

DesignPage::DesignPage(const WheelDesign &design,
                       const HostColorTables &colors,
                       const ChartSet &charts,
                       PageContents contents,
                       QSize size,
                       double ratio,
                       LayoutMap *layoutMap)
    : m_contents(std::move(contents))
    , m_size(size)
    , m_thinPrinterLines(isSet(design.ThinPrinterLines))
{
    m_picture = DrawDesignPicture(design, size, colors, charts, layoutMap, ratio, &m_drawing);
}

PageBoxes
DesignPage::Layout(QSizeF pageSize, const PageOptions &options, double unitsPerPoint) const
{
    return LayOutPage(pageSize,
                      QSizeF(m_size) * unitsPerPoint / PixelsPerPoint,
                      options,
                      m_contents,
                      unitsPerPoint);
}

void DesignPage::Paint(QPainter &painter,
                       const PageBoxes &boxes,
                       const PageOptions &options,
                       double,
                       const VectorPaintOptions &vectorOptions) const
{
    painter.save();
    painter.fillRect(boxes.page, Qt::white);
    VectorPaintOptions wheelOptions = vectorOptions;
    wheelOptions.thinPrinterLines = vectorOptions.thinPrinterLines && m_thinPrinterLines;
    m_drawing.Paint(painter, boxes.wheel, wheelOptions);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::black);
    if (options.header && !boxes.header.isEmpty())
        PaintHeader(painter, boxes, m_contents);
    if (options.legend && !boxes.legend.isEmpty())
        PaintLegend(painter, boxes, m_contents);
    if (options.grid && !boxes.grid.isEmpty())
        PaintGrid(painter, boxes, m_contents.grid);
    painter.restore();
}

QByteArray MakePicture(const WheelDesign &design,
                       const HostColorTables &colors,
                       const ChartSet &charts,
                       const PageContents &contents,
                       const PictureRequest &request,
                       LayoutMap *layoutMap,
                       QSizeF *pageSize)
{
    const bool plainPng = request.format == PictureFormat::Png && !HasFurniture(request.page) &&
                          request.page.paper == PaperSize::Picture;
    LayoutMap wheelMap;
    const DesignPage page(design,
                          colors,
                          charts,
                          contents,
                          request.size,
                          plainPng ? request.scale : 1.0,
                          layoutMap ? &wheelMap : nullptr);
    if (plainPng) {
        if (layoutMap)
            *layoutMap = wheelMap;
        if (pageSize)
            *pageSize = page.Picture().size();
        return PngBytes(page.Picture(), request.scale);
    }

    const double unitsPerPoint = UnitsPerPoint(request);
    QSizeF size = PageSizeFor(request.page, QSizeF(request.size) * unitsPerPoint / PixelsPerPoint);
    if (request.page.paper != PaperSize::Picture)
        size *= unitsPerPoint;
    if (request.format != PictureFormat::Pdf)
        size = size.toSize();
    const PageBoxes boxes = page.Layout(size, request.page, unitsPerPoint);
    if (layoutMap)
        PlaceMap(wheelMap, request.size, boxes.wheel, *layoutMap);
    if (pageSize)
        *pageSize = size;

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    VectorPaintOptions options;
    switch (request.format) {
    case PictureFormat::Pdf: {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Gyrelle"));
        writer.setPageLayout(
            QPageLayout(QPageSize(size, QPageSize::Point, {}, QPageSize::ExactMatch),
                        QPageLayout::Portrait,
                        QMarginsF()));
        QPainter painter(&writer);
        options.thinPrinterLines = true;
        page.Paint(painter, boxes, request.page, unitsPerPoint, options);
        break;
    }
    case PictureFormat::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size.toSize());
        generator.setViewBox(QRectF(QPointF(0, 0), size));
        generator.setResolution(static_cast<int>(PictureDotsPerInch));
        generator.setTitle(QStringLiteral("Chart wheel"));
        QPainter painter(&generator);
        options.thinPrinterLines = true;
        options.textAsOutlines = true;
        page.Paint(painter, boxes, request.page, unitsPerPoint, options);
        painter.end();
        SizeInPixels(bytes, size.toSize());
        break;
    }
    case PictureFormat::Png: {
        QImage image(size.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            page.Paint(painter, boxes, request.page, unitsPerPoint, options);
        }
        return PngBytes(image, request.scale);
    }
    }
    return bytes;
}

QString ExportPicture(const WheelDesign &design,
                      const HostColorTables &colors,
                      const ChartSet &charts,
                      const PageContents &contents,
                      const PictureRequest &request,
                      const QString &path)
{
    if (QString problem = WriteTargetProblem(path); !problem.isEmpty())
        return QStringLiteral("cannot write %1: %2").arg(path, problem);
    const QByteArray bytes = MakePicture(design, colors, charts, contents, request);
    if (bytes.isEmpty())
        return QStringLiteral("cannot write %1: the picture could not be encoded").arg(path);
    return WritePictureFile(bytes, path);
}
