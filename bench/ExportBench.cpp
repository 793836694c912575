// Vector output: the default design drawn at 800 pixels and written as SVG in memory (the drawing
// on the vector back end and the SVG text), and a whole gyrelle-cli process rendering it to a PDF,
// with the sample and with a chart file of three births, as a script producing charts for clients
// runs it. The SVG should take a twentieth of the time AstroChart takes for its natal SVG at the
// same size, measured in the same run (see /work/shared/peer-astrochart); each PDF process should
// finish within 60 ms.
#include "design/DefaultDesign.h"
#include "design/WheelDesign.h"
#include "render/ColorTables.h"
#include "render/PictureExport.h"
#include "render/WheelCharts.h"

#include "BenchApplication.h"
#include "RunProcess.h"

#include <QFile>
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

constexpr char ThreeBirths[] = R"({"charts": [
  {"name": "Ada Example", "date": "1990-05-04", "time": "13:20", "zone": "Europe/Berlin",
   "latitude": 52.52, "longitude": 13.405, "houses": "koch"},
  {"name": "Second", "date": "2001-09-11", "time": "08:46", "zone": "America/New_York",
   "latitude": 40.71, "longitude": -74.0},
  {"name": "Third", "date": "1969-07-20", "time": "20:17", "zone": "UTC",
   "latitude": 0.67, "longitude": 23.47}]})";

void BM_RenderChartPdfProcess(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString input = WriteDefaultDesignInto(folder);
    const QString chart = folder.filePath(QStringLiteral("births.json"));
    QFile file(chart);
    if (input.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(ThreeBirths) < 0) {
        state.SkipWithError("cannot write the design or the chart file");
        return;
    }
    file.close();
    const QList<QByteArray> arguments = {
        GYRELLE_CLI_PROGRAM,
        "render",
        "--chart",
        chart.toLocal8Bit(),
        input.toLocal8Bit(),
        folder.filePath(QStringLiteral("wheel.pdf")).toLocal8Bit()};
    for (auto _ : state) {
        if (RunProcess(arguments) != 0) {
            state.SkipWithError("the render command failed");
            return;
        }
    }
}
BENCHMARK(BM_RenderChartPdfProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
