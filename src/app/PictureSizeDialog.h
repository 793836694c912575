// Asks the width and height of a picture to export, in pixels, starting with the proposed size
// (the preview's, or the size last exported). While "Keep proportions" is checked, changing one
// side changes the other so that the picture keeps the proposed size's proportions. The scale is
// the device pixel ratio the picture is drawn at (2 gives twice the pixels each way), starting
// with the screen's. Below them, what the page around the wheel shows (a data header, an aspect
// legend, an aspect grid) and the paper of a PDF: A4 or Letter, upright or landscape.
#pragma once

#include "design/UserDialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

class PictureSizeDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MinimumSide = 16;
    static constexpr int MaximumSide = 4096;

    explicit PictureSizeDialog(QSize proposed, double scale = 1.0, QWidget *parent = nullptr);
    // The same with the page's options too.
    explicit PictureSizeDialog(const PictureSize &proposed, QWidget *parent);

    QSize size() const;
    double scale() const;
    // Everything chosen.
    PictureSize choice() const;

    QSpinBox &WidthBox() { return *m_width; }
    QSpinBox &HeightBox() { return *m_height; }
    QCheckBox &KeepProportions() { return *m_keepProportions; }
    QCheckBox &HeaderBox() { return *m_header; }
    QCheckBox &LegendBox() { return *m_legend; }
    QCheckBox &GridBox() { return *m_grid; }

private:
    void FollowSide(QSpinBox &changed, QSpinBox &other, double otherPerChanged);

    QSpinBox *m_width;
    QSpinBox *m_height;
    QCheckBox *m_keepProportions;
    double m_heightPerWidth;
    QDoubleSpinBox *m_scale;
    QCheckBox *m_header;
    QCheckBox *m_legend;
    QCheckBox *m_grid;
    QComboBox *m_paper;
};
