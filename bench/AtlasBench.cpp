// The offline atlas: reading the shipped places on first use, one query over all of them as the
// place field asks on each keystroke (the answer must come within 5 ms), and the place nearest to
// coordinates typed without one (within 1 ms).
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

// The nearest place in a crowded region, at sea far from any, across the date line and near a
// pole; and the ten nearest, as "place --near" lists them.
void NearestPlace(benchmark::State &state, double latitude, double longitude, int limit)
{
    const Atlas &atlas = Atlas::Shipped();
    for (auto _ : state) {
        std::vector<NearPlace> near = atlas.nearest(latitude, longitude, limit);
        benchmark::DoNotOptimize(near);
    }
}
BENCHMARK_CAPTURE(NearestPlace, "New York", 40.7, -74.0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NearestPlace, "mid-Pacific", 0.0, -140.0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NearestPlace, "date line", -17.0, 179.99, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NearestPlace, "near the pole", 89.0, 0.0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NearestPlace, "ten near Paris", 48.85, 2.35, 10)->Unit(benchmark::kMicrosecond);

} // namespace
