#include "files/LoadDesign.h"

#include "design/DesignFile.h"
#include "design/NormaliseDesign.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"
#include "structure/SortCharts.h"

#include <algorithm>

void ClampDesignCounts(WheelDesign &design)
{
    design.NumCircles = std::clamp<Int16>(design.NumCircles, 1, MaxCircles);
    design.NumCharts = std::clamp<Int16>(design.NumCharts, 1, MaxCharts);
}

QString PrepareDesignForEditing(WheelDesign &design, UserDialogs &dialogs)
{
    ClampDesignCounts(design);
    try {
        NormaliseDesign(design);
        SortCharts(design, dialogs);
    } catch (const RunTimeError &error) {
        return QStringLiteral("run-time error while opening: %1")
            .arg(QString::fromUtf8(error.what()));
    }
    return {};
}

QString OpenDesignBytes(QByteArrayView bytes, WheelDesign &design, UserDialogs &dialogs)
{
    WheelDesign opened;
    if (QString reason = DecodeDesign(bytes, opened); !reason.isEmpty())
        return reason;
    if (QString reason = PrepareDesignForEditing(opened, dialogs); !reason.isEmpty())
        return reason;
    design = opened;
    return {};
}

QString LoadDesignForEditing(const QString &path, WheelDesign &design, UserDialogs &dialogs)
{
    QByteArray bytes;
    if (QString error = ReadDesignFileBytes(path, bytes); !error.isEmpty())
        return error;
    if (QString reason = OpenDesignBytes(bytes, design, dialogs); !reason.isEmpty())
        return path + QStringLiteral(": ") + reason;
    return {};
}
