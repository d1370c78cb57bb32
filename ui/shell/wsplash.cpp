#include "ui/shell/wsplash.h"

#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/installedfiles.h"
#include "engine/core/version.h"
#include "ui/shell/mainwidget.h"
#include "ui/shell/windowservices.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

using ErrorReportingProperties::guarded;

namespace {
QPointer<wSplash> g_splash;

// The platform's interface font stands for both of the form's fonts ("System"
// and "Arial"): one font to load keeps the first paint quick.
QFont labelFont(int pixelSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}
} // namespace

wSplash* wSplash::instance()
{
    if (!g_splash) {
        auto* created = new wSplash; // registers itself before its Open event
        created->Event_Open();
        created->show();
    }
    return g_splash;
}

wSplash* wSplash::existing() { return g_splash; }

void wSplash::HideIfOpen()
{
    if (g_splash)
        g_splash->hide();
}

void wSplash::About(QWidget* mainWindow)
{
    wSplash* splash = instance();
    if (mainWindow && splash->parentWidget() != mainWindow) {
        splash->setParent(mainWindow, splash->windowFlags());
        splash->setWindowModality(Qt::WindowModal);
    }
    if (mainWindow)
        splash->move(mainWindow->geometry().center() - splash->rect().center());
    splash->show();
    splash->raise();
    splash->activateWindow();
    splash->tmrSplash.Enabled = false;
}

wSplash::wSplash()
{
    g_splash = this;
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

void wSplash::Layout()
{
    setWindowTitle(QStringLiteral("Splash"));
    // A picture and nothing else: no title bar, no window buttons; a click closes it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(639, 477);
    setModal(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The backdrop is drawn by paintEvent from the splash picture.
    (void)TZSplash_2018();
}

void wSplash::CreateControls()
{
    const auto makeLabel = [this](const QString& name, const QRect& geometry, const QString& text, const QFont& font) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setGeometry(geometry);
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        // Black text straight on the backdrop: a label fills no background of its own.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->setAutoFillBackground(false);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->installEventFilter(this);
        return label;
    };
    lblVersion = makeLabel(QStringLiteral("lblVersion"), QRect(96, 202, 324, 40),
                           QStringLiteral("Tarvosel Version 2.18"), labelFont(24));
    lblPDV = makeLabel(QStringLiteral("lblPDV"), QRect(96, 244, 241, 26), QStringLiteral("Pump Data File Version 2.0"),
                       labelFont(14));
    // The timer runs from the creation of the controls.
    WindowServices::instance().singleShot(tmrSplash.Period, this, [this] {
        if (tmrSplash.Enabled)
            tmrSplash_Action();
    });
}

void wSplash::Event_Open()
{
    guarded(QStringLiteral("Splash-Open"), [this](std::int64_t&) {
        lblVersion->setText(QStringLiteral("Tarvosel Version " TARVOSEL_VERSION));
        DrawPumpDataVersion();
    });
}

void wSplash::DrawPumpDataVersion()
{
    guarded(QStringLiteral("Splash-DrawPumpDataVersion"), [this](std::int64_t&) {
        const QString path = InstalledFiles::pumpDataFile();
        if (!QFileInfo(path).isFile())
            return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw RuntimeException(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
        file.close();
        lblPDV->setText(QStringLiteral("Pump Data File ") +
                        Globals::ParseKey(QStringLiteral("Version"), QString::fromUtf8(bytes), 1));
    });
}

void wSplash::Bailnow()
{
    guarded(QStringLiteral("Splash-BailNow"), [this](std::int64_t&) { close(); });
}

void wSplash::tmrSplash_Action()
{
    guarded(QStringLiteral("Splash-tmrSplash-Action"), [this](std::int64_t&) { Bailnow(); });
}

void wSplash::paintEvent(QPaintEvent*)
{
    const QImage& backdrop = TZSplash_2018();
    if (backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), backdrop);
}

void wSplash::reject()
{
    // Escape closes it like a click.
    Bailnow();
}

void wSplash::mousePressEvent(QMouseEvent*)
{
    guarded(QStringLiteral("Splash-MouseDown"), [this](std::int64_t&) { Bailnow(); });
}

bool wSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == lblVersion || watched == lblPDV)) {
        const QString module = watched == lblVersion ? QStringLiteral("Splash-lblVersion-MouseDown")
                                                     : QStringLiteral("Splash-lblPDV-MouseDown");
        guarded(module, [this](std::int64_t&) { Bailnow(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void wSplash::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closed is gone: the next use of the accessor makes a new window.
    if (g_splash == this)
        g_splash = nullptr;
    Event_Close();
}

void wSplash::Event_Close()
{
    // The main window is made from the event loop once this window has gone,
    // never from inside its closing.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            guarded(QStringLiteral("Splash-Close"), [](std::int64_t&) {
                QWidget* main = MainWindow::getWidget();
                main->show();
                main->raise();
                main->activateWindow();
            });
        },
        Qt::QueuedConnection);
}
