#include "design/NormaliseDesign.h"

#include "design/PropertyPages.h"
#include "design/PropertyRows.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"

#include <algorithm>

namespace {

// A count read from a file may name circles or charts beyond the tables. Their steps could
// only fail and be skipped, so they are not run at all, which keeps a count of 32767 cheap.
int LastInTable(int count, int capacity)
{
    return std::min(count, capacity);
}

// One object's page filled and stored again. A step that fails (a circle number beyond the
// table, a value that overflows its field) leaves that object as it was and the next runs.
template<class Step>
void RunStep(Step step)
{
    try {
        step();
    } catch (const RunTimeError &) {
    }
}

void NormaliseCircles(WheelDesign &design, PropertyRows &rows)
{
    // From the outside in: each radius is limited by the already normalised circle outside it.
    for (int n = 1; n <= LastInTable(design.NumCircles, MaxCircles); ++n) {
        RunStep([&] {
            FillCirclePage(rows, design, n);
            StoreCirclePage(rows, design, n);
        });
    }
}

void NormaliseAspectLines(WheelDesign &design, PropertyRows &rows)
{
    RunStep([&] {
        FillAspectLinesPage(rows, design);
        StoreAspectLinesPage(rows, design);
    });
}

// The ring is located inside the step, so that a chart or slot beyond the table only skips it.
template<class Locate, class Fill, class Store>
void NormaliseRing(WheelDesign &design, PropertyRows &rows, Locate locate, Fill fill, Store store)
{
    RunStep([&] {
        auto &ring = locate();
        fill(rows, design, ring);
        store(rows, ring);
    });
}

void NormaliseChart(WheelDesign &design, PropertyRows &rows, int c)
{
    NormaliseRing(
        design,
        rows,
        [&]() -> auto & { return design.Planets(c); },
        FillPlanetRingPage,
        StorePlanetRingPage);
    NormaliseRing(
        design,
        rows,
        [&]() -> auto & { return design.ExtraRingPoints(c); },
        FillPlanetRingPage,
        StorePlanetRingPage);
    for (int s = 1; s <= SlotsPerChart; ++s) {
        NormaliseRing(
            design,
            rows,
            [&]() -> auto & { return design.HouseLines(c, s); },
            FillHouseLinesPage,
            StoreHouseLinesPage);
        NormaliseRing(
            design,
            rows,
            [&]() -> auto & { return design.CuspAnnotation(c, s); },
            FillCuspAnnotationPage,
            StoreCuspAnnotationPage);
        NormaliseRing(
            design,
            rows,
            [&]() -> auto & { return design.HouseNumbers(c, s); },
            FillHouseNumbersPage,
            StoreHouseNumbersPage);
        NormaliseRing(
            design,
            rows,
            [&]() -> auto & { return design.Zodiac(c, s); },
            FillZodiacPage,
            StoreZodiacPage);
    }
}

} // namespace

void NormaliseDesign(WheelDesign &design)
{
    PropertyRows rows;
    NormaliseCircles(design, rows);
    NormaliseAspectLines(design, rows);
    for (int c = 1; c <= LastInTable(design.NumCharts, MaxCharts); ++c)
        NormaliseChart(design, rows, c);
}
