// Opening a design file as File Open does: the file read, upgraded when older, normalised, its
// charts sorted, the caption and object list asked for, the design taken as saved and drawn on a
// preview of the window's default size. Opening should feel instant: well within 2 ms.
#include "design/DefaultDesign.h"
#include "design/DesignDocument.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"
#include "files/FileWorkflow.h"
#include "files/FileWorkflowView.h"
#include "render/ColorTables.h"
#include "render/DrawWheel.h"
#include "render/DrawingSurface.h"

#include "BenchApplication.h"
#include "SilentDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The window as far as opening needs it: the preview really drawn at the default size, the
// caption and the object list only counted.
class PreviewView : public FileWorkflowView
{
public:
    static constexpr int PreviewWidth = 433;
    static constexpr int PreviewHeight = 470;

    explicit PreviewView(DesignDocument &document)
        : m_document(document)
        , m_surface(PreviewWidth, PreviewHeight)
    {
        m_surface.CentreOrigin();
    }

    void DrawWheel() override
    {
        const WheelLayout layout = ::DrawWheel(m_document.CurrentDesign, m_surface, m_colors);
        benchmark::DoNotOptimize(layout.WheelRadius);
        benchmark::DoNotOptimize(m_surface.Image().constBits());
    }
    void UpdateCaption() override { ++captions; }
    void RefreshObjectList(bool) override { ++lists; }

    int captions = 0;
    int lists = 0;

private:
    DesignDocument &m_document;
    DrawingSurface m_surface;
    HostColorTables m_colors;
};

// A valid 962-byte older form: two circles, one chart.
QByteArray OlderFormBytes()
{
    QByteArray bytes(962, '\0');
    bytes[82] = 2;
    bytes[84] = 1;
    bytes[88] = 1;
    return bytes;
}

void OpenLoop(benchmark::State &state, const QByteArray &fileBytes)
{
    EnsureGuiApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.wh1"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(fileBytes) != fileBytes.size()) {
        state.SkipWithError("cannot write the design file");
        return;
    }
    file.close();

    DesignDocument document;
    SilentDialogs dialogs;
    PreviewView view(document);
    FileWorkflow workflow(document, dialogs, view, dir.path());
    for (auto _ : state) {
        document.CurrentFileName = path;
        if (workflow.OpenDesignFile() != FileWorkflow::OpenOutcome::Opened) {
            state.SkipWithError("the design did not open");
            return;
        }
    }
}

void BM_OpenDesignFile(benchmark::State &state)
{
    WheelDesign design;
    MakeDefaultDesign(design);
    OpenLoop(state, EncodeDesignBytes(design));
}
BENCHMARK(BM_OpenDesignFile)->Unit(benchmark::kMicrosecond);

void BM_OpenOlderDesignFile(benchmark::State &state)
{
    OpenLoop(state, OlderFormBytes());
}
BENCHMARK(BM_OpenOlderDesignFile)->Unit(benchmark::kMicrosecond);

} // namespace
