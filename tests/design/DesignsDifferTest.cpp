/*
 * Checks that two designs are compared by the bytes they would be stored as, not by the numeric
 * value of their fields. Equal bits count as equal even for a NaN, while padding, reserved bytes,
 * unused array elements and the sign of a zero all count as differences.
 */
#include "design/DesignsDiffer.h"
#include "design/DesignFile.h"
#include "design/WheelDesign.h"

#include "support/DesignBytes.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

TEST(DesignsDiffer, EqualStoredFormsDoNotDiffer)
{
    WheelDesign a;
    ASSERT_EQ(DecodeDesign(RandomBytes(2964, 11), a), QString());
    const WheelDesign b = a;
    EXPECT_FALSE(DesignsDiffer(a, b));

    // Same bits, though a NaN never equals itself as a number.
    WheelDesign c = a;
    WheelDesign d = a;
    c.DialDegrees = d.DialDegrees = std::bit_cast<float>(0x7fc01234u);
    EXPECT_FALSE(DesignsDiffer(c, d));
}

TEST(DesignsDiffer, AnyStoredByteCounts)
{
    struct Case
    {
        const char *field;
        std::function<void(WheelDesign &)> change;
    };
    const Case cases[] = {
        {"WheelRadius", [](WheelDesign &d) { ++d.WheelRadius; }},
        {"Description padding", [](WheelDesign &d) { d.Description.bytes[79] ^= 1; }},
        {"ReservedText", [](WheelDesign &d) { d.ReservedText.bytes[11] ^= 1; }},
        {"circle beyond the count", [](WheelDesign &d) { d.CircleFillColor(20) ^= 1; }},
        {"slot of chart 5", [](WheelDesign &d) { d.Zodiac(5, 2).ZodiacType ^= 1; }},
        {"Spare", [](WheelDesign &d) { d.Spare.bytes[97] ^= 1; }},
        {"negative zero", [](WheelDesign &d) { d.AnchorDegrees = -d.AnchorDegrees; }},
        {"NaN payload",
         [](WheelDesign &d) {
             d.DialDegrees = std::bit_cast<float>(std::bit_cast<std::uint32_t>(d.DialDegrees) ^ 1);
         }},
    };
    WheelDesign base;
    // The starting values matter: flipping the lowest bit of this NaN gives 0x7fc00001, another
    // NaN, and negating 0.0 gives -0.0, which compares equal to it as a number.
    base.DialDegrees = std::bit_cast<float>(0x7fc00000u);
    base.AnchorDegrees = 0.0f;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        WheelDesign changed = base;
        c.change(changed);
        EXPECT_TRUE(DesignsDiffer(base, changed));
        // The answer must not depend on which design is given first.
        EXPECT_TRUE(DesignsDiffer(changed, base));
    }
}
