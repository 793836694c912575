// The property pages of a design's objects. A fill turns an object's editable fields into rows,
// each clamped into its limits; the matching store writes the rows back into the fields in the
// same order. The ring pages read NumCircles and NumCharts of the design for their limits.
#pragma once

class PropertyRows;
struct AspectLinesSettings;
struct CuspAnnotationSettings;
struct HouseLinesSettings;
struct HouseNumbersSettings;
struct PlanetRingSettings;
struct WheelDesign;
struct ZodiacSettings;

// A store raises RunTimeError, leaving the object unchanged, when the rows are not a page of
// the same kind (another row count) or a value does not fit its field.

void FillGeneralPage(PropertyRows &rows, const WheelDesign &design);
void StoreGeneralPage(const PropertyRows &rows, WheelDesign &design);

// Circle 1 has no radius row: its radius is the wheel's outer radius and never changes.
void FillCirclePage(PropertyRows &rows, const WheelDesign &design, int circle);
void StoreCirclePage(const PropertyRows &rows, WheelDesign &design, int circle);

void FillHouseLinesPage(PropertyRows &rows,
                        const WheelDesign &design,
                        const HouseLinesSettings &record);
void StoreHouseLinesPage(const PropertyRows &rows, HouseLinesSettings &record);

void FillCuspAnnotationPage(PropertyRows &rows,
                            const WheelDesign &design,
                            const CuspAnnotationSettings &record);
void StoreCuspAnnotationPage(const PropertyRows &rows, CuspAnnotationSettings &record);

void FillHouseNumbersPage(PropertyRows &rows,
                          const WheelDesign &design,
                          const HouseNumbersSettings &record);
void StoreHouseNumbersPage(const PropertyRows &rows, HouseNumbersSettings &record);

void FillZodiacPage(PropertyRows &rows, const WheelDesign &design, const ZodiacSettings &record);
void StoreZodiacPage(const PropertyRows &rows, ZodiacSettings &record);

void FillAspectLinesPage(PropertyRows &rows, const WheelDesign &design);
void StoreAspectLinesPage(const PropertyRows &rows, WheelDesign &design);

// For a chart's planets and for its extra ring points alike.
void FillPlanetRingPage(PropertyRows &rows,
                        const WheelDesign &design,
                        const PlanetRingSettings &record);
void StorePlanetRingPage(const PropertyRows &rows, PlanetRingSettings &record);
