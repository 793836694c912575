#include "structure/CircleOperations.h"

#include "design/ShowMessage.h"
#include "design/WheelDesign.h"
#include "structure/CircleReferences.h"
#include "structure/StructureLimits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr float LargestAddedRatio = 0.999f;
constexpr Colour Black = 0;
constexpr Colour White = 0xFFFFFF;

// A ratio on or beyond the wheel's edge (or none, NaN) gives the largest a new circle may have.
double AddedRatio(double ratio)
{
    return ratio < 1.0 ? ratio : LargestAddedRatio;
}

// The first circle from circle 2 on whose radius is smaller than the ratio, or the place after
// the last circle.
int InsertionPoint(const WheelDesign &design, Real ratio)
{
    int p = 2;
    for (int i = 2; i <= design.NumCircles; ++i) {
        if (ratio > design.CircleRadius(i))
            break;
        ++p;
    }
    return p;
}

void SetPlainCircle(WheelDesign &design, int n, Real ratio)
{
    design.CircleRadius(n) = ratio;
    design.CircleVisible(n) = FlagTrue;
    design.CircleLineStyle(n) = 0; // solid
    design.CircleLineWidth(n) = 1;
    design.CircleLineColor(n) = Black;
    design.CircleFill(n) = FlagFalse;
    design.CircleFillColor(n) = White;
}

} // namespace

Real RoundToThousandths(double ratio)
{
    if (!std::isfinite(ratio))
        return static_cast<Real>(ratio);
    // "%.3f" writes every digit before the point: up to 309 of them for the largest double.
    char text[std::numeric_limits<double>::max_exponent10 + 8];
    const int length =
        std::snprintf(text, sizeof text, "%.3f", std::round(ratio * 1000.0) / 1000.0);
    Real value = 0;
    std::from_chars(text, text + length, value);
    return value;
}

void CopyCircle(WheelDesign &design, int from, int to)
{
    design.CircleRadius(to) = design.CircleRadius(from);
    design.CircleVisible(to) = design.CircleVisible(from);
    design.CircleLineStyle(to) = design.CircleLineStyle(from);
    design.CircleLineWidth(to) = design.CircleLineWidth(from);
    design.CircleLineColor(to) = design.CircleLineColor(from);
    design.CircleFill(to) = design.CircleFill(from);
    design.CircleFillColor(to) = design.CircleFillColor(from);
}

int AddCircle(WheelDesign &design, double ratio)
{
    // The table holds 20 circles; a full one (or a count no design can have) takes no more.
    if (design.NumCircles < 1 || design.NumCircles >= MaxCircles)
        return 0;
    // Rounding may carry a ratio just below 1 up to 1; the new circle still stays inside circle 1.
    const Real rounded = std::min(RoundToThousandths(AddedRatio(ratio)), LargestAddedRatio);
    const int p = InsertionPoint(design, rounded);
    for (int e = design.NumCircles; e >= p; --e)
        CopyCircle(design, e, e + 1);
    SetPlainCircle(design, p, rounded);
    ++design.NumCircles;
    ForEachCircleReference(design, [p](Int16 &reference) { RenumberUp(p, reference); });
    return p;
}

int AddCircleAt(WheelDesign &design, float d, Int16 wheelRadius)
{
    if (wheelRadius <= 0)
        return AddCircle(design, LargestAddedRatio);
    return AddCircle(design, static_cast<double>(d) / wheelRadius);
}

bool DeleteCircle(WheelDesign &design, int n, UserDialogs &dialogs)
{
    if (n == 1) {
        ShowMessage(dialogs,
                    QStringLiteral("You are not allowed to delete the outermost circle!"),
                    MessageFlags::Ok | MessageFlags::IconError,
                    QStringLiteral("Cannot Delete"));
        return false;
    }
    const int m = design.NumCircles;
    if (n < 2 || n > m || m > MaxCircles || m <= MinCircles)
        return false;
    design.NumCircles = static_cast<Int16>(m - 1);
    for (int k = n; k <= m - 1; ++k)
        CopyCircle(design, k + 1, k);
    ForEachCircleReference(design, [n](Int16 &reference) { RenumberDown(n, reference); });
    return true;
}
