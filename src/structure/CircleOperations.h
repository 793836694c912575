// Adding and deleting circles. Circles stay ordered from the outermost (circle 1) inwards, and
// every ring keeps the circles it had: the references are renumbered with the circles.
#pragma once

#include "design/FieldTypes.h"

class UserDialogs;
struct WheelDesign;

// A radius ratio rounded to three decimals, as written with the pattern "0.000" and read back:
// halves round away from zero.
Real RoundToThousandths(double ratio);

// Copies all seven fields of circle `from` to circle `to` (both 1..20).
void CopyCircle(WheelDesign &design, int from, int to);

// Inserts a plain visible circle of that radius ratio, rounded to three decimals and at most
// 0.999 (a ratio of 1 or more, or NaN, gives 0.999). It goes after every circle of the
// same or a larger radius and never before circle 1. Returns the new circle's number, or 0 when
// the design already holds 20 circles (nothing changes then).
int AddCircle(WheelDesign &design, double ratio);

// Inserts a plain visible circle at distance d (preview pixels) from the centre of a wheel drawn
// wheelRadius pixels large: its ratio is d / wheelRadius, as AddCircle takes it. A wheel not yet
// drawn (a radius of 0 or less) adds the circle just inside the edge.
int AddCircleAt(WheelDesign &design, float d, Int16 wheelRadius);

// Removes circle n; references to it move to the next circle outwards. Circle 1 is refused with
// a message. A circle number outside 2..NumCircles, or a design of only two circles, changes
// nothing. Returns whether the design changed.
bool DeleteCircle(WheelDesign &design, int n, UserDialogs &dialogs);
