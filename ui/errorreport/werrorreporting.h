#pragma once
// The error-report window: says the program has to stop, holds the report of
// the failure that opened it, shows it, mails it to the maker with one retry,
// and quits. Its close box lets the program go on.

#include "ui/errorreport/emailsocket.h"
#include "ui/errorreport/mailsettings.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class ModeTimer;

class wErrorReporting : public QDialog {
    Q_OBJECT
public:
    // The accessor: the window that exists, or a new one with its report built.
    static wErrorReporting* instance();
    // The window that exists, without creating one.
    static wErrorReporting* existing();
    // Shows the window modally and returns when it has closed; the window is
    // then gone. While it is already on screen this only brings it to the front.
    // `owner`, where given, is the window it belongs to (the shown main window).
    static void showModal(QWidget* owner = nullptr);
    static void raiseOpen();

    ~wErrorReporting() override;

    QString ReportData;
    bool EmailSent = false;
    bool EmailRetry = false;

    // The controls, in creation order.
    QLabel* stError1() const { return m_stError1; }
    QLabel* StaticText2() const { return m_staticText2; }
    QWidget* Canvas1() const { return m_canvas1; }
    QLabel* StaticText3() const { return m_staticText3; }
    QLabel* stError2() const { return m_stError2; }
    QPushButton* pbSend() const { return m_pbSend; }
    QPushButton* pbNoSend() const { return m_pbNoSend; }
    QPushButton* pbViewData() const { return m_pbViewData; }
    EmailSocket* emailSocket() const { return m_emailSocket; }
    QLabel* stStatus() const { return m_stStatus; }
    ModeTimer* tQuitDelay() const { return m_tQuitDelay; }
    ModeTimer* tTimeout() const { return m_tTimeout; }

    // Server, addresses, ports and times; the timers take the new periods.
    void setMailSettings(const ErrorMailSettings& settings);
    const ErrorMailSettings& mailSettings() const { return m_settings; }
    // Replaces the mail client (tests use a scripted one); the old one is stopped.
    void setEmailSocket(EmailSocket* socket);

    // Handlers.
    void pbSend_Action();
    void pbNoSend_Action();
    void pbViewData_Action();
    void pbViewData_Open();
    void EmailSocket_ConnectionEstablished(const QString& greeting);
    bool EmailSocket_SendProgress(qint64 sent, qint64 total);
    void EmailSocket_ServerError(int code, const QString& reply, const EmailMessagePtr& message);
    void EmailSocket_MailSent();
    void EmailSocket_Error();
    void tQuitDelay_Action();
    void tTimeout_Action();

    // Methods.
    QString GetOSVersion() const;
    void CreateReport();
    void Add(const QString& line);
    void SendReport();
    static QString GetErrorText(int code);

signals:
    // Every text the status line is given, in order.
    void statusShown(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    wErrorReporting();
    void Layout();
    void CreateControls();
    void placeControls();
    void setStatus(const QString& text);

    ErrorMailSettings m_settings;
    QLabel* m_stError1 = nullptr;
    QLabel* m_staticText2 = nullptr;
    QWidget* m_canvas1 = nullptr;
    QLabel* m_staticText3 = nullptr;
    QLabel* m_stError2 = nullptr;
    QPushButton* m_pbSend = nullptr;
    QPushButton* m_pbNoSend = nullptr;
    QPushButton* m_pbViewData = nullptr;
    EmailSocket* m_emailSocket = nullptr;
    QLabel* m_stStatus = nullptr;
    ModeTimer* m_tQuitDelay = nullptr;
    ModeTimer* m_tTimeout = nullptr;
};
