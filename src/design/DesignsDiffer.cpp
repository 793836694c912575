#include "design/DesignsDiffer.h"

#include "design/DesignFile.h"

// Compares the stored forms in memory rather than through a scratch file, so that no other user
// of the temporary folder can interfere, and a NaN or a negative zero compares by its bits.
bool DesignsDiffer(const WheelDesign &a, const WheelDesign &b)
{
    return EncodeDesign(a) != EncodeDesign(b);
}
