// Everything the user sees as a dialog goes through this interface: message boxes with their
// button and icon flags, the beep and the busy pointer (file and colour dialogs join it with the
// editor). The editor shows real dialogs, the command-line tool prints, tests script the answers.
#pragma once

#include <QString>

// Message box flags: buttons in the low nibble, the icon above it.
namespace MessageFlags {
inline constexpr int Ok = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int IconError = 16;
inline constexpr int IconQuestion = 32;
inline constexpr int IconExclamation = 48;
inline constexpr int IconInformation = 64;
inline constexpr int ButtonMask = 0x0F;
inline constexpr int IconMask = 0xF0;
} // namespace MessageFlags

// The button a message box returns.
namespace MessageResult {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace MessageResult

class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // Shows a modal message box and returns the button pressed (MessageResult).
    virtual int messageBox(const QString &text, int flags, const QString &title) = 0;
    virtual void beep() = 0;
    virtual void setBusyPointer(bool busy) = 0;
};
