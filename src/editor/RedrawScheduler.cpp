#include "editor/RedrawScheduler.h"

RedrawScheduler::RedrawScheduler(std::function<void()> redraw, QObject *parent)
    : QObject(parent)
    , m_redraw(std::move(redraw))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RedrawScheduler::Fire);
}

void RedrawScheduler::Restart()
{
    m_timer.stop();
    m_timer.start();
}

void RedrawScheduler::Fire()
{
    m_timer.stop();
    m_redraw();
}
