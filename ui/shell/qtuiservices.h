#pragma once
// UiServices over Qt's dialogs, for the running program.

#include "engine/core/uiservices.h"

class QAbstractButton;
class QMessageBox;
class QWidget;

class QtUiServices final : public UiServices {
public:
    // The window that parent-modal message boxes attach to; may change.
    void setMainWindow(QWidget* window) { m_mainWindow = window; }

    // The buttons of a message box built from a request; absent ones are nullptr.
    struct MessageButtons {
        QAbstractButton* action = nullptr;
        QAbstractButton* cancel = nullptr;
        QAbstractButton* alternate = nullptr;
    };
    // Fills box as messageBox shows it, without showing it.
    static MessageButtons buildMessageBox(QMessageBox& box, const MessageBoxRequest& request);

    QObject* mainWindow() const override;
    int messageBox(const MessageBoxRequest& request) override;
    QString openFileDialog(const FileDialogRequest& request) override;
    QString saveFileDialog(const FileDialogRequest& request) override;
    void openLink(const QUrl& url) override;
    void quit() override;
    void showErrorReport(const QString& reportText) override;
    void postErrorReport(const QString& reportText) override;
    void raiseErrorReport() override;

private:
    bool m_reportPosted = false;
    QWidget* m_mainWindow = nullptr;
};
