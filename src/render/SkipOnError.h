// The renderers' error policy in one place: a drawing statement or ring call that raises a
// run-time error is abandoned, and drawing goes on with the next one.
#pragma once

#include "design/RunTimeError.h"

#include <utility>

// Runs the step; a RunTimeError it raises abandons just that step. Returns false when it failed.
template<class Step>
bool SkipOnError(Step &&step)
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const RunTimeError &) {
        return false;
    }
}
