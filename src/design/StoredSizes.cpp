// Compile-time checks that the record descriptions give the sizes of the design file.
#include "design/FieldWalk.h"
#include "design/WheelDesign.h"

static_assert(storedSize<HouseLinesSettings>() == 32);
static_assert(storedSize<CuspAnnotationSettings>() == 42);
static_assert(storedSize<HouseNumbersSettings>() == 14);
static_assert(storedSize<ZodiacSettings>() == 68);
static_assert(storedSize<PlanetRingSettings>() == 76);
static_assert(storedSize<AspectLinesSettings>() == 20);
static_assert(storedSize<WheelDesign>() == 2964);
