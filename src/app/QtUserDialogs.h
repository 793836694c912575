// The editor's dialogs: real message boxes with the buttons and icon their flags ask for, the
// system beep, and the busy pointer as an application-wide override cursor.
#pragma once

#include "design/UserDialogs.h"

class QWidget;

class QtUserDialogs : public UserDialogs
{
public:
    // Message boxes are modal to the parent (the main window once it exists).
    explicit QtUserDialogs(QWidget *parent = nullptr);
    ~QtUserDialogs() override;

    void setParent(QWidget *parent) { m_parent = parent; }

    int messageBox(const QString &text, int flags, const QString &title) override;
    void beep() override;
    void setBusyPointer(bool busy) override;

private:
    QWidget *m_parent;
    bool m_busy = false;
};
