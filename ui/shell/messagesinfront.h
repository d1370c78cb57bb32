#pragma once
// Keeps an open message in front of the program's other windows until it is
// answered. Start-up shows, raises and activates windows on timers of its
// own (the splash closing shows the main window); a window shown after a
// message would cover it, and the program would look frozen behind a modal
// message no one can see. A window manager keeps a message above its own
// parent at most; without one, nothing does.

#include <QObject>

class MessagesInFront final : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application from now on.
    explicit MessagesInFront(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bringMessageForward();
    bool m_posted = false;
};
