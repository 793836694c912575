// The host's language resource library, chosen by the user's locale: loaded at start-up as data
// only (it is opened for reading and nothing in it runs) and held until the main window closes.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

// How LoadLanguageLibrary picks the language code.
namespace LanguageMode {
inline constexpr int UserLocale = 0; // the first two letters of the locale's language name
inline constexpr int None = 1;       // no language library, only the fallback
inline constexpr int Given = 2;      // the language given
} // namespace LanguageMode

// The locale item of the abbreviated language name: the two-letter language code and the first
// letter of the territory, in upper case ("ENU", "DED"); for a language without a two-letter code,
// its three-letter code.
inline constexpr int LocaleAbbreviatedLanguageName = 3;

// One item of the locale's settings; empty for an item not known here. The "C" locale counts
// as English of the United States.
QString LocaleString(int item, const QLocale &locale = QLocale::system());

class LanguageLibrary
{
public:
    LanguageLibrary();
    ~LanguageLibrary();
    LanguageLibrary(const LanguageLibrary &) = delete;
    LanguageLibrary &operator=(const LanguageLibrary &) = delete;

    bool IsLoaded() const;
    QString Path() const;             // the file held, empty when none
    const QStringList &Tried() const; // the paths looked for at the last load, in order

private:
    friend void LoadLanguageLibrary(LanguageLibrary &,
                                    int,
                                    const QString &,
                                    const QString &,
                                    const QString &,
                                    const QString &,
                                    const QLocale &);
    friend void FreeLanguageLibrary(LanguageLibrary &);

    // Looks for `name` in the folder and holds it when it is a regular file.
    bool Hold(const QString &folder, const QString &name);

    std::unique_ptr<QFile> m_file;
    QString m_path;
    QStringList m_tried;
};

// Releases any library held, then looks in programFolder (ignoring case) for prefix + code +
// ".DLL" and holds it open for reading. When none is loaded and the prefix is "CV5", the host's
// executable "CORVANE.EXE" is held instead, unless this program's executableName is "CORVANE"
// (in any case). Nothing is looked for when the program folder is unknown (empty). Nothing is
// reported: without a library the program runs on.
void LoadLanguageLibrary(LanguageLibrary &library,
                         int mode,
                         const QString &language,
                         const QString &prefix,
                         const QString &programFolder,
                         const QString &executableName,
                         const QLocale &locale = QLocale::system());

// Releases the library if one is held.
void FreeLanguageLibrary(LanguageLibrary &library);
