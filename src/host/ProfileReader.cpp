#include "host/ProfileReader.h"

#include "host/HostFileAccess.h"
#include "design/Windows1252.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <optional>

namespace {

// More than any settings file holds; the rest of a larger file is not read.
constexpr qint64 MaximumProfileBytes = 1 << 20;

bool IsBlank(QChar character)
{
    return character == QLatin1Char(' ') || character == QLatin1Char('\t');
}

QStringView TrimmedOfBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && IsBlank(text[first]))
        ++first;
    while (end > first && IsBlank(text[end - 1]))
        --end;
    return text.sliced(first, end - first);
}

// Surrounding spaces removed, as the host removes them from every value it returns.
QString TrimmedOfSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == QLatin1Char(' '))
        ++first;
    while (end > first && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.sliced(first, end - first);
}

QStringView WithoutEnclosingQuotes(QStringView value)
{
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.sliced(1, value.size() - 2);
    return value;
}

// The text of the settings file: UTF-8 when the bytes are valid UTF-8, otherwise the host's own
// 8-bit code page. A file cut at the reading limit may end inside a UTF-8 character; that partial
// character is dropped rather than taken as a sign of the 8-bit code page.
QString DecodedProfileText(const QByteArray &bytes, bool cut)
{
    QStringDecoder utf8(QStringConverter::Utf8,
                        cut ? QStringConverter::Flag::Default : QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.resize(bytes.size());
    for (qsizetype index = 0; index < bytes.size(); ++index)
        text[index] = QChar(Windows1252ToUnicode(static_cast<unsigned char>(bytes[index])));
    return text;
}

std::optional<QString> ReadProfileText(const QString &path)
{
    const std::unique_ptr<QFile> file = OpenRegularFileForReading(path);
    if (!file)
        return std::nullopt;
    const QByteArray bytes = file->read(MaximumProfileBytes);
    const bool cut = bytes.size() == MaximumProfileBytes && !file->atEnd();
    return DecodedProfileText(bytes, cut);
}

// Calls `visit` with each line of the text; a line ends at "\r\n", "\n" or a lone "\r". Stops
// when `visit` returns false.
template<typename Visit>
void ForEachLine(QStringView text, Visit visit)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') &&
               text[end] != QLatin1Char('\r'))
            ++end;
        if (!visit(text.sliced(start, end - start)))
            return;
        if (end + 1 < text.size() && text[end] == QLatin1Char('\r') &&
            text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
}

// The section a line opens, if it is a section line.
std::optional<QStringView> SectionName(QStringView line)
{
    const QStringView content = TrimmedOfBlanks(line);
    if (!content.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const QStringView name = content.sliced(1);
    const qsizetype close = name.indexOf(QLatin1Char(']'));
    return TrimmedOfBlanks(close < 0 ? name : name.first(close));
}

// The value of the first line of `section` whose key is `key`.
std::optional<QString> FindValue(QStringView text, const QString &section, const QString &key)
{
    enum class Place { BeforeSection, InSection };
    Place place = Place::BeforeSection;
    std::optional<QString> value;
    ForEachLine(text, [&](QStringView line) {
        if (const std::optional<QStringView> name = SectionName(line)) {
            if (place == Place::InSection)
                return false; // only the first section of that name counts
            if (name->compare(section, Qt::CaseInsensitive) == 0)
                place = Place::InSection;
            return true;
        }
        if (place != Place::InSection)
            return true;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 ||
            TrimmedOfBlanks(line.first(equals)).compare(key, Qt::CaseInsensitive) != 0)
            return true;
        value = WithoutEnclosingQuotes(TrimmedOfBlanks(line.sliced(equals + 1))).toString();
        return false;
    });
    return value;
}

// At most maximumLength characters, without splitting a character that takes two code units.
QString CutToLength(const QString &text, int maximumLength)
{
    qsizetype length = std::clamp<qsizetype>(maximumLength, 0, text.size());
    if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate())
        --length;
    return text.first(length);
}

} // namespace

QString ReadProfileString(const QString &path,
                          const QString &section,
                          const QString &key,
                          const QString &defaultValue,
                          int maximumLength)
{
    std::optional<QString> value;
    if (const std::optional<QString> text = ReadProfileText(path))
        value = FindValue(*text, section, key);
    return TrimmedOfSpaces(CutToLength(value.value_or(defaultValue), maximumLength));
}

QString SettingsFilePath(const QString &settingsFolder, const QString &file)
{
    const QString name = file.isEmpty() ? QString::fromLatin1(HostSettingsFileName) : file;
    if (name.contains(QLatin1Char('/')))
        return name;
    return FileInFolder(settingsFolder, name);
}

QString ReadSetting(const QString &settingsFolder,
                    const QString &section,
                    const QString &key,
                    const QString &defaultValue,
                    const QString &file)
{
    return ReadProfileString(
        SettingsFilePath(settingsFolder, file), section, key, defaultValue, SettingMaximumLength);
}
