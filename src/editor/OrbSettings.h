// The aspects chosen in Chart -> Aspects..., remembered in the settings between runs; never
// written into a design.
#pragma once

#include "chart/OrbChoices.h"

class QSettings;

// The choices in the settings; a value missing or out of range keeps its default.
OrbChoices LoadOrbChoices(QSettings &settings);
void SaveOrbChoices(QSettings &settings, const OrbChoices &choices);
