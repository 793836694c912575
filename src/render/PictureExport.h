// The exporter: a design drawn as a PNG, SVG or PDF file, or onto a printer's page, with the
// page around it (header, legend, aspect grid) when asked. A PNG without a page is exactly the
// preview's picture, drawn in pixels; the other forms draw the wheel once as vector items and
// paint or write them at any size. Widget-free: the editor's Export,
// Print and Print Preview and the command line's render all come here.
#pragma once

#include "render/PageLayout.h"
#include "render/VectorDrawing.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class LayoutMap;
class QPainter;
class WheelCharts;
struct HostColorTables;
struct WheelDesign;

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name's extension names (".png", ".svg", ".pdf", any case), if any.
std::optional<PictureFormat> PictureFormatOfName(const QString &fileName);
// The format's extension without the dot, in lower case.
QString PictureSuffix(PictureFormat format);
// The name with its extension made the format's: kept when it already names it, added otherwise.
QString NameWithSuffix(const QString &fileName, PictureFormat format);

struct PictureRequest
{
    PictureFormat format = PictureFormat::Png;
    QSize size{421, 421}; // the wheel is drawn as the preview of this size draws it
    double scale = 1;     // a PNG's device pixel ratio
    PageOptions page;
};

// The design drawn once as vector items, ready to be painted on pages. With a layout map the drawn
// texts are added to it, in the picture's pixels.
class DesignPage
{
public:
    // Raises RunTimeError as DrawDesignPicture does.
    DesignPage(const WheelDesign &design,
               const HostColorTables &colors,
               const WheelCharts &charts,
               PageContents contents,
               QSize size,
               LayoutMap *layoutMap = nullptr);

    const VectorDrawing &Drawing() const { return m_drawing; }
    const PageContents &Contents() const { return m_contents; }
    bool ThinPrinterLines() const { return m_thinPrinterLines; }

    // The picture's size in units of unitsPerPoint.
    QSizeF PictureSize(double unitsPerPoint) const;
    // The page's boxes for a page of that size in units of unitsPerPoint.
    PageBoxes Layout(QSizeF pageSize, const PageOptions &options, double unitsPerPoint) const;

    // Paints the page, whose top-left corner is at the painter's origin: the wheel as vector items
    // (thin printer lines when asked and the design sets them), the furniture the options ask for.
    void Paint(QPainter &painter,
               const PageBoxes &boxes,
               const PageOptions &options,
               double unitsPerPoint,
               const VectorPaintOptions &vectorOptions) const;

private:
    VectorDrawing m_drawing;
    PageContents m_contents;
    QSize m_size;
    bool m_thinPrinterLines = false;
};

// The file's bytes. A layout map, when given, ends in the page's units (points for PDF, pixels
// otherwise). Raises RunTimeError when the design cannot be drawn at that size.
QByteArray MakePicture(const WheelDesign &design,
                       const HostColorTables &colors,
                       const WheelCharts &charts,
                       const PageContents &contents,
                       const PictureRequest &request,
                       LayoutMap *layoutMap = nullptr,
                       QSizeF *pageSize = nullptr);

// Makes the picture and writes it; an existing file is replaced only when the whole picture was
// written. Returns an empty string, or the reason naming the file.
QString ExportPicture(const WheelDesign &design,
                      const HostColorTables &colors,
                      const WheelCharts &charts,
                      const PageContents &contents,
                      const PictureRequest &request,
                      const QString &path);
