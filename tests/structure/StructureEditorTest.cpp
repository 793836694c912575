/*
 * Drives a StructureEditor through its menu commands, preview mouse and key handlers, and the
 * object list's key handler, then checks the design, the messages and the view calls. The editor
 * works on the fixture's own design, so a test can replace or change that wheel between steps and
 * read the result straight from it. Questions are answered by scripted dialogs, and a recording
 * view keeps its calls in order. Most tests bring the editor to a state, forget what was shown so
 * far, perform one step and compare what that step left. Circles are numbered from the outside in,
 * and positions are pixel offsets from the wheel's centre.
 */
#include "structure/StructureEditor.h"

#include "StructureFixtures.h"
#include "structure/RingPick.h"
#include "support/RecordDifference.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString ConfirmTitle = QStringLiteral("Confirm Deletion");

// GoogleTest builds a new fixture for each test, so a test starts with the default wheel, no
// selection and no mode. Loops over case tables share one fixture and have to reset what a case
// leaves behind.
class StructureEditorTest : public testing::Test
{
protected:
    // Radius of circle n in preview pixels.
    float R(int n) const { return CirclePixelRadius(design, n, PreviewRadius); }

    // Forgets what was shown so far, so that a test looks at one step.
    void ForgetShown()
    {
        // Just the recordings are emptied. The design, the selection and a waiting mode stay as
        // they are, so this can be called between the two halves of a gesture.
        dialogs.messages.clear();
        view.calls.clear();
        view.markerRadii.clear();
    }

    // Selects circle n with a click on it (press and release at one point).
    void ClickCircle(int n)
    {
        // Pressing exactly on the circle's radius leaves no doubt which circle is nearest, as long
        // as no other circle shares that radius. The release at the same point moves nothing, so
        // the circle stays selected.
        editor.PreviewLeftPress(0, R(n), PreviewRadius);
        editor.PreviewLeftRelease(0, R(n), PreviewRadius);
        // A failed ASSERT leaves this helper but not the calling test, which then goes on without
        // the selection.
        ASSERT_EQ(editor.selectedCircle(), n);
        ForgetShown();
    }

    void ExpectOneMessage(const QString &text, int flags, const QString &title)
    {
        // The count is checked first because the lines below index the first message.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, text);
        EXPECT_EQ(dialogs.messages[0].flags, flags);
        EXPECT_EQ(dialogs.messages[0].title, title);
    }

    // The editor is constructed from the three members above it, and members are built in the
    // order they are declared, so it has to stay last.
    WheelDesign design = DefaultWheel();
    ScriptedDialogs dialogs;
    RecordingStructureView view;
    StructureEditor editor{design, dialogs, view};
};

// The view calls, in order, that follow a changed number of charts or a deleted circle. Adding a
// circle does not use this list, because it draws the new circle alone.
const Calls Refresh{"UpdateCaption", "RefreshObjectList(false)", "DrawWheel"};

// Takes the list by value, so appending to it leaves the shared Refresh constant unchanged.
Calls Then(Calls calls, const std::string &last)
{
    calls.push_back(last);
    return calls;
}

// Pairs a menu command with the query for the mode it starts, both as member pointers, so that one
// loop can run the three commands alike.
struct PlacementCommandCase
{
    const char *what;
    void (StructureEditor::*command)();
    bool (StructureEditor::*mode)() const;
    const char *instruction;
    const char *title;
};

const PlacementCommandCase PlacementCommands[] = {
    {"add circle",
     &StructureEditor::mnuNewCircle,
     &StructureEditor::addCircleMode,
     "Use the mouse to click on a position on the chart ring after clicking the OK button. A "
     "circle will be added at the radius given by that position.",
     "Add a Circle"},
    {"add chart",
     &StructureEditor::mnuAddChart,
     &StructureEditor::addChartMode,
     "Use the mouse to click between two circles on the wheel after clicking the OK button. A "
     "chart will be added between those circles.",
     "Add a Chart"},
    {"delete chart",
     &StructureEditor::mnuDelChart,
     &StructureEditor::deleteChartMode,
     "Use the mouse to click between two circles after clicking the OK button. The chart planets "
     "between those two circles will be deleted.",
     "Delete a Chart"},
};

} // namespace

TEST_F(StructureEditorTest, PlacementCommandsInstructAndWaitForTheClick)
{
    // Two charts are needed here: with a single one, the delete chart command would stop at its
    // limit instead of showing its instruction.
    design = WheelOf({1.0f, 0.9f, 0.8f, 0.3f, 0.2f}, {{4, 3}, {2, 1}});
    for (const PlacementCommandCase &c : PlacementCommands) {
        SCOPED_TRACE(c.what);
        // Cancel is tried before Ok. The other way round, the mode would already be on when the
        // cancelled command is checked, and nothing in the loop turns it off.
        for (int answer : {MessageResult::Cancel, MessageResult::Ok}) {
            ForgetShown();
            dialogs.answerNext(answer);
            (editor.*c.command)();
            ExpectOneMessage(QString::fromLatin1(c.instruction), 1, QString::fromLatin1(c.title));
            const bool ok = answer == MessageResult::Ok;
            EXPECT_EQ((editor.*c.mode)(), ok);
            EXPECT_EQ(view.calls, ok ? Calls{"SetCrossPointer(true)"} : Calls{});
        }
    }
}

TEST_F(StructureEditorTest, EachLimitStopsItsCommandWithItsMessage)
{
    using Setup = std::function<void(WheelDesign &, StructureEditor &)>;
    using Action = std::function<void(StructureEditor &)>;
    // Setup brings the wheel or the selection to the limit, and action then runs the command that
    // has to be refused.
    const struct
    {
        const char *what;
        Setup setup;
        Action action;
        const char *text;
        const char *title;
        int flags;
    } cases[] = {
        {"add circle at 20",
         [](WheelDesign &d, StructureEditor &) { d.NumCircles = 20; },
         [](StructureEditor &e) { e.mnuNewCircle(); },
         "Unable to add any more circles. The limit of 20 circles has been reached.",
         "Limit Reached",
         16},
        {"add chart at 5",
         [](WheelDesign &d, StructureEditor &) { d.NumCharts = 5; },
         [](StructureEditor &e) { e.mnuAddChart(); },
         "Unable to add any more charts. The limit of 5 charts has been reached.",
         "Limit Reached",
         16},
        {"delete the only chart",
         [](WheelDesign &, StructureEditor &) {},
         [](StructureEditor &e) { e.mnuDelChart(); },
         "Unable to delete any more charts. There must be at least 1 Chart.",
         "Limit Reached",
         16},
        {"delete circle, none selected",
         [](WheelDesign &, StructureEditor &) {},
         [](StructureEditor &e) { e.mnuDelCircle(); },
         "You must select a circle with the mouse before you can delete it.",
         "Delete Which Circle?",
         16},
        {"delete circle 1",
         [](WheelDesign &, StructureEditor &e) { e.SetSelectedCircle(1); },
         [](StructureEditor &e) { e.mnuDelCircle(); },
         "You are not allowed to delete the outermost circle. If you do not wish to see it, then "
         "set its VISIBLE property to False.",
         "Cannot Delete",
         16},
        {"delete circle of two",
         [](WheelDesign &d, StructureEditor &e) {
             // Circle 2 is selected because circle 1 would be refused with the message about the
             // outermost circle before the count of two could matter.
             d.NumCircles = 2;
             e.SetSelectedCircle(2);
         },
         [](StructureEditor &e) { e.mnuDelCircle(); },
         "Unable to delete any more circles. There must be at least 2 circles.",
         "Limit Reached",
         16},
        {"object list: circle of two",
         [](WheelDesign &d, StructureEditor &) { d.NumCircles = 2; },
         [](StructureEditor &e) { e.ObjectListKeyDown(KeyDelete, ObjectKindCircle, 0, 2); },
         "Cannot delete this circle, as there are only two.",
         "Gyrelle",
         0},
        {"object list: the only chart",
         [](WheelDesign &, StructureEditor &) {},
         [](StructureEditor &e) { e.ObjectListKeyDown(KeyDelete, ObjectKindPlanets, 1, 0); },
         "Cannot delete this chart, as it is the only one.",
         "Gyrelle",
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        design = DefaultWheel();
        // The editor outlives the case, so a circle selected by an earlier setup would still be
        // selected here.
        editor.SetSelectedCircle(0);
        c.setup(design, editor);
        // Taken after the setup, so that the comparison below sees just what the refused command
        // did.
        const WheelDesign before = design;
        ForgetShown();

        c.action(editor);

        ExpectOneMessage(QString::fromLatin1(c.text), c.flags, QString::fromLatin1(c.title));
        // FirstDifference gives an empty text when the two records agree.
        EXPECT_EQ(FirstDifference(design, before), "");
        EXPECT_TRUE(view.calls.empty());
        EXPECT_FALSE(editor.addCircleMode() || editor.addChartMode() || editor.deleteChartMode());
    }
}

TEST_F(StructureEditorTest, AddCircleModeDrawsOnlyTheNewCircle)
{
    // No answer is queued, and the test relies on the dialog then accepting: a cancelled command
    // would start no mode, and the press would add nothing.
    editor.mnuNewCircle();
    ForgetShown();

    // The distance from the centre counts, not the direction, so a negative y serves as well. 0.6
    // lies between circle 3 at 0.8 and circle 4 at 0.3, which makes the new circle number 4.
    editor.PreviewLeftPress(0, -0.6f * static_cast<float>(PreviewRadius), PreviewRadius);

    EXPECT_EQ(design.NumCircles, 6);
    EXPECT_EQ(design.CircleRadius(4), 0.6f);
    // Chart 1 lay between circles 4 and 3. The old circle 4 is now number 5, and the chart's inner
    // reference has to follow it.
    EXPECT_EQ(design.Planets(1).InnerCircle, 5);
    EXPECT_EQ(view.calls,
              (Calls{"DrawCircle(4)",
                     "UpdateCaption",
                     "RefreshObjectList(false)",
                     "SetCrossPointer(false)"}));
    EXPECT_FALSE(editor.addCircleMode());
    EXPECT_EQ(editor.selectedCircle(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StructureEditorTest, AddChartModeAddsOnTheRingOfThePress)
{
    editor.mnuAddChart();
    ForgetShown();

    editor.PreviewLeftPress(196, 0, PreviewRadius); // between circles 1 (207) and 2 (186.3)

    EXPECT_EQ(design.NumCharts, 2);
    // The inner circle has the higher number, since numbers grow towards the centre.
    EXPECT_EQ(design.Planets(2).InnerCircle, 2);
    EXPECT_EQ(design.Planets(2).OuterCircle, 1);
    EXPECT_EQ(view.calls, Then(Refresh, "SetCrossPointer(false)"));
    EXPECT_FALSE(editor.addChartMode());
}

// The radius the file stores is not the preview's: selecting, dragging and placing work on the
// wheel as the preview drew it, and the stored radius stays as it was.
TEST_F(StructureEditorTest, WorksOnTheWheelAsThePreviewDrewIt)
{
    // The stored radius differs from the drawn one on purpose: an editor that divided by 100
    // instead of 300 would get each radius below wrong.
    design.WheelRadius = 100;
    constexpr Int16 drawn = 300;
    constexpr float circle3 = 0.8f * drawn;

    // The press is at 242 pixels, 2 from circle 3 at 240 and 28 from circle 2 at 270. The marker
    // appears at the circle's own 240, not under the pointer.
    editor.PreviewLeftPress(0, circle3 + 2, drawn);
    EXPECT_EQ(editor.selectedCircle(), 3);
    EXPECT_EQ(view.markerRadii, std::vector<float>{circle3});
    // 0.7 * 300 = 210 lies between the neighbours at 270 and 90, so the drag is not clamped.
    editor.PreviewLeftDrag(0, 0.7f * drawn, drawn);
    EXPECT_FLOAT_EQ(view.markerRadii.back(), 0.7f * drawn);
    editor.PreviewLeftRelease(0, 0.7f * drawn, drawn);
    EXPECT_EQ(design.CircleRadius(3), 0.7f);

    editor.mnuNewCircle();
    // 150 / 300 = 0.5 falls between circle 3, now at 0.7, and circle 4 at 0.3, so the new circle
    // becomes number 4.
    editor.PreviewLeftPress(0.5f * drawn, 0, drawn);
    EXPECT_EQ(design.CircleRadius(4), 0.5f);

    editor.mnuAddChart();
    editor.PreviewLeftPress(0.96f * drawn, 0, drawn); // between circles 1 and 2
    ASSERT_EQ(design.NumCharts, 2);
    EXPECT_EQ(design.Planets(2).InnerCircle, 2);
    EXPECT_EQ(design.Planets(2).OuterCircle, 1);
    EXPECT_EQ(design.WheelRadius, 100);
}

// The press ends its mode and resets the pointer whatever became of the placement.
TEST_F(StructureEditorTest, AModeConsumesItsPressEvenWhenNothingChanges)
{
    const struct
    {
        const char *what;
        std::function<void(StructureEditor &)> start;
        // Runs while the mode is already waiting for its press. An answer queued here therefore
        // goes to the confirmation and not to the command's own instruction.
        std::function<void(WheelDesign &, ScriptedDialogs &)> before;
        float d;
        // A ring that already has a chart still refreshes the window, whereas a cancelled deletion
        // just resets the pointer.
        Calls calls;
        const char *message;
    } cases[] = {
        {"a chart already on the ring",
         [](StructureEditor &e) { e.mnuAddChart(); },
         [](WheelDesign &, ScriptedDialogs &) {},
         120, // between circles 3 and 4, where chart 1 lies
         Then(Refresh, "SetCrossPointer(false)"),
         "There is already a chart between these two circles. You may need to add another circle "
         "first."},
        {"a cancelled chart deletion",
         [](StructureEditor &e) { e.mnuDelChart(); },
         [](WheelDesign &, ScriptedDialogs &s) { s.answerNext(MessageResult::Cancel); },
         120,
         {"SetCrossPointer(false)"},
         "Delete chart number 1?"},
        {"a circle added to a table that filled meanwhile",
         [](StructureEditor &e) { e.mnuNewCircle(); },
         [](WheelDesign &d, ScriptedDialogs &) {
             // Filling the table before the command would stop it at its own limit check, so the
             // press would never be reached.
             d.NumCircles = MaxCircles;
             // The added radii fall from 0.16 for circle 6 to 0.09 for circle 20, below circle 5
             // at 0.2, which keeps the circles in order.
             for (int n = 6; n <= MaxCircles; ++n)
                 d.CircleRadius(n) = 0.19f - 0.005f * static_cast<float>(n);
         },
         100,
         {"UpdateCaption", "RefreshObjectList(false)", "SetCrossPointer(false)"},
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        design = WheelOf({1.0f, 0.9f, 0.8f, 0.3f, 0.2f}, {{4, 3}, {2, 1}});
        c.start(editor);
        c.before(design, dialogs);
        // The snapshot follows the change made while the mode waits, so only the press can cause a
        // difference.
        const WheelDesign before = design;
        ForgetShown();

        editor.PreviewLeftPress(c.d, 0, PreviewRadius);

        EXPECT_EQ(FirstDifference(design, before), "");
        EXPECT_EQ(view.calls, c.calls);
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        EXPECT_FALSE(editor.addCircleMode() || editor.addChartMode() || editor.deleteChartMode());
    }
}

TEST_F(StructureEditorTest, DeleteChartModeAsksForTheChartOnTheRing)
{
    const struct
    {
        const char *what;
        // Distance of the press in pixels. 196 lies between circles 1 and 2, where no chart is,
        // and the question then names chart 1. 0.75 * 207 = 155.25 lies between circles 3 and 4,
        // the ring of chart 3.
        float d;
        int answer;
        const char *question;
        int charts;
        Calls calls;
    } cases[] = {
        {"an empty ring asks for chart 1, cancelled",
         196,
         MessageResult::Cancel,
         "Delete chart number 1?",
         3,
         {"SetCrossPointer(false)"}},
        {"an empty ring asks for chart 1",
         196,
         MessageResult::Ok,
         "Delete chart number 1?",
         2,
         Then(Refresh, "SetCrossPointer(false)")},
        {"chart 3's ring",
         0.75f * 207,
         MessageResult::Ok,
         "Delete chart number 3?",
         2,
         Then(Refresh, "SetCrossPointer(false)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        design = WheelOf({1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f}, {{6, 5}, {5, 4}, {4, 3}});
        editor.mnuDelChart();
        ForgetShown();
        // Queued after the menu command, so that it answers the confirmation brought up by the
        // press.
        dialogs.answerNext(c.answer);

        editor.PreviewLeftPress(0, c.d, PreviewRadius);

        ExpectOneMessage(QString::fromLatin1(c.question), 1, ConfirmTitle);
        EXPECT_EQ(design.NumCharts, c.charts);
        EXPECT_EQ(view.calls, c.calls);
        EXPECT_FALSE(editor.deleteChartMode());
    }
}

TEST_F(StructureEditorTest, APlainPressSelectsTheNearestCircle)
{
    // The press is about 169.6 pixels from the centre, 4 from circle 3 at 165.6 and nearly 17 from
    // circle 2 at 186.3.
    editor.PreviewLeftPress(-3, R(3) + 4, PreviewRadius);

    EXPECT_EQ(editor.selectedCircle(), 3);
    // The press point is kept as it was given, not moved onto the circle.
    EXPECT_EQ(editor.pressX(), -3);
    EXPECT_EQ(editor.pressY(), R(3) + 4);
    EXPECT_EQ(view.calls, (Calls{"DrawCircleMarker", "SelectCircleInObjectList(3)"}));
    EXPECT_EQ(view.markerRadii, std::vector<float>{R(3)});

    // A release without movement keeps the selection and its marker.
    editor.PreviewLeftRelease(-3, R(3) + 4, PreviewRadius);
    EXPECT_EQ(editor.selectedCircle(), 3);
    EXPECT_EQ(editor.pressX(), 0);
    EXPECT_EQ(editor.pressY(), 0);
    // These are still the two calls of the press, so the release drew nothing.
    EXPECT_EQ(view.calls.size(), 2u);
    // The pointer was at 169.6 / 207 = 0.819 when released. That must not become the radius, or a
    // slightly inexact click would move the circle.
    EXPECT_EQ(design.CircleRadius(3), 0.8f);
}

TEST_F(StructureEditorTest, TheRubberBandStaysBetweenTheNeighbours)
{
    const struct
    {
        const char *what;
        int circle;
        float d;
        // The expected radius keeps one pixel from the neighbour: circle 2 dragged to 300 stops at
        // 206, and dragged below circle 3 it stops at 166.6. The last circle has no inner
        // neighbour and may reach 0.
        float marker;
    } cases[] = {
        {"circle 2 past circle 1", 2, 300, R(1) - 1},
        {"circle 2 onto circle 3", 2, R(3) - 5, R(3) + 1},
        {"circle 2 between", 2, 190, 190},
        {"the last circle to the centre: no inner limit", 5, 0, 0},
        {"the last circle inwards", 5, 1, 1},
        {"the last circle past circle 4", 5, 100, R(4) - 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Dragging needs just a selected circle, so no press comes first.
        editor.SetSelectedCircle(c.circle);
        ForgetShown();
        editor.PreviewLeftDrag(c.d, 0, PreviewRadius);
        EXPECT_EQ(view.calls, Calls{"DrawCircleMarker"});
        EXPECT_EQ(view.markerRadii, std::vector<float>{c.marker});
    }
    EXPECT_EQ(FirstDifference(design, DefaultWheel()), "") << "a drag draws the overlay only";
}

// Three circles at one radius (as adding at an equal radius makes them): the middle one has no
// pixel of room either side and stays between its neighbours instead of passing the outer one.
TEST_F(StructureEditorTest, ACircleWithoutRoomStaysBetweenItsNeighbours)
{
    design = WheelOf({1.0f, 0.8f, 0.8f, 0.8f, 0.2f}, {{5, 4}});
    // Selected by number, because circles 2, 3 and 4 lie at the same distance and a click could
    // not tell them apart.
    editor.SetSelectedCircle(3);
    // One pixel outside circle 4 would be 166.6 and one pixel inside circle 2 would be 164.6, so
    // the limits cross. The marker has to stay at the shared 165.6 instead of taking either.
    editor.PreviewLeftDrag(1, 0, PreviewRadius);
    EXPECT_EQ(view.markerRadii, std::vector<float>{R(2)});

    editor.PreviewLeftRelease(1, 0, PreviewRadius);
    EXPECT_EQ(design.CircleRadius(3), 0.8f);
    EXPECT_EQ(design.CircleRadius(2), 0.8f);
}

TEST_F(StructureEditorTest, TheReleaseCommitsTheClampedRadius)
{
    // The committed radius is a fraction of the wheel with three decimals. The point (3, 4) is 5
    // pixels from the centre, and 5 / 207 = 0.02415 is stored as 0.024.
    const struct
    {
        const char *what;
        int circle;
        float x;
        float y;
        float radius;
    } cases[] = {
        {"circle 2 past circle 1: a pixel inside it", 2, 300, 0, 0.995f}, // 206 / 207
        {"circle 2 between", 2, 0, -180, 0.87f},                          // 180 / 207 = 0.8696
        {"the last circle near the centre", 5, 3, 4, 0.024f},             // 5 / 207
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case committed a new radius, so each case starts from a new default wheel.
        design = DefaultWheel();
        ClickCircle(c.circle);
        editor.PreviewLeftDrag(c.x, c.y, PreviewRadius);
        ForgetShown();

        editor.PreviewLeftRelease(c.x, c.y, PreviewRadius);

        EXPECT_EQ(design.CircleRadius(c.circle), c.radius);
        EXPECT_EQ(view.calls,
                  (Calls{"CirclePageChanged(" + std::to_string(c.circle) + ")", "DrawWheel"}));
        // A committed move ends the selection, unlike a release that changes nothing.
        EXPECT_EQ(editor.selectedCircle(), 0);
        EXPECT_EQ(editor.pressX(), 0);
    }
}

TEST_F(StructureEditorTest, CircleOneIsSelectedButNeverDragged)
{
    // The press is 5 pixels outside the wheel and still finds circle 1, the nearest one.
    editor.PreviewLeftPress(R(1) + 5, 0, PreviewRadius);
    EXPECT_EQ(editor.selectedCircle(), 1);
    EXPECT_EQ(view.markerRadii, std::vector<float>{R(1)});
    ForgetShown();

    // 150 pixels would be a radius of about 0.72. Circle 1 has to stay at 1.0, so neither the drag
    // nor the release may show or store anything.
    editor.PreviewLeftDrag(0, 150, PreviewRadius);
    editor.PreviewLeftRelease(0, 150, PreviewRadius);

    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(design.CircleRadius(1), 1.0f);
    EXPECT_EQ(editor.selectedCircle(), 1);
}

TEST_F(StructureEditorTest, AReleaseWithinAThousandthChangesNothing)
{
    ClickCircle(3);
    editor.PreviewLeftPress(R(3), 0, PreviewRadius);
    ForgetShown();

    editor.PreviewLeftRelease(R(3) + 0.1f, 0, PreviewRadius); // 0.0005 of the wheel radius

    EXPECT_EQ(design.CircleRadius(3), 0.8f);
    EXPECT_EQ(editor.selectedCircle(), 3);
    EXPECT_TRUE(view.calls.empty());

    // The release before kept circle 3 selected, so this one can act without a new press. 166.1 /
    // 207 = 0.8024 is stored as 0.802.
    editor.PreviewLeftRelease(R(3) + 0.5f, 0, PreviewRadius); // 0.0024
    EXPECT_EQ(design.CircleRadius(3), 0.802f);
    EXPECT_EQ(editor.selectedCircle(), 0);
}

// A press taken by a placement ends an earlier selection, so that its release cannot drag the
// circle selected before.
TEST_F(StructureEditorTest, APlacementPressEndsTheSelection)
{
    // The ring at 196 is free for a new chart. At 120, between circles 3 and 4, there is a chart
    // to delete, and a circle added there becomes number 4, so circle 2 keeps its number for the
    // check below.
    const struct
    {
        const char *what;
        void (StructureEditor::*command)();
        float x;
    } cases[] = {
        {"add chart", &StructureEditor::mnuAddChart, 196},
        {"add circle", &StructureEditor::mnuNewCircle, 120},
        {"delete chart", &StructureEditor::mnuDelChart, 120},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        design = WheelOf({1.0f, 0.9f, 0.8f, 0.3f, 0.2f}, {{4, 3}, {5, 4}});
        ClickCircle(2);
        (editor.*c.command)();
        if (editor.deleteChartMode())
            dialogs.answerNext(MessageResult::Cancel); // the chart deletion is not confirmed
        ForgetShown();

        editor.PreviewLeftPress(c.x, 0, PreviewRadius);
        editor.PreviewLeftRelease(c.x, 0, PreviewRadius);

        EXPECT_EQ(design.CircleRadius(2), 0.9f);
        EXPECT_EQ(editor.selectedCircle(), 0);
        // Calling front() on an empty vector is undefined, so the test has to stop here if nothing
        // was recorded.
        ASSERT_FALSE(view.calls.empty());
        // The old marker goes first, before the placement draws anything.
        EXPECT_EQ(view.calls.front(), "EraseCircleMarker");
    }
}

TEST_F(StructureEditorTest, EscapeEndsTheSelectionAndErasesItsMarker)
{
    ClickCircle(4);
    editor.PreviewKeyDown(KeyEscape);
    EXPECT_EQ(editor.selectedCircle(), 0);
    EXPECT_EQ(view.calls, Calls{"EraseCircleMarker"});

    ForgetShown();
    // With the selection gone there is no marker left, so a second Escape must not erase again.
    editor.PreviewKeyDown(KeyEscape);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(StructureEditorTest, DeleteOnThePreviewDeletesTheSelectedCircle)
{
    ClickCircle(3);
    dialogs.answerNext(MessageResult::Cancel);
    editor.PreviewKeyDown(KeyDelete);
    ExpectOneMessage(QStringLiteral("Delete circle number 3?"), 33, ConfirmTitle);
    EXPECT_EQ(design.NumCircles, 5);
    // A cancelled deletion keeps the selection, which lets the next Delete ask about the same
    // circle.
    EXPECT_EQ(editor.selectedCircle(), 3);
    EXPECT_TRUE(view.calls.empty());

    ForgetShown();
    editor.PreviewKeyDown(KeyDelete);
    ExpectOneMessage(QStringLiteral("Delete circle number 3?"), 33, ConfirmTitle);
    EXPECT_EQ(design.NumCircles, 4);
    // Chart 1's outer circle was the deleted circle 3, so the reference moves outwards to circle
    // 2.
    EXPECT_EQ(design.Planets(1).OuterCircle, 2);
    EXPECT_EQ(view.calls, Refresh);
    EXPECT_EQ(editor.selectedCircle(), 0);

    // Nothing selected: the key does nothing, not even the menu's message.
    ForgetShown();
    editor.PreviewKeyDown(KeyDelete);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StructureEditorTest, DeleteInTheObjectListDeletesTheChosenEntry)
{
    const struct
    {
        const char *what;
        int key;
        int kind;
        // A chart's entries are found by this number and a circle by the next one. Extra ring
        // points and planets both stand for their whole chart when deleted.
        int chart;
        int number;
        int answer;
        std::vector<std::pair<QString, int>> shown; // text and flags
        int circles;
        int charts;
        Calls calls;
    } cases[] = {
        {"circle 2",
         KeyDelete,
         ObjectKindCircle,
         0,
         2,
         MessageResult::Ok,
         {{"Delete circle number 2?", 1}},
         4,
         3,
         Refresh},
        {"circle 2, cancelled",
         KeyDelete,
         ObjectKindCircle,
         0,
         2,
         MessageResult::Cancel,
         {{"Delete circle number 2?", 1}},
         5,
         3,
         {}},
        {"circle 1: asked, then refused",
         KeyDelete,
         ObjectKindCircle,
         0,
         1,
         MessageResult::Ok,
         {{"Delete circle number 1?", 1},
          {"You are not allowed to delete the outermost circle!", 16}},
         5,
         3,
         {}},
        {"chart 2's extra ring points",
         KeyDelete,
         ObjectKindExtraRingPoints,
         2,
         0,
         MessageResult::Ok,
         {{"Delete chart number 2?", 1}},
         5,
         2,
         Refresh},
        {"chart 3's planets",
         KeyDelete,
         ObjectKindPlanets,
         3,
         0,
         MessageResult::Ok,
         {{"Delete chart number 3?", 1}},
         5,
         2,
         Refresh},
        {"another kind", KeyDelete, 5, 1, 1, MessageResult::Ok, {}, 5, 3, {}},
        {"another key", 13, ObjectKindCircle, 0, 2, MessageResult::Ok, {}, 5, 3, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Three charts and five circles keep the deletions clear of the lower limits, so those
        // refusals cannot interfere.
        design = WheelOf({1.0f, 0.9f, 0.8f, 0.3f, 0.2f}, {{5, 4}, {4, 3}, {2, 1}});
        ForgetShown();
        dialogs.answerNext(c.answer);

        editor.ObjectListKeyDown(c.key, c.kind, c.chart, c.number);

        // The sizes must agree before the loop indexes both lists. Circle 1 expects two messages,
        // the question and then the refusal.
        ASSERT_EQ(dialogs.messages.size(), c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(dialogs.messages[i].text, c.shown[i].first);
            EXPECT_EQ(dialogs.messages[i].flags, c.shown[i].second);
        }
        EXPECT_EQ(design.NumCircles, c.circles);
        EXPECT_EQ(design.NumCharts, c.charts);
        EXPECT_EQ(view.calls, c.calls);
    }
}

// Deleting a circle from the object list moves the numbers under a selection made earlier; the
// selection ends, so that Delete on the preview cannot remove another circle than the one chosen.
TEST_F(StructureEditorTest, DeletingACircleFromTheListEndsTheSelection)
{
    editor.SetSelectedCircle(3);
    editor.ObjectListKeyDown(KeyDelete, ObjectKindCircle, 0, 3);
    EXPECT_EQ(design.NumCircles, 4);
    EXPECT_EQ(editor.selectedCircle(), 0);

    ForgetShown();
    // The former circle 4 is number 3 now, so a selection left at 3 would offer the wrong circle
    // for deletion.
    editor.PreviewKeyDown(KeyDelete);
    EXPECT_TRUE(dialogs.messages.empty());
}
