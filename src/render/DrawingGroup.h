// The groups a drawing marks for a picture format that keeps its structure (the SVG): which ring,
// chart, point, sign, cusp or aspect line the items drawn belong to. The pixels ignore them.
#pragma once

class DrawingSurface;

// What a group of items stands for. A group inside a ring belongs to the ring's chart.
struct DrawingGroup
{
    enum class Kind {
        Ring,   // a ring of a chart: 'name' says which (zodiac, cusps, planets, ...)
        Point,  // the texts of one drawn point: 'number' is the point
        Sign,   // a zodiac ring's sign: 'number' is the sign
        Cusp,   // a cusp's annotation: 'number' is the cusp
        House,  // a house number: 'number' is the house
        Aspect, // an aspect line from (chart, number) to (toChart, toNumber)
    };

    Kind kind = Kind::Ring;
    const char *name = ""; // of a ring
    int chart = 0;
    int number = 0;
    int toChart = 0;
    int toNumber = 0;
    double aspect = 0; // of an aspect line: the exact aspect's angle, degrees
};

// Begins the group on the surface and ends it when it goes out of scope, a drawing that fails
// included.
class SurfaceGroup
{
public:
    SurfaceGroup(DrawingSurface &surface, const DrawingGroup &group);
    ~SurfaceGroup();
    SurfaceGroup(const SurfaceGroup &) = delete;
    SurfaceGroup &operator=(const SurfaceGroup &) = delete;

private:
    DrawingSurface &m_surface;
};
