// Chart -> "Aspects...": which aspects real charts draw, each with a check box, its orbs (within a
// chart and between two charts), its colour and its line style (the Ptolemaic aspects and the minor
// ones in groups of their own), and which kinds of point take part. The colour of an aspect is
// chosen in the colour dialog of the user's dialogs.
#pragma once

#include "chart/OrbChoices.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QPushButton;
class UserDialogs;

class OrbsDialog : public QDialog
{
    Q_OBJECT

public:
    OrbsDialog(const OrbChoices &choices, UserDialogs &dialogs, QWidget *parent = nullptr);

    // The choices as the dialog shows them.
    OrbChoices choices() const;

private:
    struct AspectRow
    {
        QCheckBox *shown = nullptr;
        QDoubleSpinBox *orb = nullptr;        // within a chart
        QDoubleSpinBox *orbBetween = nullptr; // between two charts
        QPushButton *colour = nullptr;
        QComboBox *line = nullptr;
    };

    QGroupBox *aspectGroup(const QString &title, std::size_t first, std::size_t last);
    void chooseColour(std::size_t k);
    void showColour(std::size_t k);

    UserDialogs &m_dialogs;
    OrbChoices m_choices;
    std::array<AspectRow, DefaultAspectKinds.size()> m_rows;
    std::array<QCheckBox *, 4> m_groups{};
};
