// The chart file's keys and the fields each part of the file may hold, named once for its reader
// and its writer.
#pragma once

#include <QLatin1String>

#include <array>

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

inline constexpr QLatin1String Points("points");
inline constexpr QLatin1String Cusps("cusps");
inline constexpr QLatin1String Number("number");
inline constexpr QLatin1String Speed("speed");
inline constexpr QLatin1String Retrograde("retrograde");

inline constexpr QLatin1String Aspect("aspect");
inline constexpr QLatin1String Orb("orb");
inline constexpr QLatin1String Colour("colour");
inline constexpr QLatin1String Show("show");

inline constexpr QLatin1String Now("now");
inline constexpr QLatin1String Unknown("unknown");
inline constexpr QLatin1String LocalMeanTime("LMT");

// The fields each part of the file may hold, in the order the writer writes them; anything
// else is a mistake worth telling.
inline constexpr std::array FileFields = {Charts, Planets, Extra, Aspects, AspectGroups};
inline constexpr std::array BirthFields = {Name,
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
inline constexpr std::array PointFields = {Number, Longitude, Speed, Retrograde};
inline constexpr std::array AspectFields = {Aspect, Orb, Colour, Show};

} // namespace ChartFileKeys
