#include "ui/shell/messagesinfront.h"

#include "engine/core/errorreporting.h"
#include "ui/shell/wsplash.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

using ErrorReportingProperties::guarded;

namespace {

// The open modal window, unless it is the splash, which gives way to the
// main window as it always has.
QWidget* openMessage()
{
    QWidget* message = QApplication::activeModalWidget();
    if (!message || !message->isVisible() || qobject_cast<const wSplash*>(message))
        return nullptr;
    return message;
}

// True when `window` may have come over the open message: a plain window or
// dialog of its own, not the message nor one of the message's windows.
// Menus, tool tips and the like never cover a message for long.
bool mayCoverTheMessage(const QWidget& window, const QWidget& message)
{
    const Qt::WindowType type = window.windowType();
    if (!window.isWindow() || (type != Qt::Window && type != Qt::Dialog))
        return false;
    for (const QWidget* w = &window; w; w = w->parentWidget())
        if (w == &message)
            return false;
    return true;
}

} // namespace

MessagesInFront::MessagesInFront(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool MessagesInFront::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ZOrderChange:
    case QEvent::WindowActivate:
        if (watched->isWidgetType()) {
            const QWidget* message = openMessage();
            if (message && mayCoverTheMessage(*static_cast<QWidget*>(watched), *message))
                bringMessageForward();
        }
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
                if (QWidget* message = openMessage()) {
                    message->raise();
                    message->activateWindow();
                }
            });
        },
        Qt::QueuedConnection);
}
