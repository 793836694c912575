// Returning the processor's vector unit to a clean state after Qt's raster drawing.
#pragma once

// Qt's raster engine runs wide-vector code and can leave the upper halves of the vector
// registers in use. On many x86 processors every later scalar floating-point call (sin, cos,
// atan2 in the ring geometry) then pays a transition penalty, measured here at about thirteen
// times its normal cost. Called after each Qt drawing call; does nothing elsewhere.
void ClearUpperVectorState();
