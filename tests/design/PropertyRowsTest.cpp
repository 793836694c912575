/*
 * Checks the row container under the property pages and the list of text sizes. Adding a row
 * narrows the value to single precision, picks the limits by kind and clamps the value to them;
 * colours skip this and are kept whole. Rows are then reached by number from 1 to the current
 * count, and clear empties the container for the next page.
 */
#include "design/PropertyRows.h"
#include "design/RunTimeError.h"
#include "design/TextSizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using enum PropertyRowKind;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Returns the kind of the RunTimeError raised by the action. If none is raised, the failure is
// recorded and the returned kind means nothing.
RunTimeErrorKind ErrorKindOf(auto &&action)
{
    try {
        action();
    } catch (const RunTimeError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "no run-time error raised";
    return RunTimeErrorKind::InvalidArgument;
}

} // namespace

TEST(TextSizes, ElevenChoicesAscendingBetweenTheLimits)
{
    constexpr float expected[] = {
        3.75f, 5.25f, 6.75f, 8.25f, 9.0f, 11.25f, 12.75f, 14.25f, 16.5f, 18.0f, 22.5f};
    // Choices are numbered from 1, the expected array from 0.
    for (int i = 1; i <= TextSizeChoiceCount; ++i)
        EXPECT_EQ(TextSizeChoices(i), expected[i - 1]) << i;
    EXPECT_EQ(TextSizeMin, 3.75f);
    EXPECT_EQ(TextSizeMax, 22.5f);
    EXPECT_THROW(TextSizeChoices(12), RunTimeError);
}

TEST(PropertyRowKinds, FixedLimitsReplaceThePagesLimits)
{
    struct Case
    {
        PropertyRowKind kind;
        float min;
        float max;
    };
    constexpr Case fixed[] = {
        {RowBoolean, -1, 0},
        {RowLineStyle, 0, 5},
        {RowTextSize, 3.75f, 22.5f},
        {RowCuspStyle, 1, 4},
        {RowZodiacGlyphType, 1, 11},
        {RowLineWidth, 1, 5},
        {RowZodiacType, 0, 3},
        {RowSignGlyphOption, -1, 1},
    };
    for (const Case &c : fixed) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        PropertyRows rows;
        // The value 1000 and the limits -50 and 50 fit none of these kinds. The kind's own limits
        // have to win, so a line style, for example, ends at 5 and not at 50.
        rows.AddPropertyRow("Row", c.kind, 1000, -50, 50);
        EXPECT_EQ(rows(1).Min, c.min);
        EXPECT_EQ(rows(1).Max, c.max);
        EXPECT_EQ(rows(1).Value, c.max);
    }

    for (const PropertyRowKind kind : {RowIntegerRange, RowReal}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PropertyRows rows;
        rows.AddPropertyRow("Row", kind, -7, -5, 50);
        EXPECT_EQ(rows(1).Min, -5);
        EXPECT_EQ(rows(1).Max, 50);
        EXPECT_EQ(rows(1).Value, -5);
    }
}

TEST(PropertyRows, ColourValuesAreKeptWhole)
{
    PropertyRows rows;
    rows.AddPropertyRow("LineColor", RowColor, 0x00FFFFFE, 0, 0);
    // A float near this size can only hold multiples of 256 and would turn the colour into
    // 0x80000000, so colours may not pass through single precision. The limits 0 and 0 are ignored
    // too.
    rows.AddPropertyRow("Tick Color", RowColor, 0x80000005, 0, 0);
    EXPECT_EQ(rows(1).Value, 0x00FFFFFE);
    EXPECT_EQ(rows(2).Value, 0x80000005);
    EXPECT_EQ(rows(1).Kind, RowColor);
}

TEST(PropertyRows, ValuesAreSinglePrecisionAndClamped)
{
    PropertyRows rows;
    rows.AddPropertyRow("Ratio", RowReal, 0.1, 0, 1);
    rows.AddPropertyRow("Low", RowReal, -0.5, 0, 1);
    rows.AddPropertyRow("High", RowReal, 1.5, 0, 1);
    // Infinity exists in single precision, so it is clamped like any large value, unlike the 1e300
    // further down.
    rows.AddPropertyRow("Infinite", RowReal, std::numeric_limits<double>::infinity(), 0, 1);
    EXPECT_EQ(rows(1).Value, static_cast<double>(0.1f));
    EXPECT_EQ(rows(2).Value, 0.0);
    EXPECT_EQ(rows(3).Value, 1.0);
    EXPECT_EQ(rows(4).Value, 1.0);
    EXPECT_EQ(rows(1).Name, QStringLiteral("Ratio"));
}

// A NaN from a file must not survive a fill and store: it becomes the row's lowest value.
TEST(PropertyRows, NotANumberBecomesTheMinimum)
{
    PropertyRows rows;
    rows.AddPropertyRow("Widening", RowReal, NaN, 0.1f, 10);
    rows.AddPropertyRow("Size", RowTextSize, NaN, 0, 0);
    rows.AddPropertyRow("Flag", RowBoolean, NaN, 0, 0);
    EXPECT_EQ(rows(1).Value, static_cast<double>(0.1f));
    EXPECT_EQ(rows(2).Value, 3.75);
    // A flag runs from -1 to 0, so its lowest value is -1.
    EXPECT_EQ(rows(3).Value, -1.0);
    EXPECT_EQ(ClampToRowLimits(NaN, 2, 8), 2.0);
}

TEST(PropertyRows, AValueBeyondSinglePrecisionIsAnOverflow)
{
    PropertyRows rows;
    // The limit of 1 does not help: the value is narrowed before it is clamped, and the failed
    // call adds no row.
    EXPECT_EQ(ErrorKindOf([&] { rows.AddPropertyRow("Huge", RowReal, 1e300, 0, 1); }),
              RunTimeErrorKind::Overflow);
    EXPECT_EQ(rows.PropertyRowCount(), 0);
}

TEST(PropertyRows, HoldAtMostTwentyFiveRows)
{
    PropertyRows rows;
    for (int i = 1; i <= 25; ++i)
        rows.AddPropertyRow(QString::number(i), RowIntegerRange, i, 0, 100);
    EXPECT_EQ(rows.PropertyRowCount(), 25);
    EXPECT_EQ(rows(25).Value, 25);

    EXPECT_EQ(ErrorKindOf([&] { rows.AddPropertyRow("26", RowBoolean, 0, 0, 0); }),
              RunTimeErrorKind::TooManyRows);
    EXPECT_EQ(rows.PropertyRowCount(), 25);

    rows.clear();
    EXPECT_EQ(rows.PropertyRowCount(), 0);
    rows.AddPropertyRow("again", RowBoolean, 0, 0, 0);
    EXPECT_EQ(rows.PropertyRowCount(), 1);
}

TEST(PropertyRows, OnlyFilledRowsCanBeReached)
{
    PropertyRows rows;
    rows.AddPropertyRow("one", RowBoolean, -1, 0, 0);
    rows.AddPropertyRow("two", RowBoolean, 0, 0, 0);
    EXPECT_EQ(rows(2).Name, QStringLiteral("two"));
    EXPECT_EQ(ErrorKindOf([&] { rows(0); }), RunTimeErrorKind::IndexOutOfRange);
    EXPECT_EQ(ErrorKindOf([&] { rows(3); }), RunTimeErrorKind::IndexOutOfRange);
    rows.clear();
    // Row 1 existed before the clear, but the count decides what can be reached.
    EXPECT_THROW(rows(1), RunTimeError);
}
