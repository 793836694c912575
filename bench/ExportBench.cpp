// Vector output: the default design drawn at 800 pixels and written as SVG in memory (the drawing
// with its vector back end and the SVG text), and a whole gyrelle-cli process rendering it to a
// PDF, as a script producing charts for clients runs it. The PDF process should finish within
// 150 ms.
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ColorTables.h"
#include "render/PictureExport.h"
#include "render/WheelCharts.h"

#include "BenchApplication.h"
#include "RunProcess.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

WheelDesign DefaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

void BM_DefaultDesignAsSvg(benchmark::State &state)
{
    EnsureGuiApplication();
    const WheelDesign design = DefaultDesign();
    const HostColorTables colours;
    PictureRequest request;
    request.format = PictureFormat::Svg;
    request.size = QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray svg = MakePicture(design, colours, SampleCharts(), {}, request);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DefaultDesignAsSvg)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_RenderPdfProcess(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString input = WriteDefaultDesignInto(folder);
    if (input.isEmpty()) {
        state.SkipWithError("cannot write the design");
        return;
    }
    const QList<QByteArray> arguments = {GYRELLE_CLI_PROGRAM,
                                         "render",
                                         input.toLocal8Bit(),
                                         folder.filePath(QStringLiteral("wheel.pdf")).toLocal8Bit(),
                                         "--size",
                                         "800"};
    for (auto _ : state) {
        if (RunProcess(arguments) != 0) {
            state.SkipWithError("the render command failed");
            return;
        }
    }
}
BENCHMARK(BM_RenderPdfProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
