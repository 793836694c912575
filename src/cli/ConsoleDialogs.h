// The command-line tool's dialogs: a message box is printed as one line on the error stream and
// answered with its default button; there is no beep and no pointer to change.
#pragma once

#include "design/UserDialogs.h"

class QTextStream;

class ConsoleDialogs : public UserDialogs
{
public:
    // Messages are printed as "context: title: text" (without the context when it is empty).
    explicit ConsoleDialogs(QTextStream &err, QString context = {});

    int messageBox(const QString &text, int flags, const QString &title) override;
    void beep() override {}
    void setBusyPointer(bool) override {}

private:
    QTextStream &m_err;
    QString m_context;
};
