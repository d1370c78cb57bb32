/*
 * Fetches web pages and their pictures for the news viewer through an installed PageFetcher
 * instead of QTextBrowser's own loading. doSetSource hands http and https URLs to the fetcher;
 * when a page arrives, deliver() re-enters QTextBrowser with m_delivering set, so loadResource()
 * returns the fetched bytes. Pictures are fetched on demand by loadResource() and added to the
 * document when they come. A request counter drops answers for a superseded page.
 */
#include "ui/form/newsbrowser.h"

#include "engine/core/connectguarded.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextDocument>

namespace {
// With no fetcher installed, web pages and pictures are not fetched.
PageFetcher* g_fetcher = nullptr;
constexpr int FetchTimeoutMs = 30000;
} // namespace

PageFetcher* PageFetcher::installed() { return g_fetcher; }
void PageFetcher::install(PageFetcher* fetcher) { g_fetcher = fetcher; }

NetworkPageFetcher::NetworkPageFetcher() : m_manager(new QNetworkAccessManager)
{
    // Redirects from https to http are not followed, and a transfer that receives no data for 30
    // seconds ends with an error.
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_manager->setTransferTimeout(FetchTimeoutMs);
}

NetworkPageFetcher::~NetworkPageFetcher() { delete m_manager; }

void NetworkPageFetcher::fetch(const QUrl& url, QObject* context,
                               std::function<void(const QByteArray&, const QString&)> done)
{
    QNetworkReply* reply = m_manager->get(QNetworkRequest(url));
    // The weak pointer lets the finished handler skip done when context was destroyed meanwhile;
    // the reply is released either way.
    QPointer<QObject> alive(context);
    connectGuarded(reply, &QNetworkReply::finished, reply, QStringLiteral("HTMLViewer1-Fetch"),
                   [reply, alive, done = std::move(done)] {
                       reply->deleteLater();
                       if (!alive)
                           return;
                       if (reply->error() != QNetworkReply::NoError)
                           done({}, reply->errorString());
                       else
                           done(reply->readAll(), {});
                   });
}

NewsBrowser::NewsBrowser(QWidget* parent) : QTextBrowser(parent) {}

bool NewsBrowser::isWeb(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void NewsBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    // Re-entry from deliver() and non-web URLs take QTextBrowser's normal path.
    if (m_delivering || !isWeb(name)) {
        QTextBrowser::doSetSource(name, type);
        return;
    }
    PageFetcher* fetcher = PageFetcher::installed();
    if (!fetcher)
        return;
    // Only the latest request is shown; an older page arriving late is dropped.
    const std::uint64_t request = ++m_request;
    m_pending = name;
    fetcher->fetch(name, this, [this, request, name, type](const QByteArray& bytes, const QString& error) {
        // Called from the event loop when the page comes: a failure showing
        // it is reported here and goes no further.
        ErrorReportingProperties::guarded(QStringLiteral("HTMLViewer1-PageArrived"), [&](std::int64_t&) {
            // Example: page A gets request 1, then page B gets 2; A's late answer still carries 1
            // and is dropped.
            if (request != m_request)
                return;
            m_pending.clear();
            if (!error.isEmpty()) {
                // A short word of ours: the network layer's own error text means
                // nothing to the reader of the Start tab.
                setHtml(QStringLiteral("<p>%1</p>").arg(NoConnectionText.toHtmlEscaped()));
                emit pageShown(name, false);
                return;
            }
            deliver(name, type, bytes);
            emit pageShown(name, true);
        });
    });
}

void NewsBrowser::deliver(const QUrl& url, QTextDocument::ResourceType type, const QByteArray& bytes)
{
    // With the bytes stashed and m_delivering set, the loadResource and doSetSource calls made
    // inside reload() or the base doSetSource serve this page instead of fetching again. Both are
    // reset afterwards. The picture cache is cleared so the new page fetches its own pictures.
    m_arrived = bytes;
    m_images.clear();
    m_delivering = true;
    // Fragments are dropped before comparing, so page#top and page#news count as the same page and
    // take the reload path.
    const auto stripped = [](const QUrl& u) { return u.adjusted(QUrl::RemoveFragment); };
    // The same page again (the logo's reload) is loaded anew, not skipped.
    if (stripped(source()) == stripped(url))
        reload();
    else
        QTextBrowser::doSetSource(url, type);
    m_delivering = false;
    m_arrived.clear();
}

QVariant NewsBrowser::loadResource(int type, const QUrl& name)
{
    if (m_delivering && type == QTextDocument::HtmlResource)
        return m_arrived;
    if (!isWeb(name))
        return QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::ImageResource) {
        // An empty entry marks a picture already being fetched, so each picture is requested once
        // per page; a failed fetch leaves it empty.
        if (const auto found = m_images.constFind(name); found != m_images.cend())
            return *found;
        // Pictures follow the page: fetched now, shown when they come.
        if (PageFetcher* fetcher = PageFetcher::installed()) {
            // The current number, not a new one: any later page request makes this picture's
            // answer stale.
            const std::uint64_t request = m_request;
            m_images.insert(name, QByteArray());
            fetcher->fetch(name, this, [this, request, name](const QByteArray& bytes, const QString& error) {
                ErrorReportingProperties::guarded(QStringLiteral("HTMLViewer1-PictureArrived"), [&](std::int64_t&) {
                    if (request != m_request || !error.isEmpty())
                        return;
                    m_images.insert(name, bytes);
                    document()->addResource(QTextDocument::ImageResource, name, bytes);
                    // Marking the whole document dirty makes it lay out again with the new
                    // picture.
                    document()->markContentsDirty(0, document()->characterCount());
                });
            });
        }
    }
    // A web resource not yet fetched shows nothing until its picture is added.
    return {};
}
