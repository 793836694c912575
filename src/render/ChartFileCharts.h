// The charts of a chart file as one chart set, chart k of the file as chart k of the design; the
// aspects are found when a drawing asks for them (ChartSet::For).
#pragma once

#include "chart/ChartSet.h"

// With the file's own aspect choices.
ChartSet ChartsOfFile(const ChartFileContents &contents);
// With the aspects chosen instead of the file's.
ChartSet ChartsOfFile(const ChartFileContents &contents, const OrbChoices &choices);
