// Charts of two charts: the composite (the midpoints of their points, angles and cusps) and the
// Davison chart (the birth chart of the moment and place halfway between them).
#pragma once

#include "chart/BirthData.h"
#include "chart/ChartRecord.h"
#include "chart/OrbTable.h"

#include <QDateTime>

#include <vector>

// The nearer midpoint of two longitudes: halfway along the shorter arc between them. For an
// exactly opposite pair, where both arcs are equal, the midpoint 90 degrees ahead of `first` in
// the zodiac's order (first + 90) is taken.
double NearerMidpoint(double first, double second);

// The points both charts have at their nearer midpoints (speeds the mean), the Ascendant and
// Midheaven the nearer midpoints of the two, the cusps the midpoints of the pairs of cusps kept
// in zodiacal order: cusp 10 is the nearer midpoint of the two, and each cusp after it the
// midpoint of its pair that lies less than half a circle ahead of the one before.
ChartRecord CompositeChart(const ChartRecord &first,
                           const ChartRecord &second,
                           const std::vector<int> &planets,
                           const std::vector<int> &extra);

// The moment halfway between two moments, to the millisecond.
QDateTime DavisonMoment(const QDateTime &first, const QDateTime &second);

struct GeographicPlace
{
    double Latitude = 0;
    double Longitude = 0; // -180..180
};

// The mean latitude, the longitude halfway along the shorter arc; exactly opposite longitudes
// give the one 90 degrees east of `first`'s.
GeographicPlace DavisonPlace(const GeographicPlace &first, const GeographicPlace &second);
