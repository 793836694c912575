// The kinds of chart a chart file holds: a birth chart (natal), or a chart derived from others of
// the same file (transits, progressions, solar-arc directions, returns, composite and Davison
// charts), each with the name the file gives it.
#pragma once

#include "chart/ChartOptions.h"

enum class ChartKind {
    Natal,
    Transits,
    Progressed,
    Directed,
    SolarReturn,
    LunarReturn,
    Composite,
    Davison,
};

inline constexpr NamedChoice<ChartKind> ChartKindNames[] = {
    {ChartKind::Natal, "natal"},
    {ChartKind::Transits, "transits"},
    {ChartKind::Progressed, "progressed"},
    {ChartKind::Directed, "directed"},
    {ChartKind::SolarReturn, "solar-return"},
    {ChartKind::LunarReturn, "lunar-return"},
    {ChartKind::Composite, "composite"},
    {ChartKind::Davison, "davison"},
};

// How a progressed chart's angles and cusps move.
enum class ProgressedAngles {
    SolarArc,  // the Midheaven advanced by the progressed Sun's arc
    Naibod,    // the RAMC advanced by 0°59'08" a year
    Quotidian, // the houses of the progressed moment at the birth place
};

inline constexpr NamedChoice<ProgressedAngles> ProgressedAnglesNames[] = {
    {ProgressedAngles::SolarArc, "solar-arc"},
    {ProgressedAngles::Naibod, "naibod"},
    {ProgressedAngles::Quotidian, "quotidian"},
};

// Charts derived from two charts: a composite and a Davison chart; the others from one.
constexpr int ChartsDerivedFrom(ChartKind kind)
{
    return kind == ChartKind::Composite || kind == ChartKind::Davison ? 2 : 1;
}

// Kinds whose moment is a date (and time) the chart gives: they step through time.
constexpr bool IsMovingKind(ChartKind kind)
{
    return kind == ChartKind::Transits || kind == ChartKind::Progressed ||
           kind == ChartKind::Directed;
}

constexpr bool IsReturnKind(ChartKind kind)
{
    return kind == ChartKind::SolarReturn || kind == ChartKind::LunarReturn;
}
