// The aspects chosen for real charts: for each of the eleven aspects whether it is drawn, its orb
// and its colour, and which kinds of point take part.
#pragma once

#include "chart/OrbTable.h"

struct OrbChoices
{
    AspectTable Aspects = DefaultAspectKinds;
    AspectPointGroups Groups;

    bool operator==(const OrbChoices &other) const
    {
        for (std::size_t k = 0; k < Aspects.size(); ++k) {
            const AspectKind &a = Aspects[k];
            const AspectKind &b = other.Aspects[k];
            if (a.Angle != b.Angle || a.Orb != b.Orb || a.Colour != b.Colour || a.Show != b.Show)
                return false;
        }
        return Groups == other.Groups;
    }
};
