#pragma once
// The application object: routes any exception that escapes an event handler
// to the error report instead of ending the process.

#include <QApplication>

class TarvoselApplication : public QApplication {
    Q_OBJECT
public:
    TarvoselApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The application's Open event: creates the project record, once.
    void Open();

    // Records an escaped failure as "UnHandled Exception - " and shows the report.
    static void UnhandledException(std::exception_ptr error);
};
