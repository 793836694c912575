// The property grid's picture box: shows the grid's picture as it was last drawn and reports
// presses on it. It takes the focus on a click, so that the value combo loses it first and
// applies what was typed there.
#pragma once

#include <QWidget>

#include <functional>

class PropertyGrid;

class PropertyListBox : public QWidget
{
    Q_OBJECT

public:
    PropertyListBox(const PropertyGrid &grid, QWidget *parent = nullptr);

    std::function<void(double y)> pressed;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    const PropertyGrid &m_grid;
};
