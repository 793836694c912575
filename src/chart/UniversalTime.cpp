#include "chart/UniversalTime.h"

#include "base/RegularFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include <fcntl.h>

namespace {

constexpr int MaxOffsetMinutes = 14 * 60;

// Where Qt 6.4 reads zone files (it knows no TZDIR), and the system's default folder.
const QString QtZoneFolder = QStringLiteral("/usr/share/zoneinfo");

QString OffsetText(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("UTC%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString LocalText(QDate date, QTime time)
{
    const QString format = time.second() == 0 && time.msec() == 0 ? QStringLiteral("HH:mm")
                                                                  : QStringLiteral("HH:mm:ss");
    return time.toString(format) + QStringLiteral(" on ") + date.toString(Qt::ISODate);
}

std::optional<QTimeZone> FixedOffsetNamed(const QString &zone)
{
    if (zone == QLatin1String("UTC") || zone == QLatin1String("Z"))
        return QTimeZone::utc();
    static const QRegularExpression offset(QStringLiteral("^([+-])(\\d\\d):?(\\d\\d)?$"));
    const QRegularExpressionMatch match = offset.match(zone);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    const int total = hours * 60 + minutes;
    if (minutes >= 60 || total > MaxOffsetMinutes)
        return std::nullopt;
    const int sign = match.captured(1) == QLatin1String("-") ? -1 : 1;
    return QTimeZone(sign * total * 60);
}

// A name relative to the zone folder that stays inside it: no empty, "." or ".." part.
bool StaysInFolder(const QString &name)
{
    if (name.isEmpty() || name.contains(QChar(u'\0')))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(), [](const QString &part) {
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
}

// Whether the file is a zone: the database's compiled form (TZif) and a regular file, so that a
// FIFO or a device under the folder never blocks the program.
bool IsZoneFile(const QString &path)
{
    const RegularFileOpen opened = OpenRegularFile(path, O_RDONLY);
    return opened.file && opened.file->read(4) == "TZif";
}

// Qt 6.4 lists as available only the zones of zone.tab (one name per country's zone), so that
// aliases such as Asia/Calcutta and US/Eastern, the Etc/ names and CET are refused although
// their files are there; and it takes any other text it is given for a POSIX rule ("Foo3" would
// be a zone three hours west). So a name is checked here against the database's files, and the
// zone is built from its file: by its name where Qt reads the database itself, and by a path
// from Qt's folder to the file elsewhere ($TZDIR).
std::optional<QTimeZone> DatabaseZoneNamed(const QString &name)
{
    if (!StaysInFolder(name))
        return std::nullopt;
    const QString folder = ZoneFolder();
    const QString path = folder + QLatin1Char('/') + name;
    if (!IsZoneFile(path))
        return std::nullopt;
    const QString id = folder == QtZoneFolder ? name : QDir(QtZoneFolder).relativeFilePath(path);
    QTimeZone zone(QFile::encodeName(id));
    if (!zone.isValid())
        return std::nullopt;
    return zone;
}

QStringList DatabaseNamesIn(const QString &folder)
{
    QStringList names;
    const QDir root(folder);
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (IsZoneFile(path))
            names << root.relativeFilePath(path);
    }
    return names;
}

} // namespace

QString ZoneFolder()
{
    const QString folder = qEnvironmentVariable("TZDIR");
    return folder.isEmpty() ? QtZoneFolder : QDir::cleanPath(QDir(folder).absolutePath());
}

std::optional<QTimeZone> ZoneNamed(const QString &zone)
{
    if (std::optional<QTimeZone> fixed = FixedOffsetNamed(zone))
        return fixed;
    return DatabaseZoneNamed(zone);
}

bool IsZoneName(const QString &zone)
{
    return zone == QLatin1String(LocalMeanTimeName) || ZoneNamed(zone).has_value();
}

QStringList ZoneNames()
{
    // The walk reads every file of the folder: done once for each folder asked about.
    static std::mutex guard;
    static QHash<QString, QStringList> known;
    const QString folder = ZoneFolder();
    const std::lock_guard lock(guard);
    auto found = known.find(folder);
    if (found == known.end()) {
        QStringList names = DatabaseNamesIn(folder);
        names << QString::fromLatin1(LocalMeanTimeName);
        names.sort();
        names.removeDuplicates();
        found = known.insert(folder, names);
    }
    return *found;
}

UniversalTimeResult ToUniversalTime(QDate date, QTime time, const QString &zone, double longitude)
{
    UniversalTimeResult result;
    if (!date.isValid() || !time.isValid()) {
        result.Error = QStringLiteral("not a valid date and time");
        return result;
    }
    // The local clock reading as if it were UTC.
    const qint64 reading = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    if (zone == QLatin1String(LocalMeanTimeName)) {
        if (!std::isfinite(longitude) || std::fabs(longitude) > 180) {
            result.Error = QStringLiteral("local mean time needs a longitude of -180 to 180 "
                                          "degrees");
            return result;
        }
        // A day's hours ahead of Greenwich for every 360 degrees east: 240 seconds a degree.
        const qint64 offset = std::llround(longitude * 240'000.0);
        result.Value = QDateTime::fromMSecsSinceEpoch(reading - offset, Qt::UTC);
        return result;
    }
    const std::optional<QTimeZone> found = ZoneNamed(zone);
    if (!found) {
        result.Error = QStringLiteral("unknown time zone \"%1\" (give a name of the time-zone "
                                      "database such as \"Europe/Berlin\", an offset such as "
                                      "\"+05:30\" or \"LMT\")")
                           .arg(zone);
        return result;
    }
    const QTimeZone &tz = *found;
    // Each offset the zone had around the reading that maps back to it gives one moment. None:
    // the clocks skipped it; two: it came twice.
    constexpr qint64 Day = 86400000;
    std::vector<int> offsets;
    for (qint64 probe : {reading - Day, reading, reading + Day})
        offsets.push_back(tz.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(probe, Qt::UTC)));
    std::vector<qint64> moments;
    for (int offset : offsets) {
        const qint64 moment = reading - qint64(offset) * 1000;
        if (tz.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(moment, Qt::UTC)) == offset &&
            std::find(moments.begin(), moments.end(), moment) == moments.end())
            moments.push_back(moment);
    }
    if (moments.empty()) {
        result.Error = QStringLiteral("%1 did not happen in %2: the clocks were put forward "
                                      "past it")
                           .arg(LocalText(date, time), zone);
        return result;
    }
    std::sort(moments.begin(), moments.end());
    result.Value = QDateTime::fromMSecsSinceEpoch(moments.front(), Qt::UTC);
    if (moments.size() > 1) {
        const int first = int((reading - moments.front()) / 1000);
        result.Notes << QStringLiteral("%1 happened twice in %2 (the clocks were put back); the "
                                     "first, at %3, is taken")
                          .arg(LocalText(date, time), zone, OffsetText(first));
    }
    return result;
}
