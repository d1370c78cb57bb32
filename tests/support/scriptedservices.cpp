#include "support/scriptedservices.h"

int ScriptedServices::messageBox(const MessageBoxRequest& request)
{
    messages.append(request);
    return messageAnswers.isEmpty() ? 0 : messageAnswers.takeFirst();
}

QString ScriptedServices::openFileDialog(const FileDialogRequest& request)
{
    openRequests.append(request);
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString ScriptedServices::saveFileDialog(const FileDialogRequest& request)
{
    saveRequests.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

void ScriptedServices::showErrorReport(const QString& reportText)
{
    errorReports.append(reportText);
    if (duringErrorReport)
        duringErrorReport();
}
