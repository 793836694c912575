#include "chart/CoordinateText.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// What tells a latitude from a longitude: its range and its two hemisphere letters.
struct Axis
{
    double limit;
    char positive; // upper case
    char negative;
    const char *name;
};

constexpr Axis LatitudeAxis{90, 'N', 'S', "latitude"};
constexpr Axis LongitudeAxis{180, 'E', 'W', "longitude"};

enum class Unit { None, Degrees, Minutes, Seconds };

// The marks that may follow a number, with the unit each gives it.
struct UnitMark
{
    char16_t mark;
    Unit unit;
};

constexpr UnitMark UnitMarks[] = {
    {u'\u00B0', Unit::Degrees}, // degree sign
    {u'\u00BA', Unit::Degrees}, // masculine ordinal, often typed for the degree sign
    {u'\'', Unit::Minutes},
    {u'\u2032', Unit::Minutes}, // prime
    {u'\u2019', Unit::Minutes}, // right single quotation mark, as word processors turn '
    {u'"', Unit::Seconds},
    {u'\u2033', Unit::Seconds}, // double prime
    {u'\u201D', Unit::Seconds}, // right double quotation mark
};

std::optional<Unit> UnitOfMark(QChar c)
{
    for (const UnitMark &entry : UnitMarks)
        if (c.unicode() == entry.mark)
            return entry.unit;
    return std::nullopt;
}

bool IsSeparator(QChar c)
{
    return c.isSpace() || c == u':';
}

struct Part
{
    QString digits; // with '.' as the decimal point
    Unit unit = Unit::None;
};

// The text split into numbers with their units, the hemisphere letter and the sign.
struct Pieces
{
    std::vector<Part> parts;
    QChar letter;
    int letterAfter = -1; // the number of parts before the letter
    bool minus = false;
    bool plus = false;
    QString error;
};

Pieces Split(QStringView text, const Axis &axis)
{
    Pieces pieces;
    qsizetype at = 0;
    auto fail = [&](const QString &why) {
        pieces.error = why;
        return pieces;
    };
    if (at < text.size() && (text[at] == u'-' || text[at] == u'\u2212' || text[at] == u'+')) {
        (text[at] == u'+' ? pieces.plus : pieces.minus) = true;
        ++at;
    }
    while (at < text.size()) {
        const QChar c = text[at];
        if (c.isDigit()) {
            Part part;
            while (at < text.size() && text[at].isDigit())
                part.digits += text[at++];
            if (at + 1 < text.size() && (text[at] == u'.' || text[at] == u',') &&
                text[at + 1].isDigit()) {
                part.digits += u'.';
                ++at;
                while (at < text.size() && text[at].isDigit())
                    part.digits += text[at++];
            }
            // Room for every digit of a double written out in full, and no more.
            if (part.digits.size() > 24)
                return fail(QStringLiteral("too many digits"));
            pieces.parts.push_back(part);
        } else if (const std::optional<Unit> unit = UnitOfMark(c)) {
            if (pieces.parts.empty() || pieces.parts.back().unit != Unit::None ||
                pieces.letterAfter == int(pieces.parts.size()))
                return fail(QStringLiteral("\"%1\" stands where no number comes before it").arg(c));
            // Two primes make a second mark, as many type it.
            if (*unit == Unit::Minutes && at + 1 < text.size() &&
                UnitOfMark(text[at + 1]) == *unit) {
                pieces.parts.back().unit = Unit::Seconds;
                ++at;
            } else {
                pieces.parts.back().unit = *unit;
            }
            ++at;
        } else if (IsSeparator(c)) {
            ++at;
        } else if (c.isLetter()) {
            const QChar upper = c.toUpper();
            if (upper != QLatin1Char(axis.positive) && upper != QLatin1Char(axis.negative))
                return fail(QStringLiteral("a %1 takes the letter %2 or %3, not \"%4\"")
                                .arg(QLatin1String(axis.name))
                                .arg(QLatin1Char(axis.positive))
                                .arg(QLatin1Char(axis.negative))
                                .arg(c));
            if (!pieces.letter.isNull())
                return fail(QStringLiteral("more than one hemisphere letter"));
            pieces.letter = upper;
            pieces.letterAfter = int(pieces.parts.size());
            ++at;
        } else {
            return fail(
                QStringLiteral("\"%1\" is not part of a %2").arg(c).arg(QLatin1String(axis.name)));
        }
    }
    return pieces;
}

// Degrees, minutes and seconds in order: an unmarked number takes the unit after the one before.
QString AssignUnits(std::vector<Part> &parts)
{
    Unit last = Unit::None;
    for (Part &part : parts) {
        if (part.unit == Unit::None) {
            if (last == Unit::Seconds)
                return QStringLiteral("a number after the seconds");
            part.unit = Unit(int(last) + 1);
        }
        if (int(part.unit) <= int(last))
            return QStringLiteral("degrees, minutes and seconds must come in that order");
        last = part.unit;
    }
    if (parts.front().unit != Unit::Degrees)
        return QStringLiteral("the degrees are missing");
    for (std::size_t k = 0; k + 1 < parts.size(); ++k)
        if (parts[k].digits.contains(u'.'))
            return QStringLiteral("only the last number may have a decimal part");
    return {};
}

CoordinateReading Read(QStringView typed, const Axis &axis)
{
    CoordinateReading reading;
    const QStringView text = typed.trimmed();
    if (text.isEmpty()) {
        reading.Error = QStringLiteral("no %1 given").arg(QLatin1String(axis.name));
        return reading;
    }
    Pieces pieces = Split(text, axis);
    if (pieces.error.isEmpty() && pieces.parts.empty())
        pieces.error = QStringLiteral("no number");
    if (pieces.error.isEmpty() && !pieces.letter.isNull() && (pieces.minus || pieces.plus))
        pieces.error = QStringLiteral("give either a sign or a hemisphere letter, not both");
    // The letter stands first, last or between the degrees and the minutes.
    if (pieces.error.isEmpty() && !pieces.letter.isNull() && pieces.letterAfter > 1 &&
        pieces.letterAfter < int(pieces.parts.size()))
        pieces.error = QStringLiteral("the hemisphere letter stands first, last or after the "
                                      "degrees");
    if (pieces.error.isEmpty())
        pieces.error = AssignUnits(pieces.parts);
    if (!pieces.error.isEmpty()) {
        reading.Error = pieces.error;
        return reading;
    }
    double degrees = 0;
    for (const Part &part : pieces.parts) {
        const double value = part.digits.toDouble();
        if (part.unit != Unit::Degrees && value >= 60) {
            reading.Error = part.unit == Unit::Minutes ? QStringLiteral("minutes must be below 60")
                                                       : QStringLiteral("seconds must be below 60");
            return reading;
        }
        constexpr std::array<double, 4> PerDegree = {0, 1, 60, 3600};
        degrees += value / PerDegree[std::size_t(part.unit)];
    }
    if (degrees > axis.limit) {
        reading.Error = QStringLiteral("a %1 is at most %2\u00B0")
                            .arg(QLatin1String(axis.name))
                            .arg(axis.limit);
        return reading;
    }
    const bool negative = pieces.minus || pieces.letter == QLatin1Char(axis.negative);
    reading.Degrees = negative && degrees != 0 ? -degrees : degrees;
    return reading;
}

QString Canonical(double degrees, const Axis &axis)
{
    const long long seconds = std::llround(std::abs(degrees) * 3600);
    const QChar letter = QLatin1Char(degrees < 0 && seconds != 0 ? axis.negative : axis.positive);
    return QStringLiteral("%1\u00B0%2'%3\" %4")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(letter);
}

} // namespace

CoordinateReading ReadLatitude(QStringView text)
{
    return Read(text, LatitudeAxis);
}

CoordinateReading ReadLongitude(QStringView text)
{
    return Read(text, LongitudeAxis);
}

QString LatitudeText(double degrees)
{
    return Canonical(degrees, LatitudeAxis);
}

QString LongitudeText(double degrees)
{
    return Canonical(degrees, LongitudeAxis);
}
