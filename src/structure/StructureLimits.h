// The limits on a design's structure (2 to 20 circles, 1 to 5 charts, circle 1 kept) and the
// message each command shows when its check fails.
#pragma once

class QString;
class UserDialogs;

inline constexpr int MinCircles = 2;
inline constexpr int MinCharts = 1;

enum class StructureLimit {
    CirclesFull,        // add a circle at 20 circles
    ChartsFull,         // add a chart at 5 charts
    LastChart,          // delete a chart (menu) with only one left
    NoCircleSelected,   // delete a circle (menu) with none selected
    OutermostCircle,    // delete a circle (menu) with circle 1 selected
    LastTwoCircles,     // delete a circle (menu) with only two left
    ListLastTwoCircles, // delete a circle from the object list with only two left
    ListLastChart,      // delete a chart from the object list with only one left
};

QString LimitMessageText(StructureLimit limit);
QString LimitMessageTitle(StructureLimit limit);
int LimitMessageFlags(StructureLimit limit);

// Shows the limit's message box.
void ShowLimitMessage(UserDialogs &dialogs, StructureLimit limit);
