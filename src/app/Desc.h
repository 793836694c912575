// The wheel description dialog: one line of at most 80 characters, its text selected when it
// gets the focus; OK gives the text with the blanks around it removed.
#pragma once

#include <QDialog>

class QLineEdit;

class Desc : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaxLength = 80;

    explicit Desc(const QString &description, QWidget *parent = nullptr);

    // The text as OK stores it: without leading and trailing blanks.
    QString text() const;

    QLineEdit &Text1() { return *m_text1; }

private:
    QLineEdit *m_text1;
};
