#include "app/PictureSizeDialog.h"

#include "render/DrawingSurface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace {

QSpinBox *SideBox(int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(PictureSizeDialog::MinimumSide, PictureSizeDialog::MaximumSide);
    box->setSuffix(QStringLiteral(" px"));
    box->setValue(value);
    return box;
}

} // namespace

PictureSizeDialog::PictureSizeDialog(QSize proposed, double scale, QWidget *parent)
    : QDialog(parent)
    , m_width(SideBox(proposed.width(), this))
    , m_height(SideBox(proposed.height(), this))
    , m_keepProportions(new QCheckBox(QStringLiteral("&Keep proportions"), this))
    , m_heightPerWidth(proposed.width() > 0 ? double(proposed.height()) / proposed.width() : 1.0)
    , m_scale(new QDoubleSpinBox(this))
    , m_header(new QCheckBox(QStringLiteral("Data &header"), this))
    , m_legend(new QCheckBox(QStringLiteral("Aspect &legend"), this))
    , m_grid(new QCheckBox(QStringLiteral("Aspect &grid"), this))
    , m_paper(new QComboBox(this))
{
    // The paper choices, in the order of their index: Letter is odd, landscape the upper half.
    m_paper->addItems({QStringLiteral("A4"),
                       QStringLiteral("Letter"),
                       QStringLiteral("A4 landscape"),
                       QStringLiteral("Letter landscape")});
    m_scale->setRange(1.0, MaxDevicePixelRatio);
    m_scale->setDecimals(2);
    m_scale->setSingleStep(0.25);
    m_scale->setSuffix(QStringLiteral(" \u00D7"));
    m_scale->setValue(scale);
    setWindowTitle(QStringLiteral("Export Picture"));
    m_keepProportions->setChecked(true);
    connect(m_width, &QSpinBox::valueChanged, this, [this] {
        FollowSide(*m_width, *m_height, m_heightPerWidth);
    });
    connect(m_height, &QSpinBox::valueChanged, this, [this] {
        FollowSide(*m_height, *m_width, 1 / m_heightPerWidth);
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Width:"), m_width);
    layout->addRow(QStringLiteral("&Height:"), m_height);
    layout->addRow(m_keepProportions);
    layout->addRow(QStringLiteral("&Scale:"), m_scale);
    layout->addRow(m_header);
    layout->addRow(m_legend);
    layout->addRow(m_grid);
    layout->addRow(QStringLiteral("&Paper (PDF):"), m_paper);
    layout->addRow(buttons);
}

PictureSizeDialog::PictureSizeDialog(const PictureSize &proposed, QWidget *parent)
    : PictureSizeDialog(proposed.size, proposed.scale, parent)
{
    m_header->setChecked(proposed.header);
    m_legend->setChecked(proposed.legend);
    m_grid->setChecked(proposed.grid);
    m_paper->setCurrentIndex((proposed.letter ? 1 : 0) + (proposed.landscape ? 2 : 0));
}

PictureSize PictureSizeDialog::choice() const
{
    const int paper = m_paper->currentIndex();
    return {size(),
            scale(),
            m_header->isChecked(),
            m_legend->isChecked(),
            m_grid->isChecked(),
            paper % 2 == 1,
            paper >= 2};
}

QSize PictureSizeDialog::size() const
{
    return {m_width->value(), m_height->value()};
}

void PictureSizeDialog::FollowSide(QSpinBox &changed, QSpinBox &other, double otherPerChanged)
{
    if (!m_keepProportions->isChecked())
        return;
    const QSignalBlocker blocker(other);
    other.setValue(static_cast<int>(std::lround(changed.value() * otherPerChanged)));
}

double PictureSizeDialog::scale() const
{
    return m_scale->value();
}
