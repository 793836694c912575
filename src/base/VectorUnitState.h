// Returning the processor's vector unit to a clean state before scalar floating-point work.
#pragma once

// Qt's raster engine (and other code built for wide vectors, Qt's time-zone routines among it)
// can leave the upper halves of the vector registers in use. On many x86 processors every later
// scalar floating-point instruction then pays a transition penalty: the ring geometry's sin, cos
// and atan2 about thirteen times their normal cost, a chart from the ephemeris library (built for
// plain SSE) four times. Called after each Qt drawing call and before each call into the
// ephemeris; does nothing on other processors.
void ClearUpperVectorState();
