// The "--at MOMENT" option of the commands that read chart files: the moment of every chart the
// file gives as "now", so that a script can list or draw a series of moments.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

struct AtOption
{
    QStringList rest; // the arguments without the option and its value
    QDateTime moment; // invalid when not given
    QString problem;  // a usage error
};

// Takes "--at MOMENT" or "--at=MOMENT" (before any "--") out of the arguments. MOMENT is ISO
// 8601 with an offset ("2026-12-18T09:30:00+01:00", "2026-12-18T08:30Z") or "now".
AtOption TakeAtOption(const QStringList &args);

// The moment of ISO 8601 text with an offset, or "now"; invalid for anything else.
QDateTime MomentOfText(const QString &text);
