/*
 * Builds a page row by row and hands rows out by number from 1. Appending settles the limits by
 * kind, then rounds and clamps the value; a later change through the writable reference is not
 * clamped here. The count alone decides which rows exist, so rows left in the array after a clear
 * cannot be reached.
 */
#include "design/PropertyRows.h"

#include "design/RunTimeError.h"

#include <limits>
#include <string>

namespace {

// A single-precision real as the row stores it; a finite value beyond the single range is an
// overflow, as in every other conversion of a row value.
float ToSingle(double value)
{
    // Infinities and NaN pass, since the clamp turns them into a limit, but a finite 1e39 raises
    // Overflow instead of becoming the maximum.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        throw RunTimeError(RunTimeErrorKind::Overflow,
                           "value " + std::to_string(value) + " too large for a real");
    return static_cast<float>(value);
}

} // namespace

void PropertyRows::clear()
{
    m_count = 0;
}

void PropertyRows::AddPropertyRow(
    const QString &name, PropertyRowKind kind, double value, float min, float max)
{
    if (m_count >= MaxRows)
        throw RunTimeError(RunTimeErrorKind::TooManyRows,
                           "a page holds at most " + std::to_string(MaxRows) + " rows");

    PropertyRow row;
    row.Name = name;
    row.Kind = kind;
    if (kind == PropertyRowKind::RowColor) {
        row.Value = value;
    } else {
        // A RowLineStyle value of 7 is kept as 5, whatever max was passed.
        if (const auto fixed = FixedRowLimits(kind)) {
            min = fixed->Min;
            max = fixed->Max;
        }
        row.Min = min;
        row.Max = max;
        row.Value = ClampToRowLimits(ToSingle(value), min, max);
    }
    // Stored last, so a value that overflows leaves the page unchanged.
    m_rows[static_cast<std::size_t>(m_count)] = row;
    ++m_count;
}

PropertyRow &PropertyRows::operator()(int row)
{
    return m_rows[checkedIndex(row)];
}

const PropertyRow &PropertyRows::operator()(int row) const
{
    return m_rows[checkedIndex(row)];
}

std::size_t PropertyRows::checkedIndex(int row) const
{
    if (row < 1 || row > m_count)
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           "row " + std::to_string(row) + " outside 1.." + std::to_string(m_count));
    return static_cast<std::size_t>(row - 1);
}
