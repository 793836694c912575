// One row of a property page: a named value of one kind with the limits it is kept within.
#pragma once

#include "design/PropertyRowKind.h"

#include <QString>

#include <cmath>

struct PropertyRow
{
    QString Name;
    PropertyRowKind Kind = PropertyRowKind::RowBoolean;
    double Value = 0; // holds every single-precision real, 16-bit integer and colour exactly
    float Min = 0;    // meaningful for the numeric kinds only
    float Max = 0;
};

// Keeps a value within a row's limits: below min gives min, above max gives max. A value that
// is not a number gives min, so that a NaN read from a file never reaches the design again.
inline double ClampToRowLimits(double value, float min, float max)
{
    if (std::isnan(value) || value < min)
        return min;
    if (value > max)
        return max;
    return value;
}
