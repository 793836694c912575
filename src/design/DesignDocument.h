// The document the editor works on: the design being edited and drawn, the copy taken after New,
// Open and Save, and the path of its file (empty for a design never saved or opened). One lives
// for the whole run; every part of the editor reads and changes it in place.
#pragma once

#include "design/WheelDesign.h"

#include <QString>

struct DesignDocument
{
    WheelDesign CurrentDesign;
    WheelDesign SavedDesign;
    QString CurrentFileName;
};
