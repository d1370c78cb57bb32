// The help index and the Help menus built from it, the help window's
// messages and its rule for links that stay and links that leave.
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/installedfiles.h"
#include "support/fixtures.h"
#include "support/scriptedservices.h"
#include "support/scriptedwindowservices.h"
#include "ui/app/application.h"
#include "ui/shell/helpindex.h"
#include "ui/shell/helpmenu.h"
#include "ui/shell/menubars.h"
#include "ui/shell/whelp.h"
#include "ui/shell/windowstate.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

// Checks the help feature against a fresh temporary install folder for each test. It covers
// HelpIndex::parse turning the XML index into entries, and Globals::Setup_HelpMenu filling a menu
// bar from them and appending rows to Globals::HelpMenuFiles. It also covers the wHelp window
// loading pages through GotoURL and sorting clicked links through HTMLViewer1_CancelLoad. init
// points InstalledFiles at the temporary folder and installs scripted services that record
// messages, opened links and error reports. cleanup closes any help window before dropping those
// services and the folder. Tests that add items to the shared main bar remove them before they
// end.
class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void indexReadsItemsAndSubmenusInOrder();
    void indexTextsKeepBlanksAndUnescape();
    void indexRejectsMalformedXml();
    void captionShowsAmpersands();
    void mainBarKeepsAboutAndAppendsTheItems();
    void lastRowOfANameDecidesItsPage();
    void helpBarIsRebuiltOnceForEveryNewWindow();
    void missingIndexLeavesTheHelpBarsMenuEmpty();
    void unreadableIndexIsReportedAtStageThree();
    void pageNames_data();
    void pageNames();
    void secondItemReusesTheOpenWindow();
    void linkRule_data();
    void linkRule();
    void refusedLinkLeavesThePageWithoutAWord();
    void relativeLinkStaysInTheWindow();
    void webLinkGoesToTheBrowserAndTheViewStays();
    void failingBrowserLeavesTheViewOnItsPage();
    void viewKeepsItsMarginsAndMinimumSize();
    void fileCloseClosesOnlyTheHelpWindow();
    void editCopyActsOnThePageView();
    void shippedHelpPagesAndLinksAllExist();

private:
    // Writes bytes under the temporary install folder; the parent folder must already exist.
    // QVERIFY here only leaves this helper, so a failed open marks the test failed while the
    // caller carries on.
    void writeFile(const QString& relative, const QByteArray& bytes);
    void writeIndex(const QByteArray& bytes) { writeFile(QStringLiteral("Tarvosel_Help/help.xml"), bytes); }
    QStringList helpMenuNames(NamedMenuBar* bar) const;
    void closeHelpWindow();

    // Each is created fresh by init and released by cleanup, so no recorded message, link or error
    // report carries over between tests.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedServices> m_services;
    std::unique_ptr<ScriptedWindowServices> m_timers;
};

namespace {
// Has two top-level entries: one HelpItem, and one HelpMenu holding a single item. The HelpItem
// under Other is not picked up. Ids 1, 2 and 3 become the names HM1, HM2 and HM3.
const QByteArray kExampleIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<HelpIndex>
  <HelpItem id="1"><MenuText>Overview</MenuText><HelpFileName>overview.html</HelpFileName></HelpItem>
  <HelpMenu name="Pipes" id="2">
    <HelpItem id="3"><MenuText>Friction loss</MenuText><HelpFileName>friction.html</HelpFileName></HelpItem>
  </HelpMenu>
  <Other><HelpItem id="9"><MenuText>Hidden</MenuText><HelpFileName>x.html</HelpFileName></HelpItem></Other>
</HelpIndex>
)";
// Its plain text contains "Text.", the marker that pageNames looks for when a page has loaded.
const QByteArray kPage = "<html><body><h1>Page</h1><p>Text.</p></body></html>";
} // namespace

void TestHelpWindow::init()
{
    // A new folder for each test keeps files written by one test out of the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    InstalledFiles::setFolder(m_dir->path());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Tarvosel_Help")));
    m_services = std::make_unique<ScriptedServices>();
    m_timers = std::make_unique<ScriptedWindowServices>();
    // Error report state and HelpMenuFiles are globals that would otherwise carry over and break
    // the row counts checked below.
    ErrorReportingProperties::ResetForTests();
    Globals::HelpMenuFiles.clear();
}

void TestHelpWindow::cleanup()
{
    // The help window goes first, while the services it may report to still exist; the install
    // folder is then reset to empty, undoing init.
    closeHelpWindow();
    m_timers.reset();
    m_services.reset();
    InstalledFiles::setFolder({});
    m_dir.reset();
}

void TestHelpWindow::closeHelpWindow()
{
    // Checked for null, since a test may end with no help window open.
    QPointer<wHelp> help = wHelp::existing();
    if (help) {
        help->close();
        // QTRY_VERIFY runs the event loop until the window is deleted and the QPointer clears.
        QTRY_VERIFY(help.isNull());
    }
    // Flushes any deleteLater calls still queued, so objects left by the closed window are gone
    // before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHelpWindow::writeFile(const QString& relative, const QByteArray& bytes)
{
    QFile file(m_dir->filePath(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList TestHelpWindow::helpMenuNames(NamedMenuBar* bar) const
{
    // Pending deferred deletes run first, so actions already scheduled for removal are not listed.
    // A submenu shows up as its menu's action, named after the submenu.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    for (QAction* action : bar->menu(QStringLiteral("HelpMenu"))->actions())
        names << action->objectName();
    return names;
}

void TestHelpWindow::indexReadsItemsAndSubmenusInOrder()
{
    const std::vector<HelpIndexEntry> entries = HelpIndex::parse(kExampleIndex);
    QCOMPARE(entries.size(), std::size_t(2)); // the HelpItem inside <Other> does not appear
    // The name is HM followed by the id attribute: id 1 gives HM1.
    QCOMPARE(entries[0].name, QStringLiteral("HM1"));
    QCOMPARE(entries[0].caption, QStringLiteral("Overview"));
    QCOMPARE(entries[0].page, QStringLiteral("overview.html"));
    // A HelpMenu becomes one entry with isMenu set and its items in children.
    QVERIFY(entries[1].isMenu);
    QCOMPARE(entries[1].name, QStringLiteral("HM2"));
    QCOMPARE(entries[1].caption, QStringLiteral("Pipes"));
    QCOMPARE(entries[1].children.size(), std::size_t(1));
    QCOMPARE(entries[1].children[0].name, QStringLiteral("HM3"));
    QCOMPARE(entries[1].children[0].page, QStringLiteral("friction.html"));
    // An empty root, and a root preceded by a comment, build what they hold.
    QVERIFY(HelpIndex::parse("<HelpIndex/>").empty());
    // The root tag is not checked: R works as well as HelpIndex, and a comment before it is
    // skipped.
    QCOMPARE(HelpIndex::parse("<!-- index --><R><HelpItem id='4'><MenuText>A</MenuText></HelpItem></R>").size(),
             std::size_t(1));
}

void TestHelpWindow::indexTextsKeepBlanksAndUnescape()
{
    // The caption keeps its leading and trailing spaces, and &amp; is decoded to a single &.
    const auto entries = HelpIndex::parse("<R><HelpItem><MenuText>  Files &amp; folders </MenuText></HelpItem>"
                                          "<HelpItem id='7'><MenuText>No page</MenuText></HelpItem></R>");
    QCOMPARE(entries[0].name, QStringLiteral("HM")); // no id
    QCOMPARE(entries[0].caption, QStringLiteral("  Files & folders "));
    // An item without HelpFileName gets an empty page, not an error.
    QCOMPARE(entries[1].page, QString());
}

void TestHelpWindow::indexRejectsMalformedXml()
{
    // Both an unclosed HelpItem and empty input throw XmlException. By contrast, a well-formed
    // empty root returns an empty list.
    QVERIFY_THROWS_EXCEPTION(XmlException, HelpIndex::parse("<R><HelpItem id='1'></R>"));
    QVERIFY_THROWS_EXCEPTION(XmlException, HelpIndex::parse(""));
}

void TestHelpWindow::captionShowsAmpersands()
{
    // menuCaption doubles each ampersand, so the menu shows it as text instead of taking it as a
    // shortcut marker.
    QCOMPARE(HelpIndex::menuCaption(QStringLiteral("Files & folders")), QStringLiteral("Files && folders"));
    HelpMenu item(QStringLiteral("HM1"), QStringLiteral("A & B"), nullptr);
    QCOMPARE(item.iconText(), QStringLiteral("A & B")); // shown text, not an access key
}

void TestHelpWindow::mainBarKeepsAboutAndAppendsTheItems()
{
    writeIndex(kExampleIndex);
    QMainWindow window;
    installMainMenuBar(&window);
    MB_Main* bar = MB_Main::instance();
    bar->setObjectName(QStringLiteral("MB_Main"));
    // The items are appended after what the bar already holds, so TarvoselAbout stays first,
    // followed by HM1 and HM2 in index order.
    Globals::Setup_HelpMenu(*bar);
    QCOMPARE(helpMenuNames(bar), QStringList({"TarvoselAbout", "HM1", "HM2"}));
    QCOMPARE(bar->item(QStringLiteral("HM1"))->text(), QStringLiteral("Overview"));
    QCOMPARE(bar->menu(QStringLiteral("HM2"))->title(), QStringLiteral("Pipes"));
    QCOMPARE(bar->menu(QStringLiteral("HM2"))->actions().first()->objectName(), QStringLiteral("HM3"));
    // Only items with pages get a row of name and page; HM3 is included from inside the submenu,
    // and the HM2 menu itself has no row.
    const std::vector<std::array<QString, 2>> rows{{"HM1", "overview.html"}, {"HM3", "friction.html"}};
    QCOMPARE(Globals::HelpMenuFiles, rows);
    // Remove what this test added so that later tests see the bar as built.
    for (const char* name : {"HM1", "HM2"}) {
        QAction* item = bar->item(QString::fromLatin1(name));
        bar->menu(QStringLiteral("HelpMenu"))->removeAction(item);
        // Deleting a submenu's QMenu also deletes the action that shows it; a plain item is
        // deleted as the action itself.
        delete (item->menu() ? static_cast<QObject*>(item->menu()) : item);
    }
    // Detached before the window on the stack is destroyed at the end of this scope.
    bar->detachFrom(&window);
}

void TestHelpWindow::lastRowOfANameDecidesItsPage()
{
    writeFile(QStringLiteral("Tarvosel_Help/a.html"), "<p>first</p>");
    writeFile(QStringLiteral("Tarvosel_Help/b.html"), "<p>second</p>");
    // Both items carry id 5, so both are named HM5 and two rows with that same name go into
    // HelpMenuFiles.
    writeIndex("<R><HelpItem id='5'><MenuText>A</MenuText><HelpFileName>a.html</HelpFileName></HelpItem>"
               "<HelpItem id='5'><MenuText>B</MenuText><HelpFileName>b.html</HelpFileName></HelpItem></R>");
    // Creating the help window fills MB_Help from the index, so the index must be written before
    // this call.
    wHelp* help = wHelp::instance();
    const auto items = MB_Help::instance()->menu(QStringLiteral("HelpMenu"))->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), items[1]->objectName());
    items[0]->trigger(); // the earlier item, yet the later row decides
    // The row for b.html was added last, so it decides which page HM5 opens, even from the first
    // item.
    QCOMPARE(help->HTMLViewer1->toPlainText(), QStringLiteral("second"));
    QVERIFY(m_services->messages.isEmpty());
}

void TestHelpWindow::helpBarIsRebuiltOnceForEveryNewWindow()
{
    writeIndex(kExampleIndex);
    MB_Help* bar = MB_Help::instance();
    // Each round creates a new window with instance and then closes it.
    for (int round = 0; round < 3; ++round) {
        QPointer<wHelp> help = wHelp::instance();
        QCOMPARE(bar->objectName(), QStringLiteral("MB_Help"));
        QCOMPARE(help->menuBar(), static_cast<QMenuBar*>(bar));
        // The same bar is reused, yet HM1 and HM2 appear only once per round, so the old items are
        // replaced rather than added to.
        QCOMPARE(helpMenuNames(bar), QStringList({"HM1", "HM2"}));
        QCOMPARE(help->size(), QSize(763, 583));
        QCOMPARE(help->windowTitle(), QStringLiteral("Help"));
        closeHelpWindow();
    }
    // One set of rows per window: the table only grows.
    QCOMPARE(Globals::HelpMenuFiles.size(), std::size_t(6));
}

void TestHelpWindow::missingIndexLeavesTheHelpBarsMenuEmpty()
{
    (void)wHelp::instance();
    // With no help.xml on disk, the window still opens, with an empty Help menu, no rows, and no
    // message or error report.
    QVERIFY(helpMenuNames(MB_Help::instance()).isEmpty());
    QVERIFY(Globals::HelpMenuFiles.empty());
    QVERIFY(m_services->messages.isEmpty());
    QVERIFY(m_services->errorReports.isEmpty());
}

void TestHelpWindow::unreadableIndexIsReportedAtStageThree()
{
    // The HelpItem is left unclosed, so parsing fails.
    writeIndex("<R><HelpItem id='1'><MenuText>A</MenuText></R>");
    m_services->expectedErrorReports = 1;
    (void)wHelp::instance();
    QCOMPARE(m_services->errorReports.size(), 1);
    // The report names the setup module and stage 3, and the menu and table stay empty rather than
    // half filled.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("Global-Setup-HelpMenu"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, 3);
    QVERIFY(helpMenuNames(MB_Help::instance()).isEmpty());
    QVERIFY(Globals::HelpMenuFiles.empty());
}

void TestHelpWindow::pageNames_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message"); // empty: the page loads
    // clang-format off
    QTest::newRow("page in the folder") << "page.html" << "";
    QTest::newRow("page in a subfolder") << "sub/inner.html" << "";
    // A name that does not lead to a file, a folder included, gets the "can't find" message.
    QTest::newRow("missing page") << "nothere.html" << "Can't find Help Page.";
    QTest::newRow("folder, not a page") << "sub" << "Can't find Help Page.";
    // Empty names, and names that end up outside Tarvosel_Help through .. or an absolute path, get
    // the loading error instead.
    QTest::newRow("empty name") << "" << "Error Loading Help Page.";
    QTest::newRow("up and out") << "../PumpData.xml" << "Error Loading Help Page.";
    // Leaving the help folder and coming back into it is accepted, so the check is on where the
    // name ends up, not on whether it contains ..
    QTest::newRow("out and back in") << "../Tarvosel_Help/page.html" << "";
    QTest::newRow("absolute path") << "/etc/hostname" << "Error Loading Help Page.";
    // clang-format on
}

void TestHelpWindow::pageNames()
{
    QFETCH(QString, page);
    QFETCH(QString, message);
    writeFile(QStringLiteral("Tarvosel_Help/page.html"), kPage);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Tarvosel_Help/sub")));
    writeFile(QStringLiteral("Tarvosel_Help/sub/inner.html"), kPage);
    // PumpData.xml exists beside the help folder, so refusing ../PumpData.xml shows the folder
    // rule at work rather than a missing file.
    writeFile(QStringLiteral("PumpData.xml"), "<PumpDataFile/>");
    wHelp* help = wHelp::instance();
    // Scripts the reply to the one message box expected for this row.
    if (!message.isEmpty())
        m_services->messageAnswers = {1};
    help->GotoURL(page);
    if (message.isEmpty()) {
        QVERIFY(m_services->messages.isEmpty());
        QVERIFY(help->HTMLViewer1->toPlainText().contains(QLatin1String("Text.")));
    } else {
        QCOMPARE(m_services->messages.size(), 1);
        QCOMPARE(m_services->messages[0].message, message);
        QVERIFY(m_services->messages[0].explanation.isEmpty());
        QVERIFY(m_services->messages[0].cancelCaption.isEmpty());
        // The message box is parented to the help window.
        QCOMPARE(m_services->messages[0].parent, static_cast<QObject*>(help));
        QVERIFY(help->HTMLViewer1->toPlainText().isEmpty()); // left as it was
        QVERIFY(help->isVisible());
    }
    QVERIFY(m_services->errorReports.isEmpty());
}

void TestHelpWindow::secondItemReusesTheOpenWindow()
{
    writeFile(QStringLiteral("Tarvosel_Help/overview.html"), "<p>overview</p>");
    writeFile(QStringLiteral("Tarvosel_Help/friction.html"), "<p>friction</p>");
    writeIndex(kExampleIndex);
    QMainWindow window;
    installMainMenuBar(&window);
    MB_Main* bar = MB_Main::instance();
    Globals::Setup_HelpMenu(*bar);
    // Triggering an item on the main bar opens the help window on that item's page.
    bar->item(QStringLiteral("HM1"))->trigger();
    QPointer<wHelp> help = wHelp::existing();
    QVERIFY(help);
    QCOMPARE(help->HTMLViewer1->toPlainText(), QStringLiteral("overview"));
    const std::size_t rows = Globals::HelpMenuFiles.size();
    bar->item(QStringLiteral("HM3"))->trigger();
    // The second trigger lands in the same window object, so no second window was created.
    QCOMPARE(wHelp::existing(), help.data());
    QCOMPARE(help->HTMLViewer1->toPlainText(), QStringLiteral("friction"));
    QCOMPARE(Globals::HelpMenuFiles.size(), rows); // no new Open event
    for (const char* name : {"HM1", "HM2"}) {
        QAction* item = bar->item(QString::fromLatin1(name));
        bar->menu(QStringLiteral("HelpMenu"))->removeAction(item);
        delete (item->menu() ? static_cast<QObject*>(item->menu()) : item);
    }
    bar->detachFrom(&window);
}

namespace {
// Where a clicked link ends up: loaded in the view, handed to openLink for the system browser, or
// refused.
enum class LinkGoes { IntoTheView, ToTheBrowser, Nowhere };
} // namespace
// Lets the enum serve as a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(LinkGoes)

void TestHelpWindow::linkRule_data()
{
    // "%1" stands for the help folder's path.
    QTest::addColumn<QString>("url");
    QTest::addColumn<LinkGoes>("goes");
    // clang-format off
    QTest::newRow("page of the help folder")   << "file://%1/a.html"                        << LinkGoes::IntoTheView;
    // Scheme case is ignored, and a fragment does not affect the folder check.
    QTest::newRow("scheme in capitals")        << "FILE://%1/a.html#top"                    << LinkGoes::IntoTheView;
    // A .. that stays inside the help folder is accepted.
    QTest::newRow("sub-folder of the help")    << "file://%1/pics/../b.html"                << LinkGoes::IntoTheView;
    QTest::newRow("https")                     << "https://example.com/Pumps/Index.html"    << LinkGoes::ToTheBrowser;
    QTest::newRow("http")                      << "http://example.com/Path/A"               << LinkGoes::ToTheBrowser;
    // mailto goes out the same way as http and https.
    QTest::newRow("mail")                      << "mailto:someone@example.com"              << LinkGoes::ToTheBrowser;
    QTest::newRow("file outside the help")     << "file:///etc/hostname"                    << LinkGoes::Nowhere;
    QTest::newRow("climbing out with ..")      << "file://%1/../PumpData.xml"               << LinkGoes::Nowhere;
    // A sibling folder whose name begins with the help folder's name, so a plain string-prefix
    // test would wrongly let it in.
    QTest::newRow("folder's name as a prefix") << "file://%1x/a.html"                       << LinkGoes::Nowhere;
    // A file URL with a host is refused even though its path ends in a.html.
    QTest::newRow("file on another host")      << "file://server/share/a.html"              << LinkGoes::Nowhere;
    QTest::newRow("drive path")                << "c:\\help\\a.html"                          << LinkGoes::Nowhere;
    QTest::newRow("ftp")                       << "ftp://example.com/pub/a.txt"             << LinkGoes::Nowhere;
    QTest::newRow("javascript")                << "javascript:alert(1)"                     << LinkGoes::Nowhere;
    QTest::newRow("smb")                       << "smb://server/share"                      << LinkGoes::Nowhere;
    QTest::newRow("tel")                       << "tel:+15550100"                           << LinkGoes::Nowhere;
    QTest::newRow("data")                      << "data:text/html,<b>x</b>"                 << LinkGoes::Nowhere;
    // Called directly, a bare a.html is refused, while clicking b.html in the view loads it, as
    // relativeLinkStaysInTheWindow checks.
    QTest::newRow("no scheme")                 << "a.html"                                  << LinkGoes::Nowhere;
    // clang-format on
}

void TestHelpWindow::linkRule()
{
    QFETCH(QString, url);
    QFETCH(LinkGoes, goes);
    // Only rows containing %1 get the help folder's absolute path substituted.
    if (url.contains(QLatin1String("%1")))
        url = url.arg(QDir(InstalledFiles::helpFolder()).absolutePath());
    wHelp* help = wHelp::instance();
    // Returns true when the view must not load the link, which covers both browser links and
    // refused ones; it returns false only for help pages.
    QCOMPARE(help->HTMLViewer1_CancelLoad(QUrl(url)), goes != LinkGoes::IntoTheView);
    QCOMPARE(m_services->links.size(), goes == LinkGoes::ToTheBrowser ? 1 : 0);
    if (goes == LinkGoes::ToTheBrowser)
        QCOMPARE(m_services->links[0].toString(), url); // the case the page wrote
    QVERIFY(m_services->messages.isEmpty());            // refused without a word
}

void TestHelpWindow::refusedLinkLeavesThePageWithoutAWord()
{
    writeFile(QStringLiteral("Tarvosel_Help/a.html"), "<p>page a</p>");
    writeFile(QStringLiteral("outside.html"), "<p>outside</p>");
    wHelp* help = wHelp::instance();
    help->GotoURL(QStringLiteral("a.html"));
    const QUrl before = help->HTMLViewer1->source();
    // Three refusals: a climb out by .., an unlisted scheme, and an absolute file URL outside the
    // help folder. None of them changes the source or the text.
    for (const QString& link : {QStringLiteral("../outside.html"), QStringLiteral("ftp://example.com/a.html"),
                                QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("outside.html"))).toString()}) {
        // Emitting anchorClicked takes the same path as a user clicking a link in the page.
        emit help->HTMLViewer1->anchorClicked(QUrl(link));
        QCOMPARE(help->HTMLViewer1->source(), before);
        QCOMPARE(help->HTMLViewer1->toPlainText(), QStringLiteral("page a"));
    }
    QVERIFY(m_services->links.isEmpty());
    QVERIFY(m_services->messages.isEmpty());
}

void TestHelpWindow::relativeLinkStaysInTheWindow()
{
    // b.html holds a top anchor, so a #top link can be followed without leaving that page.
    writeFile(QStringLiteral("Tarvosel_Help/a.html"), "<p><a href=\"b.html\">next</a></p>");
    writeFile(QStringLiteral("Tarvosel_Help/b.html"), "<p id=\"top\">page b <a href=\"#top\">top</a></p>");
    wHelp* help = wHelp::instance();
    help->GotoURL(QStringLiteral("a.html"));
    emit help->HTMLViewer1->anchorClicked(QUrl(QStringLiteral("b.html")));
    QVERIFY(m_services->links.isEmpty());
    QVERIFY(help->HTMLViewer1->toPlainText().startsWith(QLatin1String("page b")));
    // A fragment-only link resolves against b.html and keeps the view on that file.
    emit help->HTMLViewer1->anchorClicked(QUrl(QStringLiteral("#top")));
    QVERIFY(m_services->links.isEmpty());
    QVERIFY(help->HTMLViewer1->source().toLocalFile().endsWith(QLatin1String("/b.html")));
    // A link to a local page that is not there says so and stays put.
    m_services->messageAnswers = {1};
    emit help->HTMLViewer1->anchorClicked(QUrl(QStringLiteral("gone.html")));
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].message, QStringLiteral("Can't find Help Page."));
    QVERIFY(help->HTMLViewer1->toPlainText().startsWith(QLatin1String("page b")));
}

void TestHelpWindow::webLinkGoesToTheBrowserAndTheViewStays()
{
    writeFile(QStringLiteral("Tarvosel_Help/a.html"), "<p>page a</p>");
    wHelp* help = wHelp::instance();
    help->GotoURL(QStringLiteral("a.html"));
    const QUrl before = help->HTMLViewer1->source();
    // The host is passed to openLink with its capitals as written, and the view stays on page a.
    emit help->HTMLViewer1->anchorClicked(QUrl(QStringLiteral("https://Example.com/News")));
    QCOMPARE(m_services->links, QList<QUrl>{QUrl(QStringLiteral("https://Example.com/News"))});
    QCOMPARE(help->HTMLViewer1->source(), before);
    QCOMPARE(help->HTMLViewer1->toPlainText(), QStringLiteral("page a"));
}

namespace {
// A browser that cannot be started.
class FailingLinks final : public UiServices {
public:
    // Installs itself as the UiServices on construction and puts the scripted services back on
    // destruction. Every call except openLink is forwarded to them, so messages and error reports
    // are still recorded.
    explicit FailingLinks(ScriptedServices& inner) : m_inner(inner) { UiServices::install(this); }
    ~FailingLinks() override { UiServices::install(&m_inner); }
    QObject* mainWindow() const override { return nullptr; }
    int messageBox(const MessageBoxRequest& r) override { return m_inner.messageBox(r); }
    QString openFileDialog(const FileDialogRequest& r) override { return m_inner.openFileDialog(r); }
    QString saveFileDialog(const FileDialogRequest& r) override { return m_inner.saveFileDialog(r); }
    void openLink(const QUrl&) override { throw ServiceNotAvailableException(QStringLiteral("no browser")); }
    void quit() override {}
    void showErrorReport(const QString& t) override { m_inner.showErrorReport(t); }
    void postErrorReport(const QString& t) override { m_inner.postErrorReport(t); }

private:
    ScriptedServices& m_inner;
};
} // namespace

void TestHelpWindow::failingBrowserLeavesTheViewOnItsPage()
{
    writeFile(QStringLiteral("Tarvosel_Help/a.html"), "<p>page a</p>");
    wHelp* help = wHelp::instance();
    help->GotoURL(QStringLiteral("a.html"));
    // Installed after the page has loaded, so only the link click meets the throwing openLink.
    FailingLinks failing(*m_services);
    m_services->expectedErrorReports = 1;
    // The exception does not escape the click. It is reported under the link handler's module, and
    // the page stays as it was.
    emit help->HTMLViewer1->anchorClicked(QUrl(QStringLiteral("https://example.com/")));
    QCOMPARE(m_services->errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("Help-HTMLViewer1-CancelLoad"));
    QCOMPARE(help->HTMLViewer1->toPlainText(), QStringLiteral("page a"));
}

void TestHelpWindow::viewKeepsItsMarginsAndMinimumSize()
{
    wHelp* help = wHelp::instance();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->minimumSize(), QSize(64, 64));
    // At both the default size and a smaller one, the view keeps a margin of 20 on the left, right
    // and bottom of the central area, and 14 at the top.
    for (const QSize size : {QSize(763, 583), QSize(500, 400)}) {
        help->resize(size);
        // QTRY_COMPARE lets the event loop apply the resize before the geometry is read.
        QTRY_COMPARE(help->size(), size);
        const QRect area = help->centralWidget()->rect();
        const QRect view = help->HTMLViewer1->geometry();
        QCOMPARE(view.left(), 20);
        QCOMPARE(view.top(), 14);
        QCOMPARE(area.right() - view.right(), 20);
        QCOMPARE(area.bottom() - view.bottom(), 20);
    }
}

void TestHelpWindow::fileCloseClosesOnlyTheHelpWindow()
{
    // A second top-level window shows that File Close closes the help window, not the application.
    QMainWindow other;
    other.show();
    QPointer<wHelp> help = wHelp::instance();
    MB_Help::instance()->item(QStringLiteral("FileClose"))->trigger();
    QTRY_VERIFY(help.isNull());
    QVERIFY(other.isVisible());
    QCOMPARE(MB_Help::instance()->parentWidget(), nullptr); // kept for the next help window
}

void TestHelpWindow::editCopyActsOnThePageView()
{
    writeFile(QStringLiteral("Tarvosel_Help/a.html"), "<p>copy me</p>");
    // This line edit has its own selection, so the clipboard text shows that Edit Copy reads the
    // page view rather than any other selection.
    QLineEdit elsewhere(QStringLiteral("other text"));
    elsewhere.selectAll();
    wHelp* help = wHelp::instance();
    help->GotoURL(QStringLiteral("a.html"));
    help->HTMLViewer1->selectAll();
    // Clearing first stops the comparison passing on earlier clipboard contents.
    QGuiApplication::clipboard()->clear();
    MB_Help::instance()->item(QStringLiteral("EditCopy"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copy me"));
}

void TestHelpWindow::shippedHelpPagesAndLinksAllExist()
{
    const QString shipped = Fixtures::sourcePath(QStringLiteral("resources"));
    // Points at the real resources folder, so this test reads the shipped index and pages.
    InstalledFiles::setFolder(shipped);
    QFile index(InstalledFiles::helpIndexFile());
    QVERIFY(index.open(QIODevice::ReadOnly));
    std::vector<HelpIndexEntry> pending = HelpIndex::parse(index.readAll());
    QStringList pages;
    // Walks the entry tree with an explicit stack, pushing the children of every entry and keeping
    // the pages of items, not menus; the order of pages does not matter here.
    while (!pending.empty()) {
        HelpIndexEntry entry = std::move(pending.back());
        pending.pop_back();
        for (auto& child : entry.children)
            pending.push_back(std::move(child));
        if (!entry.isMenu)
            pages << entry.page;
    }
    // A floor on the count catches an index that parsed to almost nothing.
    QVERIFY(pages.size() >= 10);
    wHelp* help = wHelp::instance();
    // Picks each href from the raw HTML; only double-quoted attribute values match.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (const QString& page : pages) {
        help->GotoURL(page);
        QVERIFY2(m_services->messages.isEmpty(), qPrintable(page));
        QVERIFY2(!help->HTMLViewer1->toPlainText().isEmpty(), qPrintable(page));
        QFile file(InstalledFiles::helpFolder() + u'/' + page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto match = href.globalMatch(html); match.hasNext();) {
            const QUrl link(match.next().captured(1));
            // Each link in a shipped page must load in the view: a message would mean a missing
            // page, and a recorded link would mean it went to the browser.
            emit help->HTMLViewer1->anchorClicked(link);
            QVERIFY2(m_services->messages.isEmpty(), qPrintable(page + QStringLiteral(" -> ") + link.toString()));
            QVERIFY2(m_services->links.isEmpty(), qPrintable(link.toString()));
            // Reloads the page so the next link resolves against it, not against the page the last
            // link opened.
            help->GotoURL(page);
        }
    }
    QVERIFY(m_services->errorReports.isEmpty());
}

int main(int argc, char** argv)
{
    // Unlike the application test, no Open call is made before the tests run.
    App app(argc, argv);
    TestHelpWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_helpwindow.moc"
