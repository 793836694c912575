#include "app/PictureSizeDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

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

PictureSizeDialog::PictureSizeDialog(QSize proposed, QWidget *parent)
    : QDialog(parent)
    , m_width(SideBox(proposed.width(), this))
    , m_height(SideBox(proposed.height(), this))
{
    setWindowTitle(QStringLiteral("Picture Size"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Width:"), m_width);
    layout->addRow(QStringLiteral("&Height:"), m_height);
    layout->addRow(buttons);
}

QSize PictureSizeDialog::size() const
{
    return {m_width->value(), m_height->value()};
}
