// Which charts the preview draws: the sample (the default), the charts of a chart file, or the
// charts entered in the Chart Data dialog, optionally with chart 2 the transits of the moment at
// chart 1's place. The choice is remembered between runs and never written into a design.
#pragma once

#include "chart/AspectChoices.h"
#include "design/UserDialogs.h"
#include "render/WheelCharts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QSettings;

enum class ChartSource { Sample, File, Entered };

class ChartSelection
{
public:
    ChartSource Source() const { return m_source; }
    bool TransitsNow() const { return m_transitsNow; }
    const QString &FilePath() const { return m_filePath; }
    const std::vector<ChartDataEntry> &Entered() const { return m_entered; }

    // The charts to draw, and the notes of their computation (points left out and the like).
    const WheelCharts &Charts() const { return m_charts; }
    const QStringList &Notes() const { return m_notes; }

    // The names of the charts in use, for the preview's corner; empty for the sample.
    QString Caption() const;

    // Each returns an empty string, or the reason the charts could not be drawn, in which case
    // the choice is as it was.
    void UseSample();
    QString UseFile(const QString &path);
    QString UseEntered(const std::vector<ChartDataEntry> &charts);
    // Chart 2 the moment of drawing at chart 1's place, or the charts without it.
    QString SetTransitsNow(bool on);
    // The aspects drawn between the charts' points, carried with the charts in use.
    const AspectChoices &Aspects() const { return m_aspects; }
    QString SetAspects(const AspectChoices &aspects);

    // The choice in the settings, and back; a remembered choice that no longer reads (a file
    // gone) leaves the sample and returns the reason.
    void Save(QSettings &settings) const;
    QString Restore(QSettings &settings);

private:
    QString Use(ChartSource source,
                const QString &path,
                const std::vector<ChartDataEntry> &entered,
                bool transitsNow);

    ChartSource m_source = ChartSource::Sample;
    QString m_filePath;
    std::vector<ChartDataEntry> m_entered;
    bool m_transitsNow = false;
    AspectChoices m_aspects;
    WheelCharts m_charts;
    QStringList m_names;
    QStringList m_notes;
};

// The entered charts as a chart file, and back (what cannot be read is left at its default).
QByteArray ChartDataJson(const std::vector<ChartDataEntry> &charts);
std::vector<ChartDataEntry> ChartDataFromJson(const QByteArray &json);
