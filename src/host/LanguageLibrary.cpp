#include "host/LanguageLibrary.h"

#include "host/HostFileAccess.h"

#include <QFile>

namespace {

// The library prefix of the host's own resources, the one with the host's executable as fallback.
constexpr QLatin1StringView HostLibraryPrefix("CV5");
constexpr QLatin1StringView HostExecutableFile("CORVANE.EXE");
constexpr QLatin1StringView HostExecutableName("CORVANE");

QString AbbreviatedLanguageName(const QLocale &locale)
{
    const QLocale named =
        locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
    const QString language = QLocale::languageToCode(named.language(), QLocale::ISO639Part1);
    if (language.isEmpty())
        return QLocale::languageToCode(named.language()).toUpper();
    return (language + QLocale::territoryToCode(named.territory()).left(1)).toUpper();
}

} // namespace

QString LocaleString(int item, const QLocale &locale)
{
    return item == LocaleAbbreviatedLanguageName ? AbbreviatedLanguageName(locale) : QString();
}

LanguageLibrary::LanguageLibrary() = default;

LanguageLibrary::~LanguageLibrary() = default;

bool LanguageLibrary::IsLoaded() const
{
    return m_file != nullptr;
}

QString LanguageLibrary::Path() const
{
    return m_path;
}

const QStringList &LanguageLibrary::Tried() const
{
    return m_tried;
}

bool LanguageLibrary::Hold(const QString &folder, const QString &name)
{
    const QString path = FileInFolder(folder, name);
    if (path.isEmpty())
        return false;
    m_tried.append(path);
    auto file = OpenRegularFileForReading(path);
    if (!file)
        return false;
    m_file = std::move(file);
    m_path = path;
    return true;
}

void LoadLanguageLibrary(LanguageLibrary &library,
                         int mode,
                         const QString &language,
                         const QString &prefix,
                         const QString &programFolder,
                         const QString &executableName,
                         const QLocale &locale)
{
    FreeLanguageLibrary(library);
    library.m_tried.clear();
    if (mode == LanguageMode::UserLocale || mode == LanguageMode::Given) {
        const QString code =
            mode == LanguageMode::Given
                ? language
                : LocaleString(LocaleAbbreviatedLanguageName, locale).left(2).toUpper();
        if (library.Hold(programFolder, prefix + code + QStringLiteral(".DLL")))
            return;
    }
    if (prefix == HostLibraryPrefix &&
        executableName.compare(HostExecutableName, Qt::CaseInsensitive) != 0)
        library.Hold(programFolder, HostExecutableFile);
}

void FreeLanguageLibrary(LanguageLibrary &library)
{
    library.m_file.reset(); // closes the file
    library.m_path.clear();
}
