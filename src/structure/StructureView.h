// What the structure editor asks of the main window: refreshing the caption, the object list
// and the preview, the preview's circle marker and pointer, and the object list's selection.
#pragma once

class StructureView
{
public:
    virtual ~StructureView() = default;

    // The caption and the circle, chart and wheel-type labels.
    virtual void UpdateCaption() = 0;
    // Rebuilds the object list; without keepSelection it shows the general properties.
    virtual void RefreshObjectList(bool keepSelection) = 0;
    // Redraws the whole preview.
    virtual void DrawWheel() = 0;
    // Draws only circle n on the preview's picture, leaving the rest as it is.
    virtual void DrawCircle(int n) = 0;
    // Shows the circle marker (the selection and the rubber band) on the preview's overlay at
    // radius r pixels; the marker may reduce r to fit inside the wheel.
    virtual void DrawCircleMarker(float &r) = 0;
    // Clears the overlay, leaving the wheel drawn beneath it.
    virtual void EraseCircleMarker() = 0;
    // The cross-hair while a placement waits for its click, the default pointer otherwise.
    virtual void SetCrossPointer(bool cross) = 0;
    // Chooses circle n in the object list, which then shows circle n's page.
    virtual void SelectCircleInObjectList(int n) = 0;
    // Circle n's fields changed: when its page is on show, the page is filled again.
    virtual void CirclePageChanged(int n) = 0;
};
