#include "render/PictureExport.h"

#include "design/WheelDesign.h"
#include "render/DesignPicture.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "render/GlyphFaces.h"
#include "render/LayoutMap.h"
#include "render/PageFurniture.h"
#include "render/SvgWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr double PixelsPerPoint = 96.0 / 72.0;
constexpr double MetresPerInch = 0.0254;
constexpr double PictureDotsPerInch = 96.0;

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

// What a picture shows: the names of its charts.
QString ChartsTitle(const PageContents &contents)
{
    QStringList names;
    for (const QStringList &heading : contents.headings) {
        if (!heading.isEmpty())
            names << heading.front();
    }
    return names.isEmpty() ? QStringLiteral("Chart wheel") : names.join(QStringLiteral(", "));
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
                       LayoutMap *layoutMap)
    : m_contents(std::move(contents))
    , m_size(size)
    , m_thinPrinterLines(isSet(design.ThinPrinterLines))
{
    DrawDesignDrawing(design, size, colors, charts, m_drawing, layoutMap);
}

QSizeF DesignPage::PictureSize(double unitsPerPoint) const
{
    return QSizeF(m_size) * unitsPerPoint / PixelsPerPoint;
}

PageBoxes
DesignPage::Layout(QSizeF pageSize, const PageOptions &options, double unitsPerPoint) const
{
    return LayOutPage(pageSize, PictureSize(unitsPerPoint), options, m_contents, unitsPerPoint);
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
    PaintFurniture(painter, FurnitureOf(boxes, options, m_contents));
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
    LayoutMap wheelMap;
    if (request.format == PictureFormat::Png && !HasFurniture(request.page) &&
        request.page.paper == PaperSize::Picture) {
        const QImage picture = DrawDesignPicture(
            design, request.size, colors, charts, layoutMap ? &wheelMap : nullptr, request.scale);
        if (layoutMap)
            *layoutMap = wheelMap;
        if (pageSize)
            *pageSize = picture.size();
        return PngBytes(picture, request.scale);
    }
    const DesignPage page(
        design, colors, charts, contents, request.size, layoutMap ? &wheelMap : nullptr);

    const double unitsPerPoint = UnitsPerPoint(request);
    const QSizeF pictureSize = page.PictureSize(unitsPerPoint);
    QSizeF size = request.page.paper == PaperSize::Picture
                      ? PictureOwnPageSize(pictureSize, request.page, contents, unitsPerPoint)
                      : PageSizeFor(request.page, pictureSize);
    if (request.page.paper != PaperSize::Picture)
        size *= unitsPerPoint;
    if (request.format != PictureFormat::Pdf)
        size = size.toSize();
    const PageBoxes boxes = LayOutPage(size, pictureSize, request.page, contents, unitsPerPoint);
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
        SvgPage svg;
        svg.size = size;
        svg.wheel = boxes.wheel;
        svg.title = ChartsTitle(contents);
        svg.thinLines = page.ThinPrinterLines();
        return WriteSvg(page.Drawing(), FurnitureOf(boxes, request.page, contents), svg);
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
    // The target is checked where the file is written.
    const QByteArray bytes = MakePicture(design, colors, charts, contents, request);
    if (bytes.isEmpty())
        return QStringLiteral("cannot write %1: the picture could not be encoded").arg(path);
    return WritePictureFile(bytes, path);
}
