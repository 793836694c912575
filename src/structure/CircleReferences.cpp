#include "structure/CircleReferences.h"

void RenumberUp(int threshold, Int16 &reference)
{
    if (reference >= threshold)
        reference = static_cast<Int16>(reference + 1);
}

void RenumberDown(int threshold, Int16 &reference)
{
    if (reference >= threshold && reference != 1)
        reference = static_cast<Int16>(reference - 1);
}
