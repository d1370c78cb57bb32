/*
 * Routes followed links by scheme and by whether the address text holds the news page's host and
 * folder.
 */
#include "ui/mainwindow/newslinks.h"

namespace NewsLinks {

QString folderText(const QUrl& newsPage)
{
    const QString path = newsPage.path();
    // For the path /a/b/news.htm this keeps /a/b/; a path without a slash leaves no folder.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    return (newsPage.host() + folder).toLower();
}

Decision decide(const QUrl& url, const QUrl& newsPage, bool programLoading)
{
    if (programLoading)
        return Decision::ShowInView;
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (web && url.toString().toLower().contains(folderText(newsPage)))
        return Decision::ShowInView;
    if (web || scheme == QLatin1String("mailto"))
        return Decision::OpenInBrowser;
    return Decision::Drop;
}

} // namespace NewsLinks
