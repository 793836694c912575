// The text sizes (points) offered for every text-size property, smallest first; the first and
// last are the limits of every text-size row.
#pragma once

#include "design/FieldTypes.h"
#include "design/OneBasedArray.h"

inline constexpr int TextSizeChoiceCount = 11;

inline constexpr OneBasedArray<Real, TextSizeChoiceCount> TextSizeChoices{
    {3.75f, 5.25f, 6.75f, 8.25f, 9.0f, 11.25f, 12.75f, 14.25f, 16.5f, 18.0f, 22.5f}};

inline constexpr Real TextSizeMin = TextSizeChoices(1);
inline constexpr Real TextSizeMax = TextSizeChoices(TextSizeChoiceCount);

static_assert(TextSizeMin == 3.75f && TextSizeMax == 22.5f);
