// The offline atlas: reading the shipped places on first use, and one query over all of them as
// the place field asks on each keystroke (the answer must come within 5 ms).
#include "chart/Atlas.h"

#include <benchmark/benchmark.h>

namespace {

void LoadAtlas(benchmark::State &state)
{
    for (auto _ : state) {
        Atlas atlas = Atlas::LoadShipped();
        benchmark::DoNotOptimize(atlas);
    }
}
BENCHMARK(LoadAtlas)->Unit(benchmark::kMillisecond);

// Queries that visit many names: a short common start, a word inside many names, an accented
// name, a name with a qualifier, and one that matches nothing.
void FindPlaces(benchmark::State &state, const char16_t *query)
{
    const Atlas &atlas = Atlas::Shipped();
    for (auto _ : state) {
        std::vector<AtlasPlace> found = atlas.find(query);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK_CAPTURE(FindPlaces, "sa", u"sa")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, "an", u"an")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, "a", u"a")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, "sao paulo", u"sao paulo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, "Zürich", u"Zürich")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, "paris, texas", u"paris, texas")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, "a, b", u"a, b")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, "xqzzyqxw", u"xqzzyqxw")->Unit(benchmark::kMicrosecond);

} // namespace
