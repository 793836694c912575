// Solar and lunar returns: the moment the Sun's or the Moon's apparent longitude comes back to a
// given one, found by Newton's method on the ephemeris's positions and speeds to 0.1 second.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

enum class ReturnBody { Sun, Moon };

struct ReturnQuery
{
    ReturnBody Body = ReturnBody::Sun;
    double Longitude = 0; // degrees, the natal place of the body
    QDateTime From;       // the Sun: the return nearest it; the Moon: the first at or after it
    QString EphemerisFolder;
};

// The moment in UTC, to the millisecond; none when the ephemeris cannot give the body.
std::optional<QDateTime> ReturnMoment(const ReturnQuery &query);

// Where a solar return is looked for: the birthday of `year` at the time of day of birth (UT);
// 29 February falls on the 28th in common years.
QDateTime BirthdayIn(const QDateTime &birthUniversal, int year);
