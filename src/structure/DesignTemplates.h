// Ready-made designs beside the plain new one: a natal wheel with its angles on a ring of their
// own, a bi-wheel (natal inside, transits outside, the aspects between them) and a tri-wheel.
// Each is built from the default design by the structure operations and is a plain design from
// then on; its texts are sized to their rings so that a crowded chart in every ring still reads.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

class UserDialogs;
struct WheelDesign;

enum class DesignTemplate { Natal, BiWheel, TriWheel };

struct DesignTemplateName
{
    DesignTemplate kind;
    std::string_view option;  // as gyrelle-cli new --template names it
    std::string_view caption; // as File → New from Template lists it
};

inline constexpr std::array<DesignTemplateName, 3> DesignTemplateNames = {{
    {DesignTemplate::Natal, "natal", "Natal wheel"},
    {DesignTemplate::BiWheel, "bi-wheel", "Bi-wheel"},
    {DesignTemplate::TriWheel, "tri-wheel", "Tri-wheel"},
}};

// The template of that option name, or none.
std::optional<DesignTemplate> DesignTemplateNamed(const QString &option);

// Makes the design the template; the dialogs would only tell of a structure operation refused,
// which a template never asks for.
void MakeTemplateDesign(WheelDesign &design, DesignTemplate kind, UserDialogs &dialogs);
