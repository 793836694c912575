// Timer1: the preview is redrawn once, 250 milliseconds after the last of a burst of value
// changes. Each change restarts the full interval; the firing redraws and stops the timer.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class RedrawScheduler : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 250;

    explicit RedrawScheduler(std::function<void()> redraw, QObject *parent = nullptr);

    // Stops the timer and starts it again for the full interval.
    void Restart();
    bool IsPending() const { return m_timer.isActive(); }

    // The timer's handler: stops the timer and redraws. Tests call it instead of waiting.
    void Fire();

private:
    QTimer m_timer;
    std::function<void()> m_redraw;
};
