/*
 * Runs the error-report window, kept as a single instance in a guarded global that showModal shows
 * modally and then deletes. Construction lays out the form, connects every button, timer and
 * socket signal through connectGuarded, and builds the report text. Sending queues one message on
 * the EmailSocket for the first port and arms the timeout timer; the socket's signals come back to
 * the handlers, which update the status line. The first failure (server error, socket error or
 * timeout) retries once on the retry port, guarded by EmailRetry. A success or a second failure
 * arms the quit-delay timer, whose firing quits the program, and EmailSent keeps late failures
 * from overwriting a success.
 */
#include "ui/errorreport/werrorreporting.h"

#include "engine/core/connectguarded.h"
#include "engine/core/errorreporting.h"
#include "engine/core/reporttext.h"
#include "engine/core/uiservices.h"
#include "ui/errorreport/modetimer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer reads null once the window is destroyed, so instance() then builds a fresh window
// with a fresh report.
QPointer<wErrorReporting> g_window;

// The form's rectangles in a 560 x 299 window.
constexpr int FormWidth = 560;
constexpr int FormHeight = 299;

// The application font, bold or not; used for the headings and the buttons.
QFont systemFont(bool bold)
{
    QFont font = QApplication::font();
    font.setBold(bold);
    return font;
}

// The small system font stands to the system font as 11 to 13 points.
QFont smallSystemFont()
{
    // A font sets either a point size or a pixel size, and the other reads -1. So 13 pt becomes 11
    // pt, or 16 px becomes 176/13 = 13 px, with qMax keeping at least 1 px.
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, font.pixelSize() * 11 / 13));
    return font;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QFont& font, bool multiLine)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(multiLine);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // The label paints its own background rather than showing the dialog through it.
    label->setAutoFillBackground(true);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(systemFont(false));
    // Neither Return nor Escape may press a button of this window.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Builds the handler name given to connectGuarded, e.g. "wErrorReporting-pbSend_Action".
QString module(const char* handler) { return QStringLiteral("wErrorReporting-") + QLatin1String(handler); }

} // namespace

wErrorReporting* wErrorReporting::instance()
{
    if (!g_window)
        g_window = new wErrorReporting;
    return g_window;
}

wErrorReporting* wErrorReporting::existing() { return g_window; }

void wErrorReporting::showModal(QWidget* owner)
{
    // Held in a QPointer so that, if the window is destroyed while exec runs, data() is null and
    // the delete below does nothing.
    QPointer<wErrorReporting> window = instance();
    if (window->isVisible()) {
        // A report raised while the window is up: no second window, no nested loop.
        raiseOpen();
        return;
    }
    // The current flags are passed along, because setParent without flags would reset them and
    // embed the dialog as a child widget of owner.
    if (owner && owner != window && window->parentWidget() != owner)
        window->setParent(owner, window->windowFlags());
    window->exec();
    // exec has returned, so the window goes now, and the guarded global then reads null.
    delete window.data();
}

void wErrorReporting::raiseOpen()
{
    if (g_window && g_window->isVisible()) {
        g_window->raise();
        g_window->activateWindow();
    }
}

wErrorReporting::wErrorReporting()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // Layout must come first, since placeControls in CreateControls reads the size it sets;
    // pbViewData_Open then fills in the texts and builds the report before the window is shown.
    Layout();
    CreateControls();
    pbViewData_Open();
}

wErrorReporting::~wErrorReporting()
{
    // No worker outlives the window.
    if (m_emailSocket)
        m_emailSocket->stop();
}

void wErrorReporting::Layout()
{
    setWindowTitle(QStringLiteral("Error Reporting"));
    resize(FormWidth, FormHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setSizeGripEnabled(false);
}

void wErrorReporting::CreateControls()
{
    m_stError1 = makeLabel(this,
                           QStringLiteral("<app> has encountered a problem and needs to shut down.  We are sorry for "
                                          "the inconvenience."),
                           systemFont(true), true);
    m_staticText2 =
        makeLabel(this, QStringLiteral("If you were in the middle of something, any unsaved changes have been lost."),
                  smallSystemFont(), true);
    m_canvas1 = new QWidget(this);
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    m_staticText3 = makeLabel(this, QStringLiteral("Please tell Quenmar Systems, Inc. about this problem."),
                              systemFont(true), true);
    m_stError2 = makeLabel(this,
                           QStringLiteral("<app> has created an error report that you can send to help us improve "
                                          "<app>.  This report is treated as confidential and anonymous."),
                           smallSystemFont(), true);
    m_pbSend = makeButton(this, QStringLiteral("Send Report"));
    m_pbNoSend = makeButton(this, QStringLiteral("Don't Send"));
    m_pbViewData = makeButton(this, QStringLiteral("View Report Data"));
    // The socket must exist before the timers connect, and setEmailSocket copies the attempt
    // timeout from the settings.
    setEmailSocket(new EmailSocket(this));
    m_stStatus = makeLabel(this, QString(), smallSystemFont(), false);
    QPalette status = m_stStatus->palette();
    status.setColor(QPalette::WindowText, QColor(0x0C, 0x53, 0xFF));
    m_stStatus->setPalette(status);
    // Both timers start in mode 0, so neither counts until a send arms it.
    m_tQuitDelay = new ModeTimer(m_settings.quitDelayMs, this);
    m_tTimeout = new ModeTimer(m_settings.timeoutMs, this);

    setTabOrder(m_pbSend, m_pbNoSend);
    setTabOrder(m_pbNoSend, m_pbViewData);
    placeControls();

    connectGuarded(m_pbSend, &QPushButton::clicked, this, module("pbSend_Action"), [this] { pbSend_Action(); });
    connectGuarded(m_pbNoSend, &QPushButton::clicked, this, module("pbNoSend_Action"), [this] { pbNoSend_Action(); });
    connectGuarded(m_pbViewData, &QPushButton::clicked, this, module("pbViewData_Action"),
                   [this] { pbViewData_Action(); });
    connectGuarded(m_tQuitDelay, &ModeTimer::action, this, module("tQuitDelay_Action"),
                   [this] { tQuitDelay_Action(); });
    connectGuarded(m_tTimeout, &ModeTimer::action, this, module("tTimeout_Action"), [this] { tTimeout_Action(); });
}

void wErrorReporting::setEmailSocket(EmailSocket* socket)
{
    // The old client is stopped first, which waits for its workers, so none is left running
    // against a deleted object.
    if (m_emailSocket) {
        m_emailSocket->stop();
        delete m_emailSocket;
    }
    m_emailSocket = socket;
    socket->setParent(this);
    // Each sendMail takes the attempt timeout anew, so it is set here as well as whenever the
    // settings change.
    socket->setAttemptTimeoutMs(m_settings.attemptTimeoutMs);
    connectGuarded(socket, &EmailSocket::connectionEstablished, this, module("EmailSocket_ConnectionEstablished"),
                   [this](const QString& greeting) { EmailSocket_ConnectionEstablished(greeting); });
    connectGuarded(socket, &EmailSocket::sendProgress, this, module("EmailSocket_SendProgress"),
                   [this](qint64 sent, qint64 total) {
                       // The answer False means go on; an answer True gives the attempt up.
                       if (EmailSocket_SendProgress(sent, total))
                           m_emailSocket->stop();
                   });
    connectGuarded(socket, &EmailSocket::serverError, this, module("EmailSocket_ServerError"),
                   [this](int code, const QString& reply, const EmailMessagePtr& message) {
                       EmailSocket_ServerError(code, reply, message);
                   });
    connectGuarded(socket, &EmailSocket::mailSent, this, module("EmailSocket_MailSent"),
                   [this] { EmailSocket_MailSent(); });
    connectGuarded(socket, &EmailSocket::error, this, module("EmailSocket_Error"), [this] { EmailSocket_Error(); });
}

void wErrorReporting::setMailSettings(const ErrorMailSettings& settings)
{
    m_settings = settings;
    m_tQuitDelay->setPeriod(settings.quitDelayMs);
    m_tTimeout->setPeriod(settings.timeoutMs);
    if (m_emailSocket)
        m_emailSocket->setAttemptTimeoutMs(settings.attemptTimeoutMs);
}

void wErrorReporting::placeControls()
{
    // Left/top/right texts widen, right/bottom and left/bottom buttons keep
    // their distances; the canvas and the status line stay where they are.
    const int dw = width() - FormWidth;
    const int dh = height() - FormHeight;
    // Only the width grows with the window. At 660 x 349 (dw = dh = 50 + 50 here only for width
    // 100, height 50) the texts are 444 wide and Send sits at 398, 309; qMax keeps the width at 0
    // once the window is narrower than 216.
    const int textWidth = qMax(0, 344 + dw);
    m_stError1->setGeometry(196, 13, textWidth, 49);
    m_staticText2->setGeometry(196, 74, textWidth, 41);
    m_canvas1->setGeometry(15, 13, 156, 218);
    m_staticText3->setGeometry(196, 125, textWidth, 49);
    m_stError2->setGeometry(196, 169, textWidth, 41);
    m_pbSend->setGeometry(298 + dw, 259 + dh, 115, 20);
    m_pbNoSend->setGeometry(425 + dw, 259 + dh, 115, 20);
    m_pbViewData->setGeometry(20, 259 + dh, 151, 20);
    m_stStatus->setGeometry(200, 227, 340, 20);
}

void wErrorReporting::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Placement is skipped until CreateControls has made the status label, the last control
    // placeControls positions.
    if (m_stStatus)
        placeControls();
}

void wErrorReporting::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A dialog would send the report or close and run on; here they do nothing.
        event->accept();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

void wErrorReporting::closeEvent(QCloseEvent* event)
{
    // Both timers stop and the socket is abandoned first, so no retry or quit fires, and no socket
    // event arrives, after the window has closed.
    m_tTimeout->setMode(0);
    m_tQuitDelay->setMode(0);
    m_emailSocket->stop();
    QDialog::closeEvent(event);
    if (event->isAccepted()) {
        // Closed: the next report builds a new window with a new report.
        if (g_window == this)
            g_window = nullptr;
        deleteLater();
    }
}

void wErrorReporting::setStatus(const QString& text)
{
    m_stStatus->setText(text);
    // Tests follow the status line through this signal rather than reading the label.
    emit statusShown(text);
}

// ---- Opening step, report and the two plain buttons

void wErrorReporting::pbViewData_Open()
{
    // The placeholder in both texts is replaced by the program's name.
    m_stError1->setText(m_stError1->text().replace(QStringLiteral("<app>"), QStringLiteral("Tarvosel")));
    m_stError2->setText(m_stError2->text().replace(QStringLiteral("<app>"), QStringLiteral("Tarvosel")));
    CreateReport();
}

QString wErrorReporting::GetOSVersion() const { return ErrorReportingProperties::ErrorReport_OSVersion(); }

void wErrorReporting::CreateReport()
{
    // Cleared first so that building the report again does not append the lines twice.
    ReportData.clear();
    for (const QString& line : ErrorReportingProperties::ErrorReport_Lines(GetOSVersion()))
        Add(line);
}

// Each line ends with a lone CR, so lines "A" and "B" give "A\rB\r".
void wErrorReporting::Add(const QString& line) { ReportData += line + u'\r'; }

void wErrorReporting::pbViewData_Action()
{
    MessageBoxRequest box;
    // A message box would show the CR-only text on one line.
    box.message = QString(ReportData).replace(u'\r', u'\n');
    box.actionCaption = QStringLiteral("OK");
    box.parent = this;
    UiServices::instance().messageBox(box);
}

// Quits the program at once, unlike the close box, which lets it go on.
void wErrorReporting::pbNoSend_Action() { UiServices::instance().quit(); }

// ---- Sending

void wErrorReporting::pbSend_Action() { SendReport(); }

void wErrorReporting::SendReport()
{
    // Each press appends a new message to the socket's queue.
    auto message = std::make_shared<EmailMessage>();
    // The status is set before sendMail, so it precedes anything the socket reports, since those
    // signals reach the UI thread later.
    setStatus(QStringLiteral("Contacting server..."));
    message->sender = m_settings.sender;
    message->recipients = {m_settings.recipient};
    message->subject = QStringLiteral("Tarvosel ErrorReport");
    message->bodyPlainText = ReportData;
    m_emailSocket->appendMessage(message);
    m_emailSocket->setAddress(m_settings.server);
    m_emailSocket->setPort(m_settings.firstPort);
    m_emailSocket->sendMail();
    // The timeout counts from here until the greeting; if it fires first, tTimeout_Action retries.
    m_tTimeout->arm();
}

void wErrorReporting::EmailSocket_ConnectionEstablished(const QString&)
{
    setStatus(QStringLiteral("Connected"));
    // Mode 0 stops the count, and the reset then does nothing; from the greeting on, only the
    // socket's own attempt timeout bounds the attempt.
    m_tTimeout->setMode(0);
    m_tTimeout->reset();
}

bool wErrorReporting::EmailSocket_SendProgress(qint64, qint64)
{
    // Once the mail is sent, later progress must not replace "Report sent.". The answer is always
    // false, so the transfer always goes on.
    if (!EmailSent)
        setStatus(QStringLiteral("Sending report..."));
    return false;
}

void wErrorReporting::EmailSocket_MailSent()
{
    EmailSent = true;
    setStatus(QStringLiteral("Report sent."));
    // The timeout is turned off so it cannot start a retry, and the program quits after
    // quitDelayMs (3000 ms by default).
    m_tTimeout->setMode(0);
    m_tQuitDelay->arm();
}

void wErrorReporting::EmailSocket_ServerError(int, const QString&, const EmailMessagePtr& message)
{
    // A failure reported after a success changes nothing.
    if (EmailSent)
        return;
    if (EmailRetry) {
        setStatus(QStringLiteral("Couldn't send report."));
        m_tTimeout->setMode(0);
        m_tQuitDelay->arm();
        return;
    }
    setStatus(QStringLiteral("An error occurred.  Retrying..."));
    EmailRetry = true;
    m_emailSocket->setPort(m_settings.retryPort);
    // A server error takes its message off the queue, so it is appended again for the retry on
    // retryPort (2500 by default).
    m_emailSocket->appendMessage(message);
    m_emailSocket->sendMail();
}

void wErrorReporting::EmailSocket_Error()
{
    // For example, code 103 shows "Error: Name Resolution Error. Retrying..." on the first
    // failure.
    const QString text = GetErrorText(m_emailSocket->lastErrorCode());
    if (EmailSent)
        return;
    if (EmailRetry) {
        setStatus(QStringLiteral("Error: ") + text + QStringLiteral(" Can't send report."));
        m_tTimeout->setMode(0);
        m_tQuitDelay->arm();
        return;
    }
    m_emailSocket->setPort(m_settings.retryPort);
    setStatus(QStringLiteral("Error: ") + text + QStringLiteral(" Retrying..."));
    EmailRetry = true;
    // A socket error leaves the message in the queue, so the retry resends it without appending;
    // arm restarts the full timeout period.
    m_emailSocket->sendMail();
    m_tTimeout->arm();
}

void wErrorReporting::tTimeout_Action()
{
    // A timeout during the retry gives up. The timer keeps mode 1 but is not reset, so it does not
    // count again.
    if (EmailRetry) {
        setStatus(QStringLiteral("Couldn't send report."));
        m_tQuitDelay->arm();
        return;
    }
    EmailRetry = true;
    m_emailSocket->setPort(m_settings.retryPort);
    // sendMail silently abandons the attempt that timed out, so nothing that attempt reports
    // arrives afterwards.
    m_emailSocket->sendMail();
    setStatus(QStringLiteral("Timeout, retrying..."));
    // The timer kept mode 1 after firing, so this reset starts a new full period for the retry.
    m_tTimeout->reset();
}

void wErrorReporting::tQuitDelay_Action() { UiServices::instance().quit(); }

// Maps the socket's error codes to status text; codes from OtherBase up, and any code not listed,
// give "Unknown Error.".
QString wErrorReporting::GetErrorText(int code)
{
    switch (code) {
    case 100: return QStringLiteral("Open Driver Error.");
    case 102: return QStringLiteral("Lost Connection.");
    case 103: return QStringLiteral("Name Resolution Error.");
    case 105: return QStringLiteral("Address In Use Error.");
    case 106: return QStringLiteral("Invalid State Error.");
    case 107: return QStringLiteral("Invalid Port Error.");
    case 108: return QStringLiteral("Out Of Memory Error.");
    default: return QStringLiteral("Unknown Error.");
    }
}
