/*
 * Clears the busy pointer and does not set it again afterwards.
 */
#include "design/ShowMessage.h"

int ShowMessage(UserDialogs &dialogs, const QString &text, int flags, const QString &title)
{
    dialogs.setBusyPointer(false);
    return dialogs.messageBox(text, flags, title);
}
