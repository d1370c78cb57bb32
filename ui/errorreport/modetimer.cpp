#include "ui/errorreport/modetimer.h"

ModeTimer::ModeTimer(int periodMs, QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5% early; the quit must never come before its delay.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(periodMs);
    connect(&m_timer, &QTimer::timeout, this, &ModeTimer::action);
}

void ModeTimer::setMode(int mode)
{
    m_mode = mode == 1 ? 1 : 0;
    if (m_mode == 0)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void ModeTimer::reset()
{
    if (m_mode == 1)
        m_timer.start();
}

void ModeTimer::arm()
{
    setMode(1);
    reset();
}
