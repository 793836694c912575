#include "files/CompactPath.h"

QString CompactPath(const QString &path)
{
    constexpr qsizetype LongestShown = 20;
    if (path.size() <= LongestShown)
        return path;
    const qsizetype lastSeparator = path.lastIndexOf(QLatin1Char('/'));
    if (lastSeparator < 0)
        return path;
    return path.left(3) + QStringLiteral("...") + path.mid(lastSeparator);
}
