#include "app/QtUserDialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <array>
#include <utility>

namespace {

using Button = QMessageBox::StandardButton;

// The buttons of each button set, in the order they are shown; the first is the default.
QMessageBox::StandardButtons ButtonsFor(int flags)
{
    switch (flags & MessageFlags::ButtonMask) {
    case MessageFlags::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageFlags::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MessageFlags::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageFlags::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageFlags::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

Button DefaultButtonFor(int flags)
{
    switch (flags & MessageFlags::ButtonMask) {
    case MessageFlags::AbortRetryIgnore:
        return QMessageBox::Abort;
    case MessageFlags::YesNoCancel:
    case MessageFlags::YesNo:
        return QMessageBox::Yes;
    case MessageFlags::RetryCancel:
        return QMessageBox::Retry;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(int flags)
{
    switch (flags & MessageFlags::IconMask) {
    case MessageFlags::IconError:
        return QMessageBox::Critical;
    case MessageFlags::IconQuestion:
        return QMessageBox::Question;
    case MessageFlags::IconExclamation:
        return QMessageBox::Warning;
    case MessageFlags::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

constexpr std::array<std::pair<Button, int>, 7> Results = {{
    {QMessageBox::Ok, MessageResult::Ok},
    {QMessageBox::Cancel, MessageResult::Cancel},
    {QMessageBox::Abort, MessageResult::Abort},
    {QMessageBox::Retry, MessageResult::Retry},
    {QMessageBox::Ignore, MessageResult::Ignore},
    {QMessageBox::Yes, MessageResult::Yes},
    {QMessageBox::No, MessageResult::No},
}};

} // namespace

QtUserDialogs::QtUserDialogs(QWidget *parent)
    : m_parent(parent)
{}

QtUserDialogs::~QtUserDialogs()
{
    setBusyPointer(false);
}

int QtUserDialogs::messageBox(const QString &text, int flags, const QString &title)
{
    QMessageBox box(IconFor(flags), title, text, ButtonsFor(flags), m_parent);
    box.setDefaultButton(DefaultButtonFor(flags));
    const auto pressed = static_cast<Button>(box.exec());
    for (const auto &[button, result] : Results) {
        if (button == pressed)
            return result;
    }
    // Closed without a button: the box's escape answer, Cancel where there is one.
    return (ButtonsFor(flags) & QMessageBox::Cancel)                   ? MessageResult::Cancel
           : (flags & MessageFlags::ButtonMask) == MessageFlags::YesNo ? MessageResult::No
                                                                       : MessageResult::Ok;
}

void QtUserDialogs::beep()
{
    QApplication::beep();
}

void QtUserDialogs::setBusyPointer(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}
