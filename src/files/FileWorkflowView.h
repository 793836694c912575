// What the file workflow asks of the window that shows the design: after New, Open and Save it
// redraws the preview, sets the caption and rebuilds the object list.
#pragma once

class FileWorkflowView
{
public:
    virtual ~FileWorkflowView() = default;

    // Draws CurrentDesign on the preview and shows its description; the design stays as it is.
    virtual void DrawWheel() = 0;
    // Sets the window caption and the circle, chart and wheel-type labels.
    virtual void UpdateCaption() = 0;
    // Rebuilds the object list from CurrentDesign; without keepSelection the general page is shown.
    virtual void RefreshObjectList(bool keepSelection) = 0;
    // A new design or one read from a file took the place of the one edited before.
    virtual void DocumentReplaced() {}
    // Saving sorted the charts: the page on show and the preview must follow the design.
    virtual void ChartsSorted() {}
};
