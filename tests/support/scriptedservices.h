#pragma once
// A UiServices that answers from a script and records every request, so that
// no test ever waits on a dialog. It is strict: a message box with no answer
// left in messageAnswers, or an error report (shown or posted) beyond
// expectedErrorReports, fails the running test, and so does a scripted answer
// or report that never came. Every test binary also runs with one installed
// from the start (support/strictservices.cpp), so a box or report that no test
// scripted fails even where a test installed nothing.

#include "engine/core/uiservices.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

class ScriptedServices final : public UiServices {
public:
    // Installs itself; the destructor installs the newest one still alive.
    ScriptedServices();
    ~ScriptedServices() override;
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    // The answers of the message boxes the test expects, in order (1 action,
    // 0 cancel, 2 alternate, pressReturn: the box's default button).
    QList<int> messageAnswers;
    static constexpr int pressReturn = 1000;
    // Error reports the test expects, shown and posted together.
    int expectedErrorReports = 0;
    // Dialog answers in order; when exhausted, dialogs answer "" (cancelled).
    QStringList openAnswers;
    QStringList saveAnswers;

    QList<MessageBoxRequest> messages;
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QList<QUrl> links;
    QStringList errorReports;
    QStringList postedErrorReports;
    int quitCalls = 0;
    int raisedErrorReports = 0;
    // Runs inside showErrorReport, to test re-entry.
    std::function<void()> duringErrorReport;

    // Stands for the main window: boxes modal within it carry this parent.
    QObject mainWindowObject;
    QObject* mainWindow() const override { return const_cast<QObject*>(&mainWindowObject); }
    int messageBox(const MessageBoxRequest& request) override;
    QString openFileDialog(const FileDialogRequest& request) override;
    QString saveFileDialog(const FileDialogRequest& request) override;
    void openLink(const QUrl& url) override { links.append(url); }
    void quit() override { ++quitCalls; }
    void showErrorReport(const QString& reportText) override;
    void postErrorReport(const QString& reportText) override;
    void raiseErrorReport() override { ++raisedErrorReports; }

private:
    void checkErrorReport(const QString& reportText);
};
