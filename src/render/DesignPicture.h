// A design drawn as a picture, exactly as the preview of that size draws it, and the picture
// written as a PNG file: the editor's "Export Picture" and the command-line tool's render.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class LayoutMap;
class QByteArray;
class VectorDrawing;
class WheelCharts;
struct HostColorTables;
struct WheelDesign;

// Each side of a picture in pixels (its size times the ratio) is at most this.
inline constexpr int MaxPicturePixels = 8192;

const WheelCharts &SampleCharts();

// The preview of the given interior size (origin at its centre) with the design drawn on it with
// the charts, at the device pixel ratio given (the picture has size times ratio pixels). Raises
// RunTimeError when the design cannot be drawn at that size at all, or the picture would be
// larger than MaxPicturePixels. With a layout map the drawn texts of the point and zodiac rings
// are added to it.
QImage DrawDesignPicture(const WheelDesign &design,
                         QSize size,
                         const HostColorTables &colors,
                         const WheelCharts &charts = SampleCharts(),
                         LayoutMap *layoutMap = nullptr,
                         double ratio = 1.0);

// The same drawing kept as vector items in 'drawing' (in the picture's pixels at ratio 1), with
// no pixels drawn: for PDF, SVG and printing.
void DrawDesignDrawing(const WheelDesign &design,
                       QSize size,
                       const HostColorTables &colors,
                       const WheelCharts &charts,
                       VectorDrawing &drawing,
                       LayoutMap *layoutMap = nullptr);

// Writes the picture as PNG; an existing file is replaced only when the whole picture was
// written. Returns an empty string, or the reason naming the file.
QString WritePngFile(const QImage &image, const QString &path);
// Writes a picture's encoded bytes the same way.
QString WritePictureFile(const QByteArray &bytes, const QString &path);
