#include "app/PreviewBox.h"

#include <QPainter>

PreviewBox::PreviewBox(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewBox::fitSurface()
{
    const QSize interior = contentsRect().size();
    m_surface.Resize(interior.width(), interior.height());
    m_surface.CentreOrigin();
}

void PreviewBox::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.translate(contentsRect().topLeft());
        m_surface.PaintTo(painter);
    }
    QFrame::paintEvent(event); // the sunken border
}
