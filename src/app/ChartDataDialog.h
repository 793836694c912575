// Chart -> "Chart Data...": the charts the preview draws, up to five, entered as an astrologer
// writes them: a name, a place looked up in the offline atlas, a date and time as people write
// them (or "Now", or the time unknown) in a zone, latitude and longitude in any usual form, a
// house system, the node and the ayanamsa of sidereal rings. What the date, time and coordinates
// are read as stands beside them and the universal time in a line under the fields, as they are
// typed; coordinates typed without a zone of the user's own take the nearest place's zone, named
// in that line. A chart may instead be derived from others of the file (transits, progressions,
// directions, returns, composite and Davison charts): its kind, the charts it is of and the
// fields the kind takes. An entry that cannot be read is refused on OK, the field named and the
// text kept.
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
class QStandardItemModel;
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
        bool timeUnknown = false;
        ChartCalendar calendar = ChartCalendar::Gregorian;
        QString zone;
        // The zone was filled by the program (the system's, a chosen place's, the nearest
        // place's), so that coordinates typed later may fill it anew.
        bool zoneByProgram = false;
        QString zoneSource; // "from New York City, 3 km" when filled from the nearest place
        QString latitude;
        QString longitude;
        HouseSystem houses = HouseSystem::Placidus;
        bool housesOfItsChart = false; // a derived chart taking the houses of the chart it is of
        LunarNode node = LunarNode::True;
        Ayanamsa ayanamsa = Ayanamsa::Lahiri;
        ChartKind kind = ChartKind::Natal;
        int of = 1;
        int ofSecond = 2;
        int year = 0; // of a solar return
        ProgressedAngles angles = ProgressedAngles::SolarArc;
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
    // `chart` is the chart's number, 1..5.
    ChartReading read(const ChartTexts &texts, int chart) const;
    ChartReading readDerived(const ChartTexts &texts, int chart) const;
    Reading readAll() const;
    ChartTexts textsShown() const;
    void storeFields();
    void loadFields();
    void chartCountChanged(int count);
    void showReadings();
    void kindChosen();
    QString derivedSummary(const ChartTexts &texts) const;
    void enableFieldsOfKind(const ChartTexts &texts);
    void lookUpPlace(const QString &typed);
    void placeChosen(int match);
    void lookUpZone(const QString &typed);
    void coordinatesTyped();
    void showRefusal(const QString &reason);

    ChartFileData m_start;
    std::vector<ChartTexts> m_charts; // always five; the first `count` are returned
    int m_shown = 1;
    const Atlas &m_atlas;
    std::vector<AtlasPlace> m_matches; // the places the completer offers, in its order
    QStringListModel *m_matchLabels;
    QSpinBox *m_count;
    QComboBox *m_chart;
    QComboBox *m_kind;
    QComboBox *m_of;
    QComboBox *m_ofSecond;
    QSpinBox *m_year;
    QComboBox *m_angles;
    QLineEdit *m_name;
    QLineEdit *m_place;
    QCheckBox *m_now;
    QStandardItemModel *m_zoneMatches;
    QLineEdit *m_date;
    QLabel *m_dateRead;
    QLineEdit *m_time;
    QCheckBox *m_timeUnknown;
    QLabel *m_timeRead;
    QComboBox *m_calendar;
    QComboBox *m_zone;
    QLineEdit *m_latitude;
    QLabel *m_latitudeRead;
    QLineEdit *m_longitude;
    QLabel *m_longitudeRead;
    QComboBox *m_houses;
    QComboBox *m_node;
    QComboBox *m_ayanamsa;
    QLabel *m_moment;
    QLabel *m_refusal;
};
