// Which charts the preview draws: the sample (the default), the charts of a chart file, or the
// charts entered in the Chart Data dialog, optionally with chart 2 the transits of the moment at
// chart 1's place. The charts in use are kept as a chart file says them, computed when chosen;
// the choice is remembered between runs and never written into a design.
#pragma once

#include "chart/ChartFile.h"
#include "chart/ChartFileData.h"
#include "chart/OrbChoices.h"
#include "chart/ChartSet.h"
#include "editor/TimeStepping.h"

#include <QDateTime>

#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

enum class ChartSource { Sample, File, Entered };

class ChartSelection
{
public:
    ChartSource Source() const { return m_source; }
    const QString &FilePath() const { return m_filePath; }
    // Chart 2 is the moment of drawing: the transits.
    bool TransitsNow() const;

    // The charts in use as a chart file says them, the transits included; none for the sample.
    const ChartFileData &InUse() const { return m_inUse; }
    // What the Chart Data dialog starts with: the charts in use, or with the sample the charts
    // last entered.
    const ChartFileData &ForEntry() const;

    // The charts to draw with their birth data and the notes of their computation (points left
    // out and the like): the preview, the page's header and every export read this one set.
    const ChartSet &Charts() const { return m_charts; }
    // The notes of the charts drawn: a chart the design has no place for concerns nobody.
    QStringList Notes() const { return m_charts.NotesOfCharts(m_chartsShown); }
    // Makes the set's aspects those of a drawing of charts 1..chartsShown; found again only when
    // it shows other points or charts than the last.
    void DrawFor(const ChartsDrawn &drawn, int chartsShown);
    // The moment a "now" chart is computed for when chosen; the clock's when invalid.
    void SetNow(const QDateTime &now) { m_now = now; }

    // The names of the charts in use that are drawn, for the preview's corner; empty for the
    // sample.
    QString Caption() const;

    // Each returns an empty string, or the reason the charts could not be drawn, in which case
    // the choice is as it was.
    void UseSample();
    QString UseFile(const QString &path);
    QString UseEntered(const ChartFileData &charts);
    // Writes the charts in use as a chart file at path, which Open reads back to the same
    // charts; they are then the charts of that file. A FIFO, a device or a folder at path is
    // left as it is.
    QString SaveFile(const QString &path);
    // Chart 2 the moment of drawing at chart 1's place, or the charts without it (the chart it
    // stood in for back in its place).
    QString SetTransitsNow(bool on);
    // The aspects drawn between the charts' points, written into saved chart files: a chart
    // file opened with aspects of its own brings them, any other charts take the user's choice.
    const OrbChoices &Aspects() const { return m_aspects; }
    // The user's choice: drawn from now on and remembered.
    QString SetAspects(const OrbChoices &aspects);
    // Moves the moving chart (see TimeStepping.h) one step forward (+1) or back (-1).
    QString Step(TimeStep step, int direction);
    // Whether some chart in use steps.
    bool CanStep() const;

    // The choice in the settings, and back; a remembered choice that no longer reads (a file
    // gone) leaves the sample and returns the reason.
    void Save(QSettings &settings) const;
    QString Restore(QSettings &settings);

private:
    QString Use(ChartSource source, const QString &path, const ChartFileData &charts);
    // The charts with the aspects chosen here.
    ChartFileData WithAspects(ChartFileData charts) const;

    ChartSource m_source = ChartSource::Sample;
    QString m_filePath;
    ChartFileData m_inUse;
    ChartFileData m_entered;                    // the charts last entered in the dialog
    std::optional<ChartEntry> m_beforeTransits; // chart 2 as it was before Transits Now
    OrbChoices m_aspects;                       // drawn and saved in chart files
    OrbChoices m_remembered;                    // the user's choice, kept in the settings
    ChartSet m_charts;
    ChartsDrawn m_drawn; // what the preview last drew
    int m_chartsShown = MaxChartsDrawn;
    QDateTime m_now;
    QStringList m_names;
};
