/*
 * Builds a form from the table of record fields and, on OK, reads the texts back into a copy of
 * the record. The copy replaces m_record only when both the fields and the record as a whole raise
 * no problem, so until then record() returns what the dialog was given. A problem is shown in the
 * form, which stays open with the texts as typed.
 */
#include "app/CollectionRecordDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Fields left out here keep their values, because accept() starts from a copy of the record. The
// keys are C strings, so qstrcmp compares their characters where == would compare addresses.
bool Editable(const RecordField &field)
{
    return field.kind != RecordFieldKind::Integer && qstrcmp(field.key, "added") != 0 &&
           qstrcmp(field.key, "changed") != 0;
}

// Turns "note" into "Note:". The key must not be empty, as its first character is replaced in
// place.
QString Caption(const char *key)
{
    QString caption = QString::fromLatin1(key);
    caption[0] = caption[0].toUpper();
    return caption + QLatin1Char(':');
}

} // namespace

CollectionRecordDialog::CollectionRecordDialog(const CollectionRecord &record, QWidget *parent)
    : QDialog(parent)
    , m_record(record)
    , m_refusal(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Edit Chart"));
    auto *form = new QFormLayout(this);
    for (const RecordField &field : RecordFields()) {
        if (!Editable(field))
            continue;
        QWidget *widget = nullptr;
        const QString text = RecordFieldText(field, record);
        if (qstrcmp(field.key, "note") == 0) {
            auto *edit = new QPlainTextEdit(text, this);
            // Tab moves on to the next field instead of entering a tab in the note.
            edit->setTabChangesFocus(true);
            widget = edit;
        } else {
            widget = new QLineEdit(text, this);
        }
        widget->setObjectName(QStringLiteral("txt_") + QString::fromLatin1(field.key));
        form->addRow(Caption(field.key), widget);
        // Keeps the field's address, so the table behind RecordFields() must outlive the dialog.
        m_editors.push_back({&field, widget});
    }
    m_refusal->setObjectName(QStringLiteral("lblRefusal"));
    m_refusal->setWordWrap(true);
    form->addRow(m_refusal);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CollectionRecordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CollectionRecordDialog::reject);
    form->addRow(buttons);
}

void CollectionRecordDialog::accept()
{
    std::vector<RecordFieldValue> values;
    for (const Editor &editor : m_editors) {
        // Null for the note, whose editor is the one QPlainTextEdit; the cast below relies on
        // there being just these two kinds.
        const auto *line = qobject_cast<QLineEdit *>(editor.widget);
        values.push_back({editor.field,
                          line ? line->text()
                               : static_cast<QPlainTextEdit *>(editor.widget)->toPlainText()});
    }
    CollectionRecord edited = m_record;
    QString problem = SetRecordFields(edited, values);
    if (problem.isEmpty())
        problem = RecordProblem(edited);
    if (!problem.isEmpty()) {
        m_refusal->setText(problem);
        return;
    }
    m_record = edited;
    QDialog::accept();
}
