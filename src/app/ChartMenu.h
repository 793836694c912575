// The editor's Chart menu and what it shows: the sample chart (the default), the charts of a
// chart file, charts entered in the Chart Data dialog and the transits of the moment as chart 2,
// and the charts in use saved as a chart file;
// the names of the charts drawn in the preview's lower-right corner (nothing for the sample),
// with the moment of the chart that steps through time and the count of their notes, whose full
// text shows on hover; stepping the moving chart by the time step chosen. A note of the charts
// drawn is told once, when it first concerns them, never in a modal box.
// The choice is remembered in the settings between runs, never in a design.
#pragma once

#include "editor/ChartSelection.h"

#include <QObject>
#include <QStringList>

class QAction;
class QLabel;
class QSettings;
class QWidget;
class UserDialogs;

// The menu's actions, made by the window's menu table.
struct ChartMenuActions
{
    QAction &sample;
    QAction &openFile;
    QAction &saveFile;
    QAction &chartData;
    QAction &transitsNow;
    QAction &stepForward;
    QAction &stepBack;
    QAction &timeStep; // opens the submenu of steps
};

class ChartMenu : public QObject
{
    Q_OBJECT

public:
    // The label goes over the preview's lower-right corner.
    ChartMenu(UserDialogs &dialogs, ChartMenuActions actions, QWidget &preview, QObject *parent);

    const ChartSelection &Selection() const { return m_selection; }
    const ChartSet &Charts() const { return m_selection.Charts(); }
    // The charts' aspects those the design draws, the corner the names of charts 1..chartsShown;
    // their notes not told yet are told.
    void DrawFor(const ChartsDrawn &drawn, int chartsShown);
    QLabel &Label() { return *m_label; }

    // The charts of the last run, without a message when they can no longer be drawn; the
    // caller redraws.
    void Restore(QSettings &settings);
    // Keeps the label in the corner after the preview changed its size.
    void PlaceLabel();

    void UseSample();
    void OpenChartFile(const QString &startFolder);
    void SaveChartFile(const QString &startFolder);
    void EditChartData();
    // Chart -> "Chart Collection...": a birth of the collection as chart k of the charts in use.
    void OpenCollection();
    void ToggleTransitsNow();
    // Chart -> "Step Forward" (+1) and "Step Back" (-1): the moving chart by the time step; the
    // preview is redrawn at once, without the pause that gathers a burst of edits.
    void Step(int direction);
    TimeStep Step() const { return m_step; }
    void SetTimeStep(TimeStep step);
    // Chart -> "Aspects...": the aspects the charts' lines show, remembered with the charts.
    void EditAspects();

signals:
    // The charts to draw changed: the preview needs a redraw.
    void chartsChanged();
    // Notes of the charts drawn that were not told before, one a line, to show for a moment.
    void notesToTell(const QString &text);

protected:
    // The notes in full as the tooltip of the corner's label.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the outcome of a choice: the reason it failed; its notes are told once drawn.
    void Chosen(const QString &error);
    void ShowChoice();
    QString LabelText(int room) const;

    UserDialogs &m_dialogs;
    ChartMenuActions m_actions;
    QWidget &m_preview;
    QLabel *m_label;
    ChartSelection m_selection;
    TimeStep m_step = TimeStep::Day;
    QList<QAction *> m_stepChoices; // in the order of TimeStepNames
    QStringList m_notesTold;        // of the charts drawn, as they were last told or shown
};
