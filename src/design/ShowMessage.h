// Every message to the user goes through here: the busy pointer is put back to the arrow first,
// so that it does not stay on while the user reads.
#pragma once

#include "design/UserDialogs.h"

// Shows a modal message box (MessageFlags buttons and icon) and returns the button pressed
// (MessageResult).
int ShowMessage(UserDialogs &dialogs, const QString &text, int flags, const QString &title);
