/*
 * Looks up a target by its exact name in the fixed table; the pointer returned leads into that
 * table and stays valid for the whole run.
 */
#include "entries/FuzzEntryPoints.h"

#include <algorithm>

const FuzzTarget *FindFuzzTarget(std::string_view name)
{
    const auto found = std::find_if(FuzzTargets.begin(),
                                    FuzzTargets.end(),
                                    [&](const auto &target) { return target.name == name; });
    return found == FuzzTargets.end() ? nullptr : &*found;
}
