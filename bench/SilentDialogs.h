// The benchmarks' dialogs: every message box answers OK at once and nothing is shown.
#pragma once

#include "design/UserDialogs.h"

class SilentDialogs : public UserDialogs
{
public:
    int messageBox(const QString &, int, const QString &) override { return MessageResult::Ok; }
    void beep() override {}
    void setBusyPointer(bool) override {}
};
