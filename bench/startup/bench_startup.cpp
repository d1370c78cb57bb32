// Start-up timing, one measurement per process:
//   bench_startup empty   an empty Qt Widgets window of the splash's size
//   bench_startup splash  the program's start-up to the first painted splash
//   bench_startup main    then the main window's build, from the splash
//                         closing to the main window's first painted frame
// Each prints one line of key=value figures: times from the start of main()
// and from exec() to the first painted frame, in ms, and the peak resident
// memory in kB. tools/bench_startup.sh runs them and reports medians.

#include "engine/core/installedfiles.h"
#include "engine/core/records.h"
#include "engine/core/savefile.h"
#include "engine/core/savefile.h"
#include "engine/prefs/prefdefaults.h"
#include "engine/prefs/prefsfile.h"
#include "engine/project/filetypes.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "ui/app/application.h"
#include "ui/app/runningservices.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/wsplash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <pugixml.hpp>
#include <sys/resource.h>

namespace {

QElapsedTimer g_clock; // started at the top of main()
double g_execStart = 0;

double nowMs() { return g_clock.nsecsElapsed() / 1e6; }

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Calls done() once, after the first paint of a widget that `matches` has
// been delivered and flushed.
class FirstPaint : public QObject {
public:
    FirstPaint(std::function<bool(QObject*)> matches, std::function<void()> done)
        : m_matches(std::move(matches)), m_done(std::move(done))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_done && m_matches(watched)) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, std::exchange(m_done, {}));
        }
        return false;
    }

private:
    std::function<bool(QObject*)> m_matches;
    std::function<void()> m_done;
};

template <typename Window>
bool is(QObject* object)
{
    return qobject_cast<Window*>(object) != nullptr;
}

class EmptyWindow : public QWidget {
    Q_OBJECT
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

void report(const char* mode, double paintedAt, const QString& extra = {})
{
    QTextStream(stdout) << "mode=" << mode << " start_to_paint_ms=" << paintedAt
                        << " exec_to_paint_ms=" << (paintedAt - g_execStart) << " peak_rss_kb=" << peakKb() << extra
                        << '\n';
}

// The file work of the main window's Open event that is not yet part of the
// window: reading the catalogue, and writing and reading the preferences.
double openEventFileWorkMs()
{
    QElapsedTimer timer;
    timer.start();
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> document;
    PumpChart::File_LoadPumpData(InstalledFiles::pumpDataFile(), charts, document);
    QTemporaryDir dir;
    PrefSets sets{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    Globals::Setup_PrefDefaults(sets, -1, -1);
    PrefsFile::WriteOptions options;
    options.version = App::ShortVersion;
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    PrefsFile::saveText(path, PrefsFile::composeText(*sets[0], *sets[1], options));
    QByteArray bytes;
    QString error;
    readWholeFile(path, ReadLimit::Preferences, bytes, error);
    PrefType us, metric;
    PrefsFile::parseText(bytes, us, metric);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    g_clock.start();
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("splash");
    if (mode == "empty") {
        QApplication app(argc, argv);
        EmptyWindow window;
        window.setFixedSize(639, 477);
        FirstPaint watch(is<EmptyWindow>, [] {
            report("empty", nowMs());
            QCoreApplication::quit();
        });
        window.show();
        g_execStart = nowMs();
        return app.exec();
    }

    FileTypes::_Initialize();
    App app(argc, argv);
    RunningServices services;
    const bool toMain = mode == "main";
    double closedAt = 0;
    std::unique_ptr<FirstPaint> mainWatch;
    FirstPaint splashWatch(is<wSplash>, [toMain, &closedAt, &mainWatch] {
        if (!toMain) {
            report("splash", nowMs());
            QCoreApplication::quit();
            return;
        }
        mainWatch = std::make_unique<FirstPaint>(is<wMain>, [&closedAt] {
            const double painted = nowMs();
            const double fileWork = openEventFileWorkMs();
            report("main", painted,
                   QStringLiteral(" close_to_main_paint_ms=%1 open_file_work_ms=%2")
                       .arg(painted - closedAt)
                       .arg(fileWork));
            QCoreApplication::quit();
        });
        closedAt = nowMs();
        wSplash::existing()->Bailnow();
    });
    app.startUp();
    g_execStart = nowMs();
    return app.exec();
}
#include "bench_startup.moc"
