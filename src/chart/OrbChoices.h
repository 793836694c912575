// The aspects chosen for real charts: for each of the eleven aspects whether it is drawn, its
// orbs (within a chart and between two) and its colour, and which kinds of point take part.
#pragma once

#include "chart/OrbTable.h"

struct OrbChoices
{
    AspectTable Aspects = DefaultAspectKinds;
    AspectPointGroups Groups;

    bool operator==(const OrbChoices &other) const
    {
        for (std::size_t k = 0; k < Aspects.size(); ++k)
            if (!SameAspectSettings(Aspects[k], other.Aspects[k]))
                return false;
        return Groups == other.Groups;
    }
};
