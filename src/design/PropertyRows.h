// The rows of the property page last filled: what the grid shows and the value entry changes,
// and what the page's write-back copies into the design.
#pragma once

#include "design/PropertyRow.h"

#include <array>

class PropertyRows
{
public:
    static constexpr int MaxRows = 25;

    int PropertyRowCount() const { return m_count; }

    // Empties the page; a fill starts with this.
    void clear();

    // Appends a row. Kinds with fixed limits take those instead of min and max; every kind but
    // a colour has its value rounded to single precision and clamped into its limits. A row
    // beyond MaxRows, or a value too large for single precision, raises RunTimeError.
    void
    AddPropertyRow(const QString &name, PropertyRowKind kind, double value, float min, float max);

    // Row 1..PropertyRowCount; any other number raises RunTimeError.
    PropertyRow &operator()(int row);
    const PropertyRow &operator()(int row) const;

private:
    std::size_t checkedIndex(int row) const;

    std::array<PropertyRow, MaxRows> m_rows;
    int m_count = 0;
};
