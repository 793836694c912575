// The choices a chart is computed with: its house system, which lunar node, and the ayanamsa a
// sidereal zodiac ring is turned by; each with the name the chart file gives it.
#pragma once

#include <optional>
#include <string_view>

enum class HouseSystem {
    Placidus,
    Koch,
    Regiomontanus,
    Campanus,
    Equal,
    WholeSign,
    Porphyry,
    Alcabitius,
    Morinus,
    Topocentric,
    Meridian,
};

enum class LunarNode { True, Mean };

// The calendar a birth date is written in: Julian for births before the Gregorian reform.
enum class ChartCalendar { Gregorian, Julian };

enum class Ayanamsa {
    Lahiri,
    FaganBradley,
    DeLuce,
    Raman,
    Krishnamurti,
    Yukteshwar,
    DjwhalKhul,
    TrueChitra,
};

template<typename Choice>
struct NamedChoice
{
    Choice value;
    std::string_view name;
};

inline constexpr NamedChoice<HouseSystem> HouseSystemNames[] = {
    {HouseSystem::Placidus, "placidus"},
    {HouseSystem::Koch, "koch"},
    {HouseSystem::Regiomontanus, "regiomontanus"},
    {HouseSystem::Campanus, "campanus"},
    {HouseSystem::Equal, "equal"},
    {HouseSystem::WholeSign, "whole-sign"},
    {HouseSystem::Porphyry, "porphyry"},
    {HouseSystem::Alcabitius, "alcabitius"},
    {HouseSystem::Morinus, "morinus"},
    {HouseSystem::Topocentric, "topocentric"},
    {HouseSystem::Meridian, "meridian"},
};

inline constexpr NamedChoice<LunarNode> LunarNodeNames[] = {
    {LunarNode::True, "true"},
    {LunarNode::Mean, "mean"},
};

inline constexpr NamedChoice<ChartCalendar> ChartCalendarNames[] = {
    {ChartCalendar::Gregorian, "gregorian"},
    {ChartCalendar::Julian, "julian"},
};

inline constexpr NamedChoice<Ayanamsa> AyanamsaNames[] = {
    {Ayanamsa::Lahiri, "lahiri"},
    {Ayanamsa::FaganBradley, "fagan-bradley"},
    {Ayanamsa::DeLuce, "deluce"},
    {Ayanamsa::Raman, "raman"},
    {Ayanamsa::Krishnamurti, "krishnamurti"},
    {Ayanamsa::Yukteshwar, "yukteshwar"},
    {Ayanamsa::DjwhalKhul, "djwhal-khul"},
    {Ayanamsa::TrueChitra, "true-chitra"},
};

// The choice of that name, or none.
template<typename Choice, std::size_t N>
constexpr std::optional<Choice> ChoiceNamed(const NamedChoice<Choice> (&table)[N],
                                            std::string_view name)
{
    for (const auto &entry : table)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

// The name of a choice.
template<typename Choice, std::size_t N>
constexpr std::string_view NameOfChoice(const NamedChoice<Choice> (&table)[N], Choice value)
{
    for (const auto &entry : table)
        if (entry.value == value)
            return entry.name;
    return {};
}
