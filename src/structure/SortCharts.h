// Orders the charts' planet rings from the innermost to the outermost.
#pragma once

class UserDialogs;
struct WheelDesign;

// Selection sort of the Planets records by the mean radius of their circles; tells the user
// once, through the dialogs, when anything moved.
void SortCharts(WheelDesign &design, UserDialogs &dialogs);
