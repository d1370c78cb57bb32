#pragma once
// The help window: one help page at a time from the help folder. Links to
// local files stay in the window; every other link goes to the system's
// browser and the window stays on its page.

#include <QMainWindow>
#include <QUrl>

class QTextBrowser;

class wHelp final : public QMainWindow {
    Q_OBJECT
public:
    // The open help window, or a new one (its Help menu rebuilt). A call made
    // while it is being created returns it.
    static wHelp* instance();
    static wHelp* existing();
    ~wHelp() override;

    // Loads the page of that name from the help folder. An empty name, or
    // one that leads out of the help folder, shows "Error Loading Help Page.";
    // a page that is not there shows "Can't find Help Page.". The view keeps
    // what it showed.
    void GotoURL(const QString& page);

    // The navigation check for a link about to be followed, given resolved
    // against the current page: false lets the view load it (a file inside
    // the help folder); true keeps the view where it is, after handing an
    // http, https or mailto link to the system's browser. Any other link
    // (other schemes, files outside the help folder) is refused silently.
    bool HTMLViewer1_CancelLoad(const QUrl& url);
    // A local file inside the help folder (after "." and ".." are resolved).
    static bool isInsideHelpFolder(const QUrl& url);

    QTextBrowser* HTMLViewer1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    wHelp();
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    bool _FileClose_Action();
    void followLink(const QUrl& link);
    void showMessage(const QString& message);

    // From creation until the window has been shown and its first events
    // have run: it follows its own size changes to stay centred.
    bool m_settling = false;
};
