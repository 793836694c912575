// AAF, the plain-text exchange format of astrological data: a record is an #A93 chunk (name,
// first name, type, local date and time, place, country) and the chunks after it: #B93 (Julian
// day in universal time, latitude, longitude, zone and daylight saving), #ZNAM (the zone's
// name), #COM (a comment, kept as the note) and #SRC (the source). Where the Julian day and the
// local date and time are both given, the Julian day wins. A record is refused with its line and
// the reason; the others are read.
#pragma once

#include "collection/CollectionRecord.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// UTF-8, or Windows-1252 when the bytes are not UTF-8 (older programs wrote that).
RecordsRead ReadAaf(QByteArrayView bytes);

// UTF-8 AAF of the records. #ZNAM names an IANA zone by its name, which ReadAaf takes back when
// its offset agrees with #B93's; rating and source go into #SRC. AAF has no room for tags, the
// house system, node or ayanamsa, and its fields hold no commas: these are replaced by ';'.
QByteArray WriteAaf(const std::vector<CollectionRecord> &records);
