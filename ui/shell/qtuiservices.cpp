/*
 * Carries out the engine's UI requests with Qt widgets. It shows message boxes, file dialogs and
 * error reports, parented to the window given by setMainWindow. Error reports posted from paints
 * are merged so that one report follows a burst of failures.
 */
#include "ui/shell/qtuiservices.h"

#include "engine/core/errorreporting.h"
#include "ui/errorreport/werrorreporting.h"
#include "ui/shell/dialogparent.h"
#include "ui/shell/filedialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

QObject* QtUiServices::mainWindow() const { return m_mainWindow; }

QtUiServices::MessageButtons QtUiServices::buildMessageBox(QMessageBox& box, const MessageBoxRequest& request)
{
    // Icon 1 gives Warning, 2 Critical and 3 Question; any other value gives Information.
    switch (request.icon) {
    case 1: box.setIcon(QMessageBox::Warning); break;
    case 2: box.setIcon(QMessageBox::Critical); break;
    case 3: box.setIcon(QMessageBox::Question); break;
    default: box.setIcon(QMessageBox::Information); break;
    }
    box.setText(request.message);
    box.setInformativeText(request.explanation);
    MessageButtons buttons;
    buttons.action = box.addButton(request.actionCaption, QMessageBox::AcceptRole);
    if (!request.cancelCaption.isEmpty())
        buttons.cancel = box.addButton(request.cancelCaption, QMessageBox::RejectRole);
    if (!request.alternateCaption.isEmpty())
        buttons.alternate = box.addButton(request.alternateCaption, QMessageBox::DestructiveRole);
    // The cancel button is the default only when it was asked for and exists; otherwise the
    // always-present action button is.
    QAbstractButton* preset = request.cancelIsDefault && buttons.cancel ? buttons.cancel : buttons.action;
    box.setDefaultButton(qobject_cast<QPushButton*>(preset));
    return buttons;
}

int QtUiServices::messageBox(const MessageBoxRequest& request)
{
    // Without a window of its own the box belongs to the shown main window;
    // before that (start-up) it stands alone, application-modal.
    QWidget* parent = qobject_cast<QWidget*>(request.parent);
    if (!parent)
        parent = dialogParent(m_mainWindow);
    QMessageBox box(parent);
    const MessageButtons buttons = buildMessageBox(box, request);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
    // Action gives 1, cancel 0 and alternate 2. Any other way of closing, including no click, also
    // gives 0.
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == buttons.action)
        return 1;
    if (buttons.cancel && clicked == buttons.cancel)
        return 0;
    if (buttons.alternate && clicked == buttons.alternate)
        return 2;
    return 0;
}

QString QtUiServices::openFileDialog(const FileDialogRequest& request)
{
    return FileDialogs::chosenFile(*FileDialogs::openDialog(m_mainWindow, request));
}

QString QtUiServices::saveFileDialog(const FileDialogRequest& request)
{
    return FileDialogs::chosenFile(*FileDialogs::saveDialog(m_mainWindow, request));
}

void QtUiServices::openLink(const QUrl& url) { QDesktopServices::openUrl(url); }

void QtUiServices::quit() { QCoreApplication::quit(); }

void QtUiServices::showErrorReport(const QString&)
{
    // The window builds its own report from the error context as it opens.
    wErrorReporting::showModal(dialogParent(m_mainWindow));
}

// The flag stays set until the timer runs, so later calls in the same burst add nothing.
void QtUiServices::postErrorReport(const QString&)
{
    // However many paints fail before it runs, one report follows them.
    if (m_reportPosted)
        return;
    m_reportPosted = true;
    QTimer::singleShot(0, qApp, [this] {
        // The flag is cleared before showing, so a failure while the report opens can post a new
        // one.
        m_reportPosted = false;
        ErrorReportingProperties::ErrorReport_Show();
    });
}

void QtUiServices::raiseErrorReport() { wErrorReporting::raiseOpen(); }
