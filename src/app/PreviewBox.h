// The preview: a sunken picture box whose interior shows the drawing surface the wheel is drawn
// on, picture and overlay together. It keeps its picture by itself, so a repaint never redraws
// the wheel; the owner resizes the surface with the box and redraws.
#pragma once

#include "render/DrawingSurface.h"

#include <QFrame>

class PreviewBox : public QFrame
{
    Q_OBJECT

public:
    explicit PreviewBox(QWidget *parent = nullptr);

    DrawingSurface &surface() { return m_surface; }

    // Gives the surface the interior's size with the origin at its centre; the picture is
    // cleared and must be drawn again.
    void fitSurface();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DrawingSurface m_surface;
};
