// The chart collection's Edit dialog: every field of a record but its id and times, one line
// each (the note several), read as the CSV import reads them; OK refuses what cannot be read,
// naming the field.
#pragma once

#include "collection/CollectionRecord.h"

#include <QDialog>

#include <vector>

class QLabel;
class QWidget;

class CollectionRecordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CollectionRecordDialog(const CollectionRecord &record, QWidget *parent = nullptr);

    const CollectionRecord &record() const { return m_record; }
    void accept() override;

private:
    struct Editor
    {
        const RecordField *field;
        QWidget *widget;
    };

    CollectionRecord m_record;
    std::vector<Editor> m_editors;
    QLabel *m_refusal;
};
