#include "editor/ObjectPages.h"

#include "design/PropertyPages.h"
#include "design/PropertyRows.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"
#include "editor/ObjectCode.h"

#include <string>

namespace {

[[noreturn]] void NoSuchObject(int code)
{
    throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                       "object code " + std::to_string(code) + " names no object");
}

} // namespace

void FillObjectPage(PropertyRows &rows, const WheelDesign &design, int code)
{
    const ObjectCode object = ObjectCode::Decode(code);
    const int c = object.chart;
    const int h = object.number;
    switch (object.kind) {
    case ObjectKind::General:
        return FillGeneralPage(rows, design);
    case ObjectKind::Circle:
        return FillCirclePage(rows, design, object.number);
    case ObjectKind::HouseLines:
        return FillHouseLinesPage(rows, design, design.HouseLines(c, h));
    case ObjectKind::CuspAnnotation:
        return FillCuspAnnotationPage(rows, design, design.CuspAnnotation(c, h));
    case ObjectKind::HouseNumbers:
        return FillHouseNumbersPage(rows, design, design.HouseNumbers(c, h));
    case ObjectKind::Zodiac:
        return FillZodiacPage(rows, design, design.Zodiac(c, h));
    case ObjectKind::AspectLines:
        return FillAspectLinesPage(rows, design);
    case ObjectKind::Planets:
        return FillPlanetRingPage(rows, design, design.Planets(c));
    case ObjectKind::ExtraRingPoints:
        return FillPlanetRingPage(rows, design, design.ExtraRingPoints(c));
    }
    NoSuchObject(code);
}

void StoreObjectPage(const PropertyRows &rows, WheelDesign &design, int code)
{
    const ObjectCode object = ObjectCode::Decode(code);
    const int c = object.chart;
    const int h = object.number;
    switch (object.kind) {
    case ObjectKind::General:
        return StoreGeneralPage(rows, design);
    case ObjectKind::Circle:
        return StoreCirclePage(rows, design, object.number);
    case ObjectKind::HouseLines:
        return StoreHouseLinesPage(rows, design.HouseLines(c, h));
    case ObjectKind::CuspAnnotation:
        return StoreCuspAnnotationPage(rows, design.CuspAnnotation(c, h));
    case ObjectKind::HouseNumbers:
        return StoreHouseNumbersPage(rows, design.HouseNumbers(c, h));
    case ObjectKind::Zodiac:
        return StoreZodiacPage(rows, design.Zodiac(c, h));
    case ObjectKind::AspectLines:
        return StoreAspectLinesPage(rows, design);
    case ObjectKind::Planets:
        return StorePlanetRingPage(rows, design.Planets(c));
    case ObjectKind::ExtraRingPoints:
        return StorePlanetRingPage(rows, design.ExtraRingPoints(c));
    }
    NoSuchObject(code);
}
