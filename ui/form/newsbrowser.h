#pragma once
// The Start tab's HTML view: a text browser that fetches web pages itself.
// Pages of http and https addresses are fetched asynchronously through the
// installed PageFetcher and shown when they arrive, so the window never
// waits on the network; other addresses load as QTextBrowser loads them.
// Until the running program installs a fetcher, web pages show nothing:
// tests never reach the network unless they install one. A failure while a
// page or picture that arrived is shown is reported ("HTMLViewer1-PageArrived",
// "HTMLViewer1-PictureArrived") and never reaches the event loop.

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

class PageFetcher {
public:
    virtual ~PageFetcher() = default;
    // Fetches url and calls done(bytes, error) once, on the UI thread; error
    // is empty on success. Nothing is called once context has gone.
    virtual void fetch(const QUrl& url, QObject* context,
                       std::function<void(const QByteArray& bytes, const QString& error)> done) = 0;

    // The fetcher web pages go through; nullptr when none is installed.
    static PageFetcher* installed();
    // The caller keeps ownership; nullptr removes it.
    static void install(PageFetcher* fetcher);
};

// Over Qt Network: redirects are followed only to addresses as safe as the
// first, and a page that takes longer than 30 s is given up.
class NetworkPageFetcher final : public PageFetcher {
public:
    NetworkPageFetcher();
    ~NetworkPageFetcher() override;
    void fetch(const QUrl& url, QObject* context,
               std::function<void(const QByteArray& bytes, const QString& error)> done) override;

private:
    QNetworkAccessManager* m_manager;
};

class NewsBrowser final : public QTextBrowser {
    Q_OBJECT
public:
    explicit NewsBrowser(QWidget* parent = nullptr);

    // Shown in place of a page that could not be fetched.
    static inline const QString NoConnectionText =
        QStringLiteral("News is not available: no connection to the news page.");

    // The address whose page is on its way, empty when none is.
    QUrl pending() const { return m_pending; }

signals:
    // A requested page has been shown (or its failure text).
    void pageShown(const QUrl& url, bool ok);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    static bool isWeb(const QUrl& url);
    void deliver(const QUrl& url, QTextDocument::ResourceType type, const QByteArray& bytes);

    QUrl m_pending;
    std::uint64_t m_request = 0;
    bool m_delivering = false;
    QByteArray m_arrived;
    QHash<QUrl, QByteArray> m_images;
};
