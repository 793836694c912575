/*
 * Maps the design's records to lists of property rows and back, driven by constant tables that tie
 * each row's name and kind to a field and a limit rule. A Fill function clears the rows, works out
 * each row's limits from the design as it stands, and adds the field's value as a double. The
 * matching Store function reads the values back by position, converts each to its field's type and
 * replaces the object only when all have fitted. Rows must therefore be stored with the page, and
 * for circles the same kind of circle number, that filled them.
 */
#include "design/PropertyPages.h"

#include "design/PropertyRows.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

namespace {

// ---- How a page row finds its limits

enum class LimitSource {
    Given,            // the numbers in the rule (ignored by kinds with fixed limits)
    CircleNumbers,    // 0..NumCircles: 0 leaves a ring unplaced
    ChartNumbers,     // 1..NumCharts
    RadiusNeighbours, // just inside the circle outside, just outside the circle inside
};

// min and max count only for the Given source; the other sources take their numbers from the
// design when the page is filled, so they follow a change in the number of circles or charts.
struct LimitRule
{
    LimitSource source = LimitSource::Given;
    float min = 0;
    float max = 0;
};

constexpr LimitRule Between(float min, float max)
{
    return {LimitSource::Given, min, max};
}
// Passes 0 and 0 along with the row, for kinds that do not take their limits from the rule.
constexpr LimitRule KindLimits{};
constexpr LimitRule CircleNumbers{LimitSource::CircleNumbers};
constexpr LimitRule ChartNumbers{LimitSource::ChartNumbers};
constexpr LimitRule RadiusNeighbours{LimitSource::RadiusNeighbours};

// Two neighbouring radii always keep this gap.
constexpr double RadiusGap = 0.001;

// A neighbour whose radius is not a number limits nothing on its side: 0 below, the wheel's
// outer radius above.
RowLimits CircleRadiusLimits(const WheelDesign &design, int circle)
{
    // Circles are numbered from the outside in, so the last one in use has no inner neighbour and
    // may shrink to 0. With radii 1, 0.8 and 0.5, circle 2 gets about 0.501 to 0.999 and circle 3
    // gets 0 to about 0.799.
    double lower = 0;
    if (circle != design.NumCircles) {
        // Indexing is checked: when the design claims more circles than the table holds, the step
        // past the last element raises a run-time error, and NormaliseDesign then skips that
        // circle.
        const double inner = design.CircleRadius(circle + 1);
        lower = std::isnan(inner) ? 0.0 : inner + RadiusGap;
    }
    // Circle 1 must never get here, since it would ask for circle 0; CircleRows prevents that by
    // leaving its radius row out.
    const double outer = design.CircleRadius(circle - 1);
    const double upper = std::isnan(outer) ? 1.0 : outer - RadiusGap;
    return {static_cast<float>(lower), static_cast<float>(upper)};
}

// The circle number matters only to RadiusNeighbours; ring pages leave it at 0.
RowLimits ResolveLimits(const LimitRule &rule, const WheelDesign &design, int circle)
{
    switch (rule.source) {
    case LimitSource::Given:
        return {rule.min, rule.max};
    case LimitSource::CircleNumbers:
        return {0, static_cast<float>(design.NumCircles)};
    case LimitSource::ChartNumbers:
        return {1, static_cast<float>(design.NumCharts)};
    case LimitSource::RadiusNeighbours:
        return CircleRadiusLimits(design, circle);
    }
    // Every named source returns inside the switch; this return covers an enum value outside the
    // list, so that no path ends without a result.
    return {rule.min, rule.max};
}

// ---- Which field a page row shows and sets

// A row binds an int16 (or flag), a real or a colour field. Ring pages bind fields of their
// record; the circle page binds one element of the design's parallel circle arrays.
template<class Owner, template<class> class Holder>
using FieldBinding =
    std::variant<Holder<Int16> Owner::*, Holder<Real> Owner::*, Holder<Colour> Owner::*>;

// The holder tells FieldBinding what the member pointer points at: with Plain it is the value
// itself, an Int16 of the record.
template<class T>
using Plain = T;
// With this holder the member pointer names a whole array of the design, and CircleAccess picks
// the element.
template<class T>
using CircleArray = OneBasedArray<T, MaxCircles>;

// The alternatives stand in the order 16-bit, real, colour, with indexes 0, 1 and 2.
// FieldsFitKinds compares against those indexes, so a reordering must be made in both places.
template<class Record>
using RecordField = FieldBinding<Record, Plain>;
using CircleField = FieldBinding<WheelDesign, CircleArray>;

// The returned reference is const when the record is const, so the same accessor serves reading in
// FillPage and writing in StorePage.
struct RecordAccess
{
    template<class Record, class Member>
    auto &operator()(Record &record, Member member) const
    {
        return record.*member;
    }
};

// Applies the member pointer to get the array, then indexes it from 1 with the array's own check,
// so a circle number outside the table raises a run-time error instead of touching another field.
struct CircleAccess
{
    int circle;

    template<class Design, class Member>
    auto &operator()(Design &design, Member member) const
    {
        return (design.*member)(circle);
    }
};

// A row's place in its table is also its number in PropertyRows, less one. Inserting or moving an
// entry therefore changes both filling and storing together, with no second list to adjust.
template<class Binding>
struct PageRow
{
    const char *name;
    Binding field;
    PropertyRowKind kind;
    LimitRule limits;
};

// ---- The catalogue

using enum PropertyRowKind;

// These fields belong to the design itself, so the design is the record. NormaliseDesign does not
// run this page, and its limits take effect only where the page is filled by other callers.
constexpr PageRow<RecordField<WheelDesign>> GeneralPage[] = {
    {"House Anchor Chart", &WheelDesign::HouseAnchorChart, RowIntegerRange, ChartNumbers},
    {"Thin Printer Lines", &WheelDesign::ThinPrinterLines, RowBoolean, KindLimits},
    {"Dial Degrees", &WheelDesign::DialDegrees, RowReal, Between(1, 360)},
    {"Fixed Anchor", &WheelDesign::FixedAnchor, RowBoolean, KindLimits},
    {"Anchor Degrees", &WheelDesign::AnchorDegrees, RowReal, Between(0, 360)},
    {"Degrees Always on Left", &WheelDesign::DegreesAlwaysOnLeft, RowBoolean, KindLimits},
};

// Circle 1 shows these rows without the first.
constexpr PageRow<CircleField> CirclePage[] = {
    {"Radius", &WheelDesign::CircleRadius, RowReal, RadiusNeighbours},
    {"Visible", &WheelDesign::CircleVisible, RowBoolean, KindLimits},
    {"LineStyle", &WheelDesign::CircleLineStyle, RowLineStyle, KindLimits},
    {"LineWidth", &WheelDesign::CircleLineWidth, RowLineWidth, KindLimits},
    {"LineColor", &WheelDesign::CircleLineColor, RowColor, KindLimits},
    {"Fill Circle", &WheelDesign::CircleFill, RowBoolean, KindLimits},
    {"FillColor", &WheelDesign::CircleFillColor, RowColor, KindLimits},
};

using HL = HouseLinesSettings;
// All twelve fields of the record have a row, in stored order. In a design with six circles the
// first two rows get the limits 0 to 6.
constexpr PageRow<RecordField<HL>> HouseLinesPage[] = {
    {"Inner Circle", &HL::InnerCircle, RowIntegerRange, CircleNumbers},
    {"Outer Circle", &HL::OuterCircle, RowIntegerRange, CircleNumbers},
    {"Angular LineStyle", &HL::AngularLineStyle, RowLineStyle, KindLimits},
    {"Other LineStyle", &HL::OtherLineStyle, RowLineStyle, KindLimits},
    {"Angular LineWidth", &HL::AngularLineWidth, RowLineWidth, KindLimits},
    {"Other LineWidth", &HL::OtherLineWidth, RowLineWidth, KindLimits},
    {"Angular LineColor", &HL::AngularLineColor, RowColor, KindLimits},
    {"Other LineColor", &HL::OtherLineColor, RowColor, KindLimits},
    {"Arrow on 10th", &HL::ArrowOn10th, RowBoolean, KindLimits},
    {"Arrow on 1st", &HL::ArrowOn1st, RowBoolean, KindLimits},
    {"Arrow Width", &HL::ArrowWidth, RowReal, Between(0, 1)},
    {"Arrow Length", &HL::ArrowLength, RowReal, Between(0, 1)},
};

using CA = CuspAnnotationSettings;
// Glyphs Visible has a kind of its own, while the degrees and minutes switches are plain booleans,
// so the three must not be handled alike.
constexpr PageRow<RecordField<CA>> CuspAnnotationPage[] = {
    {"Inner Circle", &CA::InnerCircle, RowIntegerRange, CircleNumbers},
    {"Outer Circle", &CA::OuterCircle, RowIntegerRange, CircleNumbers},
    {"Cusp Style", &CA::CuspStyle, RowCuspStyle, KindLimits},
    {"Show Interceptions", &CA::ShowInterceptions, RowBoolean, KindLimits},
    {"Inner Tick Length", &CA::InnerTickLength, RowReal, Between(0, 1)},
    {"Outer Tick Length", &CA::OuterTickLength, RowReal, Between(0, 1)},
    {"Glyphs Visible", &CA::GlyphsVisible, RowSignGlyphOption, KindLimits},
    {"Glyphs FontSize", &CA::GlyphsFontSize, RowTextSize, KindLimits},
    {"Glyphs Bold", &CA::GlyphsBold, RowBoolean, KindLimits},
    {"Glyphs Italic", &CA::GlyphsItalic, RowBoolean, KindLimits},
    {"Degrees Visible", &CA::DegreesVisible, RowBoolean, KindLimits},
    {"Degrees FontSize", &CA::DegreesFontSize, RowTextSize, KindLimits},
    {"Degrees Bold", &CA::DegreesBold, RowBoolean, KindLimits},
    {"Minutes Visible", &CA::MinutesVisible, RowBoolean, KindLimits},
    {"Minutes FontSize", &CA::MinutesFontSize, RowTextSize, KindLimits},
    {"Minutes Bold", &CA::MinutesBold, RowBoolean, KindLimits},
};

using HN = HouseNumbersSettings;
// The position is a ratio from 0 to 1, whereas the font size leaves its limits to its kind; the
// five rows cover the whole record.
constexpr PageRow<RecordField<HN>> HouseNumbersPage[] = {
    {"Inner Circle", &HN::InnerCircle, RowIntegerRange, CircleNumbers},
    {"Outer Circle", &HN::OuterCircle, RowIntegerRange, CircleNumbers},
    {"Position Ratio", &HN::PositionRatio, RowReal, Between(0, 1)},
    {"Numbers FontSize", &HN::NumbersFontSize, RowTextSize, KindLimits},
    {"Numbers Bold", &HN::NumbersBold, RowBoolean, KindLimits},
};

// Each interval row follows its ratio row, although the record keeps both ratios first; the
// legacy dial fields have no rows.
using ZS = ZodiacSettings;
// The interval rows start at 1 and the tiny tick fraction at 2, so a value inside its limits is
// never 0.
constexpr PageRow<RecordField<ZS>> ZodiacPage[] = {
    {"Inner Circle", &ZS::InnerCircle, RowIntegerRange, CircleNumbers},
    {"Outer Circle", &ZS::OuterCircle, RowIntegerRange, CircleNumbers},
    {"Glyph Type", &ZS::GlyphType, RowZodiacGlyphType, KindLimits},
    {"Fill Signs", &ZS::FillSigns, RowBoolean, KindLimits},
    {"Glyphs Position", &ZS::GlyphsPosition, RowReal, Between(0, 1)},
    {"Glyphs FontSize", &ZS::GlyphsFontSize, RowTextSize, KindLimits},
    {"Glyphs Bold", &ZS::GlyphsBold, RowBoolean, KindLimits},
    {"Glyphs Italic", &ZS::GlyphsItalic, RowBoolean, KindLimits},
    {"Glyph Widening", &ZS::GlyphWidening, RowReal, Between(0.1f, 10)},
    {"Division Interval", &ZS::DivisionInterval, RowIntegerRange, Between(1, 360)},
    {"Division Tick Ratio", &ZS::DivisionTickRatio, RowReal, Between(0, 5)},
    {"Tick on Inner", &ZS::TickOnInner, RowBoolean, KindLimits},
    {"Tick Color", &ZS::TickColor, RowColor, KindLimits},
    {"Large Tick Ratio", &ZS::LargeTickRatio, RowReal, Between(0, 1)},
    {"Large Tick Interval", &ZS::LargeTickInterval, RowIntegerRange, Between(1, 90)},
    {"Small Tick Ratio", &ZS::SmallTickRatio, RowReal, Between(0, 1)},
    {"Small Tick Interval", &ZS::SmallTickInterval, RowIntegerRange, Between(1, 30)},
    {"Tiny Tick Ratio", &ZS::TinyTickRatio, RowReal, Between(0, 1)},
    {"Tiny Tick Fraction", &ZS::TinyTickFraction, RowIntegerRange, Between(2, 10)},
    {"Zodiac Type", &ZS::ZodiacType, RowZodiacType, KindLimits},
};

using AL = AspectLinesSettings;
// Chart rows start at 1, unlike circle rows, so an aspect line end has no "no chart" value. The
// tick ratios may be negative here, while the ratio rows of the other pages start at 0 or above.
constexpr PageRow<RecordField<AL>> AspectLinesPage[] = {
    {"From Circle", &AL::FromCircle, RowIntegerRange, CircleNumbers},
    {"To Circle", &AL::ToCircle, RowIntegerRange, CircleNumbers},
    {"From Chart", &AL::FromChart, RowIntegerRange, ChartNumbers},
    {"To Chart", &AL::ToChart, RowIntegerRange, ChartNumbers},
    {"From Tick Ratio", &AL::FromTickRatio, RowReal, Between(-1, 1)},
    {"To Tick Ratio", &AL::ToTickRatio, RowReal, Between(-1, 1)},
    {"From Tick Width", &AL::FromTickWidth, RowLineWidth, KindLimits},
    {"To Tick Width", &AL::ToTickWidth, RowLineWidth, KindLimits},
};

// "Signs FontSize" sits among the other font sizes, although its field follows TickWidth.
using PR = PlanetRingSettings;
// Covers every field except ReservedText. The same page serves a chart's planets and its extra
// ring points, which share this record type.
constexpr PageRow<RecordField<PR>> PlanetRingPage[] = {
    {"Inner Circle", &PR::InnerCircle, RowIntegerRange, CircleNumbers},
    {"Outer Circle", &PR::OuterCircle, RowIntegerRange, CircleNumbers},
    {"Glyph Position", &PR::GlyphPosition, RowReal, Between(0, 1)},
    {"Degrees Position", &PR::DegreesPosition, RowReal, Between(0, 1)},
    {"Sign Position", &PR::SignPosition, RowReal, Between(0, 1)},
    {"Minutes Position", &PR::MinutesPosition, RowReal, Between(0, 1)},
    {"Retro Position", &PR::RetroPosition, RowReal, Between(0, 1)},
    {"Glyphs FontSize", &PR::GlyphsFontSize, RowTextSize, KindLimits},
    {"Glyphs Bold", &PR::GlyphsBold, RowBoolean, KindLimits},
    {"Glyphs Italic", &PR::GlyphsItalic, RowBoolean, KindLimits},
    {"Degrees FontSize", &PR::DegreesFontSize, RowTextSize, KindLimits},
    {"Degrees Bold", &PR::DegreesBold, RowBoolean, KindLimits},
    {"Signs FontSize", &PR::SignsFontSize, RowTextSize, KindLimits},
    {"Minutes FontSize", &PR::MinutesFontSize, RowTextSize, KindLimits},
    {"Inner Tick Length", &PR::InnerTickLength, RowReal, Between(0, 1)},
    {"Outer Tick Length", &PR::OuterTickLength, RowReal, Between(0, 1)},
    {"Tick Width", &PR::TickWidth, RowLineWidth, KindLimits},
    {"Inner Tick Segmented", &PR::InnerTickSegmented, RowBoolean, KindLimits},
    {"Outer Tick Segmented", &PR::OuterTickSegmented, RowBoolean, KindLimits},
    {"Glyphs as Text", &PR::GlyphsAsText, RowBoolean, KindLimits},
    {"Signs as Text", &PR::SignsAsText, RowBoolean, KindLimits},
};

// Every row's field type fits its kind: colours in colour fields, reals and text sizes in real
// fields, everything else in 16-bit fields.
template<class Binding>
constexpr bool FieldsFitKinds(std::span<const PageRow<Binding>> page)
{
    // Runs at compile time over a whole table. A mismatch would otherwise compile and lose data
    // quietly: a RowReal entry bound to a 16-bit field would store 0.5 as 0.
    for (const PageRow<Binding> &row : page) {
        const std::size_t expected = row.kind == RowColor                             ? 2
                                     : row.kind == RowReal || row.kind == RowTextSize ? 1
                                                                                      : 0;
        if (row.field.index() != expected)
            return false;
    }
    return true;
}
// A new page needs its own line here, since nothing else ties a row's kind to its field type.
static_assert(FieldsFitKinds<RecordField<WheelDesign>>(GeneralPage));
static_assert(FieldsFitKinds<CircleField>(CirclePage));
static_assert(FieldsFitKinds<RecordField<HL>>(HouseLinesPage));
static_assert(FieldsFitKinds<RecordField<CA>>(CuspAnnotationPage));
static_assert(FieldsFitKinds<RecordField<HN>>(HouseNumbersPage));
static_assert(FieldsFitKinds<RecordField<ZS>>(ZodiacPage));
static_assert(FieldsFitKinds<RecordField<AL>>(AspectLinesPage));
static_assert(FieldsFitKinds<RecordField<PR>>(PlanetRingPage));

// ---- Row values into fields

// Rounds to the nearest integer, a half to the even neighbour.
double RoundHalfEven(double value)
{
    // floor goes towards minus infinity, so the fraction is never negative and one rule serves
    // both signs: 2.5 gives 2, 3.5 gives 4 and -2.5, with -3 below it, gives -2. NaN and the
    // infinities fall through to the last line and come out as they were, for ToInteger to refuse.
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// An integral field receives the rounded value; NaN or a value outside the field's range is an
// overflow and never reaches the conversion.
template<class Integer>
Integer ToInteger(double value)
{
    // The range is tested after rounding: for an Int16, 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and overflows.
    const double rounded = RoundHalfEven(value);
    // Written as a negated "inside the range" because every comparison with NaN is false; testing
    // for "outside" would let NaN through to a cast whose result is undefined.
    if (!(rounded >= std::numeric_limits<Integer>::min() &&
          rounded <= std::numeric_limits<Integer>::max()))
        throw RunTimeError(RunTimeErrorKind::Overflow,
                           "value " + std::to_string(value) + " does not fit its field");
    return static_cast<Integer>(rounded);
}

template<class Field>
Field FieldValue(double value)
{
    if constexpr (std::is_floating_point_v<Field>) {
        // Only a finite value can be too large, such as 1e39. NaN and the infinities exist as
        // floats too and pass into the field unchanged.
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<Field>::max())
            throw RunTimeError(RunTimeErrorKind::Overflow,
                               "value " + std::to_string(value) + " too large for a real");
        return static_cast<Field>(value);
    } else {
        // Flags and colours come this way as well as integers. A negative colour overflows,
        // because the field is unsigned.
        return ToInteger<Field>(value);
    }
}

// ---- The walks

template<class Binding, class Owner, class Access>
void FillPage(PropertyRows &rows,
              std::span<const PageRow<Binding>> page,
              const WheelDesign &design,
              const Owner &owner,
              Access access,
              int circle = 0)
{
    // The list must hold this page alone, since StorePage pairs rows with table entries purely by
    // position.
    rows.clear();
    for (const PageRow<Binding> &row : page) {
        // Limits come from the design, not from the owner, because a ring record does not know how
        // many circles or charts there are.
        const RowLimits limits = ResolveLimits(row.limits, design, circle);
        // The visit picks the member pointer's real type at run time. A double holds each 16-bit,
        // float and 32-bit colour value exactly, so widening loses nothing.
        const double value = std::visit(
            [&](auto member) { return static_cast<double>(access(owner, member)); }, row.field);
        rows.AddPropertyRow(QString::fromLatin1(row.name), row.kind, value, limits.Min, limits.Max);
    }
}

// Works on a copy, so that a page that cannot be stored leaves the object as it was.
template<class Binding, class Owner, class Access>
void StorePage(const PropertyRows &rows,
               std::span<const PageRow<Binding>> page,
               Owner &owner,
               Access access)
{
    // Catches rows filled for circle 1, which has six, being stored into another circle, which
    // needs seven. Only the number is compared: the general page also has six rows, so the caller
    // must still pair Fill and Store correctly.
    if (rows.PropertyRowCount() != static_cast<int>(page.size()))
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           std::to_string(rows.PropertyRowCount()) + " rows for a page of " +
                               std::to_string(page.size()));
    // Copying the whole owner also carries along the fields that have no row, such as reserved
    // bytes. For the general and circle pages the owner is the entire design.
    Owner updated = owner;
    int k = 0;
    for (const PageRow<Binding> &row : page) {
        // Rows are numbered from 1, so the counter is raised before use. The value is taken as the
        // row holds it; limits are not worked out again here.
        const double value = rows(++k).Value;
        std::visit(
            [&](auto member) {
                // The reference leads into the copy, and its type with the reference removed
                // chooses the conversion, so the field decides between rounding and float range
                // checking, not the row's kind.
                auto &field = access(updated, member);
                field = FieldValue<std::remove_reference_t<decltype(field)>>(value);
            },
            row.field);
    }
    // Reached only when every value was converted; an exception from any row leaves the caller's
    // object untouched.
    owner = updated;
}

std::span<const PageRow<CircleField>> CircleRows(int circle)
{
    // Both filling and storing take their table from here, which keeps their row counts equal.
    // Circle 1 starts at Visible, so its radius is never shown or changed by this page.
    const std::span<const PageRow<CircleField>> rows = CirclePage;
    return circle == 1 ? rows.subspan(1) : rows;
}

} // namespace

void FillGeneralPage(PropertyRows &rows, const WheelDesign &design)
{
    // The design is passed twice, first as the source of limits and then as the record being
    // shown. The binding type is spelled out because a span parameter cannot be deduced from a
    // plain array.
    FillPage<RecordField<WheelDesign>>(rows, GeneralPage, design, design, RecordAccess{});
}

void StoreGeneralPage(const PropertyRows &rows, WheelDesign &design)
{
    StorePage<RecordField<WheelDesign>>(rows, GeneralPage, design, RecordAccess{});
}

void FillCirclePage(PropertyRows &rows, const WheelDesign &design, int circle)
{
    // The circle number goes in twice: the accessor uses it to pick the array elements, and the
    // last argument to find the neighbours for the radius limits.
    FillPage(rows, CircleRows(circle), design, design, CircleAccess{circle}, circle);
}

void StoreCirclePage(const PropertyRows &rows, WheelDesign &design, int circle)
{
    // Writes only this circle's elements. The next circle inwards sees the new radius as its upper
    // limit only when its own page is filled after this call.
    StorePage(rows, CircleRows(circle), design, CircleAccess{circle});
}

void FillHouseLinesPage(PropertyRows &rows,
                        const WheelDesign &design,
                        const HouseLinesSettings &record)
{
    // The record may come from any chart slot; the design supplies only the number of circles for
    // the limits.
    FillPage<RecordField<HL>>(rows, HouseLinesPage, design, record, RecordAccess{});
}

void StoreHouseLinesPage(const PropertyRows &rows, HouseLinesSettings &record)
{
    // Needs no design, because the limits were settled when the rows were filled.
    StorePage<RecordField<HL>>(rows, HouseLinesPage, record, RecordAccess{});
}

void FillCuspAnnotationPage(PropertyRows &rows,
                            const WheelDesign &design,
                            const CuspAnnotationSettings &record)
{
    FillPage<RecordField<CA>>(rows, CuspAnnotationPage, design, record, RecordAccess{});
}

void StoreCuspAnnotationPage(const PropertyRows &rows, CuspAnnotationSettings &record)
{
    // A value that does not fit its field raises an overflow error from here and leaves the
    // annotation as it was.
    StorePage<RecordField<CA>>(rows, CuspAnnotationPage, record, RecordAccess{});
}

void FillHouseNumbersPage(PropertyRows &rows,
                          const WheelDesign &design,
                          const HouseNumbersSettings &record)
{
    FillPage<RecordField<HN>>(rows, HouseNumbersPage, design, record, RecordAccess{});
}

void StoreHouseNumbersPage(const PropertyRows &rows, HouseNumbersSettings &record)
{
    // The numbers' bold flag is an integral field, so its row value goes through the same rounding
    // and range check as a circle number.
    StorePage<RecordField<HN>>(rows, HouseNumbersPage, record, RecordAccess{});
}

void FillZodiacPage(PropertyRows &rows, const WheelDesign &design, const ZodiacSettings &record)
{
    FillPage<RecordField<ZS>>(rows, ZodiacPage, design, record, RecordAccess{});
}

void StoreZodiacPage(const PropertyRows &rows, ZodiacSettings &record)
{
    // The dial fields without rows keep their values, since they travel in the copied record.
    StorePage<RecordField<ZS>>(rows, ZodiacPage, record, RecordAccess{});
}

void FillAspectLinesPage(PropertyRows &rows, const WheelDesign &design)
{
    // A design has a single aspect lines record, so the function finds it itself and takes no
    // record argument.
    FillPage<RecordField<AL>>(rows, AspectLinesPage, design, design.AspectLines, RecordAccess{});
}

void StoreAspectLinesPage(const PropertyRows &rows, WheelDesign &design)
{
    // Only this member is copied and replaced, not the whole design as on the general and circle
    // pages.
    StorePage<RecordField<AL>>(rows, AspectLinesPage, design.AspectLines, RecordAccess{});
}

void FillPlanetRingPage(PropertyRows &rows,
                        const WheelDesign &design,
                        const PlanetRingSettings &record)
{
    FillPage<RecordField<PR>>(rows, PlanetRingPage, design, record, RecordAccess{});
}

void StorePlanetRingPage(const PropertyRows &rows, PlanetRingSettings &record)
{
    // Signs FontSize is matched through its table entry, so its different place in the record does
    // not matter; only the row order has to agree with the table.
    StorePage<RecordField<PR>>(rows, PlanetRingPage, record, RecordAccess{});
}
