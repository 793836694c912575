/*
 * Checks the pages that carry a wheel design's fields into editable rows and back. A fill turns
 * one object's fields into rows with a name, a kind, limits and a clamped value, and the matching
 * store writes the row values to the object. PageCases lists the rows expected of each page and
 * drives the checks of names, kinds and limits, while other tests edit row values between a fill
 * and a store. A store has to follow the fill of its own page, because a PropertyRows holds one
 * page at a time. Rows, circles, charts and slots are numbered from 1.
 */
#include "design/PropertyPages.h"
#include "design/DefaultDesign.h"
#include "design/PropertyRows.h"
#include "design/RunTimeError.h"
#include "design/WheelDesign.h"
#include "support/RecordDifference.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using enum PropertyRowKind;

// Each call builds a fresh design, so a test can alter one and call again for an untouched one to
// compare with. The limits expected below rest on its five circles, with circles 2 to 5 at radii
// 0.9, 0.8, 0.3 and 0.2, and on its single chart.
WheelDesign DefaultDesign()
{
    WheelDesign design;
    MakeDefaultDesign(design);
    return design;
}

// A row's number is not stored here: it is the entry's position in its page's list, so moving an
// entry changes what the tests expect.
struct ExpectedRow
{
    const char *name;
    PropertyRowKind kind;
};

struct PageCase
{
    // Appears in failure traces and is also the key under which the limits test looks up the page,
    // so a renamed or added page needs the same name there.
    const char *page;
    // The fill functions differ in what they take besides the rows and the design: nothing, a
    // circle number or the object itself. Wrapping each in a lambda gives the tests one signature
    // to call.
    std::function<void(PropertyRows &, const WheelDesign &)> fill;
    std::vector<ExpectedRow> rows;
};

const std::vector<PageCase> &PageCases()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // for every test that loops over it. Circles appear twice because circle 1 has no Radius row,
    // which moves its other rows up by one.
    static const std::vector<PageCase> cases = {
        {"general",
         [](PropertyRows &rows, const WheelDesign &d) { FillGeneralPage(rows, d); },
         {{"House Anchor Chart", RowIntegerRange},
          {"Thin Printer Lines", RowBoolean},
          {"Dial Degrees", RowReal},
          {"Fixed Anchor", RowBoolean},
          {"Anchor Degrees", RowReal},
          {"Degrees Always on Left", RowBoolean}}},
        {"circle 1",
         [](PropertyRows &rows, const WheelDesign &d) { FillCirclePage(rows, d, 1); },
         {{"Visible", RowBoolean},
          {"LineStyle", RowLineStyle},
          {"LineWidth", RowLineWidth},
          {"LineColor", RowColor},
          {"Fill Circle", RowBoolean},
          {"FillColor", RowColor}}},
        {"circle 3",
         [](PropertyRows &rows, const WheelDesign &d) { FillCirclePage(rows, d, 3); },
         {{"Radius", RowReal},
          {"Visible", RowBoolean},
          {"LineStyle", RowLineStyle},
          {"LineWidth", RowLineWidth},
          {"LineColor", RowColor},
          {"Fill Circle", RowBoolean},
          {"FillColor", RowColor}}},
        {"house lines",
         [](PropertyRows &rows, const WheelDesign &d) {
             FillHouseLinesPage(rows, d, d.HouseLines(1, 1));
         },
         {{"Inner Circle", RowIntegerRange},
          {"Outer Circle", RowIntegerRange},
          {"Angular LineStyle", RowLineStyle},
          {"Other LineStyle", RowLineStyle},
          {"Angular LineWidth", RowLineWidth},
          {"Other LineWidth", RowLineWidth},
          {"Angular LineColor", RowColor},
          {"Other LineColor", RowColor},
          {"Arrow on 10th", RowBoolean},
          {"Arrow on 1st", RowBoolean},
          {"Arrow Width", RowReal},
          {"Arrow Length", RowReal}}},
        {"cusp annotation",
         [](PropertyRows &rows, const WheelDesign &d) {
             FillCuspAnnotationPage(rows, d, d.CuspAnnotation(1, 1));
         },
         {{"Inner Circle", RowIntegerRange},
          {"Outer Circle", RowIntegerRange},
          {"Cusp Style", RowCuspStyle},
          {"Show Interceptions", RowBoolean},
          {"Inner Tick Length", RowReal},
          {"Outer Tick Length", RowReal},
          {"Glyphs Visible", RowSignGlyphOption},
          {"Glyphs FontSize", RowTextSize},
          {"Glyphs Bold", RowBoolean},
          {"Glyphs Italic", RowBoolean},
          {"Degrees Visible", RowBoolean},
          {"Degrees FontSize", RowTextSize},
          {"Degrees Bold", RowBoolean},
          {"Minutes Visible", RowBoolean},
          {"Minutes FontSize", RowTextSize},
          {"Minutes Bold", RowBoolean}}},
        {"house numbers",
         [](PropertyRows &rows, const WheelDesign &d) {
             FillHouseNumbersPage(rows, d, d.HouseNumbers(1, 1));
         },
         {{"Inner Circle", RowIntegerRange},
          {"Outer Circle", RowIntegerRange},
          {"Position Ratio", RowReal},
          {"Numbers FontSize", RowTextSize},
          {"Numbers Bold", RowBoolean}}},
        {"zodiac",
         [](PropertyRows &rows, const WheelDesign &d) { FillZodiacPage(rows, d, d.Zodiac(1, 1)); },
         {{"Inner Circle", RowIntegerRange},
          {"Outer Circle", RowIntegerRange},
          {"Glyph Type", RowZodiacGlyphType},
          {"Fill Signs", RowBoolean},
          {"Glyphs Position", RowReal},
          {"Glyphs FontSize", RowTextSize},
          {"Glyphs Bold", RowBoolean},
          {"Glyphs Italic", RowBoolean},
          {"Glyph Widening", RowReal},
          {"Division Interval", RowIntegerRange},
          {"Division Tick Ratio", RowReal},
          {"Tick on Inner", RowBoolean},
          {"Tick Color", RowColor},
          {"Large Tick Ratio", RowReal},
          {"Large Tick Interval", RowIntegerRange},
          {"Small Tick Ratio", RowReal},
          {"Small Tick Interval", RowIntegerRange},
          {"Tiny Tick Ratio", RowReal},
          {"Tiny Tick Fraction", RowIntegerRange},
          {"Zodiac Type", RowZodiacType}}},
        {"aspect lines",
         [](PropertyRows &rows, const WheelDesign &d) { FillAspectLinesPage(rows, d); },
         {{"From Circle", RowIntegerRange},
          {"To Circle", RowIntegerRange},
          {"From Chart", RowIntegerRange},
          {"To Chart", RowIntegerRange},
          {"From Tick Ratio", RowReal},
          {"To Tick Ratio", RowReal},
          {"From Tick Width", RowLineWidth},
          {"To Tick Width", RowLineWidth}}},
        {"planet ring",
         [](PropertyRows &rows, const WheelDesign &d) {
             FillPlanetRingPage(rows, d, d.Planets(1));
         },
         {{"Inner Circle", RowIntegerRange},    {"Outer Circle", RowIntegerRange},
          {"Glyph Position", RowReal},          {"Degrees Position", RowReal},
          {"Sign Position", RowReal},           {"Minutes Position", RowReal},
          {"Retro Position", RowReal},          {"Glyphs FontSize", RowTextSize},
          {"Glyphs Bold", RowBoolean},          {"Glyphs Italic", RowBoolean},
          {"Degrees FontSize", RowTextSize},    {"Degrees Bold", RowBoolean},
          {"Signs FontSize", RowTextSize},      {"Minutes FontSize", RowTextSize},
          {"Inner Tick Length", RowReal},       {"Outer Tick Length", RowReal},
          {"Tick Width", RowLineWidth},         {"Inner Tick Segmented", RowBoolean},
          {"Outer Tick Segmented", RowBoolean}, {"Glyphs as Text", RowBoolean},
          {"Signs as Text", RowBoolean}}},
    };
    return cases;
}

// Every page of every object in use, filled and stored back.
void FillAndStoreEveryPage(WheelDesign &design)
{
    // One set of rows serves all pages, since each fill replaces what the previous one left. Every
    // store therefore comes directly after its own fill; a second fill in between would leave it
    // with another page's rows.
    PropertyRows rows;
    FillGeneralPage(rows, design);
    StoreGeneralPage(rows, design);
    // Circles go from the outside in. The radius limits of circle n come from its neighbours, so
    // the outer one has already been stored when n is filled, while the inner one still has its
    // radius as read.
    for (int n = 1; n <= design.NumCircles; ++n) {
        FillCirclePage(rows, design, n);
        StoreCirclePage(rows, design, n);
    }
    FillAspectLinesPage(rows, design);
    StoreAspectLinesPage(rows, design);
    for (int c = 1; c <= design.NumCharts; ++c) {
        // The limits of circle numbers come from the design, so a fill needs both the design and
        // the object. The store gets only the rows and the object: the clamping has been done by
        // then.
        FillPlanetRingPage(rows, design, design.Planets(c));
        StorePlanetRingPage(rows, design.Planets(c));
        FillPlanetRingPage(rows, design, design.ExtraRingPoints(c));
        StorePlanetRingPage(rows, design.ExtraRingPoints(c));
        for (int s = 1; s <= SlotsPerChart; ++s) {
            FillHouseLinesPage(rows, design, design.HouseLines(c, s));
            StoreHouseLinesPage(rows, design.HouseLines(c, s));
            FillCuspAnnotationPage(rows, design, design.CuspAnnotation(c, s));
            StoreCuspAnnotationPage(rows, design.CuspAnnotation(c, s));
            FillHouseNumbersPage(rows, design, design.HouseNumbers(c, s));
            StoreHouseNumbersPage(rows, design.HouseNumbers(c, s));
            FillZodiacPage(rows, design, design.Zodiac(c, s));
            StoreZodiacPage(rows, design.Zodiac(c, s));
        }
    }
}

// A design in range everywhere, with values unlike the default ones: three charts, seven
// circles, odd colours, custom ratios and every flag set somewhere.
WheelDesign VariedDesign()
{
    WheelDesign design = DefaultDesign();
    design.NumCircles = 7;
    design.NumCharts = 3;
    // Strictly decreasing with gaps well above the 0.001 that neighbours must keep, so no radius
    // is clamped. The last may be 0 because the innermost circle is allowed to shrink to the
    // centre.
    constexpr Real radii[] = {1.0f, 0.95f, 0.733f, 0.6f, 0.41f, 0.2f, 0.0f};
    for (int n = 1; n <= 7; ++n) {
        design.CircleRadius(n) = radii[n - 1];
        design.CircleVisible(n) = n % 2 ? FlagTrue : FlagFalse;
        // The remainders stay within the row limits: styles run 1 to 5, then 0 and 1, inside 0 to
        // 5, and the widths on the next line run 2 to 5, then 1, 2 and 3, inside 1 to 5.
        design.CircleLineStyle(n) = static_cast<Int16>(n % 6);
        design.CircleLineWidth(n) = static_cast<Int16>(1 + n % 5);
        design.CircleLineColor(n) = 0x00123456u + static_cast<Colour>(n);
        design.CircleFill(n) = FlagTrue;
        design.CircleFillColor(n) = 0x00FEDCBAu;
    }
    design.HouseAnchorChart = 2;
    design.ThinPrinterLines = FlagTrue;
    design.DialDegrees = 90.0f;
    design.FixedAnchor = FlagTrue;
    design.AnchorDegrees = 123.456f;
    design.DegreesAlwaysOnLeft = FlagTrue;
    // All values lie within the limits of the aspect lines page for seven circles and three
    // charts: circle numbers 0 to 7, chart numbers 1 to 3, tick ratios -1 to 1 and tick widths 1
    // to 5. A value outside them would be changed by a fill and store and break the round trip.
    design.AspectLines = {7, 6, 3, 2, -0.25f, 0.75f, 5, 3};
    for (int c = 1; c <= 3; ++c) {
        design.Planets(c).InnerCircle = static_cast<Int16>(c + 3);
        design.Planets(c).OuterCircle = static_cast<Int16>(c + 2);
        design.Planets(c).SignsFontSize = 16.5f;
        design.Planets(c).RetroPosition = 0.123f;
        design.Planets(c).SignsAsText = FlagTrue;
        design.ExtraRingPoints(c).OuterTickSegmented = FlagTrue;
        design.ExtraRingPoints(c).InnerCircle = 2;
        for (int s = 1; s <= 2; ++s) {
            design.HouseLines(c, s).OtherLineColor = 0x00ABCDEFu;
            design.HouseLines(c, s).ArrowOn1st = FlagTrue;
            design.CuspAnnotation(c, s).CuspStyle = 3;
            design.CuspAnnotation(c, s).GlyphsVisible = 1;
            design.HouseNumbers(c, s).NumbersBold = FlagTrue;
            design.Zodiac(c, s).TickColor = 0x000000FFu;
            design.Zodiac(c, s).ZodiacType = 3;
            // The fraction of 10 sits on the upper limit of its row and the widening of 0.1 on the
            // lower limit of its own, so the round trip also shows that the limits themselves are
            // accepted. The division tick ratio may exceed 1, as its row goes up to 5.
            design.Zodiac(c, s).TinyTickFraction = 10;
            design.Zodiac(c, s).GlyphWidening = 0.1f;
            design.Zodiac(c, s).DivisionTickRatio = 4.5f;
        }
    }
    return design;
}

// Runs the action and returns the kind of the RunTimeError it raises, so that a test can compare
// kinds and not just see that something was thrown. Other exceptions pass through and fail the
// test. If nothing is raised, the failure is recorded here and InvalidArgument is returned only
// because a value is needed.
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

// Finds a row by its name, so a test need not depend on its position. A missing name is recorded
// as a failure, but the test goes on with row 1, so later mismatches in the same test may merely
// follow from that.
int RowNamed(const PropertyRows &rows, const char *name)
{
    for (int k = 1; k <= rows.PropertyRowCount(); ++k) {
        if (rows(k).Name == QLatin1String(name))
            return k;
    }
    ADD_FAILURE() << "no row " << name;
    return 1;
}

} // namespace

TEST(PropertyPages, RowsInCatalogueOrder)
{
    const WheelDesign design = DefaultDesign();
    for (const PageCase &page : PageCases()) {
        SCOPED_TRACE(page.page);
        PropertyRows rows;
        page.fill(rows, design);
        // The count has to be fatal: with more rows than expected, the loop below would index past
        // the end of the list.
        ASSERT_EQ(rows.PropertyRowCount(), static_cast<int>(page.rows.size()));
        for (int k = 1; k <= rows.PropertyRowCount(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(rows(k).Name.toStdString(), page.rows[k - 1].name);
            EXPECT_EQ(rows(k).Kind, page.rows[k - 1].kind);
        }
    }
}

// The limits each page passes for its integer-range and real rows, in a design of five circles
// and one chart; the other kinds take their fixed limits whatever the page passes.
TEST(PropertyPages, IntegerAndRealRowsHaveTheLimitsOfTheirPage)
{
    // One entry per integer-range or real row, in row order. The row number is kept as well, so a
    // row that changes its kind or place is noticed even if its limits happen to agree with the
    // next entry.
    struct Limits
    {
        int row;
        float min;
        float max;
    };
    const std::map<std::string, std::vector<Limits>> pageLimits = {
        {"general", {{1, 1, 1}, {3, 1, 360}, {5, 0, 360}}},
        {"circle 1", {}},
        {"circle 3", {{1, 0.3f + 0.001f, 0.9f - 0.001f}}},
        {"house lines", {{1, 0, 5}, {2, 0, 5}, {11, 0, 1}, {12, 0, 1}}},
        {"cusp annotation", {{1, 0, 5}, {2, 0, 5}, {5, 0, 1}, {6, 0, 1}}},
        {"house numbers", {{1, 0, 5}, {2, 0, 5}, {3, 0, 1}}},
        {"zodiac",
         {{1, 0, 5},
          {2, 0, 5},
          {5, 0, 1},
          {9, 0.1f, 10},
          {10, 1, 360},
          {11, 0, 5},
          {14, 0, 1},
          {15, 1, 90},
          {16, 0, 1},
          {17, 1, 30},
          {18, 0, 1},
          {19, 2, 10}}},
        {"aspect lines", {{1, 0, 5}, {2, 0, 5}, {3, 1, 1}, {4, 1, 1}, {5, -1, 1}, {6, -1, 1}}},
        {"planet ring",
         {{1, 0, 5},
          {2, 0, 5},
          {3, 0, 1},
          {4, 0, 1},
          {5, 0, 1},
          {6, 0, 1},
          {7, 0, 1},
          {15, 0, 1},
          {16, 0, 1}}},
    };
    // With five circles and one chart, circle numbers run from 0 to 5 and chart numbers from 1 to
    // 1. Circle 3 lies between circle 4 at 0.3 and circle 2 at 0.9, which gives its radius the
    // limits 0.301 and 0.899.
    const WheelDesign design = DefaultDesign();
    for (const PageCase &page : PageCases()) {
        SCOPED_TRACE(page.page);
        PropertyRows rows;
        page.fill(rows, design);
        const std::vector<Limits> &expected = pageLimits.at(page.page);
        // Counts the entries used so far. It moves on only for rows of the two kinds checked here,
        // so it falls behind k as soon as a row of another kind is skipped.
        std::size_t listed = 0;
        for (int k = 1; k <= rows.PropertyRowCount(); ++k) {
            if (rows(k).Kind != RowIntegerRange && rows(k).Kind != RowReal)
                continue;
            SCOPED_TRACE(rows(k).Name.toStdString());
            ASSERT_LT(listed, expected.size());
            EXPECT_EQ(expected[listed].row, k);
            EXPECT_FLOAT_EQ(rows(k).Min, expected[listed].min);
            EXPECT_FLOAT_EQ(rows(k).Max, expected[listed].max);
            ++listed;
        }
        // Catches entries left over, which the loop alone would miss: a page that lost its last
        // real row would otherwise pass.
        EXPECT_EQ(listed, expected.size());
    }
}

TEST(PropertyPages, RowCountsOfThePages)
{
    const WheelDesign design = DefaultDesign();
    PropertyRows rows;
    FillCirclePage(rows, design, 1);
    EXPECT_EQ(rows.PropertyRowCount(), 6);
    for (int n = 2; n <= 5; ++n) {
        FillCirclePage(rows, design, n);
        EXPECT_EQ(rows.PropertyRowCount(), 7) << n;
    }
    FillZodiacPage(rows, design, design.Zodiac(1, 1));
    EXPECT_EQ(rows.PropertyRowCount(), 20);
    EXPECT_EQ(rows(14).Name, QStringLiteral("Large Tick Ratio"));
    EXPECT_EQ(rows(15).Name, QStringLiteral("Large Tick Interval"));
    // The ring points use the same page as the planets, hence the same 21 rows. Object 2 lies
    // beyond the single chart of the default design, yet its page can still be filled.
    FillPlanetRingPage(rows, design, design.ExtraRingPoints(2));
    EXPECT_EQ(rows.PropertyRowCount(), 21);
    EXPECT_EQ(rows(13).Name, QStringLiteral("Signs FontSize"));
}

TEST(PropertyPages, RowsShowTheFields)
{
    WheelDesign design = DefaultDesign();
    design.Planets(1).SignsFontSize = 16.5f;
    design.Planets(1).MinutesFontSize = 5.25f;
    design.Zodiac(1, 1).TickColor = 0x00C0FFEE;
    PropertyRows rows;

    FillPlanetRingPage(rows, design, design.Planets(1));
    EXPECT_EQ(rows(13).Value, 16.5);
    EXPECT_EQ(rows(14).Value, 5.25);
    // Row values are doubles made from single-precision fields. 16.5 and 5.25 are exact in both,
    // but 0.85 is not, so the expected value has to be rounded to float first and then widened.
    EXPECT_EQ(rows(3).Value, static_cast<double>(0.85f));
    // Glyphs Bold is on in the default design, and a flag that is on shows as -1, the lower end of
    // the flag range -1 to 0.
    EXPECT_EQ(rows(9).Value, -1.0);

    FillZodiacPage(rows, design, design.Zodiac(1, 1));
    EXPECT_EQ(rows(13).Value, 0x00C0FFEE);
    EXPECT_EQ(rows(14).Value, 0.25);
    EXPECT_EQ(rows(15).Value, 10.0);
    EXPECT_EQ(rows(16).Value, static_cast<double>(0.15f));
    EXPECT_EQ(rows(17).Value, 1.0);

    FillCirclePage(rows, design, 4);
    EXPECT_EQ(rows(1).Value, static_cast<double>(0.3f));
    EXPECT_EQ(rows(7).Value, 0xFFFFFF);
}

TEST(PropertyPages, CircleAndChartNumbersAreLimitedByTheDesign)
{
    WheelDesign design = DefaultDesign();
    design.NumCharts = 3;
    PropertyRows rows;
    FillHouseLinesPage(rows, design, design.HouseLines(2, 2));
    EXPECT_EQ(rows(1).Min, 0);
    EXPECT_EQ(rows(1).Max, 5);
    // Circle number 0 is a valid choice, unlike chart number 0: circle rows start at 0 and chart
    // rows at 1.
    EXPECT_EQ(rows(1).Value, 0);

    FillGeneralPage(rows, design);
    EXPECT_EQ(rows(1).Min, 1);
    EXPECT_EQ(rows(1).Max, 3);

    FillAspectLinesPage(rows, design);
    for (int k : {3, 4}) {
        EXPECT_EQ(rows(k).Min, 1) << k;
        EXPECT_EQ(rows(k).Max, 3) << k;
    }

    // With five circles in the design, 25 is shown as 5. The fill reads the design as const, so
    // the field itself keeps 25 until the page is stored.
    design.Zodiac(1, 1).InnerCircle = 25;
    FillZodiacPage(rows, design, design.Zodiac(1, 1));
    EXPECT_EQ(rows(1).Value, 5);
}

// Radii stay strictly decreasing: each circle lies just inside the one outside it and just
// outside the one inside it, except that the last may shrink to the centre.
TEST(PropertyPages, RadiusLimitsFollowTheNeighbours)
{
    WheelDesign design = DefaultDesign();
    PropertyRows rows;
    FillCirclePage(rows, design, 3);
    // The comparison is exact, so the expected limit is formed the same way: 0.001 is added in
    // double precision and the sum is then rounded to float. Adding 0.001f in float could differ
    // in the last bit.
    EXPECT_EQ(rows(1).Min, static_cast<float>(0.3f + 0.001));
    EXPECT_EQ(rows(1).Max, static_cast<float>(0.9f - 0.001));

    FillCirclePage(rows, design, 5);
    // Circle 5 is the last, so its lower limit is 0 itself and not 0.001 above an inner neighbour.
    // The 0 entered next is therefore in range and is stored as it stands.
    EXPECT_EQ(rows(1).Min, 0.0f);
    rows(1).Value = 0;
    StoreCirclePage(rows, design, 5);
    EXPECT_EQ(design.CircleRadius(5), 0.0f);

    design.CircleRadius(4) = 0.0f;
    FillCirclePage(rows, design, 4);
    EXPECT_EQ(rows(1).Value, static_cast<float>(0.0 + 0.001)); // just outside circle 5, now at 0
}

// A neighbour whose radius is not a number limits nothing on its side.
TEST(PropertyPages, RadiusLimitsIgnoreANeighbourThatIsNotANumber)
{
    WheelDesign design = DefaultDesign();
    design.CircleRadius(4) = std::numeric_limits<float>::quiet_NaN();
    design.CircleRadius(2) = std::numeric_limits<float>::quiet_NaN();
    PropertyRows rows;
    FillCirclePage(rows, design, 3);
    EXPECT_EQ(rows(1).Min, 0.0f);
    EXPECT_EQ(rows(1).Max, 1.0f);
    EXPECT_EQ(rows(1).Value, static_cast<double>(0.8f));

    // Here the circle's own radius is not a number. Its limits still come from circles 3 and 5,
    // and the value becomes the lower limit, 0.2 + 0.001 = 0.201.
    FillCirclePage(rows, design, 4);
    EXPECT_EQ(rows(1).Value, rows(1).Min);
    EXPECT_EQ(rows(1).Min, static_cast<float>(0.2f + 0.001));
}

// No value in this design needs clamping, the whole-number fields need no rounding, and every
// float survives the way to double and back, so each field has to return exactly.
TEST(PropertyPages, FillAndStoreLeaveADesignInRangeUnchanged)
{
    const WheelDesign original = VariedDesign();
    WheelDesign design = original;
    FillAndStoreEveryPage(design);
    EXPECT_EQ(FirstDifference(design, original), "");
}

// A new design leaves the second chart and tick width of its aspect lines at 0 until their page
// is stored, which gives them the lowest values the page offers; nothing else changes.
TEST(PropertyPages, FillAndStoreOfTheDefaultDesignOnlyPlaceTheAspectLinesTarget)
{
    WheelDesign design = DefaultDesign();
    FillAndStoreEveryPage(design);
    WheelDesign expected = DefaultDesign();
    // Charts run from 1 to the number of charts, here 1, and line widths from 1 to 5, so a 0 in
    // either field is clamped to 1.
    expected.AspectLines.ToChart = 1;
    expected.AspectLines.ToTickWidth = 1;
    EXPECT_EQ(FirstDifference(design, expected), "");
}

// Edits rows by number and checks which fields receive them. Adjacent rows get different values,
// such as 18 and 6.75 for the two font sizes, so two swapped fields would show. SmallTickRatio was
// not edited and must keep its 0.15.
TEST(PropertyPages, StoresFollowTheRowOrder)
{
    WheelDesign design = DefaultDesign();
    PropertyRows rows;
    FillPlanetRingPage(rows, design, design.Planets(1));
    rows(13).Value = 18;   // Signs FontSize
    rows(14).Value = 6.75; // Minutes FontSize
    rows(17).Value = 4;    // Tick Width
    StorePlanetRingPage(rows, design.Planets(1));
    EXPECT_EQ(design.Planets(1).SignsFontSize, 18.0f);
    EXPECT_EQ(design.Planets(1).MinutesFontSize, 6.75f);
    EXPECT_EQ(design.Planets(1).TickWidth, 4);

    FillZodiacPage(rows, design, design.Zodiac(1, 1));
    rows(14).Value = 0.5; // Large Tick Ratio
    rows(15).Value = 15;  // Large Tick Interval
    rows(18).Value = 0.1; // Tiny Tick Ratio
    rows(19).Value = 5;   // Tiny Tick Fraction
    StoreZodiacPage(rows, design.Zodiac(1, 1));
    EXPECT_EQ(design.Zodiac(1, 1).LargeTickRatio, 0.5f);
    EXPECT_EQ(design.Zodiac(1, 1).LargeTickInterval, 15);
    EXPECT_EQ(design.Zodiac(1, 1).TinyTickRatio, 0.1f);
    EXPECT_EQ(design.Zodiac(1, 1).TinyTickFraction, 5);
    EXPECT_EQ(design.Zodiac(1, 1).SmallTickRatio, 0.15f);
}

// The clamping happens in the fill, and the store then writes the clamped value back, so merely
// opening and storing a page changes a field that was out of range. A flag of 1 lies above the
// range -1 to 0 and becomes 0: a true written that way turns into false.
TEST(PropertyPages, OutOfRangeFieldsAreShownAndStoredClamped)
{
    WheelDesign design = DefaultDesign();
    design.DialDegrees = 0.0f;
    design.CuspAnnotation(1, 1).GlyphsFontSize = 30.0f;
    design.CuspAnnotation(1, 1).GlyphsBold = 1; // a true written as 1
    design.CuspAnnotation(1, 1).CuspStyle = 7;
    design.AspectLines.FromChart = 0;
    PropertyRows rows;

    FillGeneralPage(rows, design);
    EXPECT_EQ(rows(RowNamed(rows, "Dial Degrees")).Value, 1.0);
    StoreGeneralPage(rows, design);
    EXPECT_EQ(design.DialDegrees, 1.0f);

    FillCuspAnnotationPage(rows, design, design.CuspAnnotation(1, 1));
    EXPECT_EQ(rows(RowNamed(rows, "Glyphs FontSize")).Value, 22.5);
    EXPECT_EQ(rows(RowNamed(rows, "Glyphs Bold")).Value, 0.0);
    EXPECT_EQ(rows(RowNamed(rows, "Cusp Style")).Value, 4.0);
    StoreCuspAnnotationPage(rows, design.CuspAnnotation(1, 1));
    EXPECT_EQ(design.CuspAnnotation(1, 1).GlyphsFontSize, 22.5f);
    EXPECT_EQ(design.CuspAnnotation(1, 1).GlyphsBold, FlagFalse);
    EXPECT_EQ(design.CuspAnnotation(1, 1).CuspStyle, 4);

    // A single wheel offers only chart 1.
    FillAspectLinesPage(rows, design);
    const PropertyRow &fromChart = rows(RowNamed(rows, "From Chart"));
    EXPECT_EQ(fromChart.Min, 1);
    EXPECT_EQ(fromChart.Max, 1);
    EXPECT_EQ(fromChart.Value, 1);
    StoreAspectLinesPage(rows, design);
    // ToChart and ToTickWidth were not touched by this test: a new design has them at 0, and the
    // same fill and store raises them to 1.
    EXPECT_EQ(design.AspectLines.FromChart, 1);
    EXPECT_EQ(design.AspectLines.ToChart, 1);
    EXPECT_EQ(design.AspectLines.ToTickWidth, 1);
}

// Values are set in the row after the fill, so they get past its clamping: the row's limits are 1
// and 360, yet 0.5 is stored as 0 and 32767.4 as 32767. A half goes to the even neighbour, 2.5 to
// 2 and 3.5 to 4, while 2.4999 and 2.5001 go to the nearer number. -32768.5 still fits because its
// even neighbour is -32768.
TEST(PropertyPages, SixteenBitFieldsRoundHalvesToEven)
{
    struct Case
    {
        double value;
        Int16 stored;
    };
    constexpr Case cases[] = {{2.5, 2},
                              {3.5, 4},
                              {0.5, 0},
                              {1.5, 2},
                              {-2.5, -2},
                              {-1.5, -2},
                              {2.4999, 2},
                              {2.5001, 3},
                              {32767.4, 32767},
                              {-32768.5, -32768}};
    WheelDesign design = DefaultDesign();
    PropertyRows rows;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        FillZodiacPage(rows, design, design.Zodiac(1, 1));
        rows(10).Value = c.value; // Division Interval
        StoreZodiacPage(rows, design.Zodiac(1, 1));
        EXPECT_EQ(design.Zodiac(1, 1).DivisionInterval, c.stored);
    }
}

TEST(PropertyPages, ColoursAndRealsAreStoredWhole)
{
    WheelDesign design = DefaultDesign();
    PropertyRows rows;
    FillCirclePage(rows, design, 2);
    rows(5).Value = 0x00FFFFFF; // LineColor
    // As a number this is 2147483666, above the largest signed 32-bit integer, so the store may
    // not go through a signed 32-bit type. A double holds every 32-bit integer exactly, so nothing
    // is lost in the row.
    rows(7).Value = 0x80000012; // FillColor: every 32-bit colour is kept
    rows(1).Value = 0.85;       // Radius
    StoreCirclePage(rows, design, 2);
    EXPECT_EQ(design.CircleLineColor(2), 0x00FFFFFFu);
    EXPECT_EQ(design.CircleFillColor(2), 0x80000012u);
    EXPECT_EQ(design.CircleRadius(2), 0.85f);
}

// Values that cannot be converted to their field raise an overflow and leave the object as it
// was, instead of converting out of range.
TEST(PropertyPages, ValuesThatDoNotFitTheirFieldAreOverflows)
{
    struct Case
    {
        const char *what;
        int row;
        double value;
    };
    // The cases sit close to the edges where they can. 32767.5 rounds to the even 32768, one more
    // than 16 bits hold, whereas 32767.4 still fits. 4294967296 is one more than the largest
    // 32-bit colour, and 1e300 is far beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"beyond 16 bits", 10, 32767.5},
        {"below 16 bits", 10, -32769.0},
        {"not a number", 10, std::numeric_limits<double>::quiet_NaN()},
        {"infinite", 10, std::numeric_limits<double>::infinity()},
        {"negative colour", 13, -1.0},
        {"colour beyond 32 bits", 13, 4294967296.0},
        {"real beyond single precision", 14, 1e300},
    };
    const WheelDesign original = DefaultDesign();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WheelDesign design = original;
        PropertyRows rows;
        FillZodiacPage(rows, design, design.Zodiac(1, 1));
        rows(1).Value = 3; // an earlier row that would be stored first
        rows(c.row).Value = c.value;
        EXPECT_EQ(ErrorKindOf([&] { StoreZodiacPage(rows, design.Zodiac(1, 1)); }),
                  RunTimeErrorKind::Overflow);
        // The whole design is compared, row 1 included, so a store has to convert all its rows
        // before it writes the first field.
        EXPECT_EQ(FirstDifference(design, original), "");
    }
}

TEST(PropertyPages, StoringAnotherPagesRowsIsAnError)
{
    WheelDesign design = DefaultDesign();
    const WheelDesign original = design;
    PropertyRows rows;
    // Five house number rows meet a page of twenty. The second case is closer: circle 1 gives six
    // rows and circle 2 expects seven, so without the error each value would land one field off.
    // Neither attempt may write anything.
    FillHouseNumbersPage(rows, design, design.HouseNumbers(1, 1));
    EXPECT_THROW(StoreZodiacPage(rows, design.Zodiac(1, 1)), RunTimeError);
    FillCirclePage(rows, design, 1);
    EXPECT_THROW(StoreCirclePage(rows, design, 2), RunTimeError);
    EXPECT_EQ(FirstDifference(design, original), "");
}

TEST(PropertyPages, CircleNumbersOutsideTheTableRaise)
{
    WheelDesign design = DefaultDesign();
    PropertyRows rows;
    EXPECT_THROW(FillCirclePage(rows, design, 21), RunTimeError);
    EXPECT_THROW(FillCirclePage(rows, design, 0), RunTimeError);
    // Circle 20 is itself in the table, but with 25 circles it is no longer the last, so its lower
    // radius limit needs circle 21, which the table does not have.
    design.NumCircles = 25;
    EXPECT_THROW(FillCirclePage(rows, design, 20), RunTimeError); // its inner neighbour is 21
}
