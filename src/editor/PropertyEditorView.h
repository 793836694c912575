// What the property editor asks of the window's controls: the object list, the value combo with
// its colour button, the grid's picture and the preview. Everything here is shown from code, so
// none of it may raise the controls' own events.
#pragma once

#include "editor/ObjectList.h"
#include "editor/PropertyValues.h"

class PropertyEditorView
{
public:
    virtual ~PropertyEditorView() = default;

    // The object list's entries with the given position selected.
    virtual void ShowObjectList(const QList<ObjectListEntry> &entries, int selected) = 0;
    virtual void SelectObjectListPosition(int position) = 0;
    // The value combo's items, selection or text, and the colour button.
    virtual void ShowValueCombo(const ValueComboFill &fill) = 0;
    virtual void FocusValueCombo() = 0;
    // The grid's picture changed and must be shown again.
    virtual void ShowGridPicture() = 0;
    // Circle n was chosen: it becomes the selected circle and is marked on the preview.
    virtual void MarkCircle(int circle) = 0;
    // Draws the whole preview now.
    virtual void DrawWheel() = 0;
};
