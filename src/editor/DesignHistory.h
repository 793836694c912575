// Undo and redo of the user's edits: each change of the design is one step holding the whole
// design before and after it (a small fixed-size record). Undoing or redoing puts that design
// back as it was.
#pragma once

#include <QString>
#include <QUndoStack>

#include <functional>

struct DesignDocument;
struct WheelDesign;

class DesignHistory
{
public:
    // The most steps kept; the oldest go first.
    static constexpr int StepLimit = 1000;

    // restored runs after a step put a design back, to show it.
    DesignHistory(DesignDocument &document, std::function<void()> restored);

    // One step from before to the current design, named for the menu ("Radius", "Add
    // Circle"); none when nothing a file would hold changed.
    void Record(const QString &name, const WheelDesign &before);

    // Forgets every step (a new or opened design).
    void Clear() { m_stack.clear(); }

    QUndoStack &Stack() { return m_stack; }

private:
    DesignDocument &m_document;
    std::function<void()> m_restored;
    QUndoStack m_stack;
};
