/*
 * Compares chart entries as a chart file tells them apart: the kind of data and the ring lists
 * first, then births through SameBirthData, which passes over the clock time when both are
 * unknown, and the other kinds by their own equality.
 */
#include "chart/ChartFileData.h"

bool SameBirthData(const BirthData &a, const BirthData &b)
{
    // The date and time of a "now" chart are never written, so they tell nothing apart.
    const bool sameMoment =
        a.Now == b.Now && (a.Now || (a.Date == b.Date && a.TimeUnknown == b.TimeUnknown &&
                                     (a.TimeUnknown || a.Time == b.Time)));
    return sameMoment && a.Name == b.Name && a.Place == b.Place && a.Calendar == b.Calendar &&
           a.Zone == b.Zone && a.Latitude == b.Latitude && a.Longitude == b.Longitude &&
           a.Houses == b.Houses && a.Node == b.Node && a.SiderealMode == b.SiderealMode;
}

bool operator==(const ChartEntry &a, const ChartEntry &b)
{
    // Comparing the indexes first matters: once they agree, the std::get calls on `b` below cannot
    // throw.
    if (a.Data.index() != b.Data.index() || a.PlanetRingPoints != b.PlanetRingPoints ||
        a.ExtraRingPoints != b.ExtraRingPoints)
        return false;
    if (const auto *birth = std::get_if<BirthData>(&a.Data))
        return SameBirthData(*birth, std::get<BirthData>(b.Data));
    if (const auto *derived = std::get_if<DerivedChartEntry>(&a.Data))
        return *derived == std::get<DerivedChartEntry>(b.Data);
    return std::get<ReadyChartEntry>(a.Data) == std::get<ReadyChartEntry>(b.Data);
}
