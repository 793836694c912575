// The chart file's keys and the fields each part of the file may hold, named once for its reader
// and its writer.
#pragma once

#include <QLatin1String>

#include "chart/ChartKind.h"
#include "chart/OrbTable.h"

#include <array>
#include <span>

namespace ChartFileKeys {

inline constexpr QLatin1String Charts("charts");
inline constexpr QLatin1String Planets("planets");
inline constexpr QLatin1String Extra("extra");
inline constexpr QLatin1String Aspects("aspects");
inline constexpr QLatin1String AspectGroups("aspectGroups");

inline constexpr QLatin1String Name("name");
inline constexpr QLatin1String Place("place");
inline constexpr QLatin1String Date("date");
inline constexpr QLatin1String Time("time");
inline constexpr QLatin1String Calendar("calendar");
inline constexpr QLatin1String Zone("zone");
inline constexpr QLatin1String Latitude("latitude");
inline constexpr QLatin1String Longitude("longitude");
inline constexpr QLatin1String Houses("houses");
inline constexpr QLatin1String Node("node");
inline constexpr QLatin1String Ayanamsa("ayanamsa");

inline constexpr QLatin1String Kind("kind");
inline constexpr QLatin1String Of("of");
inline constexpr QLatin1String Year("year");
inline constexpr QLatin1String Angles("angles");

inline constexpr QLatin1String Points("points");
inline constexpr QLatin1String Cusps("cusps");
inline constexpr QLatin1String Number("number");
inline constexpr QLatin1String Speed("speed");
inline constexpr QLatin1String Retrograde("retrograde");

inline constexpr QLatin1String Aspect("aspect"); // an aspect's settings: AspectSettings

inline constexpr QLatin1String Now("now");
inline constexpr QLatin1String Unknown("unknown");
inline constexpr QLatin1String LocalMeanTime("LMT");

// The fields each part of the file may hold, in the order the writer writes them; anything
// else is a mistake worth telling.
inline constexpr std::array FileFields = {Charts, Planets, Extra, Aspects, AspectGroups};
inline constexpr std::array BirthFields = {Name,
                                           Kind,
                                           Place,
                                           Date,
                                           Time,
                                           Calendar,
                                           Zone,
                                           Latitude,
                                           Longitude,
                                           Houses,
                                           Node,
                                           Ayanamsa,
                                           Planets,
                                           Extra};
inline constexpr std::array ReadyFields = {Name, Points, Cusps, Ayanamsa, Planets, Extra};

// A derived chart's fields by kind; the writer writes them in the order of the transits' fields
// with Year before Latitude and Angles after Houses.
inline constexpr std::array TransitsFields = {
    Name, Kind, Of, Place, Date, Time, Zone, Latitude, Longitude, Houses, Planets, Extra};
inline constexpr std::array ProgressedFields = {
    Name, Kind, Of, Date, Time, Zone, Angles, Planets, Extra};
inline constexpr std::array DirectedFields = {Name, Kind, Of, Date, Time, Zone, Planets, Extra};
inline constexpr std::array SolarReturnFields = {
    Name, Kind, Of, Place, Year, Latitude, Longitude, Houses, Planets, Extra};
inline constexpr std::array LunarReturnFields = {
    Name, Kind, Of, Place, Date, Zone, Latitude, Longitude, Houses, Planets, Extra};
inline constexpr std::array CompositeFields = {Name, Kind, Of, Planets, Extra};
inline constexpr std::array DavisonFields = {Name, Kind, Of, Houses, Planets, Extra};

struct KindFields
{
    ChartKind kind;
    std::span<const QLatin1String> fields;
};

inline constexpr KindFields DerivedFields[] = {
    {ChartKind::Transits, TransitsFields},
    {ChartKind::Progressed, ProgressedFields},
    {ChartKind::Directed, DirectedFields},
    {ChartKind::SolarReturn, SolarReturnFields},
    {ChartKind::LunarReturn, LunarReturnFields},
    {ChartKind::Composite, CompositeFields},
    {ChartKind::Davison, DavisonFields},
};

inline constexpr std::array PointFields = {Number, Longitude, Speed, Retrograde};
// An aspect's entry: the angle that names it, then its settings.
inline constexpr std::array AspectFields = [] {
    std::array<QLatin1String, 1 + AspectSettings.size()> fields{Aspect};
    for (std::size_t i = 0; i < AspectSettings.size(); ++i)
        fields[i + 1] =
            QLatin1String(AspectSettings[i].key.data(), qsizetype(AspectSettings[i].key.size()));
    return fields;
}();

} // namespace ChartFileKeys
