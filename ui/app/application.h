#pragma once
// The application object and the start-up order: document types, the
// application object, the project record, the splash window as the first
// window; the main window follows when the splash closes. Documents handed
// over by the desktop and exceptions that escape a handler are routed here.

#include "engine/core/version.h"

#include <QApplication>
#include <QStringList>
#include <exception>

class App : public QApplication {
    Q_OBJECT
public:
    static constexpr int MajorVersion = TARVOSEL_VERSION_MAJOR;
    static constexpr int MinorVersion = TARVOSEL_VERSION_MINOR;
    static constexpr int BugVersion = 0;
    static constexpr int NonReleaseVersion = 21600;
    static constexpr int StageCode = 3;
    static inline const QString LongVersion = QStringLiteral("Version " TARVOSEL_VERSION);
    static inline const QString ShortVersion = QStringLiteral(TARVOSEL_VERSION);

    App(int& argc, char** argv);

    // The one application object.
    static App* instance();

    // The start-up after the application object exists: the Open event, then
    // the splash window as the default window; documents named on the
    // command line are opened from the event loop afterwards.
    void startUp(const QStringList& documents = {});

    // Creates the project record, once; it is never replaced.
    void Event_Open();
    // Opens a document in the main window, creating the main window first
    // when there is none yet (the splash may still be up).
    void Event_OpenDocument(const QString& path);
    // Records an escaped exception as "UnHandled Exception - " + its message
    // and shows the error report; true when that was done.
    static bool Event_UnhandledException(const std::exception_ptr& error);

    // The old names of the Open event and of the exception route.
    void Open() { Event_Open(); }
    static void UnhandledException(const std::exception_ptr& error) { Event_UnhandledException(error); }

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};

using TarvoselApplication = App;
