/*
 * Asks for one line of text, trimmed both when it is filled in and when it is read back. An event
 * filter on the line edit makes a click that brings the focus select the whole text, with
 * m_selectOnRelease carrying that state from the focus event to the mouse release. F1 is passed on
 * as helpRequested, for the owner to answer.
 */
#include "app/Desc.h"

#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Desc::Desc(const QString &description, QWidget *parent)
    : QDialog(parent)
    , m_text1(new QLineEdit(this))
    , m_okButton(nullptr)
    , m_cancelButton(nullptr)
{
    setWindowTitle(QStringLiteral("Wheel Description"));
    auto *label = new QLabel(QStringLiteral("Enter Description of Wheel"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(m_text1);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // Set before the text, so that a longer description is cut to the limit as it is filled in.
    m_text1->setMaxLength(MaxLength);
    m_text1->setText(description.trimmed());
    m_text1->selectAll();
    m_text1->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    // Enter in the line edit then presses OK.
    m_okButton->setDefault(true);
    m_cancelButton = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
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

// Qt gives the focus before it delivers the press, so the events of a first click come as FocusIn,
// which sets the flag, then the press, which is swallowed, then the release, which selects all and
// clears the flag. A second click finds the flag clear and places the cursor as usual. Focus by
// Tab selects the text without setting the flag.
bool Desc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_text1)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        m_text1->selectAll();
        m_selectOnRelease = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
    } else if (event->type() == QEvent::MouseButtonPress && m_selectOnRelease) {
        // The click that gave the focus keeps the whole text selected: the line edit would
        // place the cursor, or start dragging the selection and drop it on release.
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && m_selectOnRelease) {
        m_selectOnRelease = false;
        m_text1->selectAll();
        return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Clears the flag if the focus goes before the release arrives, so a later release is not
        // swallowed.
        m_selectOnRelease = false;
    }
    return QDialog::eventFilter(watched, event);
}

// Only a plain F1 asks for help; other keys go to QDialog, which handles Enter and Escape.
void Desc::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        emit helpRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}
