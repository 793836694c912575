// Asks the width and height of a picture to export, in pixels, starting with the preview's.
#pragma once

#include <QDialog>

class QSpinBox;

class PictureSizeDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MinimumSide = 16;
    static constexpr int MaximumSide = 4096;

    explicit PictureSizeDialog(QSize proposed, QWidget *parent = nullptr);

    QSize size() const;

private:
    QSpinBox *m_width;
    QSpinBox *m_height;
};
