// The fuzz targets' dialogs: nothing is shown, every message box gives the chosen answer (OK
// unless a target says otherwise), and the messages are counted so that a target can tell
// whether the user would have been told.
#pragma once

#include "design/UserDialogs.h"

class FuzzDialogs : public UserDialogs
{
public:
    int messageBox(const QString &text, int, const QString &title) override
    {
        ++messages;
        lastTitle = title;
        lastText = text;
        return answer;
    }
    void beep() override {}
    void setBusyPointer(bool) override {}

    int answer = MessageResult::Ok;
    int messages = 0;
    QString lastTitle;
    QString lastText;
};
