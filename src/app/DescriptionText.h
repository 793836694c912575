// The design's description as the window shows and edits it: the fixed 80-byte field in the
// design's code page, padded with blanks (older files pad it with zeros).
#pragma once

#include <QString>

struct WheelDesign;

// The text up to a zero byte, without the blanks that pad the field.
QString DescriptionText(const WheelDesign &design);

// Stores the text without its surrounding blanks, cut to the field and padded with blanks; a
// character the code page lacks is stored as "?".
void SetDescription(WheelDesign &design, const QString &text);
