/*
 * Provides the UI services through Qt widgets: message boxes, file dialogs, opening links,
 * quitting and the error-report window. The file dialogs are parented to the stored main window,
 * which is null until one has been set. postErrorReport defers the report to the event loop and
 * folds repeated posts into one.
 */
#include "app/qtuiservices.h"

#include "core/errorreporting.h"
#include "errorreport/werrorreporting.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

QObject* QtUiServices::mainWindow() const { return m_mainWindow; }

int QtUiServices::messageBox(const MessageBoxRequest& request)
{
    // A parent that is not a widget (or is gone) leaves the box application-modal.
    QWidget* parent = qobject_cast<QWidget*>(request.parent);
    QMessageBox box(parent);
    // Icon codes are 1 warning, 2 critical and 3 question; 0 or any other value shows information.
    switch (request.icon) {
    case 1: box.setIcon(QMessageBox::Warning); break;
    case 2: box.setIcon(QMessageBox::Critical); break;
    case 3: box.setIcon(QMessageBox::Question); break;
    default: box.setIcon(QMessageBox::Information); break;
    }
    box.setText(request.message);
    box.setInformativeText(request.explanation);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    QAbstractButton* action = box.addButton(request.actionCaption, QMessageBox::AcceptRole);
    QAbstractButton* cancel = nullptr;
    QAbstractButton* alternate = nullptr;
    // An empty caption adds no button, so the box can show the action button alone.
    if (!request.cancelCaption.isEmpty())
        cancel = box.addButton(request.cancelCaption, QMessageBox::RejectRole);
    if (!request.alternateCaption.isEmpty())
        alternate = box.addButton(request.alternateCaption, QMessageBox::DestructiveRole);
    // The action button is the default, so Enter chooses it.
    box.setDefaultButton(qobject_cast<QPushButton*>(action));
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // The result is 1 for action, 0 for cancel and 2 for alternate; any other outcome, including
    // no clicked button, also gives 0.
    if (clicked == action)
        return 1;
    if (cancel && clicked == cancel)
        return 0;
    if (alternate && clicked == alternate)
        return 2;
    return 0;
}

QString QtUiServices::openFileDialog(const FileDialogRequest& request)
{
    // An empty string means the user cancelled.
    return QFileDialog::getOpenFileName(m_mainWindow, request.title, request.initialPath, request.filter);
}

QString QtUiServices::saveFileDialog(const FileDialogRequest& request)
{
    return QFileDialog::getSaveFileName(m_mainWindow, request.title, request.initialPath, request.filter);
}

void QtUiServices::openLink(const QUrl& url) { QDesktopServices::openUrl(url); }

void QtUiServices::quit() { QCoreApplication::quit(); }

void QtUiServices::showErrorReport(const QString&)
{
    // The window builds its own report from the error context as it opens.
    wErrorReporting::showModal();
}

void QtUiServices::postErrorReport(const QString&)
{
    // However many paints fail before it runs, one report follows them.
    if (m_reportPosted)
        return;
    m_reportPosted = true;
    // A zero-delay timer runs the report from the event loop after the current paint has returned.
    // The flag is cleared before the report is shown, so a failure during or after it can post
    // again.
    QTimer::singleShot(0, qApp, [this] {
        m_reportPosted = false;
        ErrorReportingProperties::ErrorReport_Show();
    });
}

void QtUiServices::raiseErrorReport() { wErrorReporting::raiseOpen(); }
