#include "structure/StructureEditor.h"

#include "design/ShowMessage.h"
#include "design/WheelDesign.h"
#include "structure/ChartOperations.h"
#include "structure/CircleOperations.h"
#include "structure/RingPick.h"
#include "structure/StructureLimits.h"
#include "structure/StructureView.h"

#include <QString>

#include <cmath>

// A menu command that waits for a click on the preview: the check it makes first, and the
// instruction it gives (OK and Cancel).
struct PlacementCommand
{
    bool (*allowed)(const WheelDesign &design);
    StructureLimit limit;
    const char *instruction;
    const char *title;
};

namespace {

constexpr PlacementCommand NewCircleCommand{
    [](const WheelDesign &design) { return design.NumCircles < MaxCircles; },
    StructureLimit::CirclesFull,
    "Use the mouse to click on a position on the chart ring after clicking the OK button. A circle "
    "will be added at the radius given by that position.",
    "Add a Circle",
};

constexpr PlacementCommand AddChartCommand{
    [](const WheelDesign &design) { return design.NumCharts < MaxCharts; },
    StructureLimit::ChartsFull,
    "Use the mouse to click between two circles on the wheel after clicking the OK button. A chart "
    "will be added between those circles.",
    "Add a Chart",
};

constexpr PlacementCommand DeleteChartCommand{
    [](const WheelDesign &design) { return design.NumCharts > MinCharts; },
    StructureLimit::LastChart,
    "Use the mouse to click between two circles after clicking the OK button. The chart planets "
    "between those two circles will be deleted.",
    "Delete a Chart",
};

constexpr int ConfirmCircleFromMenu = MessageFlags::OkCancel | MessageFlags::IconQuestion;
constexpr int ConfirmFromList = MessageFlags::OkCancel;

// A release this close to the circle (as a ratio of the wheel radius) leaves it where it is.
constexpr double DragDeadZone = 0.001;

QString DeleteCircleQuestion(int n)
{
    return QStringLiteral("Delete circle number ") + QString::number(n) + QStringLiteral("?");
}

QString DeleteChartQuestion(int chart)
{
    return QStringLiteral("Delete chart number ") + QString::number(chart) + QStringLiteral("?");
}

} // namespace

StructureEditor::StructureEditor(WheelDesign &design, UserDialogs &dialogs, StructureView &view)
    : m_design(design)
    , m_dialogs(dialogs)
    , m_view(view)
{}

void StructureEditor::mnuNewCircle()
{
    StartPlacement(NewCircleCommand, AddCircleMode);
}

void StructureEditor::mnuAddChart()
{
    StartPlacement(AddChartCommand, AddChartMode);
}

void StructureEditor::mnuDelChart()
{
    StartPlacement(DeleteChartCommand, DeleteChartMode);
}

void StructureEditor::mnuDelCircle()
{
    const int n = SelectedCircle;
    if (n == 0 || n > m_design.NumCircles) { // a number left from an earlier structure names none
        ShowLimitMessage(m_dialogs, StructureLimit::NoCircleSelected);
        return;
    }
    if (n == 1) {
        ShowLimitMessage(m_dialogs, StructureLimit::OutermostCircle);
        return;
    }
    if (m_design.NumCircles <= MinCircles) {
        ShowLimitMessage(m_dialogs, StructureLimit::LastTwoCircles);
        return;
    }
    if (!ConfirmDeletion(DeleteCircleQuestion(n), ConfirmCircleFromMenu))
        return;
    DeleteCircleAndRefresh(n);
    SelectedCircle = 0;
}

void StructureEditor::PreviewLeftPress(float x, float y, Int16 wheelRadius)
{
    const float d = DistanceFromCentre(x, y);
    if (AddCircleMode)
        PlaceCircle(d, wheelRadius);
    else if (AddChartMode)
        PlaceChart(d, wheelRadius);
    else if (DeleteChartMode)
        PickChartToDelete(d, wheelRadius);
    else
        SelectCircle(x, y, d, wheelRadius);
}

void StructureEditor::PreviewLeftDrag(float x, float y, Int16 wheelRadius)
{
    const int n = SelectedCircle;
    if (!IsDraggable(n, wheelRadius))
        return;
    float r = ClampedDragRadius(n, DistanceFromCentre(x, y), wheelRadius);
    m_view.DrawCircleMarker(r);
}

void StructureEditor::PreviewLeftRelease(float x, float y, Int16 wheelRadius)
{
    const int n = SelectedCircle;
    if ((x != PressX || y != PressY) && IsDraggable(n, wheelRadius)) {
        const float d = DistanceFromCentre(x, y);
        const double moved =
            static_cast<double>(d) / wheelRadius - static_cast<double>(m_design.CircleRadius(n));
        if (std::abs(moved) > DragDeadZone)
            CommitDrag(n, d, wheelRadius);
    }
    PressX = 0;
    PressY = 0;
}

void StructureEditor::PreviewKeyDown(int keyCode)
{
    if (keyCode == KeyEscape) {
        if (SelectedCircle != 0)
            EndSelection();
    } else if (keyCode == KeyDelete) {
        if (SelectedCircle > 0)
            mnuDelCircle();
    }
}

void StructureEditor::ObjectListKeyDown(int keyCode, int kind, int chart, int number)
{
    if (keyCode != KeyDelete)
        return;
    if (kind == ObjectKindCircle) {
        if (m_design.NumCircles <= MinCircles)
            ShowLimitMessage(m_dialogs, StructureLimit::ListLastTwoCircles);
        else if (ConfirmDeletion(DeleteCircleQuestion(number), ConfirmFromList) &&
                 DeleteCircleAndRefresh(number))
            SelectedCircle = 0; // the circle numbers have moved under the selection
    } else if (kind == ObjectKindPlanets || kind == ObjectKindExtraRingPoints) {
        if (m_design.NumCharts <= MinCharts)
            ShowLimitMessage(m_dialogs, StructureLimit::ListLastChart);
        else if (ConfirmDeletion(DeleteChartQuestion(chart), ConfirmFromList))
            DeleteChartAndRefresh(chart);
    }
}

void StructureEditor::StartPlacement(const PlacementCommand &command, bool &mode)
{
    if (!command.allowed(m_design)) {
        ShowLimitMessage(m_dialogs, command.limit);
        return;
    }
    const int answer = ShowMessage(m_dialogs,
                                   QString::fromLatin1(command.instruction),
                                   MessageFlags::OkCancel,
                                   QString::fromLatin1(command.title));
    if (answer != MessageResult::Ok)
        return;
    m_view.SetCrossPointer(true);
    mode = true;
}

// The press that a placement mode waited for ends it, whatever became of the placement.
void StructureEditor::Reset()
{
    AddCircleMode = AddChartMode = DeleteChartMode = false;
    m_view.SetCrossPointer(false);
    SelectedCircle = 0;
    PressX = PressY = 0;
}

void StructureEditor::EndPlacement(bool &mode)
{
    m_view.SetCrossPointer(false);
    mode = false;
}

void StructureEditor::EndSelection()
{
    SelectedCircle = 0;
    m_view.EraseCircleMarker();
}

// A placement works on the structure, not on the selected circle: the selection ends first, so
// that the release after the press cannot drag a circle selected earlier, whose number the
// placement may also have moved.
void StructureEditor::PlaceCircle(float d, Int16 wheelRadius)
{
    if (SelectedCircle != 0)
        EndSelection();
    const int p = AddCircleAt(m_design, d, wheelRadius);
    if (p != 0)
        m_view.DrawCircle(p); // the rest of the preview waits for the next full redraw
    m_view.UpdateCaption();
    m_view.RefreshObjectList(false);
    EndPlacement(AddCircleMode);
}

void StructureEditor::PlaceChart(float d, Int16 wheelRadius)
{
    if (SelectedCircle != 0)
        EndSelection();
    const RingPick ring = PickRing(m_design, d, wheelRadius);
    AddChart(m_design, ring.nearest, ring.opposite, m_dialogs);
    m_view.UpdateCaption();
    m_view.RefreshObjectList(false);
    m_view.DrawWheel();
    EndPlacement(AddChartMode);
}

void StructureEditor::PickChartToDelete(float d, Int16 wheelRadius)
{
    if (SelectedCircle != 0)
        EndSelection();
    const RingPick ring = PickRing(m_design, d, wheelRadius);
    const int found = ChartBetween(m_design, ring.nearest, ring.opposite);
    const int chart = found != 0 ? found : 1;
    if (ConfirmDeletion(DeleteChartQuestion(chart), ConfirmFromList))
        DeleteChartAndRefresh(chart);
    EndPlacement(DeleteChartMode);
}

void StructureEditor::SelectCircle(float x, float y, float d, Int16 wheelRadius)
{
    const int a = PickRing(m_design, d, wheelRadius).nearest;
    if (a == 0)
        return;
    PressX = x;
    PressY = y;
    float r = CirclePixelRadius(m_design, a, wheelRadius);
    m_view.DrawCircleMarker(r);
    SelectedCircle = static_cast<Int16>(a);
    m_view.SelectCircleInObjectList(a);
}

// Circle 1 is the wheel's edge and never moves; a selection beyond the circles in use (or a
// wheel not drawn yet) has nothing to drag.
bool StructureEditor::IsDraggable(int n, Int16 wheelRadius) const
{
    return n >= 2 && n <= m_design.NumCircles && n <= MaxCircles && wheelRadius > 0;
}

// The dragged circle stays at least a pixel inside the next circle outwards and a pixel outside
// the next circle inwards; the innermost circle has no inner limit. Between neighbours closer
// than two pixels there is no such room: the circle goes midway, still between them.
float StructureEditor::ClampedDragRadius(int n, float d, Int16 wheelRadius) const
{
    const float outer = CirclePixelRadius(m_design, n - 1, wheelRadius);
    const float inner =
        n < m_design.NumCircles ? CirclePixelRadius(m_design, n + 1, wheelRadius) : -1.0f;
    if (d >= outer)
        d = outer - 1;
    if (d <= inner)
        d = inner + 1;
    if (d > outer)
        d = (outer + inner) / 2;
    return d;
}

void StructureEditor::CommitDrag(int n, float d, Int16 wheelRadius)
{
    const double ratio = static_cast<double>(ClampedDragRadius(n, d, wheelRadius)) / wheelRadius;
    m_design.CircleRadius(n) = RoundToThousandths(ratio);
    m_view.CirclePageChanged(n);
    SelectedCircle = 0;
    m_view.DrawWheel();
}

bool StructureEditor::ConfirmDeletion(const QString &text, int flags)
{
    return ShowMessage(m_dialogs, text, flags, QStringLiteral("Confirm Deletion")) ==
           MessageResult::Ok;
}

bool StructureEditor::DeleteCircleAndRefresh(int n)
{
    if (!DeleteCircle(m_design, n, m_dialogs))
        return false;
    Refresh();
    return true;
}

void StructureEditor::DeleteChartAndRefresh(int chart)
{
    if (DeleteChart(m_design, chart))
        Refresh();
}

void StructureEditor::Refresh()
{
    m_view.UpdateCaption();
    m_view.RefreshObjectList(false);
    m_view.DrawWheel();
}
