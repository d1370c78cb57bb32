#include "ui/shell/messagesinfront.h"

#include "engine/core/errorreporting.h"
#include "ui/shell/wsplash.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

using ErrorReportingProperties::guarded;

MessagesInFront::MessagesInFront(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

QWidget* MessagesInFront::messageToKeepInFront(const QWidget* window)
{
    QWidget* message = QApplication::activeModalWidget();
    if (!message || !message->isVisible() || qobject_cast<const wSplash*>(message))
        return nullptr;
    if (!window || !window->isWindow())
        return nullptr;
    // Menus, tool tips and the like never cover a message for long.
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return nullptr;
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == message)
            return nullptr;
    return message;
}

bool MessagesInFront::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ZOrderChange:
    case QEvent::WindowActivate:
        if (watched->isWidgetType() && messageToKeepInFront(static_cast<QWidget*>(watched)))
            bringMessageForward();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void MessagesInFront::bringMessageForward()
{
    if (m_posted)
        return;
    m_posted = true;
    // Queued: the window being shown is mapped, raised and activated only
    // after its events; the message goes over it once all that is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_posted = false;
            guarded(QStringLiteral("MessagesInFront"), [](std::int64_t&) {
                QWidget* message = QApplication::activeModalWidget();
                if (!message || !message->isVisible() || qobject_cast<const wSplash*>(message))
                    return;
                message->raise();
                message->activateWindow();
            });
        },
        Qt::QueuedConnection);
}
