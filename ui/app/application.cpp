/*
 * Names the application, keeps it running after the splash closes and creates the project record
 * before the splash window. Documents from the command line or the desktop's file-open events go
 * through the main-window accessor. Exceptions escaping any event handler are caught in notify and
 * passed to the unhandled-error report.
 */
#include "ui/app/application.h"

#include "engine/core/errorreporting.h"
#include "ui/app/mainwindowaccess.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/messagesinfront.h"
#include "ui/shell/windowstate.h"
#include "ui/shell/wsplash.h"

#include <QFileOpenEvent>

using ErrorReportingProperties::guarded;

App::App(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tarvosel"));
    setOrganizationDomain(QStringLiteral("quenmar.com"));
    setApplicationVersion(ShortVersion);
    // The program ends when the main window closes, not when the splash
    // (the only window for a moment) does.
    setQuitOnLastWindowClosed(false);
    // Parented to the application, so it lives and is deleted with it.
    new MessagesInFront(this);
}

App* App::instance() { return qobject_cast<App*>(QCoreApplication::instance()); }

void App::startUp(const QStringList& documents)
{
    // Runs before the splash window is made, so Globals::SysVal exists by then.
    Event_Open();
    // The default window; it lives on as the one splash window.
    (void)wSplash::instance();
    // Queued, so each document opens from the event loop after startUp has returned and the splash
    // exists, not during start-up itself.
    for (const QString& path : documents)
        QMetaObject::invokeMethod(
            this, [this, path] { Event_OpenDocument(path); }, Qt::QueuedConnection);
}

void App::Event_Open()
{
    guarded(QStringLiteral("App_Open"), [](std::int64_t&) {
        // The record is made only when absent, so a second Open call keeps the same one.
        if (!Globals::SysVal)
            Globals::SysVal = std::make_shared<SystemType>();
    });
}

void App::Event_OpenDocument(const QString& path)
{
    guarded(QStringLiteral("OpenDocument"), [&path](std::int64_t&) {
        wMain* window = MainWindow::get();
        MainWindow::openDocument(*window, path);
    });
}

bool App::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        Event_OpenDocument(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    return QApplication::event(event);
}

bool App::notify(QObject* receiver, QEvent* event)
{
    // Catching here stops an exception from unwinding through Qt's event dispatch; after the
    // report, the event counts as not handled.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Event_UnhandledException(std::current_exception());
        return false;
    }
}

bool App::Event_UnhandledException(const std::exception_ptr& error)
{
    return ErrorReportingProperties::ErrorReport_Unhandled(error);
}
