#include "app/OrbsDialog.h"

#include "design/UserDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr std::size_t PtolemaicCount = 5; // the table's first five
constexpr double OrbStep = 0.5;
constexpr int SwatchSize = 14;

// The line styles as the dialog offers them, in the order of AspectLine.
struct LineChoice
{
    AspectLine line;
    const char *caption;
    Qt::PenStyle pen;
};

constexpr std::array<LineChoice, 5> LineChoices = {{
    {AspectLine::Solid, "Solid", Qt::SolidLine},
    {AspectLine::Dashed, "Dashed", Qt::DashLine},
    {AspectLine::Dotted, "Dotted", Qt::DotLine},
    {AspectLine::DashDot, "Dash-dot", Qt::DashDotLine},
    {AspectLine::DashDotDot, "Dash-dot-dot", Qt::DashDotDotLine},
}};
constexpr bool InTheOrderOfTheStyles()
{
    for (std::size_t i = 0; i < LineChoices.size(); ++i)
        if (static_cast<std::size_t>(LineChoices[i].line) != i)
            return false;
    return std::size(AspectLineNames) == LineChoices.size();
}
static_assert(InTheOrderOfTheStyles());

constexpr int LineSampleWidth = 32;

struct GroupBox
{
    const char *caption;
    const char *name;
    bool AspectPointGroups::*member;
};

constexpr std::array<GroupBox, 4> PointGroupBoxes = {{
    {"&Planets", "chkPlanets", &AspectPointGroups::Planets},
    {"A&ngles (Ascendant, Midheaven, Vertex, East Point)", "chkAngles", &AspectPointGroups::Angles},
    {"N&odes", "chkNodes", &AspectPointGroups::Nodes},
    {"A&steroids", "chkAsteroids", &AspectPointGroups::Asteroids},
}};

// "semi-square" as "Semi-square (45°)".
QString Caption(const AspectKind &kind)
{
    QString name = QString::fromLatin1(kind.Name.data(), static_cast<qsizetype>(kind.Name.size()));
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return QStringLiteral("%1 (%2\u00b0)").arg(name).arg(kind.Angle);
}

QColor ToQColor(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF),
                  static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

QString AngleName(const AspectKind &kind)
{
    return QString::number(kind.Angle);
}

// A short line drawn in the style, as the wheel draws it.
QIcon LineSample(Qt::PenStyle style)
{
    QPixmap sample(LineSampleWidth, SwatchSize);
    sample.fill(Qt::transparent);
    QPainter painter(&sample);
    painter.setPen(QPen(Qt::black, 1, style));
    painter.drawLine(0, SwatchSize / 2, LineSampleWidth, SwatchSize / 2);
    return QIcon(sample);
}

QComboBox *LineBox(const AspectKind &kind, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmbLine") + AngleName(kind));
    box->setAccessibleName(QStringLiteral("Line of the ") + Caption(kind));
    box->setIconSize(QSize(LineSampleWidth, SwatchSize));
    for (const LineChoice &choice : LineChoices)
        box->addItem(LineSample(choice.pen), QString::fromLatin1(choice.caption));
    box->setCurrentIndex(static_cast<int>(kind.Line));
    return box;
}

QDoubleSpinBox *OrbBox(const AspectKind &kind,
                       double orb,
                       const char *name,
                       const char *accessibleName,
                       QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name) + AngleName(kind));
    box->setRange(0, MaxAspectOrb);
    box->setSingleStep(OrbStep);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral("\u00b0"));
    box->setValue(orb);
    box->setAccessibleName(QString::fromLatin1(accessibleName) + Caption(kind));
    return box;
}

} // namespace

OrbsDialog::OrbsDialog(const OrbChoices &choices, UserDialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_choices(choices)
{
    setWindowTitle(QStringLiteral("Aspects"));
    auto *layout = new QVBoxLayout(this);
    auto *aspects = new QHBoxLayout;
    aspects->addWidget(aspectGroup(QStringLiteral("Ptolemaic aspects"), 0, PtolemaicCount));
    aspects->addWidget(
        aspectGroup(QStringLiteral("Minor aspects"), PtolemaicCount, DefaultAspectKinds.size()));
    layout->addLayout(aspects);

    auto *points = new QGroupBox(QStringLiteral("Points taking part"), this);
    auto *pointsLayout = new QVBoxLayout(points);
    for (std::size_t g = 0; g < PointGroupBoxes.size(); ++g) {
        auto *box = new QCheckBox(QString::fromUtf8(PointGroupBoxes[g].caption), points);
        box->setObjectName(QString::fromLatin1(PointGroupBoxes[g].name));
        box->setChecked(m_choices.Groups.*PointGroupBoxes[g].member);
        pointsLayout->addWidget(box);
        m_groups[g] = box;
    }
    layout->addWidget(points);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QGroupBox *OrbsDialog::aspectGroup(const QString &title, std::size_t first, std::size_t last)
{
    auto *group = new QGroupBox(title, this);
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Within a chart"), group), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Between charts"), group), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Line"), group), 0, 4);
    for (std::size_t k = first; k < last; ++k) {
        const AspectKind &kind = m_choices.Aspects[k];
        AspectRow &row = m_rows[k];
        row.shown = new QCheckBox(Caption(kind), group);
        row.shown->setObjectName(QStringLiteral("chkAspect") + AngleName(kind));
        row.shown->setChecked(kind.Show);
        row.orb = OrbBox(kind, kind.Orb, "spnOrb", "Orb within a chart of the ", group);
        row.orbBetween =
            OrbBox(kind, kind.OrbBetween, "spnOrbBetween", "Orb between charts of the ", group);
        row.colour = new QPushButton(group);
        row.colour->setObjectName(QStringLiteral("btnColour") + AngleName(kind));
        row.colour->setAccessibleName(QStringLiteral("Colour of the ") + Caption(kind));
        row.colour->setIconSize(QSize(SwatchSize, SwatchSize));
        connect(row.colour, &QPushButton::clicked, this, [this, k] { chooseColour(k); });
        showColour(k);
        row.line = LineBox(kind, group);
        const int line = static_cast<int>(k - first) + 1;
        grid->addWidget(row.shown, line, 0);
        grid->addWidget(row.orb, line, 1);
        grid->addWidget(row.orbBetween, line, 2);
        grid->addWidget(row.colour, line, 3);
        grid->addWidget(row.line, line, 4);
    }
    return group;
}

void OrbsDialog::chooseColour(std::size_t k)
{
    AspectKind &kind = m_choices.Aspects[k];
    if (const std::optional<Colour> colour =
            m_dialogs.chooseColor(kind.Colour, QStringLiteral("Colour of the ") + Caption(kind)))
        kind.Colour = *colour;
    showColour(k);
}

void OrbsDialog::showColour(std::size_t k)
{
    QPixmap swatch(SwatchSize, SwatchSize);
    swatch.fill(ToQColor(m_choices.Aspects[k].Colour));
    m_rows[k].colour->setIcon(QIcon(swatch));
}

OrbChoices OrbsDialog::choices() const
{
    OrbChoices result = m_choices;
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        result.Aspects[k].Show = m_rows[k].shown->isChecked();
        result.Aspects[k].Orb = m_rows[k].orb->value();
        result.Aspects[k].OrbBetween = m_rows[k].orbBetween->value();
        result.Aspects[k].Line =
            LineChoices[static_cast<std::size_t>(m_rows[k].line->currentIndex())].line;
    }
    for (std::size_t g = 0; g < PointGroupBoxes.size(); ++g)
        result.Groups.*PointGroupBoxes[g].member = m_groups[g]->isChecked();
    return result;
}
