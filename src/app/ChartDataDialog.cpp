#include "app/ChartDataDialog.h"

#include "chart/BirthTimeText.h"
#include "chart/ChartFileKeys.h"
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
#include <QListView>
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

constexpr NamedChoice<ChartKind> KindCaptions[] = {
    {ChartKind::Natal, "Birth (natal)"},
    {ChartKind::Transits, "Transits"},
    {ChartKind::Progressed, "Secondary progressions"},
    {ChartKind::Directed, "Solar-arc directions"},
    {ChartKind::SolarReturn, "Solar return"},
    {ChartKind::LunarReturn, "Lunar return"},
    {ChartKind::Composite, "Composite"},
    {ChartKind::Davison, "Davison"},
};

constexpr NamedChoice<ProgressedAngles> AnglesCaptions[] = {
    {ProgressedAngles::SolarArc, "Solar arc"},
    {ProgressedAngles::Naibod, "Naibod"},
    {ProgressedAngles::Quotidian, "Quotidian"},
};

// The houses combo's last entry: a derived chart takes the houses of the chart it is of.
constexpr int HousesOfItsChart = -1;

// The keys a chart of this kind may give in a chart file: the dialog offers the same fields.
std::span<const QLatin1String> FieldsTaken(ChartKind kind)
{
    if (kind == ChartKind::Natal)
        return ChartFileKeys::BirthFields;
    for (const ChartFileKeys::KindFields &entry : ChartFileKeys::DerivedFields)
        if (entry.kind == kind)
            return entry.fields;
    return {};
}

bool Takes(ChartKind kind, QLatin1String key)
{
    const std::span<const QLatin1String> fields = FieldsTaken(kind);
    return std::find(fields.begin(), fields.end(), key) != fields.end();
}

QString KindCaption(ChartKind kind)
{
    return QString::fromLatin1(NameOfChoice(KindCaptions, kind));
}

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
    , m_kind(new QComboBox(this))
    , m_of(new QComboBox(this))
    , m_ofSecond(new QComboBox(this))
    , m_year(new QSpinBox(this))
    , m_angles(new QComboBox(this))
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
        {m_kind, "chartKind"},
        {m_of, "chartOf"},
        {m_ofSecond, "chartOfSecond"},
        {m_year, "chartYear"},
        {m_angles, "chartAngles"},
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
    m_houses->addItem(QStringLiteral("As the chart it is of"), HousesOfItsChart);
    AddChoices(*m_kind, KindCaptions);
    AddChoices(*m_angles, AnglesCaptions);
    for (int c = 1; c <= MaxCharts; ++c) {
        m_of->addItem(QString::number(c));
        m_ofSecond->addItem(QString::number(c));
    }
    m_year->setRange(1, 2999);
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
    layout->addRow(QStringLiteral("&Kind:"), m_kind);
    auto *ofRow = new QHBoxLayout;
    ofRow->addWidget(m_of);
    auto *andLabel = new QLabel(QStringLiteral("and &chart"), this);
    andLabel->setBuddy(m_ofSecond);
    ofRow->addWidget(andLabel);
    ofRow->addWidget(m_ofSecond);
    ofRow->addStretch(1);
    auto *ofLabel = new QLabel(QStringLiteral("O&f chart:"), this);
    ofLabel->setBuddy(m_of);
    layout->addRow(ofLabel, ofRow);
    layout->addRow(QStringLiteral("Yea&r of the return:"), m_year);
    layout->addRow(QStringLiteral("Progressed angle&s:"), m_angles);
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
    connect(m_kind, &QComboBox::currentIndexChanged, this, &ChartDataDialog::kindChosen);
    for (QComboBox *box : {m_of, m_ofSecond, m_angles, m_houses})
        connect(box, &QComboBox::currentIndexChanged, this, &ChartDataDialog::showReadings);
    connect(m_year, &QSpinBox::valueChanged, this, &ChartDataDialog::showReadings);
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
        texts.kind = derived->Kind;
        texts.name = derived->Name;
        texts.of = derived->Of.empty() ? 1 : derived->Of.front();
        texts.ofSecond = derived->Of.size() > 1 ? derived->Of[1] : (texts.of == 1 ? 2 : 1);
        texts.place = derived->Place;
        texts.now = derived->Now;
        texts.date = derived->Date.isValid()
                         ? BirthDateText(derived->Date, ChartCalendar::Gregorian)
                         : QString();
        texts.time = derived->Time.isValid() ? derived->Time.toString(QStringLiteral("HH:mm:ss"))
                                             : QString();
        texts.zone = derived->Zone;
        texts.year = derived->Year > 0 ? derived->Year : QDate::currentDate().year();
        if (derived->Latitude && derived->Longitude) {
            texts.latitude = LatitudeFieldText(*derived->Latitude);
            texts.longitude = LongitudeFieldText(*derived->Longitude);
        }
        texts.housesOfItsChart = !derived->Houses;
        texts.houses = derived->Houses.value_or(HouseSystem::Placidus);
        texts.angles = derived->Angles.value_or(ProgressedAngles::SolarArc);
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
    texts.year = QDate::currentDate().year();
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

ChartDataDialog::ChartReading ChartDataDialog::read(const ChartTexts &texts, int chart) const
{
    ChartReading reading;
    ChartEntry entry = texts.entry;
    if (auto *ready = std::get_if<ReadyChartEntry>(&entry.Data)) {
        ready->Name = texts.name.trimmed();
        reading.entry = entry;
        return reading;
    }
    if (texts.kind != ChartKind::Natal)
        return readDerived(texts, chart);
    if (!std::holds_alternative<BirthData>(entry.Data))
        entry.Data = BirthData{};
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

// A derived chart gives only the fields its kind takes in a chart file; those it leaves as they
// were given (a file's own house system or angles) stay given.
ChartDataDialog::ChartReading ChartDataDialog::readDerived(const ChartTexts &texts, int chart) const
{
    namespace Key = ChartFileKeys;
    ChartReading reading;
    auto refuse = [&reading](QWidget *field, const char *name, const QString &reason) {
        reading.field = field;
        reading.reason = QString::fromLatin1(name) + QStringLiteral(": ") + reason;
        return reading;
    };
    const auto *given = std::get_if<DerivedChartEntry>(&texts.entry.Data);
    const ChartKind kind = texts.kind;
    DerivedChartEntry derived;
    derived.Kind = kind;
    derived.Name = texts.name.trimmed();

    const int count = m_count->value();
    const std::pair<QComboBox *, int> ofs[] = {{m_of, texts.of}, {m_ofSecond, texts.ofSecond}};
    for (int k = 0; k < ChartsDerivedFrom(kind); ++k) {
        const auto [field, of] = ofs[k];
        const char *name = k == 0 ? "Of chart" : "And chart";
        if (of == chart)
            return refuse(field, name, QStringLiteral("a chart cannot be derived from itself"));
        if (of < 1 || of > count)
            return refuse(field,
                          name,
                          QStringLiteral("chart %1 is not among the %2 charts").arg(of).arg(count));
        if (k == 1 && of == texts.of)
            return refuse(field, name, QStringLiteral("the two charts must differ"));
        derived.Of.push_back(of);
    }

    if (Takes(kind, Key::Date)) {
        derived.Now = texts.now;
        if (!derived.Now) {
            if (texts.date.trimmed().isEmpty())
                return refuse(m_date, "Date", QStringLiteral("give a date, or tick Now"));
            const DateReading date = ReadBirthDate(texts.date, ChartCalendar::Gregorian);
            if (!date.ok())
                return refuse(m_date, "Date", date.Error);
            derived.Date = date.Date;
        }
    }
    if (Takes(kind, Key::Time) && !derived.Now && !texts.time.trimmed().isEmpty()) {
        const TimeReading time = ReadBirthTime(texts.time);
        if (!time.ok())
            return refuse(m_time, "Time", time.Error);
        derived.Time = time.Time;
    }
    if (Takes(kind, Key::Zone) && !texts.zone.trimmed().isEmpty()) {
        derived.Zone = ZoneSpelledAs(texts.zone).value_or(texts.zone.trimmed());
        if (!IsZoneName(derived.Zone))
            return refuse(m_zone,
                          "Zone",
                          QStringLiteral("unknown time zone \"%1\": give a name such as "
                                         "\"Europe/Paris\", an offset such as \"+05:30\", or "
                                         "nothing for the zone of the chart it is of")
                              .arg(derived.Zone));
    }
    if (Takes(kind, Key::Year))
        derived.Year = texts.year;
    if (Takes(kind, Key::Place))
        derived.Place = texts.place.trimmed();
    if (Takes(kind, Key::Latitude) &&
        !(texts.latitude.trimmed().isEmpty() && texts.longitude.trimmed().isEmpty())) {
        const CoordinateReading latitude = ReadLatitude(texts.latitude);
        if (!latitude.ok())
            return refuse(m_latitude, "Latitude", latitude.Error);
        const CoordinateReading longitude = ReadLongitude(texts.longitude);
        if (!longitude.ok())
            return refuse(m_longitude, "Longitude", longitude.Error);
        derived.Latitude = *latitude.Degrees;
        derived.Longitude = *longitude.Degrees;
    }
    if (Takes(kind, Key::Houses) && !texts.housesOfItsChart)
        derived.Houses = texts.houses;
    if (Takes(kind, Key::Angles) &&
        (texts.angles != ProgressedAngles::SolarArc || (given && given->Angles)))
        derived.Angles = texts.angles;

    ChartEntry entry = texts.entry;
    entry.Data = derived;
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
        const ChartReading reading = read(texts, chart);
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
    const ChartReading reading = read(textsShown(), m_shown);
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
    const int houses = m_houses->currentData().toInt();
    texts.housesOfItsChart = houses == HousesOfItsChart;
    if (!texts.housesOfItsChart)
        texts.houses = static_cast<HouseSystem>(houses);
    texts.node = ChoiceShown<LunarNode>(*m_node);
    texts.ayanamsa = ChoiceShown<Ayanamsa>(*m_ayanamsa);
    texts.kind = ChoiceShown<ChartKind>(*m_kind);
    texts.of = m_of->currentIndex() + 1;
    texts.ofSecond = m_ofSecond->currentIndex() + 1;
    texts.year = m_year->value();
    texts.angles = ChoiceShown<ProgressedAngles>(*m_angles);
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
    const bool derived = texts.kind != ChartKind::Natal;
    const int housesOfItsChart = m_houses->findData(HousesOfItsChart);
    qobject_cast<QListView *>(m_houses->view())->setRowHidden(housesOfItsChart, !derived);
    if (derived && texts.housesOfItsChart)
        m_houses->setCurrentIndex(housesOfItsChart);
    else
        ShowChoice(*m_houses, texts.houses);
    ShowChoice(*m_node, texts.node);
    ShowChoice(*m_ayanamsa, texts.ayanamsa);
    {
        const QSignalBlocker blocker(m_kind);
        ShowChoice(*m_kind, texts.kind);
    }
    m_of->setCurrentIndex(texts.of - 1);
    m_ofSecond->setCurrentIndex(texts.ofSecond - 1);
    m_year->setValue(texts.year > 0 ? texts.year : QDate::currentDate().year());
    ShowChoice(*m_angles, texts.angles);
    m_refusal->hide();
    showReadings();
}

// The fields a chart's kind takes in a chart file are the ones open to it; a birth's date, time
// and zone are closed for "Now", its time for "Time unknown"; ready positions give a name only.
void ChartDataDialog::enableFieldsOfKind(const ChartTexts &texts)
{
    namespace Key = ChartFileKeys;
    const bool ready = std::holds_alternative<ReadyChartEntry>(texts.entry.Data);
    const ChartKind kind = texts.kind;
    const bool now = m_now->isChecked();
    const bool birth = kind == ChartKind::Natal;
    const auto takes = [&](QLatin1String key) { return !ready && Takes(kind, key); };
    const std::pair<QWidget *, bool> fields[] = {
        {m_kind, !ready && (m_shown > 1 || !birth)},
        {m_of, !ready && !birth},
        {m_ofSecond, !ready && ChartsDerivedFrom(kind) == 2 && !birth},
        {m_year, takes(Key::Year)},
        {m_angles, takes(Key::Angles)},
        {m_place, takes(Key::Place)},
        {m_now, takes(Key::Date)},
        {m_date, takes(Key::Date) && !now},
        {m_time, takes(Key::Time) && !now && !(birth && m_timeUnknown->isChecked())},
        {m_timeUnknown, birth && takes(Key::Time) && !now},
        {m_calendar, takes(Key::Calendar) && !now},
        {m_zone, takes(Key::Zone) && !(birth && now)},
        {m_latitude, takes(Key::Latitude)},
        {m_longitude, takes(Key::Longitude)},
        {m_houses, takes(Key::Houses)},
        {m_node, takes(Key::Node)},
        {m_ayanamsa, takes(Key::Ayanamsa)},
    };
    for (const auto &[field, open] : fields)
        field->setEnabled(open);
}

void ChartDataDialog::kindChosen()
{
    storeFields();
    ChartTexts &texts = m_charts[std::size_t(m_shown - 1)];
    if (texts.kind == ChartKind::Natal) {
        texts.entry.Data = BirthData{};
    } else {
        if (!std::holds_alternative<DerivedChartEntry>(texts.entry.Data)) {
            // A chart made derived starts of chart 1 (chart 1 of chart 2), at the present moment
            // unless a date was typed, in the zone of the chart it is of.
            texts.of = m_shown == 1 ? 2 : 1;
            texts.ofSecond = texts.of == 1 ? 2 : 1;
            texts.now = texts.date.trimmed().isEmpty();
            texts.housesOfItsChart = true;
            if (texts.zoneByProgram)
                texts.zone.clear();
        }
        DerivedChartEntry derived;
        derived.Kind = texts.kind;
        texts.entry.Data = derived;
    }
    loadFields();
}

void ChartDataDialog::showReadings()
{
    const ChartTexts texts = textsShown();
    enableFieldsOfKind(texts);
    const bool ready = std::holds_alternative<ReadyChartEntry>(texts.entry.Data);
    const bool timed = !ready && !m_now->isChecked();
    const DateReading date = ReadBirthDate(m_date->text(), ChoiceShown<ChartCalendar>(*m_calendar));
    m_dateRead->setText(date.ok()
                            ? BirthDateShown(date.Date, ChoiceShown<ChartCalendar>(*m_calendar))
                            : date.Error);
    const TimeReading time = ReadBirthTime(m_time->text());
    m_timeRead->setText(m_timeUnknown->isChecked() ? QStringLiteral("noon, no houses")
                        : time.ok()                ? BirthTimeText(time.Time)
                                                   : time.Error);
    if (texts.kind != ChartKind::Natal && m_time->text().trimmed().isEmpty())
        m_timeRead->setText(QStringLiteral("none given: 12:00"));
    m_dateRead->setVisible(timed && Takes(texts.kind, ChartFileKeys::Date));
    m_timeRead->setVisible(timed && Takes(texts.kind, ChartFileKeys::Time));
    auto show = [](QLabel *label, const CoordinateReading &reading, QString (*text)(double)) {
        label->setText(reading.ok() ? text(*reading.Degrees) : reading.Error);
    };
    show(m_latitudeRead, ReadLatitude(m_latitude->text()), LatitudeText);
    show(m_longitudeRead, ReadLongitude(m_longitude->text()), LongitudeText);
    // A derived chart's place is its own only when given: blank says nothing.
    const bool ownPlace = texts.kind == ChartKind::Natal ||
                          !(m_latitude->text().trimmed().isEmpty() &&
                            m_longitude->text().trimmed().isEmpty());
    for (QLabel *reading : {m_latitudeRead, m_longitudeRead})
        reading->setVisible(!ready && m_latitude->isEnabled() && ownPlace);
    if (ready) {
        m_moment->setText(QStringLiteral("Positions given by the chart file, kept as they are"));
        return;
    }
    if (texts.kind != ChartKind::Natal) {
        m_moment->setText(derivedSummary(texts));
        return;
    }
    // The moment needs no place, only the longitude for local mean time: a place not yet typed
    // is told beside its field, not here.
    ChartTexts moment = texts;
    if (!ReadLatitude(moment.latitude).ok())
        moment.latitude = QStringLiteral("0");
    if (moment.zone.trimmed() != QLatin1String(LocalMeanTimeName) &&
        !ReadLongitude(moment.longitude).ok())
        moment.longitude = QStringLiteral("0");
    const ChartReading reading = read(moment, m_shown);
    if (!reading.entry) {
        m_moment->setText(reading.reason);
        return;
    }
    QString summary = SummariseMoment(std::get<BirthData>(reading.entry->Data)).Text;
    if (!texts.zoneSource.isEmpty())
        summary +=
            QStringLiteral(" \u00B7 zone %1, %2").arg(moment.zone.trimmed(), texts.zoneSource);
    m_moment->setText(summary);
}

// "Transits of chart 1, for 2026-12-18 10:00:00 in the zone of chart 1", or why the fields cannot
// be read.
QString ChartDataDialog::derivedSummary(const ChartTexts &texts) const
{
    const ChartReading reading = readDerived(texts, m_shown);
    if (!reading.entry)
        return reading.reason;
    const DerivedChartEntry &derived = std::get<DerivedChartEntry>(reading.entry->Data);
    QStringList of;
    for (int chart : derived.Of)
        of << QStringLiteral("chart %1").arg(chart);
    QString text =
        QStringLiteral("%1 of %2").arg(KindCaption(derived.Kind), of.join(QStringLiteral(" and ")));
    const QString zone = derived.Zone.isEmpty()
                             ? QStringLiteral("the zone of chart %1").arg(derived.Of.front())
                             : derived.Zone;
    if (derived.Now)
        text += QStringLiteral(", for the moment the chart is drawn");
    else if (derived.Date.isValid())
        text += QStringLiteral(", for %1 %2 in %3")
                    .arg(derived.Date.toString(Qt::ISODate),
                         derived.Kind == ChartKind::LunarReturn
                             ? QStringLiteral("(the first return from 00:00)")
                             : (derived.Time.isValid() ? derived.Time : QTime(12, 0))
                                   .toString(QStringLiteral("HH:mm:ss")),
                         zone);
    if (derived.Kind == ChartKind::SolarReturn)
        text += QStringLiteral(", in %1").arg(derived.Year);
    if (derived.Latitude)
        text += QStringLiteral(", at %1 %2")
                    .arg(LatitudeText(*derived.Latitude), LongitudeText(*derived.Longitude));
    return text;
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
