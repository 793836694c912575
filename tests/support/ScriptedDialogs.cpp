#include "ScriptedDialogs.h"

int ScriptedDialogs::messageBox(const QString &text, int flags, const QString &title)
{
    messages.push_back({text, flags, title});
    if (m_answers.empty())
        return MessageResult::Ok;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
