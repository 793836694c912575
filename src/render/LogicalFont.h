// The description of a font created for turned text: the renderers fill one, create the font
// from it on the drawing surface, select it for their text and delete it after use.
#pragma once

#include "design/FieldTypes.h"

#include <QString>

inline constexpr Int32 FontWeightNormal = 100; // the weights the renderers ask for
inline constexpr Int32 FontWeightBold = 700;
inline constexpr int AnsiCharSet = 0;
inline constexpr int SymbolCharSet = 2;

struct LogicalFont
{
    Int32 Height = 0;     // negative: character height in pixels; positive: cell height
    Int32 Width = 0;      // average character width in pixels; 0 keeps the face's proportions
    Int32 Escapement = 0; // turn of the text line, tenths of a degree counter-clockwise
    Int32 Weight = FontWeightNormal; // below 550 regular, from 550 on bold
    bool Italic = false;
    int CharSet = AnsiCharSet;
    QString FaceName;
};
