// "--aspects default" on render and chart: the aspects a chart file's charts are drawn and
// listed with. The file's own settings win; a file without them takes the choice the editor
// remembers (Chart -> Aspects...), read from the same user settings, unless --aspects default
// asks for the defaults.
#pragma once

#include "base/Outcome.h"
#include "chart/OrbChoices.h"

#include <QString>

#include <optional>

inline const QString AspectsOption = QStringLiteral("--aspects");

// value: the option's value, none when it was not given. Refused for a value other than
// "default".
Outcome<OrbChoices> AspectsInForce(const std::optional<QString> &value, const OrbChoices &ofFile);
