// Reading values from the host's INI settings files, as the host's own profile reader answers:
// section and key matched without regard to case, the value trimmed, a missing file or key
// giving the default. Only a regular file is read, and no more than its first mebibyte; its text
// is UTF-8 when it is valid UTF-8, otherwise the host's 8-bit code page. The reader is our own
// because Qt's settings reader tells cases apart and reads escapes and lists the host's reader does
// not.
#pragma once

#include <QString>

inline constexpr char HostSettingsFileName[] = "CORVANE6.INI";
inline constexpr char UserFolderSettingsFileName[] = "Corvane8.ini";
inline constexpr char HostSettingsSection[] = "Corvane";

// The longest value ReadSetting returns.
inline constexpr int SettingMaximumLength = 254;

// The value of `key` in `section` of the INI file at `path`, or `defaultValue` when the file,
// the section or the key is missing; cut to at most maximumLength characters, with surrounding
// blanks removed. A key present with an empty value gives an empty string, not the default.
QString ReadProfileString(const QString &path,
                          const QString &section,
                          const QString &key,
                          const QString &defaultValue,
                          int maximumLength);

// The path of a host settings file: a bare file name is found in settingsFolder without regard
// to case (empty when the folder is unknown); an empty name means "CORVANE6.INI"; a name with a
// "/" in it is a path and stays as it is.
QString SettingsFilePath(const QString &settingsFolder, const QString &file = {});

// ReadProfileString on the settings file SettingsFilePath names. At most 254 characters.
QString ReadSetting(const QString &settingsFolder,
                    const QString &section,
                    const QString &key,
                    const QString &defaultValue,
                    const QString &file = {});
