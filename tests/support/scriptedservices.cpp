/*
 * These services answer UI requests from scripted queues and record each request. Every instance
 * joins a process-wide list and installs itself. A surprise, such as an unscripted box or an extra
 * report, fails the running test through QTest::qFail instead of blocking.
 */
#include "support/scriptedservices.h"

#include <QtTest>

namespace {

// The reported file and line are this one's, not the caller's.
void fail(const QString& what) { QTest::qFail(what.toUtf8().constData(), __FILE__, __LINE__); }

// The services alive, newest last: a test may make new ones before the old
// ones go (a member reset in init()), and the newest stays installed.
QList<ScriptedServices*>& alive()
{
    static QList<ScriptedServices*> services;
    return services;
}

} // namespace

ScriptedServices::ScriptedServices()
{
    alive().append(this);
    UiServices::install(this);
}

ScriptedServices::~ScriptedServices()
{
    alive().removeOne(this);
    // The newest survivor is installed again, or nothing when none is left.
    UiServices::install(alive().isEmpty() ? nullptr : alive().last());
    if (!messageAnswers.isEmpty())
        fail(QStringLiteral("%1 scripted message box(es) never shown").arg(messageAnswers.size()));
    const qsizetype reports = errorReports.size() + postedErrorReports.size();
    if (reports < expectedErrorReports)
        fail(QStringLiteral("%1 error report(s) expected, %2 came").arg(expectedErrorReports).arg(reports));
}

int ScriptedServices::messageBox(const MessageBoxRequest& request)
{
    messages.append(request);
    // An unscripted box fails the test and answers cancel.
    if (messageAnswers.isEmpty()) {
        fail(QStringLiteral("unscripted message box: \"%1\" \"%2\"").arg(request.message, request.explanation));
        return 0;
    }
    const int answer = messageAnswers.takeFirst();
    // The default button is cancel (0) only when cancel is the default and has a caption;
    // otherwise it is the action (1).
    if (answer == pressReturn)
        return request.cancelIsDefault && !request.cancelCaption.isEmpty() ? 0 : 1;
    return answer;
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

// The count already includes the report just appended, so the first one past expectedErrorReports
// fails.
void ScriptedServices::checkErrorReport(const QString& reportText)
{
    if (errorReports.size() + postedErrorReports.size() > expectedErrorReports)
        fail(QStringLiteral("unscripted error report:\n") + reportText);
}

void ScriptedServices::showErrorReport(const QString& reportText)
{
    errorReports.append(reportText);
    checkErrorReport(reportText);
    // The hook runs after recording and checking, so a report made from inside it is counted too.
    if (duringErrorReport)
        duringErrorReport();
}

void ScriptedServices::postErrorReport(const QString& reportText)
{
    postedErrorReports.append(reportText);
    checkErrorReport(reportText);
}
