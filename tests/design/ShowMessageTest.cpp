#include "design/ShowMessage.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(ShowMessage, PutsThePointerBackBeforeAskingAndReturnsTheAnswer)
{
    ScriptedDialogs dialogs;
    dialogs.setBusyPointer(true);
    dialogs.answerNext(MessageResult::No);
    const int answer = ShowMessage(dialogs,
                                   QStringLiteral("Save Changes?"),
                                   MessageFlags::YesNoCancel | MessageFlags::IconQuestion,
                                   QStringLiteral("Gyrelle"));
    EXPECT_EQ(answer, MessageResult::No);
    EXPECT_FALSE(dialogs.busyPointer);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Save Changes?"));
    EXPECT_EQ(dialogs.messages[0].flags, 35);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Gyrelle"));
}

} // namespace
