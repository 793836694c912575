// A window stand-in for the file workflow's tests: records what it was asked to do.
#pragma once

#include "files/FileWorkflowView.h"

#include <QString>
#include <QStringList>

class RecordingView : public FileWorkflowView
{
public:
    void DrawWheel() override { calls << QStringLiteral("DrawWheel"); }
    void UpdateCaption() override { calls << QStringLiteral("UpdateCaption"); }
    void RefreshObjectList(bool keepSelection) override
    {
        calls << (keepSelection ? QStringLiteral("RefreshObjectList(true)")
                                : QStringLiteral("RefreshObjectList(false)"));
    }

    QStringList calls;
};
