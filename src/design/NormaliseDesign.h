// Brings a design read from a file into the ranges the editor keeps.
#pragma once

struct WheelDesign;

// Clamps every editable field of the circles, charts and aspect lines in use into its limits,
// by filling and storing each object's property page; a failing step is skipped.
void NormaliseDesign(WheelDesign &design);
