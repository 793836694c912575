// Chart -> "Chart Data...": the charts the preview draws, up to five, entered as an astrologer
// writes them: a name, a place looked up in the offline atlas, a date and time in a zone (or
// "Now"), latitude and longitude in any usual form, and a house system. What the coordinates are
// read as stands beside them and the universal time in a line under the fields, as they are
// typed; an entry that cannot be read is refused on OK, the field named and the text kept.
#pragma once

#include "chart/Atlas.h"
#include "chart/ChartFileData.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStringListModel;

class ChartDataDialog : public QDialog
{
    Q_OBJECT

public:
    // Starts with the charts given; with none, one chart of the present moment in the system's
    // zone. Places are looked up in the atlas given.
    explicit ChartDataDialog(const ChartFileData &charts,
                             const Atlas &atlas = Atlas::Shipped(),
                             QWidget *parent = nullptr);
    ~ChartDataDialog() override;

    // The charts as entered, chart k at [k - 1]; complete when refusal() is empty.
    ChartFileData charts() const;
    // Why the entries cannot be taken ("Chart 2: Latitude: minutes must be below 60"), or empty.
    QString refusal() const;

    // The chart whose fields are on show, 1..count.
    void showChart(int chart);
    int shownChart() const { return m_shown; }

    // Takes the charts, or shows why not and puts the cursor in the field at fault.
    void accept() override;
    // "Add to Collection": the chart on show, when it reads as a birth, is asked to be kept;
    // the outcome is shown under the fields.
    void addShownToCollection();
    void showCollectionOutcome(const QString &problem);

signals:
    void addToCollectionRequested(const BirthData &birth);

private:
    // One chart's fields as typed, kept while another chart is on show.
    struct ChartTexts
    {
        ChartEntry entry; // what the chart started as: its ring lists, or ready positions
        QString name;
        QString place;
        bool now = false;
        QString date;
        QString time;
        ChartCalendar calendar = ChartCalendar::Gregorian;
        QString zone;
        QString latitude;
        QString longitude;
        HouseSystem houses = HouseSystem::Placidus;
    };
    // A chart read from its texts, or the field at fault and why.
    struct ChartReading
    {
        std::optional<ChartEntry> entry;
        QWidget *field = nullptr;
        QString reason; // "Latitude: minutes must be below 60"
    };
    struct Reading
    {
        ChartFileData fileData;
        int chart = 0; // the chart at fault, 1..count; 0 when all were read
        QWidget *field = nullptr;
        QString reason;
    };

    static ChartTexts TextsOf(const ChartEntry &entry);
    static ChartTexts Blank();
    static ChartTexts PresentMoment();
    ChartReading read(const ChartTexts &texts) const;
    Reading readAll() const;
    ChartTexts textsShown() const;
    void storeFields();
    void loadFields();
    void chartCountChanged(int count);
    void showReadings();
    void lookUpPlace(const QString &typed);
    void placeChosen(int match);

    ChartFileData m_start;
    std::vector<ChartTexts> m_charts; // always five; the first `count` are returned
    int m_shown = 1;
    const Atlas &m_atlas;
    std::vector<AtlasPlace> m_matches; // the places the completer offers, in its order
    QStringListModel *m_matchLabels;
    QSpinBox *m_count;
    QComboBox *m_chart;
    QLineEdit *m_name;
    QLineEdit *m_place;
    QCheckBox *m_now;
    QLineEdit *m_date;
    QLineEdit *m_time;
    QComboBox *m_calendar;
    QComboBox *m_zone;
    QLineEdit *m_latitude;
    QLabel *m_latitudeRead;
    QLineEdit *m_longitude;
    QLabel *m_longitudeRead;
    QComboBox *m_houses;
    QLabel *m_moment;
    QLabel *m_refusal;
};
