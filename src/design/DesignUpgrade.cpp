#include "design/DesignUpgrade.h"

#include "design/LegacyDesigns.h"
#include "design/WheelDesign.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

constexpr Real OldFormSignsFontSize = 8.25f;
constexpr Int16 UpgradedTinyTickFraction = 2;

// Walks two records whose descriptions (given by describe) list the same fields in the same
// order, and calls visit(name, fieldOfA, fieldOfB) for each pair. The partner of a field is found
// by walking the other record, which costs little for the short header and circle lists.
template<class A, class B, class Describe, class Visitor>
void forEachFieldPair(A &a, B &b, Describe describe, Visitor visit)
{
    int indexInA = 0;
    describe(a, [&](const char *name, auto &fieldOfA) {
        int indexInB = 0;
        describe(b, [&](const char *, auto &fieldOfB) {
            if (indexInB++ == indexInA)
                visit(name, fieldOfA, fieldOfB);
        });
        ++indexInA;
    });
}

template<class To, class From>
constexpr bool SameKind = std::is_same_v<std::remove_cvref_t<To>, std::remove_cvref_t<From>>;

// Assigns a field from its partner, which always has the same type; the other branch only
// exists because the pair walk instantiates every combination of field types.
constexpr auto AssignField = [](const char *name, auto &target, const auto &source) {
    if constexpr (SameKind<decltype(target), decltype(source)>)
        target = source;
    else
        throw std::logic_error(std::string("paired fields differ in type: ") + name);
};

constexpr auto DescribeHeader = [](auto &record, auto &&visit) {
    describeDesignHeader(record, visit);
};
constexpr auto DescribeCircles = [](auto &record, auto &&visit) { describeCircles(record, visit); };
constexpr auto DescribeRecord = [](auto &record, auto &&visit) { forEachField(record, visit); };

// Copies circles 1..count of each of the seven circle arrays.
void copyCircles(WheelDesign &to, const WheelDesign962 &from, int count)
{
    forEachFieldPair(
        to, from, DescribeCircles, [count](const char *name, auto &target, const auto &source) {
            using Target = std::remove_cvref_t<decltype(target)>;
            using Source = std::remove_cvref_t<decltype(source)>;
            if constexpr (std::is_same_v<typename decltype(Target::items)::value_type,
                                         typename decltype(Source::items)::value_type>) {
                for (int n = 1; n <= count; ++n)
                    target(n) = source(n);
            } else {
                throw std::logic_error(std::string("circle arrays differ in type: ") + name);
            }
        });
}

QString checkOldCounts(const WheelDesign962 &old)
{
    if (old.NumCircles > LegacyMaxCircles)
        return QStringLiteral("inconsistent older form: %1 circles, more than the %2 it holds")
            .arg(old.NumCircles)
            .arg(LegacyMaxCircles);
    if (old.HouseAnchorChart < 1 || old.HouseAnchorChart > MaxCharts)
        return QStringLiteral("inconsistent older form: house anchor chart %1 outside 1 to %2")
            .arg(old.HouseAnchorChart)
            .arg(MaxCharts);
    if (old.NumCharts > MaxCharts)
        return QStringLiteral("inconsistent older form: %1 charts, more than %2")
            .arg(old.NumCharts)
            .arg(MaxCharts);
    return {};
}

} // namespace

WheelDesign962 UpgradeDesign742(const WheelDesign742 &old)
{
    WheelDesign962 upgraded{};
    static_cast<LegacyDesignBase &>(upgraded) = old;
    for (int chart = 1; chart <= MaxCharts; ++chart) {
        // The old record's fields, then zero for the newer ones (ReservedText included) but
        // the signs' font size.
        PlanetRingSettings planets{};
        forEachFieldPair(planets, old.Planets(chart), DescribeRecord, AssignField);
        planets.SignsFontSize = OldFormSignsFontSize;
        upgraded.Planets(chart) = planets;
    }
    return upgraded;
}

QString UpgradeDesign962(const WheelDesign962 &old, WheelDesign &design)
{
    if (QString error = checkOldCounts(old); !error.isEmpty())
        return error;

    // A cleared record: every ring slot and every extra-points ring is switched off, and the
    // fields the older form has no room for are zero.
    WheelDesign upgraded{};
    forEachFieldPair(upgraded, old, DescribeHeader, AssignField);
    upgraded.Version = 2;
    copyCircles(upgraded, old, old.NumCircles);

    const int anchor = old.HouseAnchorChart;
    upgraded.HouseLines(anchor, 1) = old.HouseLines;
    upgraded.CuspAnnotation(anchor, 1) = old.CuspAnnotation;
    upgraded.HouseNumbers(anchor, 1) = old.HouseNumbers;
    upgraded.AspectLines = old.AspectLines;
    for (int chart = 1; chart <= old.NumCharts; ++chart)
        upgraded.Planets(chart) = old.Planets(chart);

    // The older zodiac always belongs to chart 1, whichever chart anchors the houses.
    ZodiacSettings &zodiac = upgraded.Zodiac(1, 1);
    forEachFieldPair(zodiac, old.Zodiac, DescribeRecord, AssignField);
    zodiac.TinyTickFraction = UpgradedTinyTickFraction;
    zodiac.TinyTickRatio = 0;
    zodiac.ZodiacType = 0;

    // The dial settings move out of the zodiac record into the wheel's own fields.
    upgraded.DialDegrees = zodiac.LegacyDialDegrees;
    upgraded.FixedAnchor = zodiac.LegacyFixedAnchor;
    upgraded.AnchorDegrees = zodiac.LegacyAnchorDegrees;

    design = upgraded;
    return {};
}
