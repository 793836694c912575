// A test double for the user's dialogs: records every message box and answers from a script.
#pragma once

#include "design/UserDialogs.h"

#include <QString>
#include <deque>
#include <vector>

struct ShownMessage
{
    QString text;
    int flags = 0;
    QString title;
};

class ScriptedDialogs : public UserDialogs
{
public:
    // Queues the button the next message box returns; without one a box answers Ok.
    void answerNext(int button) { m_answers.push_back(button); }

    int messageBox(const QString &text, int flags, const QString &title) override;
    void beep() override { ++beeps; }
    void setBusyPointer(bool busy) override { busyPointer = busy; }

    std::vector<ShownMessage> messages;
    int beeps = 0;
    bool busyPointer = false;

private:
    std::deque<int> m_answers;
};
