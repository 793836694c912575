#include "app/PropertyListBox.h"

#include "editor/PropertyGrid.h"

#include <QMouseEvent>
#include <QPainter>

PropertyListBox::PropertyListBox(const PropertyGrid &grid, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PropertyListBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_grid.Picture());
}

void PropertyListBox::mousePressEvent(QMouseEvent *event)
{
    if (pressed)
        pressed(event->position().y());
}
