#include "render/DesignPicture.h"

#include "base/RegularFile.h"
#include "base/SaveWholeFile.h"
#include "base/WholeFile.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "render/VectorDrawing.h"
#include "render/WheelCharts.h"

#include <QBuffer>

#include <algorithm>
#include <string>

namespace {

void CheckPictureSize(QSize size, double ratio)
{
    if (!(std::max(size.width(), size.height()) * ratio <= MaxPicturePixels))
        throw RunTimeError(RunTimeErrorKind::Overflow,
                           "the picture would be more than " + std::to_string(MaxPicturePixels) +
                               " pixels wide or high");
}

void DrawOn(DrawingSurface &surface,
            const WheelDesign &design,
            const HostColorTables &colors,
            const WheelCharts &charts,
            LayoutMap *layoutMap)
{
    surface.CentreOrigin();
    DrawWheel(design, surface, colors, charts, nullptr, layoutMap);
}

} // namespace

QImage DrawDesignPicture(const WheelDesign &design,
                         QSize size,
                         const HostColorTables &colors,
                         const WheelCharts &charts,
                         LayoutMap *layoutMap,
                         double ratio)
{
    CheckPictureSize(size, ratio);
    DrawingSurface surface(size.width(), size.height());
    surface.SetDevicePixelRatio(ratio);
    DrawOn(surface, design, colors, charts, layoutMap);
    return surface.Image();
}

void DrawDesignDrawing(const WheelDesign &design,
                       QSize size,
                       const HostColorTables &colors,
                       const WheelCharts &charts,
                       VectorDrawing &drawing,
                       LayoutMap *layoutMap)
{
    CheckPictureSize(size, 1.0);
    DrawingSurface surface(size.width(), size.height(), &drawing);
    DrawOn(surface, design, colors, charts, layoutMap);
}

QString WritePngFile(const QImage &image, const QString &path)
{
    if (QString problem = WriteTargetProblem(path); !problem.isEmpty())
        return CannotWriteMessage(path, problem);
    // Encoded first, so that a failed write (a full disk) is told as the write error it is.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return CannotWriteMessage(path, QStringLiteral("the picture could not be encoded"));
    return WritePictureFile(png, path);
}

QString WritePictureFile(const QByteArray &png, const QString &path)
{
    if (QString reason = SaveWholeFile(path, png); !reason.isEmpty())
        return CannotWriteMessage(path, reason);
    return {};
}
