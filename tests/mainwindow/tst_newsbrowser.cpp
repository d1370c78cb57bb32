// The news page's network callbacks: a page arrives from the event loop, and
// a failure while it is shown ends in the error report under the view's
// text instead of crossing the loop.
#include "engine/core/errorreporting.h"
#include "support/scriptedservices.h"
#include "ui/form/newsbrowser.h"

#include <QtTest>
#include <stdexcept>

using namespace ErrorReportingProperties;

namespace {

// Answers later, from the event loop, as the network does.
class LaterFetcher final : public PageFetcher {
public:
    LaterFetcher() { PageFetcher::install(this); }
    ~LaterFetcher() override { PageFetcher::install(nullptr); }
    void fetch(const QUrl&, QObject* context, std::function<void(const QByteArray&, const QString&)> done) override
    {
        QMetaObject::invokeMethod(
            context, [done] { done(QByteArrayLiteral("<p>news</p>"), {}); }, Qt::QueuedConnection);
    }
};

} // namespace

class TestNewsBrowser : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetForTests(); }
    void failureShowingAnArrivedPageIsReported();
};

void TestNewsBrowser::failureShowingAnArrivedPageIsReported()
{
    ScriptedServices services;
    services.expectedErrorReports = 1;
    LaterFetcher fetcher;
    NewsBrowser view;
    int shown = 0;
    // Whatever reacts to the page shown may fail; it runs inside the callback.
    QObject::connect(&view, &NewsBrowser::pageShown, &view, [&shown] {
        ++shown;
        throw std::runtime_error("page handler failed");
    });
    int after = 0;
    view.setSource(QUrl(QStringLiteral("https://example.invalid/news.html")));
    QMetaObject::invokeMethod(
        &view, [&after] { ++after; }, Qt::QueuedConnection);
    QTRY_COMPARE(after, 1);
    QCOMPARE(shown, 1);
    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReport_Module, QStringLiteral("HTMLViewer1-PageArrived"));
    QCOMPARE(ErrorReport_ErrMess(), QStringLiteral("page handler failed"));
    QVERIFY(view.toPlainText().contains(QStringLiteral("news")));
}

QTEST_MAIN(TestNewsBrowser)
#include "tst_newsbrowser.moc"
