// Starting the editor: the main window created, loaded with the new design and shown, up to its
// first painted frame (on the offscreen platform). It must come up well within a blink.
#include "app/Wheel.h"
#include "host/HostEnvironment.h"

#include "BenchApplication.h"
#include "SilentDialogs.h"

#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

void BM_MainWindowFirstFrame(benchmark::State &state)
{
    EnsureGuiApplication();
    SilentDialogs dialogs;
    HostEnvironment environment;
    for (auto _ : state) {
        Wheel window(dialogs, environment);
        window.LoadStartDesign(QString());
        window.show();
        QCoreApplication::processEvents();
        const QPixmap frame = window.grab(); // every widget painted once
        benchmark::DoNotOptimize(frame.cacheKey());
    }
}
BENCHMARK(BM_MainWindowFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
