// The aspects chosen in the editor's Chart -> Aspects..., remembered in the user's settings
// between runs and read there by the command-line tool too; never written into a design.
#pragma once

#include "chart/OrbChoices.h"

class QSettings;

// The choices in the settings; a value missing or out of range keeps its default.
OrbChoices LoadOrbChoices(QSettings &settings);
void SaveOrbChoices(QSettings &settings, const OrbChoices &choices);

// The aspects a chart file's charts are drawn with: the file's own settings win; a file that
// gives none (or only the defaults, which a saved file leaves out) takes the remembered choice.
OrbChoices ChoicesInForce(const OrbChoices &ofFile, const OrbChoices &remembered);
