#include "entries/FuzzDialogs.h"
#include "entries/FuzzEntryPoints.h"

#include "design/DefaultDesign.h"
#include "design/DesignFile.h"
#include "design/DesignJson.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"
#include "files/LoadDesign.h"
#include "render/ColorTables.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"
#include "render/LayoutMap.h"
#include "render/VectorDrawing.h"
#include "render/WheelCharts.h"

#include <QHashFunctions>
#include <QImage>
#include <QPainter>

#include <array>

namespace {

// The preview is kept small so that drawing costs little; its shape still varies with the input.
constexpr qsizetype SurfaceSizeBytes = 2;
constexpr int MaximumSurfaceSide = 64;

int SideFrom(char byte)
{
    return 1 + static_cast<unsigned char>(byte) % MaximumSurfaceSide;
}

// One surface for every input, as the editor keeps one preview. Its drawing state is set back to
// a new surface's before each drawing, so that an input draws the same whatever came before it.
DrawingSurface &ReusedSurface()
{
    static DrawingSurface *const surface = new DrawingSurface;
    return *surface;
}

void ResetDrawingState(DrawingSurface &surface)
{
    static const DrawingSurface *const fresh = new DrawingSurface;
    surface.SelectObject(nullptr);
    surface.CurrentX = fresh->CurrentX;
    surface.CurrentY = fresh->CurrentY;
    surface.ForeColor = fresh->ForeColor;
    surface.BackColor = fresh->BackColor;
    surface.DrawWidth = fresh->DrawWidth;
    surface.DrawStyle = fresh->DrawStyle;
    surface.FillStyle = fresh->FillStyle;
    surface.FillColor = fresh->FillColor;
    surface.FontName = fresh->FontName;
    surface.FontSize = fresh->FontSize;
    surface.FontBold = fresh->FontBold;
    surface.FontItalic = fresh->FontItalic;
    surface.AutoRedraw = fresh->AutoRedraw;
}

// Every chart a real one with all 35 points crowded into 40 degrees on both point rings, so that
// every point ring of the design spreads them.
const WheelCharts &CrowdedCharts()
{
    static const WheelCharts *const charts = [] {
        ChartRecord chart;
        chart.IsSample = false;
        for (int point = 1; point <= 35; ++point) {
            chart.Points.push_back(
                {point, 350.0 + 40.0 * (point % 7) / 7 + point / 7, 1, point % 3 == 0});
            chart.PlanetRingPoints.push_back(point);
            chart.ExtraRingPoints.push_back(36 - point);
        }
        auto *made = new WheelCharts;
        for (int c = 1; c <= MaxChartsDrawn; ++c)
            made->SetChart(c, chart);
        return made;
    }();
    return *charts;
}

// The preview of the input's size, origin at the centre, as the editor draws it, with the sample
// and then with crowded real charts and a map of the drawn texts. A drawing that stops with a
// run-time error is abandoned, as the editor abandons it.
void DrawOnPreview(WheelDesign &design, int width, int height)
{
    static const HostColorTables colors;
    DrawingSurface &surface = ReusedSurface();
    ResetDrawingState(surface);
    surface.Resize(width, height);
    surface.CentreOrigin();
    try {
        DrawWheel(design, surface, colors);
    } catch (const RunTimeError &) {
    }
    ResetDrawingState(surface);
    LayoutMap map;
    try {
        DrawWheel(design, surface, colors, CrowdedCharts(), nullptr, &map);
    } catch (const RunTimeError &) {
    }
    // The same drawing as vector items, painted as PDF and SVG paint them.
    VectorDrawing vector;
    DrawingSurface vectorSurface(width, height, &vector);
    vectorSurface.CentreOrigin();
    try {
        DrawWheel(design, vectorSurface, colors, CrowdedCharts());
    } catch (const RunTimeError &) {
    }
    LayoutMapJson(map, QSize(width, height));
    QImage page(64, 64, QImage::Format_RGB32);
    QPainter painter(&page);
    vector.Paint(painter, QRectF(page.rect()), {true, true});
}

// The round trip depends on the stored record alone, and many inputs open to a record already
// checked (the bytes they change are clamped or not read), so the records checked are remembered
// by their hash in a fixed table, which allocates nothing while fuzzing.
class CheckedRecords
{
public:
    bool contains(std::size_t hash) const { return m_hashes[hash % Slots] == hash; }
    void insert(std::size_t hash) { m_hashes[hash % Slots] = hash; }

private:
    static constexpr std::size_t Slots = 1 << 16;
    std::array<std::size_t, Slots> m_hashes{};
};

QString CheckJsonRoundTrip(const WheelDesign &design)
{
    static CheckedRecords *const checked = new CheckedRecords;
    const StoredDesign stored = EncodeDesign(design);
    const std::size_t hash =
        qHash(QByteArrayView(reinterpret_cast<const char *>(stored.data()), stored.size()));
    if (checked->contains(hash))
        return {};
    WheelDesign imported;
    if (QString reason = DesignFromJson(DesignToJson(design), imported); !reason.isEmpty())
        return QStringLiteral("the dump of the opened design is refused: ") + reason;
    if (EncodeDesign(imported) != stored)
        return QStringLiteral("the dump of the opened design imports as a different design");
    checked->insert(hash);
    return {};
}

// A refusal must say why, must leave the design as it was, and is only allowed for a length that
// is not a design file's or for an older form whose counts the upgrade cannot take.
QString CheckRefusal(QByteArrayView file, const QString &reason, const WheelDesign &design)
{
    static const StoredDesign untouched = [] {
        WheelDesign defaults;
        MakeDefaultDesign(defaults);
        return EncodeDesign(defaults);
    }();
    if (reason.trimmed().isEmpty())
        return QStringLiteral("refused without a message");
    if (EncodeDesign(design) != untouched)
        return QStringLiteral("a refused file changed the design: ") + reason;
    if (DesignFileFormOfLength(file.size()) == DesignFileForm::Current)
        return QStringLiteral("a file of the current form is refused: ") + reason;
    return {};
}

} // namespace

QString FuzzDesignBytes(QByteArrayView input)
{
    if (input.size() < SurfaceSizeBytes)
        return {};
    const QByteArrayView file = input.sliced(SurfaceSizeBytes);
    FuzzDialogs dialogs;
    WheelDesign design;
    MakeDefaultDesign(design);
    if (QString reason = OpenDesignBytes(file, design, dialogs); !reason.isEmpty())
        return CheckRefusal(file, reason, design);
    if (!DesignFileFormOfLength(file.size()))
        return QStringLiteral("a file of %1 bytes is opened").arg(file.size());
    DrawOnPreview(design, SideFrom(input[0]), SideFrom(input[1]));
    return CheckJsonRoundTrip(design);
}
