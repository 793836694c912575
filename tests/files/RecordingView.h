// A window stand-in for the file workflow's tests: records what it was asked to do, and draws as
// the preview does by writing its own wheel radius into the design.
#pragma once

#include "design/DesignDocument.h"
#include "files/FileWorkflowView.h"

#include <QString>
#include <QStringList>

class RecordingView : public FileWorkflowView
{
public:
    explicit RecordingView(DesignDocument &document)
        : m_document(document)
    {}

    void DrawWheel() override
    {
        m_document.CurrentDesign.WheelRadius = previewRadius;
        calls << QStringLiteral("DrawWheel");
    }
    void UpdateCaption() override { calls << QStringLiteral("UpdateCaption"); }
    void RefreshObjectList(bool keepSelection) override
    {
        calls << (keepSelection ? QStringLiteral("RefreshObjectList(true)")
                                : QStringLiteral("RefreshObjectList(false)"));
    }

    Int16 previewRadius = 211; // what the preview's size makes the wheel radius
    QStringList calls;

private:
    DesignDocument &m_document;
};
