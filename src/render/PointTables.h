// The chart points by number, 0..35 (0 "None", 1 The Moon, 3 The Sun, … 35 TransPluto): their
// three-character abbreviations. The point number also indexes the point colours and is what
// the rulership tables store. A number outside 0..35 raises a run-time error.
#pragma once

#include "design/RunTimeError.h"

#include <string>
#include <string_view>

inline constexpr int MaxPointNumber = 35;

namespace PointTablesDetail {

// Three characters a point, from point 0 on; two-letter names carry a trailing blank.
inline constexpr std::string_view Abbreviations = "NonMonEarSunVulMerVenMarJupSatUraNepPlu"
                                                  "ChiVesPalJunCerHygAstNodSNoAscMC Vx Ep "
                                                  "PF CupHadZeuKroApoAdmVusPosTPl";

static_assert(Abbreviations.size() == 3 * (MaxPointNumber + 1));

} // namespace PointTablesDetail

constexpr std::string_view PointAbbrev(int point)
{
    if (point < 0 || point > MaxPointNumber)
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           "point " + std::to_string(point) + " outside 0..35");
    return PointTablesDetail::Abbreviations.substr(3 * static_cast<std::size_t>(point), 3);
}
