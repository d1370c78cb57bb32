#pragma once
// Keeps an open message in front of the program's other windows until it is
// answered. Start-up shows, raises and activates windows on timers of its
// own (the splash closing shows the main window); without this, a window
// shown after a message would cover it, and the program would look frozen
// behind a modal message no one can see. Window managers keep a transient
// message above its own parent only, and no window manager keeps anything.

#include <QObject>

class QWidget;

class MessagesInFront final : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application from now on.
    explicit MessagesInFront(QObject* parent = nullptr);

    // The window a newly shown, raised or activated window must stay behind:
    // the open modal window, unless it is that window itself or one of its
    // own, or the splash (which gives way to the main window); nullptr when
    // nothing needs to move.
    static QWidget* messageToKeepInFront(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bringMessageForward();
    bool m_posted = false;
};
