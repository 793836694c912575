// Checked arithmetic for the renderers: every value a design file can feed into a computation is
// checked here before it divides, takes a root, becomes an integer or bounds a loop, so that a
// fault raises a RunTimeError (which skips the failing ring or statement) instead of giving
// undefined behaviour, a NaN picture or a loop that never ends.
#pragma once

#include "design/FieldTypes.h"
#include "design/RunTimeError.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

// Raises an InvalidArgument error when the value is NaN or infinite; returns it otherwise.
inline double RequireFinite(double value, const char *what)
{
    if (!std::isfinite(value))
        throw RunTimeError(RunTimeErrorKind::InvalidArgument,
                           std::string(what) + " is not a number");
    return value;
}

// numerator / denominator; a zero denominator raises a DivisionByZero error.
inline double CheckedDivide(double numerator, double denominator)
{
    if (denominator == 0.0)
        throw RunTimeError(RunTimeErrorKind::DivisionByZero, "division by zero");
    return RequireFinite(numerator / denominator, "quotient");
}

// The square root; a negative or NaN argument raises an InvalidArgument error.
inline double CheckedSqrt(double value)
{
    if (!(value >= 0.0))
        throw RunTimeError(RunTimeErrorKind::InvalidArgument, "square root of a negative number");
    return RequireFinite(std::sqrt(value), "square root");
}

// A 64-bit value narrowed to 32 bits, as the drawing interface stores its coordinates and sizes;
// NaN raises InvalidArgument, a value outside the range of float raises Overflow.
inline float ToSingle(double value)
{
    RequireFinite(value, "value");
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw RunTimeError(RunTimeErrorKind::Overflow, "value overflows a single");
    return static_cast<float>(value);
}

// The nearest integer (ties to even) as a value of the integer type T; NaN raises
// InvalidArgument, a value outside T's range raises Overflow.
template<class T>
T RoundToInteger(double value)
{
    RequireFinite(value, "value");
    const double rounded = std::nearbyint(value); // the default rounding mode: ties to even
    if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<T>::max()))
        throw RunTimeError(RunTimeErrorKind::Overflow,
                           "value " + std::to_string(value) + " overflows its integer type");
    return static_cast<T>(rounded);
}

inline Int16 ToInt16(double value)
{
    return RoundToInteger<Int16>(value);
}

inline Int32 ToInt32(double value)
{
    return RoundToInteger<Int32>(value);
}

// floor(value) as a 32-bit integer, checked like RoundToInteger.
inline Int32 FloorToInt32(double value)
{
    return RoundToInteger<Int32>(std::floor(RequireFinite(value, "value")));
}

// The last value of a loop counter that runs to the given end, as a 16-bit counter holds it:
// an end beyond the counter's range raises Overflow, so a loop bounded by a file value never
// runs more than 32768 times.
inline Int16 LoopEnd(double end)
{
    return ToInt16(end);
}

// The largest number of drawing steps one ring may take (for nested loops, whose bounds are each
// checked by LoopEnd but whose product could still be vast).
inline constexpr double MaxRingDrawingSteps = 1 << 20;

// Raises Overflow when a ring would take more drawing steps than MaxRingDrawingSteps.
inline void RequireBoundedWork(double steps)
{
    if (!(steps <= MaxRingDrawingSteps))
        throw RunTimeError(RunTimeErrorKind::Overflow, "too many drawing steps");
}
