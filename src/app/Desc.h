// The wheel description dialog: one line of at most 80 characters whose text is all selected
// whenever it gets the focus, by key or by mouse; OK gives the text with the blanks around it
// removed, Cancel changes nothing. F1 asks for the dialog's help topic.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class Desc : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaxLength = 80;

    // Text1 starts with the description without its leading and trailing blanks.
    explicit Desc(const QString &description, QWidget *parent = nullptr);

    // The text as OK stores it: without leading and trailing blanks.
    QString text() const;

    QLineEdit &Text1() { return *m_text1; }
    QPushButton &OKButton() { return *m_okButton; }
    QPushButton &CancelButton() { return *m_cancelButton; }

signals:
    // F1 was pressed: show the description dialog's help topic.
    void helpRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_text1;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    // The mouse press that gave Text1 the focus placed the cursor; its release selects again.
    bool m_selectOnRelease = false;
};
