// The run-time errors of the design, the renderer and the structure operations: an index outside
// a table, an arithmetic fault, a value that overflows its type. Each is raised as this exception
// and caught exactly where the drawing or normalising policy says a failing step is skipped.
#pragma once

#include <stdexcept>
#include <string>

enum class RunTimeErrorKind {
    IndexOutOfRange,
    DivisionByZero,
    InvalidArgument, // e.g. the square root of a negative number, a NaN where a number is needed
    Overflow,
    TooManyRows,
};

class RunTimeError : public std::runtime_error
{
public:
    RunTimeError(RunTimeErrorKind kind, const std::string &what)
        : std::runtime_error(what)
        , m_kind(kind)
    {}

    RunTimeErrorKind kind() const { return m_kind; }

private:
    RunTimeErrorKind m_kind;
};
