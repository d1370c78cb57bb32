#pragma once
// A timer with a mode (0 off, 1 single shot) and a reset that starts the
// period again. Reset runs only while the mode is 1; a timer that has fired
// keeps mode 1, so a later reset arms it again.

#include <QObject>
#include <QTimer>

class ModeTimer : public QObject {
    Q_OBJECT
public:
    explicit ModeTimer(int periodMs, QObject* parent = nullptr);

    int period() const { return m_timer.interval(); }
    void setPeriod(int ms) { m_timer.setInterval(ms); }
    int mode() const { return m_mode; }
    // Mode 0 stops the count; mode 1 starts it when it isn't running.
    void setMode(int mode);
    void reset();
    // Set to mode 1, then reset.
    void arm();
    bool isCounting() const { return m_timer.isActive(); }
    int remainingTimeForTests() const { return m_timer.remainingTime(); }

signals:
    void action();

private:
    QTimer m_timer;
    int m_mode = 0;
};
