#include "render/AnnotationTexts.h"

#include "design/RunTimeError.h"
#include "render/CheckedMath.h"
#include "render/Geometry.h"
#include "render/MarkCharacters.h"

std::string CharacterOfCode(int code)
{
    if (code < 0 || code > 255)
        throw RunTimeError(RunTimeErrorKind::IndexOutOfRange,
                           "character code " + std::to_string(code) + " outside 0..255");
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

std::string PointGlyphText(int point)
{
    return CharacterOfCode(point + FirstPointGlyphCode);
}

std::string TwoDigits(int value)
{
    std::string digits = std::to_string(value);
    if (value >= 0 && value < 10)
        digits.insert(digits.begin(), '0');
    return digits;
}

int SignOfLongitude(double lon)
{
    return FloorToInt32(lon / 30.0) + 1;
}

int DegreesInSign(double lon)
{
    return static_cast<int>(Modulo(FloorToInt32(lon), 30.0));
}

int MinutesInDegree(double lon)
{
    return FloorToInt32((Modulo(lon, 1.0) + 0.0001) * 60.0);
}

std::string DegreeText(double lon)
{
    return TwoDigits(DegreesInSign(lon)) + DegreeMark;
}

std::string MinuteText(double lon)
{
    return TwoDigits(MinutesInDegree(lon)) + MinuteMark;
}
