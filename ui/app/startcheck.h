#pragma once
// A start-up check of an installed copy, for scripts and the install test:
// with TARVOSEL_START_CHECK set, the program starts as usual but no dialog
// waits for anyone. Each message box prints its text to standard error and
// is answered with its action; once the main window has finished opening the
// program prints where it found its files and quits, with exit code 0 only
// when no message was shown and the catalogue, the help index and the
// pictures were all found.

#include "engine/core/uiservices.h"

#include <QTimer>

class StartCheck final : public UiServices {
public:
    // Takes over the services installed now (the running program's).
    StartCheck();
    ~StartCheck() override;
    StartCheck(const StartCheck&) = delete;
    StartCheck& operator=(const StartCheck&) = delete;

    static bool requested();

    QObject* mainWindow() const override { return m_inner.mainWindow(); }
    int messageBox(const MessageBoxRequest& request) override;
    QString openFileDialog(const FileDialogRequest&) override { return {}; }
    QString saveFileDialog(const FileDialogRequest&) override { return {}; }
    void openLink(const QUrl&) override {}
    void quit() override { m_inner.quit(); }
    void showErrorReport(const QString& reportText) override;
    void postErrorReport(const QString& reportText) override { showErrorReport(reportText); }

private:
    void finishWhenOpened();

    UiServices& m_inner;
    int m_messages = 0;
    QTimer m_poll;
};
