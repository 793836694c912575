#include "cli/OrbChoiceOption.h"

#include "chart/OrbSettings.h"

#include <QSettings>

Outcome<OrbChoices> AspectsInForce(const std::optional<QString> &value, const OrbChoices &ofFile)
{
    if (value && *value != QLatin1String("default"))
        return Outcome<OrbChoices>::Refused(
            QStringLiteral("--aspects takes \"default\", not \"%1\"").arg(*value));
    if (value)
        return {ofFile};
    QSettings settings; // the editor's, by the application's names
    return {ChoicesInForce(ofFile, LoadOrbChoices(settings))};
}
