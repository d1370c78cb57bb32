#include "ui/shell/whelp.h"

#include "engine/core/connectguarded.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/installedfiles.h"
#include "engine/core/uiservices.h"
#include "ui/shell/helpmenu.h"
#include "ui/shell/mainwidget.h"
#include "ui/shell/menubars.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

using ErrorReportingProperties::guarded;

namespace {
QPointer<wHelp> g_help;

// A new help window opens centred over the main window, its top-left corner
// (and so its title bar) on the screen.
void placeOverMainWindow(QWidget& help)
{
    const QWidget* main = MainWindow::existingWidget();
    if (!main)
        return;
    QRect place(QPoint(), help.size());
    place.moveCenter(main->geometry().center());
    if (const QScreen* screen = main->screen()) {
        const QRect room = screen->availableGeometry();
        place.moveTopLeft(QPoint(std::max(place.left(), room.left()), std::max(place.top(), room.top())));
    }
    help.setGeometry(place);
}
} // namespace

wHelp* wHelp::instance()
{
    if (!g_help) {
        auto* created = new wHelp; // registers itself before its Open event
        created->Event_Open();
        created->m_settling = true;
        placeOverMainWindow(*created);
        created->show();
    }
    return g_help;
}

wHelp* wHelp::existing() { return g_help; }

void wHelp::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A size that changes as the window is shown keeps it centred.
    if (m_settling)
        placeOverMainWindow(*this);
}

void wHelp::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_settling)
        return;
    // Once the events that showing queued have run, the window has the size
    // it keeps: centred once more with it, then left where the user puts it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            guarded(QStringLiteral("Help-Shown"), [this](std::int64_t&) {
                if (!m_settling)
                    return;
                placeOverMainWindow(*this);
                m_settling = false;
            });
        },
        Qt::QueuedConnection);
}

wHelp::wHelp()
{
    g_help = this;
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
}

wHelp::~wHelp()
{
    // The bar outlives its window: the next help window shows it again.
    if (MB_Help* bar = MB_Help::existing())
        bar->detachFrom(this);
}

void wHelp::Layout()
{
    MB_Help::instance()->installOn(this);
    setWindowTitle(QStringLiteral("Help"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(763, 583);
}

void wHelp::CreateControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // 20 from the left, right and bottom edges and 14 from the top, at any size.
    layout->setContentsMargins(20, 14, 20, 20);
    HTMLViewer1 = new QTextBrowser(central);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    HTMLViewer1->setOpenLinks(false);
    HTMLViewer1->setOpenExternalLinks(false);
    layout->addWidget(HTMLViewer1);
    setCentralWidget(central);
    HTMLViewer1->setFocus();
    connectGuarded(HTMLViewer1, &QTextBrowser::anchorClicked, this, QStringLiteral("Help-HTMLViewer1-CancelLoad"),
                   [this](const QUrl& link) { followLink(link); });
}

void wHelp::AddMenuHandlers()
{
    MB_Help* bar = MB_Help::instance();
    bar->bind(QStringLiteral("FileClose"), this, [this] { return _FileClose_Action(); });
    // The Edit items act on the page view.
    bar->bind(QStringLiteral("EditCopy"), this, [this] {
        HTMLViewer1->copy();
        return false;
    });
    for (const QString& name : {QStringLiteral("EditCut"), QStringLiteral("EditPaste"), QStringLiteral("EditClear")})
        bar->bind(name, this, [] { return false; }); // the view is read-only
}

void wHelp::Event_Open()
{
    guarded(QStringLiteral("Help-Open"), [](std::int64_t&) {
        MB_Help* bar = MB_Help::instance();
        bar->setObjectName(QStringLiteral("MB_Help"));
        Globals::Setup_HelpMenu(*bar);
    });
}

bool wHelp::_FileClose_Action()
{
    return guarded(QStringLiteral("Help-MH-FileClose"), false, [this](std::int64_t&) {
        close();
        return false;
    });
}

void wHelp::showMessage(const QString& message)
{
    MessageBoxRequest request;
    request.message = message;
    request.actionCaption = QStringLiteral("OK");
    request.parent = this;
    UiServices::instance().messageBox(request);
}

void wHelp::GotoURL(const QString& page)
{
    guarded(QStringLiteral("Help-GotoURL"), [this, &page](std::int64_t&) {
        const QString folder = QDir::cleanPath(QDir(InstalledFiles::helpFolder()).absolutePath());
        if (page.isEmpty()) {
            showMessage(QStringLiteral("Error Loading Help Page."));
            return;
        }
        const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(page));
        // A name may not lead out of the help folder (an absolute path, "..").
        if (!path.startsWith(folder + u'/')) {
            showMessage(QStringLiteral("Error Loading Help Page."));
            return;
        }
        if (!QFileInfo(path).isFile()) {
            showMessage(QStringLiteral("Can't find Help Page."));
            return;
        }
        HTMLViewer1->setSource(QUrl::fromLocalFile(path));
    });
}

bool wHelp::isInsideHelpFolder(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QString folder = QDir::cleanPath(QDir(InstalledFiles::helpFolder()).absolutePath());
    return QDir::cleanPath(url.toLocalFile()).startsWith(folder + u'/');
}

bool wHelp::HTMLViewer1_CancelLoad(const QUrl& url)
{
    // Should the browser fail, the view still stays on its page.
    return guarded(QStringLiteral("Help-HTMLViewer1-CancelLoad"), true, [&url](std::int64_t&) {
        if (isInsideHelpFolder(url))
            return false;
        // Only what a desktop browser or mail program is meant for leaves the
        // program; a page of ours has no business starting anything else.
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
            UiServices::instance().openLink(url);
        return true;
    });
}

void wHelp::followLink(const QUrl& link)
{
    // A relative link is read against the page that holds it.
    const QUrl resolved = link.isRelative() ? HTMLViewer1->source().resolved(link) : link;
    if (HTMLViewer1_CancelLoad(resolved))
        return;
    if (resolved.isLocalFile() && QFileInfo(resolved.toLocalFile()).isFile()) {
        HTMLViewer1->setSource(resolved);
        return;
    }
    showMessage(QStringLiteral("Can't find Help Page."));
}
