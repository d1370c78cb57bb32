#pragma once
// A main window made with its whole opening over folders of the test's own:
// preferences, recent projects, the pump catalogue, the news page.
#include "engine/core/errorreporting.h"
#include "engine/core/installedfiles.h"
#include "engine/core/pipeclass.h"
#include "engine/prefs/prefdefaults.h"
#include "engine/prefs/prefsfile.h"
#include "engine/project/projectfile.h"
#include "support/fixtures.h"
#include "support/scriptedservices.h"
#include "support/scriptedwindowservices.h"
#include "ui/form/newsbrowser.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/windowstate.h"
#include "ui/shell/wsplash.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace ShellFixture {

inline const QString Untitled = QStringLiteral("Untitled.qzi");

// Answers every page request from a table, at once; records what was asked.
class ScriptedFetcher final : public PageFetcher {
public:
    ScriptedFetcher() { PageFetcher::install(this); }
    ~ScriptedFetcher() override { PageFetcher::install(nullptr); }
    QHash<QUrl, QByteArray> pages;
    QList<QUrl> asked;
    void fetch(const QUrl& url, QObject*, std::function<void(const QByteArray&, const QString&)> done) override
    {
        asked.append(url);
        if (pages.contains(url))
            done(pages.value(url), {});
        else
            done({}, QStringLiteral("Host not found"));
    }
};

enum class PrefsState { Missing, Stored, Corrupt };

struct StoredChoices {
    bool metric = false;
    bool pressurized = true;
    // Changes the factory sets before they are written.
    std::function<void(PrefSets&)> adjust;
};

// One run of the main window over folders of its own, or over the folders
// an earlier run left in `root` (a fresh run of the program).
class Shell {
public:
    explicit Shell(PrefsState prefs = PrefsState::Missing, StoredChoices stored = {}, bool withCatalogue = true)
        : root(dir.path())
    {
        prepare(withCatalogue);
        if (prefs == PrefsState::Stored)
            writePrefs(stored);
        else if (prefs == PrefsState::Corrupt)
            PrefsFile::saveText(locations.currentFile(), QStringLiteral("<TarvoselPrefs><metricflag>1"));
        // A corrupt preferences file and a missing catalogue are each told once.
        if (prefs == PrefsState::Corrupt || !withCatalogue)
            ui.messageAnswers = {0};
        w = std::make_unique<wMain>();
    }
    explicit Shell(const QString& earlierRoot) : root(earlierRoot)
    {
        prepare(true);
        w = std::make_unique<wMain>();
    }
    ~Shell()
    {
        w.reset();
        if (QWidget* splash = wSplash::existing())
            delete splash;
        wMain::setPreferencesLocations(std::nullopt);
        InstalledFiles::setFolder({});
    }

    QString filePath(const QString& name) const { return QDir(root).filePath(name); }

    void writePrefs(StoredChoices stored)
    {
        PrefSets sets{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
        Globals::Setup_PrefDefaults(sets, -1, -1);
        sets[0]->MetricFlag = stored.metric ? QStringLiteral("1") : QStringLiteral("0");
        sets[0]->PressurizedFlag = stored.pressurized ? QStringLiteral("0") : QStringLiteral("1");
        if (stored.adjust)
            stored.adjust(sets);
        PrefsFile::WriteOptions options;
        options.version = QStringLiteral("2.19");
        PrefsFile::saveText(locations.currentFile(), PrefsFile::composeText(*sets[0], *sets[1], options));
    }

    // A project file written beside the preferences.
    QString writeProject(const QString& name, const SystemType& values, bool pressurized, Units units,
                         const QString& curves = {})
    {
        const QString path = filePath(name);
        Project::ProjectSettings settings{units, pressurized, 150, curves};
        PipeClassType catalogue;
        if (!Project::writeProjectFile(path, values, settings, catalogue))
            qFatal("could not write the project fixture");
        return path;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const MessageBoxRequest& m : ui.messages)
            texts << m.message;
        return texts;
    }

    QTemporaryDir dir;
    QString root;
    PrefsFile::Locations locations;
    ScriptedServices ui;
    ScriptedWindowServices windows;
    ScriptedFetcher fetcher;
    std::unique_ptr<wMain> w;

private:
    void prepare(bool withCatalogue)
    {
        Globals::resetWindowStateForTests();
        ErrorReportingProperties::ResetForTests();
        locations.dataFolder = filePath(QStringLiteral("data"));
        locations.olderFolder = filePath(QStringLiteral("older"));
        wMain::setPreferencesLocations(locations);
        QDir().mkpath(filePath(QStringLiteral("app")));
        InstalledFiles::setFolder(filePath(QStringLiteral("app")));
        if (withCatalogue && !QFileInfo::exists(filePath(QStringLiteral("app/PumpData.xml"))))
            QFile::copy(Fixtures::sourcePath(QStringLiteral("resources/PumpData.xml")),
                        filePath(QStringLiteral("app/PumpData.xml")));
        fetcher.pages.insert(QUrl(wMain::NewsAddress), QByteArray("<p>News of the day</p>"));
    }
};

// Types text into a field as the user does, one keystroke at a time.
inline void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

inline QTreeWidgetItem* rowShowing(QTreeWidget* list, const QString& name)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == name)
            return list->topLevelItem(i);
    }
    return nullptr;
}

} // namespace ShellFixture
