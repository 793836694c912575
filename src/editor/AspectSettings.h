// The aspects chosen in Chart -> Aspects..., remembered in the settings between runs; never
// written into a design.
#pragma once

#include "chart/AspectChoices.h"

class QSettings;

// The choices in the settings; a value missing or out of range keeps its default.
AspectChoices LoadAspectChoices(QSettings &settings);
void SaveAspectChoices(QSettings &settings, const AspectChoices &choices);
