#include "chart/OrbSettings.h"

#include <QSettings>

#include <array>
#include <type_traits>
#include <variant>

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

QString AspectKey(const AspectKind &kind, const AspectSetting &setting)
{
    return QStringLiteral("aspect%1/%2").arg(kind.Angle).arg(QString::fromLatin1(setting.key));
}

constexpr std::uint32_t LargestColour = 0xFFFFFF;

// The setting as the settings hold it; a value missing or out of range leaves the kind's own.
void LoadSetting(const QVariant &value, const AspectSetting &setting, AspectKind &kind)
{
    std::visit(
        [&](auto member) {
            using Value = std::remove_cvref_t<decltype(kind.*member)>;
            bool ok = false;
            if constexpr (std::is_same_v<Value, double>) {
                const double orb = value.toDouble(&ok);
                if (ok && orb >= 0 && orb <= MaxAspectOrb)
                    kind.*member = orb;
            } else if constexpr (std::is_same_v<Value, std::uint32_t>) {
                const uint colour = value.toUInt(&ok);
                if (ok && colour <= LargestColour)
                    kind.*member = colour;
            } else if constexpr (std::is_same_v<Value, AspectLine>) {
                if (const auto line = ChoiceNamed(AspectLineNames, value.toString().toStdString()))
                    kind.*member = *line;
            } else if (value.isValid()) {
                kind.*member = value.toBool();
            }
        },
        setting.member);
}

QVariant SettingValue(const AspectSetting &setting, const AspectKind &kind)
{
    return std::visit(
        [&](auto member) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(kind.*member)>, AspectLine>)
                return QVariant(QString::fromLatin1(NameOfChoice(AspectLineNames, kind.*member)));
            else
                return QVariant::fromValue(kind.*member);
        },
        setting.member);
}

} // namespace

OrbChoices LoadOrbChoices(QSettings &settings)
{
    OrbChoices choices;
    settings.beginGroup(SettingsGroup);
    for (AspectKind &kind : choices.Aspects)
        for (const AspectSetting &setting : AspectSettings)
            LoadSetting(settings.value(AspectKey(kind, setting)), setting, kind);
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
    for (const AspectKind &kind : choices.Aspects)
        for (const AspectSetting &setting : AspectSettings)
            settings.setValue(AspectKey(kind, setting), SettingValue(setting, kind));
    for (const GroupKey &group : GroupKeys)
        settings.setValue(QLatin1StringView(group.key), choices.Groups.*group.member);
    settings.endGroup();
}

OrbChoices ChoicesInForce(const OrbChoices &ofFile, const OrbChoices &remembered)
{
    return ofFile == OrbChoices{} ? remembered : ofFile;
}
