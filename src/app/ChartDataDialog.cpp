#include "app/ChartDataDialog.h"

#include "chart/BirthTimeText.h"
#include "chart/CoordinateText.h"
#include "chart/MomentSummary.h"
#include "chart/UniversalTime.h"
#include "chart/ZoneLookup.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTimeZone>

#include <algorithm>

namespace {

constexpr int MaxCharts = 5;
constexpr int PlaceMatches = 12;
constexpr int ZoneMatches = 12;
// The role of a zone offer that holds the name the field takes (its label may name a place).
constexpr int ZoneNameRole = Qt::UserRole + 1;

constexpr NamedChoice<HouseSystem> HouseSystemCaptions[] = {
    {HouseSystem::Placidus, "Placidus"},
    {HouseSystem::Koch, "Koch"},
    {HouseSystem::Regiomontanus, "Regiomontanus"},
    {HouseSystem::Campanus, "Campanus"},
    {HouseSystem::Equal, "Equal"},
    {HouseSystem::WholeSign, "Whole Sign"},
    {HouseSystem::Porphyry, "Porphyry"},
    {HouseSystem::Alcabitius, "Alcabitius"},
    {HouseSystem::Morinus, "Morinus"},
    {HouseSystem::Topocentric, "Topocentric"},
    {HouseSystem::Meridian, "Meridian"},
};

constexpr NamedChoice<LunarNode> NodeCaptions[] = {
    {LunarNode::True, "True node"},
    {LunarNode::Mean, "Mean node"},
};

constexpr NamedChoice<Ayanamsa> AyanamsaCaptions[] = {
    {Ayanamsa::Lahiri, "Lahiri"},
    {Ayanamsa::FaganBradley, "Fagan-Bradley"},
    {Ayanamsa::DeLuce, "De Luce"},
    {Ayanamsa::Raman, "Raman"},
    {Ayanamsa::Krishnamurti, "Krishnamurti"},
    {Ayanamsa::Yukteshwar, "Yukteshwar"},
    {Ayanamsa::DjwhalKhul, "Djwhal Khul"},
    {Ayanamsa::TrueChitra, "True Chitra"},
};

constexpr NamedChoice<ChartCalendar> CalendarCaptions[] = {
    {ChartCalendar::Gregorian, "Gregorian"},
    {ChartCalendar::Julian, "Julian"},
};

template<typename Choice, std::size_t N>
void AddChoices(QComboBox &box, const NamedChoice<Choice> (&table)[N])
{
    for (const auto &entry : table)
        box.addItem(QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size())),
                    static_cast<int>(entry.value));
}

template<typename Choice>
void ShowChoice(QComboBox &box, Choice value)
{
    box.setCurrentIndex(std::max(0, box.findData(static_cast<int>(value))));
}

template<typename Choice>
Choice ChoiceShown(const QComboBox &box)
{
    return static_cast<Choice>(box.currentData().toInt());
}

// The zone a new chart starts in: the system's own, when it is a zone the charts read.
QString DefaultZone()
{
    const QString system = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    return ZoneNamed(system) ? system : QStringLiteral("UTC");
}

// Every zone name the charts read and local mean time, then the fixed offsets by quarter hours.
QStringList ZoneChoices()
{
    QStringList zones = ZoneNames();
    for (int quarters = -12 * 4; quarters <= 14 * 4; ++quarters) {
        const int minutes = std::abs(quarters) * 15;
        zones << QStringLiteral("%1%2:%3")
                     .arg(quarters < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                     .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                     .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    zones << QStringLiteral("UTC");
    return zones;
}

// Degrees as the canonical text when that reads back to the very same value ("48°51'30\" N"),
// else as the shortest decimal that does.
QString
DegreesText(double degrees, QString (*canonical)(double), CoordinateReading (*read)(QStringView))
{
    const QString text = canonical(degrees);
    if (read(text).Degrees == degrees)
        return text;
    return QString::number(degrees, 'g', QLocale::FloatingPointShortest);
}

QString LatitudeFieldText(double degrees)
{
    return DegreesText(degrees, LatitudeText, ReadLatitude);
}

QString LongitudeFieldText(double degrees)
{
    return DegreesText(degrees, LongitudeText, ReadLongitude);
}

QLabel *ReadingLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("180°00'00\" W")));
    return label;
}

} // namespace

ChartDataDialog::ChartDataDialog(const ChartFileData &charts, const Atlas &atlas, QWidget *parent)
    : QDialog(parent)
    , m_start(charts)
    , m_atlas(atlas)
    , m_matchLabels(new QStringListModel(this))
    , m_count(new QSpinBox(this))
    , m_chart(new QComboBox(this))
    , m_name(new QLineEdit(this))
    , m_place(new QLineEdit(this))
    , m_now(new QCheckBox(QStringLiteral("The moment the chart is drawn"), this))
    , m_zoneMatches(new QStandardItemModel(this))
    , m_date(new QLineEdit(this))
    , m_dateRead(ReadingLabel(this, "chartDateRead"))
    , m_time(new QLineEdit(this))
    , m_timeUnknown(new QCheckBox(QStringLiteral("Time &unknown"), this))
    , m_timeRead(ReadingLabel(this, "chartTimeRead"))
    , m_calendar(new QComboBox(this))
    , m_zone(new QComboBox(this))
    , m_latitude(new QLineEdit(this))
    , m_latitudeRead(ReadingLabel(this, "chartLatitudeRead"))
    , m_longitude(new QLineEdit(this))
    , m_longitudeRead(ReadingLabel(this, "chartLongitudeRead"))
    , m_houses(new QComboBox(this))
    , m_node(new QComboBox(this))
    , m_ayanamsa(new QComboBox(this))
    , m_moment(new QLabel(this))
    , m_refusal(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Chart Data"));
    const std::pair<QWidget *, const char *> names[] = {
        {m_count, "chartCount"},
        {m_chart, "chartNumber"},
        {m_name, "chartName"},
        {m_place, "chartPlace"},
        {m_now, "chartNow"},
        {m_date, "chartDate"},
        {m_time, "chartTime"},
        {m_timeUnknown, "chartTimeUnknown"},
        {m_calendar, "chartCalendar"},
        {m_zone, "chartZone"},
        {m_latitude, "chartLatitude"},
        {m_longitude, "chartLongitude"},
        {m_houses, "chartHouses"},
        {m_node, "chartNode"},
        {m_ayanamsa, "chartAyanamsa"},
        {m_moment, "chartMoment"},
        {m_refusal, "chartRefusal"},
    };
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    for (const ChartEntry &entry : charts.Charts)
        if (m_charts.size() < MaxCharts)
            m_charts.push_back(TextsOf(entry));
    const int count = std::max<int>(1, static_cast<int>(m_charts.size()));
    if (m_charts.empty())
        m_charts.push_back(PresentMoment());
    while (m_charts.size() < MaxCharts)
        m_charts.push_back(Blank());
    m_count->setRange(1, MaxCharts);
    m_count->setValue(count);
    for (int c = 1; c <= count; ++c)
        m_chart->addItem(QString::number(c));

    auto *placeCompleter = new QCompleter(m_matchLabels, this);
    placeCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    placeCompleter->setMaxVisibleItems(PlaceMatches);
    m_place->setCompleter(placeCompleter);
    m_place->setPlaceholderText(QStringLiteral("a town or city: Paris, Texas"));
    m_date->setPlaceholderText(QStringLiteral("1985-03-14, 14 March 1985, 14.3.1985"));
    m_time->setPlaceholderText(QStringLiteral("18:45, 6:45 pm, 18h45, noon"));
    m_latitude->setPlaceholderText(QStringLiteral("48.85, 48N51, 48°51'N"));
    m_longitude->setPlaceholderText(QStringLiteral("2.35, 2E21, 2°21'E"));
    AddChoices(*m_calendar, CalendarCaptions);
    AddChoices(*m_houses, HouseSystemCaptions);
    AddChoices(*m_node, NodeCaptions);
    AddChoices(*m_ayanamsa, AyanamsaCaptions);
    for (QLabel *reading : {m_dateRead, m_timeRead})
        reading->setWordWrap(true);
    m_ayanamsa->setToolTip(QStringLiteral("What sidereal zodiac rings are turned by; tropical "
                                          "rings do not use it"));
    m_zone->setEditable(true);
    m_zone->setInsertPolicy(QComboBox::NoInsert);
    m_zone->addItems(ZoneChoices());
    // The zone completes by any spelling of its name and by a place's name, as typed.
    auto *zoneCompleter = new QCompleter(m_zoneMatches, this);
    zoneCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    zoneCompleter->setCompletionRole(ZoneNameRole);
    zoneCompleter->setMaxVisibleItems(ZoneMatches);
    m_zone->setCompleter(zoneCompleter);
    m_moment->setTextFormat(Qt::PlainText);
    m_moment->setWordWrap(true);
    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("color: #b00000"));
    m_refusal->hide();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ChartDataDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton *keep =
        buttons->addButton(QStringLiteral("Add to Co&llection"), QDialogButtonBox::ActionRole);
    keep->setObjectName(QStringLiteral("cmdAddToCollection"));
    keep->setAutoDefault(false);
    connect(keep, &QPushButton::clicked, this, &ChartDataDialog::addShownToCollection);
    auto besideItsReading = [this](QLineEdit *field, QLabel *reading) {
        auto *row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(reading);
        return row;
    };
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Charts:"), m_count);
    layout->addRow(QStringLiteral("Chart number:"), m_chart);
    layout->addRow(QStringLiteral("&Name:"), m_name);
    layout->addRow(QStringLiteral("&Place:"), m_place);
    layout->addRow(QStringLiteral("No&w:"), m_now);
    auto *dateLabel = new QLabel(QStringLiteral("&Date:"), this);
    dateLabel->setBuddy(m_date);
    layout->addRow(dateLabel, besideItsReading(m_date, m_dateRead));
    auto *timeRow = besideItsReading(m_time, m_timeRead);
    timeRow->addWidget(m_timeUnknown);
    auto *timeLabel = new QLabel(QStringLiteral("&Time:"), this);
    timeLabel->setBuddy(m_time);
    layout->addRow(timeLabel, timeRow);
    layout->addRow(QStringLiteral("Calendar:"), m_calendar);
    layout->addRow(QStringLiteral("&Zone:"), m_zone);
    auto *latitudeLabel = new QLabel(QStringLiteral("L&atitude:"), this);
    latitudeLabel->setBuddy(m_latitude);
    layout->addRow(latitudeLabel, besideItsReading(m_latitude, m_latitudeRead));
    auto *longitudeLabel = new QLabel(QStringLiteral("Lon&gitude:"), this);
    longitudeLabel->setBuddy(m_longitude);
    layout->addRow(longitudeLabel, besideItsReading(m_longitude, m_longitudeRead));
    layout->addRow(QStringLiteral("&Houses:"), m_houses);
    layout->addRow(QStringLiteral("N&ode:"), m_node);
    layout->addRow(QStringLiteral("A&yanamsa:"), m_ayanamsa);
    layout->addRow(m_moment);
    layout->addRow(m_refusal);
    layout->addRow(buttons);

    loadFields();
    connect(m_count, &QSpinBox::valueChanged, this, &ChartDataDialog::chartCountChanged);
    connect(m_chart, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            showChart(index + 1);
    });
    for (QLineEdit *field : {m_date, m_time, m_latitude, m_longitude})
        connect(field, &QLineEdit::textChanged, this, &ChartDataDialog::showReadings);
    connect(m_zone, &QComboBox::currentTextChanged, this, &ChartDataDialog::showReadings);
    connect(m_calendar, &QComboBox::currentIndexChanged, this, &ChartDataDialog::showReadings);
    connect(m_now, &QCheckBox::toggled, this, &ChartDataDialog::showReadings);
    connect(m_timeUnknown, &QCheckBox::toggled, this, &ChartDataDialog::showReadings);
    for (QLineEdit *field : {m_latitude, m_longitude})
        connect(field, &QLineEdit::textEdited, this, &ChartDataDialog::coordinatesTyped);
    connect(m_zone->lineEdit(), &QLineEdit::textEdited, this, &ChartDataDialog::lookUpZone);
    connect(m_place, &QLineEdit::textEdited, this, &ChartDataDialog::lookUpPlace);
    connect(placeCompleter,
            qOverload<const QModelIndex &>(&QCompleter::activated),
            this,
            [this](const QModelIndex &index) { placeChosen(index.row()); });
}

ChartDataDialog::~ChartDataDialog() = default;

ChartDataDialog::ChartTexts ChartDataDialog::TextsOf(const ChartEntry &entry)
{
    ChartTexts texts;
    texts.entry = entry;
    if (const auto *ready = std::get_if<ReadyChartEntry>(&entry.Data)) {
        texts.name = ready->Name;
        return texts;
    }
    if (const auto *derived = std::get_if<DerivedChartEntry>(&entry.Data)) {
        texts.name = derived->Name;
        return texts;
    }
    const BirthData &birth = std::get<BirthData>(entry.Data);
    texts.name = birth.Name;
    texts.place = birth.Place;
    texts.now = birth.Now;
    texts.calendar = birth.Calendar;
    texts.date = BirthDateText(birth.Date, birth.Calendar);
    texts.timeUnknown = birth.TimeUnknown;
    texts.time = birth.Time.isValid() && !birth.TimeUnknown
                     ? birth.Time.toString(QStringLiteral("HH:mm:ss"))
                     : QString();
    texts.zone = birth.Zone;
    texts.latitude = LatitudeFieldText(birth.Latitude);
    texts.longitude = LongitudeFieldText(birth.Longitude);
    texts.houses = birth.Houses;
    texts.node = birth.Node;
    texts.ayanamsa = birth.SiderealMode;
    return texts;
}

ChartDataDialog::ChartTexts ChartDataDialog::Blank()
{
    ChartTexts texts;
    texts.entry.Data = BirthData{};
    texts.zone = DefaultZone();
    texts.zoneByProgram = true;
    return texts;
}

ChartDataDialog::ChartTexts ChartDataDialog::PresentMoment()
{
    ChartTexts texts = Blank();
    const QDateTime now = QDateTime::currentDateTime().toTimeZone(ZoneNamed(texts.zone).value());
    texts.date = BirthDateText(now.date(), ChartCalendar::Gregorian);
    texts.time = now.time().toString(QStringLiteral("HH:mm"));
    return texts;
}

ChartDataDialog::ChartReading ChartDataDialog::read(const ChartTexts &texts) const
{
    ChartReading reading;
    ChartEntry entry = texts.entry;
    if (auto *ready = std::get_if<ReadyChartEntry>(&entry.Data)) {
        ready->Name = texts.name.trimmed();
        reading.entry = entry;
        return reading;
    }
    if (auto *derived = std::get_if<DerivedChartEntry>(&entry.Data)) {
        derived->Name = texts.name.trimmed();
        reading.entry = entry;
        return reading;
    }
    auto refuse = [&reading](QWidget *field, const char *name, const QString &reason) {
        reading.field = field;
        reading.reason = QString::fromLatin1(name) + QStringLiteral(": ") + reason;
        return reading;
    };
    BirthData &birth = std::get<BirthData>(entry.Data);
    birth.Name = texts.name.trimmed();
    birth.Place = texts.place.trimmed();
    birth.Now = texts.now;
    birth.Calendar = texts.calendar;
    birth.Houses = texts.houses;
    birth.Node = texts.node;
    birth.SiderealMode = texts.ayanamsa;
    const CoordinateReading latitude = ReadLatitude(texts.latitude);
    if (!latitude.ok())
        return refuse(m_latitude, "Latitude", latitude.Error);
    const CoordinateReading longitude = ReadLongitude(texts.longitude);
    if (!longitude.ok())
        return refuse(m_longitude, "Longitude", longitude.Error);
    birth.Latitude = *latitude.Degrees;
    birth.Longitude = *longitude.Degrees;
    birth.Date = {};
    birth.Time = {};
    birth.TimeUnknown = false;
    birth.Zone.clear();
    if (!birth.Now) {
        const DateReading date = ReadBirthDate(texts.date, texts.calendar);
        if (!date.ok())
            return refuse(m_date, "Date", date.Error);
        const TimeReading time =
            texts.timeUnknown ? TimeReading{UnknownBirthTimeNoon, {}} : ReadBirthTime(texts.time);
        if (!time.ok())
            return refuse(m_time, "Time", time.Error);
        birth.Date = date.Date;
        birth.Time = time.Time;
        birth.TimeUnknown = texts.timeUnknown;
        birth.Zone = ZoneSpelledAs(texts.zone).value_or(texts.zone.trimmed());
        if (birth.Zone.isEmpty())
            return refuse(m_zone, "Zone", QStringLiteral("no zone given"));
        if (!IsZoneName(birth.Zone))
            return refuse(m_zone,
                          "Zone",
                          QStringLiteral("unknown time zone \"%1\": give a name such as "
                                         "\"Europe/Paris\", an offset such as \"+05:30\" or LMT")
                              .arg(birth.Zone));
        if (const MomentSummary moment = SummariseMoment(birth); !moment.Ok)
            return refuse(m_time, "Time", moment.Text);
    }
    reading.entry = entry;
    return reading;
}

ChartDataDialog::Reading ChartDataDialog::readAll() const
{
    Reading all;
    all.fileData = m_start;
    all.fileData.Charts.clear();
    for (int chart = 1; chart <= m_count->value(); ++chart) {
        const ChartTexts texts = chart == m_shown ? textsShown() : m_charts[std::size_t(chart - 1)];
        const ChartReading reading = read(texts);
        if (!reading.entry) {
            all.chart = chart;
            all.field = reading.field;
            all.reason = QStringLiteral("Chart %1: %2").arg(chart).arg(reading.reason);
            return all;
        }
        all.fileData.Charts.push_back(*reading.entry);
    }
    return all;
}

ChartFileData ChartDataDialog::charts() const
{
    return readAll().fileData;
}

QString ChartDataDialog::refusal() const
{
    return readAll().reason;
}

void ChartDataDialog::accept()
{
    const Reading all = readAll();
    m_refusal->setStyleSheet(QStringLiteral("color: #b00000"));
    if (all.reason.isEmpty()) {
        m_refusal->hide();
        QDialog::accept();
        return;
    }
    showChart(all.chart);
    showRefusal(all.reason);
    all.field->setFocus(Qt::OtherFocusReason);
}

// The refusal wraps under the fields; the dialog grows to show all of its lines.
void ChartDataDialog::showRefusal(const QString &reason)
{
    m_refusal->setText(reason);
    m_refusal->show();
    layout()->activate();
    const int wanted = layout()->totalHeightForWidth(width());
    if (wanted > height())
        resize(width(), wanted);
}

void ChartDataDialog::addShownToCollection()
{
    const ChartReading reading = read(textsShown());
    const BirthData *birth = reading.entry ? std::get_if<BirthData>(&reading.entry->Data) : nullptr;
    if (!birth || birth->Now) {
        showCollectionOutcome(reading.reason.isEmpty()
                                  ? QStringLiteral("only a birth, not \"Now\", can be kept")
                                  : reading.reason);
        if (reading.field)
            reading.field->setFocus(Qt::OtherFocusReason);
        return;
    }
    emit addToCollectionRequested(*birth);
}

void ChartDataDialog::showCollectionOutcome(const QString &problem)
{
    m_refusal->setText(problem.isEmpty()
                           ? QStringLiteral("Kept in the chart collection.")
                           : QStringLiteral("Not kept in the chart collection: ") + problem);
    m_refusal->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("color: #b00000"));
    m_refusal->show();
}

void ChartDataDialog::showChart(int chart)
{
    if (chart < 1 || chart > m_count->value() || chart == m_shown)
        return;
    storeFields();
    m_shown = chart;
    const QSignalBlocker blocker(m_chart);
    m_chart->setCurrentIndex(chart - 1);
    loadFields();
}

void ChartDataDialog::chartCountChanged(int count)
{
    storeFields();
    const QSignalBlocker blocker(m_chart);
    while (m_chart->count() > count)
        m_chart->removeItem(m_chart->count() - 1);
    while (m_chart->count() < count)
        m_chart->addItem(QString::number(m_chart->count() + 1));
    if (m_shown > count) {
        m_shown = count;
        m_chart->setCurrentIndex(count - 1);
        loadFields();
    }
}

void ChartDataDialog::storeFields()
{
    m_charts[std::size_t(m_shown - 1)] = textsShown();
}

ChartDataDialog::ChartTexts ChartDataDialog::textsShown() const
{
    ChartTexts texts = m_charts[std::size_t(m_shown - 1)];
    texts.name = m_name->text();
    texts.place = m_place->text();
    texts.now = m_now->isChecked();
    texts.date = m_date->text();
    texts.time = m_time->text();
    texts.timeUnknown = m_timeUnknown->isChecked();
    texts.calendar = ChoiceShown<ChartCalendar>(*m_calendar);
    texts.zone = m_zone->currentText();
    texts.latitude = m_latitude->text();
    texts.longitude = m_longitude->text();
    texts.houses = ChoiceShown<HouseSystem>(*m_houses);
    texts.node = ChoiceShown<LunarNode>(*m_node);
    texts.ayanamsa = ChoiceShown<Ayanamsa>(*m_ayanamsa);
    return texts;
}

void ChartDataDialog::loadFields()
{
    const ChartTexts &texts = m_charts[std::size_t(m_shown - 1)];
    m_name->setText(texts.name);
    m_place->setText(texts.place);
    m_now->setChecked(texts.now);
    m_date->setText(texts.date);
    m_time->setText(texts.time);
    m_timeUnknown->setChecked(texts.timeUnknown);
    ShowChoice(*m_calendar, texts.calendar);
    m_zone->setCurrentText(texts.zone);
    m_latitude->setText(texts.latitude);
    m_longitude->setText(texts.longitude);
    ShowChoice(*m_houses, texts.houses);
    ShowChoice(*m_node, texts.node);
    ShowChoice(*m_ayanamsa, texts.ayanamsa);
    const bool ready = !std::holds_alternative<BirthData>(texts.entry.Data);
    for (QWidget *field : {static_cast<QWidget *>(m_place),
                           static_cast<QWidget *>(m_now),
                           static_cast<QWidget *>(m_latitude),
                           static_cast<QWidget *>(m_longitude),
                           static_cast<QWidget *>(m_houses),
                           static_cast<QWidget *>(m_node),
                           static_cast<QWidget *>(m_ayanamsa)})
        field->setEnabled(!ready);
    m_refusal->hide();
    showReadings();
}

void ChartDataDialog::showReadings()
{
    const ChartEntry &shown = m_charts[std::size_t(m_shown - 1)].entry;
    const bool ready = !std::holds_alternative<BirthData>(shown.Data);
    const bool timed = !ready && !m_now->isChecked();
    for (QWidget *field : {static_cast<QWidget *>(m_date),
                           static_cast<QWidget *>(m_timeUnknown),
                           static_cast<QWidget *>(m_calendar),
                           static_cast<QWidget *>(m_zone)})
        field->setEnabled(timed);
    m_time->setEnabled(timed && !m_timeUnknown->isChecked());
    const DateReading date = ReadBirthDate(m_date->text(), ChoiceShown<ChartCalendar>(*m_calendar));
    m_dateRead->setText(date.ok()
                            ? BirthDateShown(date.Date, ChoiceShown<ChartCalendar>(*m_calendar))
                            : date.Error);
    const TimeReading time = ReadBirthTime(m_time->text());
    m_timeRead->setText(m_timeUnknown->isChecked() ? QStringLiteral("noon, no houses")
                        : time.ok()                ? BirthTimeText(time.Time)
                                                   : time.Error);
    for (QLabel *reading : {m_dateRead, m_timeRead})
        reading->setVisible(timed);
    auto show = [](QLabel *label, const CoordinateReading &reading, QString (*text)(double)) {
        label->setText(reading.ok() ? text(*reading.Degrees) : reading.Error);
    };
    show(m_latitudeRead, ReadLatitude(m_latitude->text()), LatitudeText);
    show(m_longitudeRead, ReadLongitude(m_longitude->text()), LongitudeText);
    if (const auto *derived = std::get_if<DerivedChartEntry>(&shown.Data)) {
        m_moment->setText(
            QStringLiteral("A %1 chart of the chart file, kept as it is")
                .arg(QString::fromLatin1(NameOfChoice(ChartKindNames, derived->Kind))));
        return;
    }
    if (ready) {
        m_moment->setText(QStringLiteral("Positions given by the chart file, kept as they are"));
        return;
    }
    // The moment needs no place, only the longitude for local mean time: a place not yet typed
    // is told beside its field, not here.
    ChartTexts moment = textsShown();
    if (!ReadLatitude(moment.latitude).ok())
        moment.latitude = QStringLiteral("0");
    if (moment.zone.trimmed() != QLatin1String(LocalMeanTimeName) &&
        !ReadLongitude(moment.longitude).ok())
        moment.longitude = QStringLiteral("0");
    const ChartReading reading = read(moment);
    if (!reading.entry) {
        m_moment->setText(reading.reason);
        return;
    }
    QString summary = SummariseMoment(std::get<BirthData>(reading.entry->Data)).Text;
    const ChartTexts &shownTexts = m_charts[std::size_t(m_shown - 1)];
    if (!shownTexts.zoneSource.isEmpty())
        summary += QStringLiteral(" \u00B7 zone %1, %2")
                       .arg(moment.zone.trimmed(), shownTexts.zoneSource);
    m_moment->setText(summary);
}

void ChartDataDialog::lookUpPlace(const QString &typed)
{
    m_matches =
        typed.trimmed().isEmpty() ? std::vector<AtlasPlace>() : m_atlas.find(typed, PlaceMatches);
    QStringList labels;
    for (const AtlasPlace &place : m_matches)
        labels << place.label();
    m_matchLabels->setStringList(labels);
    if (labels.isEmpty())
        return;
    // Wide enough for the longest "Name, Region, Country", which the field may not be.
    QCompleter &completer = *m_place->completer();
    int widest = m_place->width();
    for (const QString &label : labels)
        widest = std::max(widest, completer.popup()->fontMetrics().horizontalAdvance(label));
    constexpr int ScrollBarRoom = 40;
    completer.complete(QRect(0, 0, widest + ScrollBarRoom, m_place->height()));
}

void ChartDataDialog::placeChosen(int match)
{
    if (match < 0 || std::size_t(match) >= m_matches.size())
        return;
    const AtlasPlace &place = m_matches[std::size_t(match)];
    m_place->setText(place.label());
    m_latitude->setText(LatitudeFieldText(place.Latitude));
    m_longitude->setText(LongitudeFieldText(place.Longitude));
    m_zone->setCurrentText(place.Zone);
    ChartTexts &texts = m_charts[std::size_t(m_shown - 1)];
    texts.zoneByProgram = true;
    texts.zoneSource.clear();
    showReadings();
}

void ChartDataDialog::lookUpZone(const QString &typed)
{
    // The user's own zone: coordinates typed later leave it.
    ChartTexts &texts = m_charts[std::size_t(m_shown - 1)];
    texts.zoneByProgram = typed.trimmed().isEmpty();
    texts.zoneSource.clear();
    m_zoneMatches->clear();
    for (const ZoneMatch &match : MatchZones(typed, m_atlas, ZoneMatches)) {
        auto *item = new QStandardItem(match.Label);
        item->setData(match.Zone, ZoneNameRole);
        m_zoneMatches->appendRow(item);
    }
    if (m_zoneMatches->rowCount() > 0)
        m_zone->completer()->complete();
    showReadings();
}

void ChartDataDialog::coordinatesTyped()
{
    ChartTexts &texts = m_charts[std::size_t(m_shown - 1)];
    if (!texts.zoneByProgram && !m_zone->currentText().trimmed().isEmpty())
        return;
    const CoordinateReading latitude = ReadLatitude(m_latitude->text());
    const CoordinateReading longitude = ReadLongitude(m_longitude->text());
    if (!latitude.ok() || !longitude.ok())
        return;
    const std::vector<NearPlace> near = m_atlas.nearest(*latitude.Degrees, *longitude.Degrees);
    if (near.empty())
        return;
    texts.zoneByProgram = true;
    texts.zoneSource = QStringLiteral("from %1, %2 km")
                           .arg(near.front().Place.Name)
                           .arg(qRound(near.front().DistanceKm));
    m_zone->setCurrentText(near.front().Place.Zone);
    showReadings();
}
