#pragma once
// A UiServices that answers from a script and records every request, so that
// no test ever waits on a dialog.

#include "core/uiservices.h"

#include <QList>
#include <functional>
#include <QStringList>

class ScriptedServices final : public UiServices {
public:
    ScriptedServices() { UiServices::install(this); }
    ~ScriptedServices() override { UiServices::install(nullptr); }
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    // Answers given in order; when exhausted, messageBox answers 0 and dialogs "".
    QList<int> messageAnswers;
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
    void postErrorReport(const QString& reportText) override { postedErrorReports.append(reportText); }
    void raiseErrorReport() override { ++raisedErrorReports; }
};
