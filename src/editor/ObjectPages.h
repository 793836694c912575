// The property page of the object an object code stands for: filled from the design when the
// object is chosen, written back into the design when one of its values changes.
#pragma once

class PropertyRows;
struct WheelDesign;

// Both raise RunTimeError for a code that names no object of the record; a store leaves the
// object unchanged when the rows are not its page.
void FillObjectPage(PropertyRows &rows, const WheelDesign &design, int code);
void StoreObjectPage(const PropertyRows &rows, WheelDesign &design, int code);
