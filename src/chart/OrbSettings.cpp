#include "chart/OrbSettings.h"

#include <QSettings>

#include <array>

namespace {

const QString SettingsGroup = QStringLiteral("Aspects");

struct GroupKey
{
    const char *key;
    bool AspectPointGroups::*member;
};

constexpr std::array<GroupKey, 4> GroupKeys = {{
    {"planets", &AspectPointGroups::Planets},
    {"angles", &AspectPointGroups::Angles},
    {"nodes", &AspectPointGroups::Nodes},
    {"asteroids", &AspectPointGroups::Asteroids},
}};

QString AspectKey(const AspectKind &kind, const char *field)
{
    return QStringLiteral("aspect%1/%2").arg(kind.Angle).arg(QLatin1StringView(field));
}

constexpr std::uint32_t LargestColour = 0xFFFFFF;

} // namespace

OrbChoices LoadOrbChoices(QSettings &settings)
{
    OrbChoices choices;
    settings.beginGroup(SettingsGroup);
    for (AspectKind &kind : choices.Aspects) {
        bool ok = false;
        const double orb = settings.value(AspectKey(kind, "orb")).toDouble(&ok);
        if (ok && orb >= 0 && orb <= MaxAspectOrb)
            kind.Orb = orb;
        const uint colour = settings.value(AspectKey(kind, "colour")).toUInt(&ok);
        if (ok && colour <= LargestColour)
            kind.Colour = colour;
        kind.Show = settings.value(AspectKey(kind, "show"), kind.Show).toBool();
    }
    for (const GroupKey &group : GroupKeys) {
        bool &member = choices.Groups.*group.member;
        member = settings.value(QLatin1StringView(group.key), member).toBool();
    }
    settings.endGroup();
    return choices;
}

void SaveOrbChoices(QSettings &settings, const OrbChoices &choices)
{
    settings.beginGroup(SettingsGroup);
    for (const AspectKind &kind : choices.Aspects) {
        settings.setValue(AspectKey(kind, "orb"), kind.Orb);
        settings.setValue(AspectKey(kind, "colour"), kind.Colour);
        settings.setValue(AspectKey(kind, "show"), kind.Show);
    }
    for (const GroupKey &group : GroupKeys)
        settings.setValue(QLatin1StringView(group.key), choices.Groups.*group.member);
    settings.endGroup();
}

OrbChoices ChoicesInForce(const OrbChoices &ofFile, const OrbChoices &remembered)
{
    return ofFile == OrbChoices{} ? remembered : ofFile;
}
