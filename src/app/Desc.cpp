#include "app/Desc.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Desc::Desc(const QString &description, QWidget *parent)
    : QDialog(parent)
    , m_text1(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Wheel Description"));
    auto *label = new QLabel(QStringLiteral("Enter Description of Wheel"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setMaxLength(MaxLength);
    m_text1->setText(description.trimmed());
    m_text1->selectAll();

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_text1);
    layout->addWidget(buttons);
}

QString Desc::text() const
{
    return m_text1->text().trimmed();
}
