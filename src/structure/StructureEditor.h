// The preview's structure editing: the Edit menu's circle and chart commands, the placement
// modes they start, selecting and dragging a circle with the mouse, and the Delete and Escape
// keys on the preview and in the object list. Works on the current design; the window shows
// what changed through StructureView.
#pragma once

#include "design/FieldTypes.h"

class QString;
class StructureView;
class UserDialogs;
struct PlacementCommand;
struct WheelDesign;

// Key codes the handlers act on.
inline constexpr int KeyEscape = 27;
inline constexpr int KeyDelete = 46;

// Object kinds of the object list that can be deleted there.
inline constexpr int ObjectKindCircle = 1;
inline constexpr int ObjectKindPlanets = 7;
inline constexpr int ObjectKindExtraRingPoints = 8;

class StructureEditor
{
public:
    StructureEditor(WheelDesign &design, UserDialogs &dialogs, StructureView &view);

    // Edit menu: "&Add Circle...", "A&dd Chart...", "D&elete Chart..." start a placement mode
    // after their limit check and instruction box; "&Delete Circle..." deletes the selected
    // circle after confirmation.
    void mnuNewCircle();
    void mnuAddChart();
    void mnuDelChart();
    void mnuDelCircle();

    // The preview's left mouse button and pointer, in preview pixels with the origin at the
    // wheel's centre and y downwards, on the wheel as the preview drew it wheelRadius pixels
    // large (0 before the first drawing). A press is taken by the first placement mode that
    // waits (which it ends), or otherwise selects the nearest circle; a move with the button
    // held drags the selected circle's marker between its neighbours; the release commits the
    // drag.
    void PreviewLeftPress(float x, float y, Int16 wheelRadius);
    void PreviewLeftDrag(float x, float y, Int16 wheelRadius);
    void PreviewLeftRelease(float x, float y, Int16 wheelRadius);

    // A key pressed on the preview: Escape ends the selection, Delete deletes the selected
    // circle.
    void PreviewKeyDown(int keyCode);

    // A key pressed in the object list on the entry of the given object kind, chart and number:
    // Delete deletes that circle or chart.
    void ObjectListKeyDown(int keyCode, int kind, int chart, int number);

    // Another design took the place of the one edited: no placement waits, no circle is
    // selected, no press is kept.
    void Reset();

    // The circle chosen in the object list (0 for none).
    void SetSelectedCircle(int n) { SelectedCircle = static_cast<Int16>(n); }
    int selectedCircle() const { return SelectedCircle; }

    bool addCircleMode() const { return AddCircleMode; }
    bool addChartMode() const { return AddChartMode; }
    bool deleteChartMode() const { return DeleteChartMode; }
    float pressX() const { return PressX; }
    float pressY() const { return PressY; }

private:
    void StartPlacement(const PlacementCommand &command, bool &mode);
    void EndPlacement(bool &mode);
    void EndSelection();

    void PlaceCircle(float d, Int16 wheelRadius);
    void PlaceChart(float d, Int16 wheelRadius);
    void PickChartToDelete(float d, Int16 wheelRadius);
    void SelectCircle(float x, float y, float d, Int16 wheelRadius);

    bool IsDraggable(int n, Int16 wheelRadius) const;
    float ClampedDragRadius(int n, float d, Int16 wheelRadius) const;
    void CommitDrag(int n, float d, Int16 wheelRadius);

    bool ConfirmDeletion(const QString &text, int flags);
    bool DeleteCircleAndRefresh(int n);
    void DeleteChartAndRefresh(int chart);
    void Refresh();

    WheelDesign &m_design;
    UserDialogs &m_dialogs;
    StructureView &m_view;

    bool AddCircleMode = false;
    bool AddChartMode = false;
    bool DeleteChartMode = false;
    Int16 SelectedCircle = 0;
    float PressX = 0;
    float PressY = 0;
};
