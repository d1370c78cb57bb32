/*
 * Wraps the UI services installed before it, answering each message box and error report by
 * printing to standard error and counting it. A 100 ms timer polls until the main window is
 * visible, then prints the file checks and exits with 0 or 1.
 */
#include "ui/app/startcheck.h"

#include "draw/surface/pictures.h"
#include "engine/core/connectguarded.h"
#include "engine/core/installedfiles.h"
#include "ui/app/mainwindowaccess.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/windowstate.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}
} // namespace

// m_inner is bound before install(this) replaces the current services, so it refers to the
// previous ones, which the destructor puts back.
StartCheck::StartCheck() : m_inner(UiServices::instance())
{
    UiServices::install(this);
    m_poll.setInterval(100);
    connectGuarded(
        &m_poll, &QTimer::timeout, &m_poll, QStringLiteral("StartCheck-Poll"), [this] { finishWhenOpened(); },
        ErrorReportingProperties::FailurePolicy::Unhandled);
    m_poll.start();
}

StartCheck::~StartCheck() { UiServices::install(&m_inner); }

bool StartCheck::requested() { return qEnvironmentVariableIsSet("TARVOSEL_START_CHECK"); }

int StartCheck::messageBox(const MessageBoxRequest& request)
{
    ++m_messages;
    err() << "message: " << request.message << ' ' << request.explanation << Qt::endl;
    // 1 is handed back as the box's answer straight away, so nothing waits for a user.
    return 1;
}

void StartCheck::showErrorReport(const QString& reportText)
{
    ++m_messages;
    // Carriage returns become newlines so each line of the report prints on its own.
    err() << "error report: " << QString(reportText).replace(u'\r', u'\n') << Qt::endl;
}

void StartCheck::finishWhenOpened()
{
    // The accessor shows the main window once its opening has run.
    const wMain* window = MainWindow::existing();
    if (!window || !window->isVisible())
        return;
    // Stopping the poll first keeps the check from running again before the exit takes effect.
    m_poll.stop();
    const bool catalogue = !Globals::PumpData.empty();
    const bool help = !Globals::HelpMenuFiles.empty();
    const bool pictures = !TZSplash_2018().isNull() && !QuenmarLogo_01().isNull();
    err() << "files: " << InstalledFiles::folder() << Qt::endl
          << "catalogue: " << (catalogue ? "found" : "missing") << Qt::endl
          << "help: " << (help ? "found" : "missing") << Qt::endl
          << "pictures: " << (pictures ? "found" : "missing") << Qt::endl
          << "messages: " << m_messages << Qt::endl;
    // Any shown message fails the check: one message with every file found still exits with 1.
    QCoreApplication::exit(m_messages == 0 && catalogue && help && pictures ? 0 : 1);
}
