// Turns a point on the preview into circles of the design: the circle nearest to it and the
// circle on its other side, which together name the ring the point lies in.
#pragma once

#include "design/FieldTypes.h"

struct WheelDesign;

struct RingPick
{
    int nearest = 0;  // the circle nearest to the point (ties to the lower number)
    int opposite = 0; // the nearest circle on the point's other side
};

// The distance of a preview point (pixels, origin at the wheel's centre) from the centre.
float DistanceFromCentre(float x, float y);

// Circle n's radius in pixels on a wheel drawn wheelRadius pixels large: wheelRadius times its
// radius ratio.
float CirclePixelRadius(const WheelDesign &design, int n, Int16 wheelRadius);

// The ring at distance d from the centre of a wheel drawn wheelRadius pixels large (the preview's
// radius, whatever radius the design file holds). A point outside the outermost or inside the
// innermost circle, with no circle on its other side, takes circle 2 beside circle 1 and otherwise
// the next-to-last circle. A point exactly on a circle takes the nearest other circle on either
// side. Both are 0 for a design without circles; opposite is 0 when no circle other than the
// nearest one can be found.
RingPick PickRing(const WheelDesign &design, float d, Int16 wheelRadius);
