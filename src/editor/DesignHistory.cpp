#include "editor/DesignHistory.h"

#include "design/DesignDocument.h"
#include "design/DesignsDiffer.h"

#include <QUndoCommand>

namespace {

class DesignStep : public QUndoCommand
{
public:
    DesignStep(const QString &name,
               const WheelDesign &before,
               DesignDocument &document,
               const std::function<void()> &restored)
        : QUndoCommand(name)
        , m_before(before)
        , m_after(document.CurrentDesign)
        , m_document(document)
        , m_restored(restored)
    {}

    void undo() override { PutBack(m_before); }
    void redo() override
    {
        // Pushing the step runs it once: the change is already made.
        if (m_pushed)
            PutBack(m_after);
        m_pushed = true;
    }

private:
    void PutBack(const WheelDesign &design)
    {
        m_document.CurrentDesign = design;
        m_restored();
    }

    WheelDesign m_before;
    WheelDesign m_after;
    DesignDocument &m_document;
    const std::function<void()> &m_restored;
    bool m_pushed = false;
};

} // namespace

DesignHistory::DesignHistory(DesignDocument &document, std::function<void()> restored)
    : m_document(document)
    , m_restored(std::move(restored))
{
    m_stack.setUndoLimit(StepLimit);
}

void DesignHistory::Record(const QString &name, const WheelDesign &before)
{
    if (!DesignsDiffer(before, m_document.CurrentDesign))
        return;
    m_stack.push(new DesignStep(name, before, m_document, m_restored));
}
