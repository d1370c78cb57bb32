/*
 * Sets the application's name, domain and version as it is built, creates the shared project
 * record on Open only if none exists yet, and wraps event delivery in notify so that an exception
 * escaping any handler is reported rather than ending the process. UnhandledException is static,
 * so code without the application object can call it too.
 */
#include "app/application.h"

#include "core/errorreporting.h"
#include "app/windowstate.h"
#include "core/version.h"

TarvoselApplication::TarvoselApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tarvosel"));
    setOrganizationDomain(QStringLiteral("quenmar.com"));
    setApplicationVersion(QStringLiteral(TARVOSEL_VERSION));
}

void TarvoselApplication::Open()
{
    // A second Open keeps the project already there.
    if (!Globals::SysVal)
        Globals::SysVal = std::make_shared<SystemType>();
}

bool TarvoselApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UnhandledException(std::current_exception());
        // False marks the event as unhandled, and the event loop carries on.
        return false;
    }
}

void TarvoselApplication::UnhandledException(std::exception_ptr error)
{
    using namespace ErrorReportingProperties;
    // The wrapped error supplies the message and error number carried into the new exception.
    const auto caught = ErrorReport_Wrap(error);
    // A plain exception: its kind reads "Unknown Exception"; stage and module stay.
    ErrorReport_Err = std::make_shared<RuntimeException>(QStringLiteral("UnHandled Exception - ") + caught->message(),
                                                         caught->errorNumber());
    ErrorReport_Show();
}
