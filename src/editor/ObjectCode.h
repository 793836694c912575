// The code each entry of the object list carries, from which the handlers recover the object of
// the design it stands for: number x 10000 + chart x 100 + kind, where number is the circle for
// circles and the ring (1 or 2) for the two-ring objects.
#pragma once

enum class ObjectKind : int {
    General = 0,
    Circle = 1,
    HouseLines = 2,
    CuspAnnotation = 3,
    HouseNumbers = 4,
    Zodiac = 5,
    AspectLines = 6,
    Planets = 7,
    ExtraRingPoints = 8,
};

struct ObjectCode
{
    ObjectKind kind = ObjectKind::General;
    int chart = 0;
    int number = 0;

    static constexpr ObjectCode Decode(int code)
    {
        return {static_cast<ObjectKind>(code % 100), (code / 100) % 100, code / 10000};
    }
    constexpr int Encode() const { return number * 10000 + chart * 100 + static_cast<int>(kind); }

    friend constexpr bool operator==(const ObjectCode &, const ObjectCode &) = default;
};
