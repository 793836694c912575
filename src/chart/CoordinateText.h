// Latitudes and longitudes as people type them: decimal degrees with a sign ("48.85", "-2.35",
// "48,85"), or degrees, minutes and seconds with the hemisphere letter at either end or where the
// sign goes ("48N51", "48n51'30", "002W21", "48°51'N", "48 51 N"). The letter decides the sign.
// The value read is shown back in one canonical form ("48°51'00" N") so nothing is truncated
// unseen.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

struct CoordinateReading
{
    std::optional<double> Degrees; // north and east positive; none when the text is refused
    QString Error;                 // why the text is refused

    bool ok() const { return Degrees.has_value(); }
};

CoordinateReading ReadLatitude(QStringView text);
CoordinateReading ReadLongitude(QStringView text);

// Degrees, minutes and whole seconds with the hemisphere: "48°51'00" N", "2°21'00" W".
QString LatitudeText(double degrees);
QString LongitudeText(double degrees);
