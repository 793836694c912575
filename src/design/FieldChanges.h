// The fields in which two designs differ, each named by its path in the record
// ("Zodiac(2,1).GlyphType") with both values in their JSON text.
#pragma once

#include <QString>

#include <vector>

struct WheelDesign;

struct FieldChange
{
    QString path;
    QString before;
    QString after;
};

// In declared order; text and reserved-byte fields count as one value each.
std::vector<FieldChange> ListFieldChanges(const WheelDesign &before, const WheelDesign &after);
