// Projects in the main window: opening current and old files of both system
// types and units from every state, failed opens, the unsaved-changes
// question, Save and Save As through real files, New, the system-type switch,
// the title, the recent-projects list and the Open Recent menu, and a project
// saved in one run and opened in a fresh one.
#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/prefs/prefsfile.h"
#include "engine/project/projectfile.h"
#include "engine/project/recents.h"
#include "shellfixture.h"
#include "support/fixtures.h"
#include "support/pixelprobe.h"
#include "support/projectinputs.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"
#include "ui/mainwindow/recentmenu.h"
#include "ui/mainwindow/wmain.h"
#include "ui/prefswindow/prefsaccess.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowstate.h"

#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace ShellFixture;

namespace {

const QByteArray OldSep("||\xC2\xB0||");

// Stored preferences that differ from the factory ones wherever a test
// must tell them apart: project type, coefficient, a user pipe class.
void storedDifferences(PrefSets& sets)
{
    sets[0]->ProjectType = QStringLiteral("2");
    sets[0]->PipeCoeff_CurrentValue = QStringLiteral("145");
    sets[0]->PipeType = {PipeType{QStringLiteral("Jack's & Co"), {QStringLiteral("2.00")}, {QStringLiteral("2.1")}}};
    sets[0]->NPFlowmeter = QStringLiteral("1.0");
}

StoredChoices stored(bool metric, bool pressurized) { return {metric, pressurized, storedDifferences}; }

// What each Parameters-tab input shows, for the system type in force.
QStringList shownInputs(const wMain& w)
{
    // Each entry reads "name=value", so a failed comparison names the input that differs as well
    // as its value.
    auto popup = [](const char* name, const QComboBox* c) {
        return QStringLiteral("%1=%2").arg(QLatin1String(name), c->currentText());
    };
    auto field = [](const char* name, const QLineEdit* c) {
        return QStringLiteral("%1=%2").arg(QLatin1String(name), c->text());
    };
    // The order is fixed and must match expectedInputs row for row, because the two lists are
    // compared as wholes. The lift field is the same widget for both system types.
    QStringList out{popup("discharge", w.pmDischSize),
                    field("transport length", w.efTransLenPreV),
                    popup("transport class", w.pmTransPCPreV),
                    popup("transport size", w.pmTransSizePreV),
                    popup("valve", w.pmValveModel),
                    field("after-valve length", w.efTransLenPostV),
                    popup("after-valve class", w.pmTransPCPostV),
                    popup("after-valve size", w.pmTransSizePostV),
                    field("lift", w.efManifoldLift)};
    // Pressurized projects show the manifold, lateral and orifice inputs and hide the design flow.
    // Non-pressurized ones show the design flow instead. Only the inputs of the type in force are
    // read, so hidden widgets never enter the comparison.
    if (w.PressurizedFlag) {
        out << field("manifold length", w.efManifoldLength) << popup("manifold class", w.pmManifoldPC)
            << popup("manifold size", w.pmManifoldSize) << field("laterals", w.efLateralsPerCell)
            << field("lateral length", w.efLateralLength) << popup("lateral class", w.pmLateralPC)
            << popup("lateral size", w.pmLateralSize) << popup("orifice", w.cboOrificeSize)
            << popup("spacing", w.cboOrificeSpacing) << popup("residual", w.cboResidualHead);
    } else {
        out << field("design flow", w.efDesignFlowRate);
    }
    out << popup("meter", w.pmFlowmeter) << field("add-on", w.efAddon) << field("add-on name", w.efAddonLbl);
    return out;
}

// What they should show for a record: its values as stored.
QStringList expectedInputs(const SystemType& s, bool pressurized)
{
    auto row = [](const char* name, const QString& v) { return QStringLiteral("%1=%2").arg(QLatin1String(name), v); };
    // Numbers go through Num::text so they are formatted the way the window formats them. The lift
    // row takes ManifoldLift for pressurized records and DischargeLift otherwise, because both are
    // shown in one field.
    QStringList out{row("discharge", s.DischSize),
                    row("transport length", Num::text(s.TransLengthPreV)),
                    row("transport class", s.TransPCPreV),
                    row("transport size", s.TransSizePreV),
                    row("valve", s.ValveModel),
                    row("after-valve length", Num::text(s.TransLengthPostV)),
                    row("after-valve class", s.TransPCPostV),
                    row("after-valve size", s.TransSizePostV),
                    row("lift", Num::text(pressurized ? s.ManifoldLift : s.DischargeLift))};
    if (pressurized) {
        out << row("manifold length", Num::text(s.ManifoldLength)) << row("manifold class", s.ManifoldPC)
            << row("manifold size", s.ManifoldSize) << row("laterals", Num::text(s.LateralsPerCell))
            << row("lateral length", Num::text(s.LateralLength)) << row("lateral class", s.LateralPC)
            << row("lateral size", s.LateralSize)
            << row("orifice", s.OrificeSizeStr.contains(QLatin1Char('/')) ? s.OrificeSizeStr : Num::text(s.OrificeSize))
            << row("spacing", Num::text(s.OrificeSpacing)) << row("residual", Num::text(s.ResidualHead));
    } else {
        out << row("design flow", Num::text(s.DesignFlow));
    }
    out << row("meter", s.Flowmeter) << row("add-on", Num::text(s.Addon)) << row("add-on name", s.AddonLbl);
    return out;
}

// Everything of the open project a command may change, to tell "nothing changed".
struct ProjectState {
    QStringList inputs;
    QStringList shown;
    QString names;
    // Held as a 64-bit integer, so a project type read from a file is compared without narrowing.
    std::int64_t projectType = 0;
    int metric = 0;
    bool pressurized = true;
    float coefficient = 0;
    QString curves;
    QString fileName;
    QString filePath;
    QString title;
    bool unsaved = false;
    // Only the paths of the recent entries are kept. A change in name or description alone does
    // not make two snapshots differ.
    QStringList recents;
    // The number of timers the fixture's window state still holds. An open schedules one, so an
    // extra timer shows that a command went further than it should have.
    int timers = 0;

    // Reads the globals and the window of one Shell at the moment of the call. A snapshot taken
    // before a command and compared after it therefore needs no other set-up.
    static ProjectState of(const Shell& s)
    {
        const wMain& w = *s.w;
        ProjectState p;
        p.inputs = inputsOf(*Globals::SysVal);
        p.shown = shownInputs(w);
        // The two names are joined with a bar, so an empty first name and an empty second name
        // still give distinct strings.
        p.names = Globals::SysVal->ProjectName + QLatin1Char('|') + Globals::SysVal->ProjectName2;
        p.projectType = Globals::SysVal->ProjectType;
        p.metric = Globals::MetricFlag;
        p.pressurized = w.PressurizedFlag;
        p.coefficient = w.CurrentCoeff;
        p.curves = w.CurveList;
        p.fileName = Globals::OpenSaveFileName;
        p.filePath = Globals::OpenSaveFilePath;
        p.title = w.windowTitle();
        p.unsaved = Globals::WeNeedToSaveFlag;
        for (const RecentType& r : w.Recents)
            p.recents << r.Path;
        p.timers = s.windows.timers.size();
        return p;
    }
    bool operator==(const ProjectState&) const = default;
};

// Writes a project in the old line format: a header line that picks the system type, a version
// line, then one key, separator and value per line. The keys include only a few values, so every
// field the file lacks must come from the stored defaults when it is opened.
QByteArray oldFile(bool pressurized)
{
    if (pressurized)
        return "Tarvosel\nVersionNum\nProjectName" + OldSep + "Old job\nTransLength" + OldSep + "321\nLateralsPerCell" +
               OldSep + "8\nOrificeSize" + OldSep + "0.1875\nValveModel" + OldSep + "VA-4\n";
    return "TarvoselNP\nVersionNum\nProjectName" + OldSep + "Old job\nDesignFlow" + OldSep + "12.5\nDischargeLift" +
           OldSep + "4\nTransLength" + OldSep + "75\n";
}

// Any failure to write stops the whole run with qFatal. A test then never goes on to read a short
// or missing fixture.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("could not write %s", qPrintable(path));
}

// Returns an empty array when the file cannot be opened. A missing recents file before a command
// therefore compares equal to a missing one after it.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The Open Recent submenu, looked up by name from the main menu bar each time. This matters
// because items are rebuilt and the menu itself can be deleted.
QMenu* openRecentMenu() { return MB_Main::instance()->menu(QStringLiteral("FileOpenRecent")); }

// Object names in menu order: one RM<n> per recent entry, most recent first, then the separator
// and the Clear Recents item. An empty list means the menu has no items at all.
QStringList menuNames()
{
    QStringList names;
    for (QAction* a : openRecentMenu()->actions())
        names << a->objectName();
    return names;
}

// Returns null when no item has that name. Callers dereference the result only where the earlier
// steps guarantee the item exists.
QAction* menuItem(const QString& name)
{
    for (QAction* a : openRecentMenu()->actions()) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

// Runs the deleteLater requests that have been posted, then the rest of the event queue. Without
// this, a dialog closed with OK or a menu action removed during its own handler would still exist,
// and QPointer checks would see it.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A current-format fixture of each kind, named, with chosen pumps.
SystemType fixtureValues(bool pressurized, bool metric)
{
    // Starts from the sample record of the chosen system type and units, so a fixture of each of
    // the four kinds holds that kind's own values.
    SystemType v = pressurized ? (metric ? Samples::metricPressurized() : Samples::usPressurized())
                               : (metric ? Samples::metricNonPressurized() : Samples::usNonPressurized());
    v.ProjectName = QStringLiteral("Job");
    v.ProjectName2 = QStringLiteral("Site 4");
    // Project type 1 differs from the stored type 2, so an open that let the stored defaults
    // overwrite the file would be caught.
    v.ProjectType = 1;
    v.TransLengthPreV = 123.5f; // no stored default holds it
    // An ampersand and angle brackets test that the file writer and reader escape and restore the
    // characters of their markup.
    v.AddonLbl = QStringLiteral("Filter & <screen>");
    return v;
}

QString writeFixture(Shell& s, const QString& name, bool pressurized, bool metric, const QString& curves)
{
    const QString path = s.filePath(name);
    // Settings in order: units, system type, coefficient 140 and the chosen pump curves. The
    // coefficient differs from the stored 145, so the tests can tell the file's value from the
    // stored one.
    Project::ProjectSettings settings{metric ? Units::Metric : Units::US, pressurized, 140, curves};
    // Written with an empty pipe class, so the fixture carries no user pipe classes of its own.
    if (!Project::writeProjectFile(path, fixtureValues(pressurized, metric), settings, PipeClassType()))
        qFatal("could not write the project fixture");
    return path;
}

} // namespace

class TestWMainProjects : public QObject {
    Q_OBJECT
private slots:
    void openingFromEveryState_data();
    void openingFromEveryState();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void saveQuestionAnswers_data();
    void saveQuestionAnswers();
    void dontSaveThenCancelledOpenLeavesTheProjectUntitled();
    void saveAndSaveAsRoundTrip();
    void saveSuggestsASafeName_data();
    void saveSuggestsASafeName();
    void failedSaveKeepsTheProjectUnsaved();
    void failedSaveLeavesTheRecentListAsItWas_data();
    void failedSaveLeavesTheRecentListAsItWas();
    void saveDialogOpensInTheProjectsFolder_data();
    void saveDialogOpensInTheProjectsFolder();
    void commandFailureSaysWhichCommand_data();
    void commandFailureSaysWhichCommand();
    void newStartsFromTheStoredDefaultsAgain();
    void newUsesTheDefaultsCommittedInPreferences();
    void switchingSystemTypeKeepsNamesAndProjectType();
    void headCaptionPictureFollowsEveryUnitChange();
    void projectTypeOutOfRangeSelectsNoButton();
    void storedFlagsOutOfRangeAreNeverAnIndex_data();
    void storedFlagsOutOfRangeAreNeverAnIndex();
    void recentsListAndOpenRecentMenu();
    void openRecentItemOfAMissingFile();
    void recentListFailuresAreTold();
    void projectComesBackInAFreshRun_data();
    void projectComesBackInAFreshRun();
    void screenshots();
};

void TestWMainProjects::openingFromEveryState_data()
{
    // Every state is crossed with every file kind, which gives 6 × 6 = 36 rows. Each row name
    // joins the two with a slash.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("kind");
    const QStringList states{"start-up US pressurized",
                             "start-up metric non-pressurized",
                             "edited, Don't Save",
                             "edited, Save",
                             "after opening another project",
                             "after New"};
    const QStringList kinds{"current US pressurized",
                            "current US non-pressurized",
                            "current metric pressurized",
                            "current metric non-pressurized",
                            "old pressurized",
                            "old non-pressurized"};
    for (const QString& state : states) {
        for (const QString& kind : kinds)
            QTest::newRow(qPrintable(state + QStringLiteral(" / ") + kind)) << state << kind;
    }
}

void TestWMainProjects::openingFromEveryState()
{
    QFETCH(QString, state);
    QFETCH(QString, kind);
    // Only the "start-up metric non-pressurized" state has stored metric preferences. Those are
    // metric non-pressurized, and every other state starts from US pressurized.
    const bool storedMetric = state.contains(QLatin1String("metric"));
    Shell s(PrefsState::Stored, stored(storedMetric, !storedMetric));
    wMain& w = *s.w;
    w.show();
    // Runs the start-up timers first, so the count taken before the open holds only what the open
    // itself adds.
    s.windows.fireTimers();

    // ---- The state before the open
    int questions = 0;
    if (state.startsWith(QLatin1String("edited"))) {
        // Typing a name marks the project unsaved. The open must then ask exactly one question,
        // whose answer is queued below.
        typeInto(w.efProjectName1, QStringLiteral("Edited"));
        QVERIFY(Globals::WeNeedToSaveFlag);
        questions = 1;
        if (state.endsWith(QLatin1String("Don't Save"))) {
            // The answer 2 picks Don't Save and the answer 1 picks Save, as the captions checked
            // in saveQuestionAnswers show. Save also needs a file from the save dialog.
            s.ui.messageAnswers = {2};
        } else {
            s.ui.messageAnswers = {1};
            s.ui.saveAnswers = {s.filePath(QStringLiteral("before.qzi"))};
        }
    } else if (state == QLatin1String("after opening another project")) {
        // A metric non-pressurized project with other curves is opened first. The target open must
        // therefore replace units, type and curves that differ from those at start-up.
        w.File_Open(writeFixture(s, QStringLiteral("other.qzi"), false, true, QStringLiteral("EC20-28")));
        QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("other.qzi"));
    } else if (state == QLatin1String("after New")) {
        w.File_Open(writeFixture(s, QStringLiteral("other.qzi"), true, true, QStringLiteral("EC20-28")));
        // Open, then New: the window starts from stored defaults after having held a metric
        // pressurized file.
        w.File_New();
    }
    // An old file carries no curves, so for old kinds the curve list must stay exactly as it is
    // here.
    const QString curvesBefore = w.CurveList;
    // Matches the coefficient 145 written into the stored preferences by storedDifferences. An old
    // file carries none, so this value must remain.
    const float storedCoeff = 145;

    // ---- The open
    const bool old = kind.startsWith(QLatin1String("old"));
    const bool pressurized = !kind.contains(QLatin1String("non-"));
    const bool metric = kind.contains(QLatin1String("metric"));
    QString path;
    if (old) {
        path = s.filePath(QStringLiteral("job.qzi"));
        writeBytes(path, oldFile(pressurized));
    } else {
        path = writeFixture(s, QStringLiteral("job.qzi"), pressurized, metric, QStringLiteral("EC20-21"));
    }
    // The open adds exactly one timer. It is fired at the end of the test to check the tab it
    // switches to.
    const int timersBefore = s.windows.timers.size();
    w.File_Open(path);

    // Only the edited states ask the save question. In every state, a good file raises no message.
    QCOMPARE(s.ui.messages.size(), questions);
    QVERIFY(s.ui.errorReports.isEmpty());
    if (state == QLatin1String("edited, Save")) {
        // The edit went into its own file first.
        const Project::ProjectReadResult before = Project::readProjectFile(s.filePath(QStringLiteral("before.qzi")));
        QVERIFY(before.ok());
        QCOMPARE(before.contents.current.values.ProjectName, QStringLiteral("Edited"));
    }
    // The file's system type, set without the stored defaults running over it.
    QCOMPARE(w.PressurizedFlag, pressurized);
    // Button 0 is pressurized and button 1 is non-pressurized. Exactly the file's button is
    // checked, not both.
    QVERIFY(w.rbPressurized.at(pressurized ? 0 : 1).isChecked());
    QVERIFY(!w.rbPressurized.at(pressurized ? 1 : 0).isChecked());
    // The design flow field exists only for non-pressurized systems and the lateral length only
    // for pressurized ones, so each is hidden for the other type.
    QCOMPARE(w.efDesignFlowRate->isHidden(), pressurized);
    QCOMPARE(w.efLateralLength->isHidden(), !pressurized);
    // Units: the file's, or for an old file the stored ones; captions and help follow.
    const bool metricShown = old ? storedMetric : metric;
    QCOMPARE(Globals::MetricFlag, metricShown ? 1 : 0);
    QVERIFY(w.stTransLenPreV->text().endsWith(metricShown ? QStringLiteral("(m)") : QStringLiteral("(feet)")));
    QCOMPARE(w.helpUnits(), metricShown ? Units::Metric : Units::US);
    // The values.
    const SystemType& sys = *Globals::SysVal;
    if (old) {
        QCOMPARE(sys.ProjectName, QStringLiteral("Old job"));
        QCOMPARE(sys.ProjectName2, QString());
        QCOMPARE(sys.ProjectType, 2); // an old file has none: the stored one
        // The old key TransLength fills TransLengthPreV, with 321 for the pressurized fixture and
        // 75 for the other.
        QCOMPARE(sys.TransLengthPreV, pressurized ? 321.0f : 75.0f);
        if (pressurized) {
            QCOMPARE(sys.LateralsPerCell, 8);
            QCOMPARE(sys.ValveModel, QStringLiteral("VA-4"));
        } else {
            QCOMPARE(sys.DesignFlow, 12.5f);
        }
        // What the file lacks is the stored default.
        const PrefType& set = *Globals::PrefValues[storedMetric ? 1 : 0];
        QCOMPARE(sys.DischSize, storedMetric ? set.NPDischSize : set.DischSize);
        QCOMPARE(w.CurrentCoeff, storedCoeff);
        QCOMPARE(w.CurveList, curvesBefore);
    } else {
        // A current file must bring every input exactly as written, including the 123.5 transport
        // length that no stored default holds.
        QCOMPARE(inputsOf(sys), inputsOf(fixtureValues(pressurized, metric)));
        QCOMPARE(w.CurrentCoeff, 140.0f);
        QCOMPARE(w.CurveList, QStringLiteral("EC20-21"));
    }
    QCOMPARE(shownInputs(w), expectedInputs(sys, pressurized));
    // The project type doubles as the index of its radio button, so the type read must lie within
    // the buttons' range.
    QVERIFY(w.rbProjectType.at(sys.ProjectType).isChecked());
    QCOMPARE(w.efProjectName1->text(), sys.ProjectName);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    // The open has finished loading: the flag must be clear again, or later edits would not be
    // recorded as changes.
    QVERIFY(!w.LoadFlag);
    // File, title, recents, tab.
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("job.qzi"));
    QCOMPARE(Globals::OpenSaveFilePath, QFileInfo(path).absoluteFilePath());
    // The title is "file  -  name", with "/second name" added only when a second name exists. An
    // old file has none, so it shows just "Old job".
    QCOMPARE(w.windowTitle(), old ? QStringLiteral("job.qzi  -  Old job") : QStringLiteral("job.qzi  -  Job/Site 4"));
    QCOMPARE(w.Recents.front().Path, QFileInfo(path).absoluteFilePath());
    // Column 1 of the recents list is the description "name - second name". For an old file the
    // dash stays, with nothing after it.
    QCOMPARE(w.lbRecents->topLevelItem(0)->text(1),
             old ? QStringLiteral("Old job - ") : QStringLiteral("Job - Site 4"));
    QCOMPARE(menuItem(QStringLiteral("RM0"))->data().toString(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(s.windows.timers.size(), timersBefore + 1);
    s.windows.fireTimers();
    // The timer from the open switches the tab: to 2 when pump curves are chosen and to 1 when
    // none are. For the old kinds this depends on the curves held before the open.
    QCOMPARE(w.tabMain->value(), w.CurveList.isEmpty() ? 1 : 2);
}

void TestWMainProjects::failedOpenChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    // The queued answers are for the one message each row expects: 0 dismisses the error or picks
    // Cancel at the save question. The dialog row queues none.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "missing" << QList<int>{0} << "An error occurred in section File_Open";
    QTest::newRow("project type out of range")
        << "type 7" << QList<int>{0} << "An error occurred in reading project file:";
    // Row names say which bad input File_Open meets. The message column is the last message shown,
    // or empty when none is expected.
    QTest::newRow("number no single holds") << "huge" << QList<int>{0} << "An error occurred in reading project file:";
    QTest::newRow("a picture, no project")
        << "picture" << QList<int>{0} << "An error occurred in reading project file:";
    QTest::newRow("a folder") << "folder" << QList<int>{0} << "An error occurred in reading project file:";
    QTest::newRow("old file with a number no single holds")
        << "old huge" << QList<int>{0} << "An error occurred in reading project file:";
    // An empty path makes File_Open ask for a file. No file is queued, so the dialog returns
    // nothing and the open stops.
    QTest::newRow("open dialog cancelled") << "dialog" << QList<int>{} << "";
    // With unsaved changes, the question comes before the open dialog. Cancel at the question must
    // therefore stop the command before any dialog is shown.
    QTest::newRow("question cancelled") << "cancel" << QList<int>{0}
                                        << "Do you want to save the changes to \"work.qzi\"?";
}

void TestWMainProjects::failedOpenChangesNothing()
{
    QFETCH(QString, how);
    QFETCH(QList<int>, answers);
    QFETCH(QString, message);
    Shell s(PrefsState::Stored, stored(false, true));
    wMain& w = *s.w;
    // A project of the other units and system type is open, with chosen pumps.
    w.File_Open(writeFixture(s, QStringLiteral("work.qzi"), false, true, QStringLiteral("EC20-28")));
    // Runs the timers the open added, so the snapshot below has none pending that the failed open
    // could be blamed for.
    s.windows.fireTimers();
    if (how == QLatin1String("cancel"))
        Globals::WeNeedToSaveFlag = true;
    const ProjectState before = ProjectState::of(s);
    // The raw recents file, compared byte for byte after the command. A rewrite with equal
    // contents still passes.
    const QByteArray recentsBefore = readBytes(w.recentsFile());

    const QString path = s.filePath(QStringLiteral("bad.qzi"));
    if (how == QLatin1String("type 7"))
        writeBytes(
            path,
            "<?xml version=\"1.0\"?>\n<Tarvosel>\n\t<projecttype>7</projecttype>\n\t<metricflag>0</metricflag>\n</Tarvosel>\n");
    else if (how == QLatin1String("huge"))
        writeBytes(path, "<Tarvosel>\n\t<pressurizedflag>0</pressurizedflag>\n\t<latlen>1" + QByteArray(60, '0') +
                             "</latlen>\n</Tarvosel>\n");
    else if (how == QLatin1String("old huge"))
        writeBytes(path, "Tarvosel\nVersionNum\nTransLength" + OldSep + "9" + QByteArray(50, '9') + "\n");
    else if (how == QLatin1String("picture"))
        writeBytes(path, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    else if (how == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    s.ui.messageAnswers = answers;
    // The dialog and cancel rows pass no path, so File_Open goes through the question and the open
    // dialog instead of reading a file.
    w.File_Open(how == QLatin1String("dialog") || how == QLatin1String("cancel") ? QString() : path);

    QCOMPARE(s.ui.messages.isEmpty() ? QString() : s.ui.messages.last().message, message);
    // Only the dialog row reaches the open dialog. In the cancel row, the question stops the
    // command before the dialog would be shown.
    QCOMPARE(s.ui.openRequests.size(), how == QLatin1String("dialog") ? 1 : 0);
    QVERIFY(s.ui.errorReports.isEmpty());
    // Every field of the snapshot must match. Nothing of the failed or cancelled open may reach
    // the window, the globals, the title or the timers.
    QVERIFY(ProjectState::of(s) == before);
    QCOMPARE(readBytes(w.recentsFile()), recentsBefore);
    QVERIFY(!w.LoadFlag);
}

void TestWMainProjects::saveQuestionAnswers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    // Save dialog answers: a file name, or empty when the dialog is cancelled.
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer; empty: cancelled
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("written");
    // The same four answers are run for New and for Open, since both ask the question before
    // replacing the project, which gives 8 rows.
    for (const char* command : {"New", "Open"}) {
        const QByteArray c(command);
        QTest::newRow(c + ": Save, written") << command << 1 << "edited.qzi" << true << true;
        // Save chosen and then the dialog cancelled: nothing is written and the command must stop,
        // just as with Cancel.
        QTest::newRow(c + ": Save, dialog cancelled") << command << 1 << "" << false << false;
        QTest::newRow(c + ": Cancel") << command << 0 << "" << false << false;
        QTest::newRow(c + ": Don't Save") << command << 2 << "" << true << false;
    }
}

void TestWMainProjects::saveQuestionAnswers()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, goesOn);
    QFETCH(bool, written);
    Shell s(PrefsState::Stored, stored(false, true));
    wMain& w = *s.w;
    w.show();
    const QString other = writeFixture(s, QStringLiteral("other.qzi"), true, true, QString());
    typeInto(w.efProjectName1, QStringLiteral("Edited"));
    s.ui.messageAnswers = {answer};
    // A save answer is queued only when Save is picked. An empty entry stands for a cancelled
    // dialog, so the Save-then-cancel row still queues one answer.
    if (!saveAs.isEmpty() || answer == 1)
        s.ui.saveAnswers = {saveAs.isEmpty() ? QString() : s.filePath(saveAs)};
    if (command == QLatin1String("New"))
        w.File_New();
    else
        w.File_Open(other);

    QCOMPARE(s.ui.messages.size(), 1);
    QCOMPARE(s.ui.messages[0].message, QStringLiteral("Do you want to save the changes to \"Untitled.qzi\"?"));
    QCOMPARE(s.ui.messages[0].actionCaption, QStringLiteral("Save"));
    QCOMPARE(s.ui.messages[0].cancelCaption, QStringLiteral("Cancel"));
    QCOMPARE(s.ui.messages[0].alternateCaption, QStringLiteral("Don't Save"));
    // The question must carry exactly these captions and icon. Answers 1, 0 and 2 map to Save,
    // Cancel and Don't Save.
    QCOMPARE(s.ui.messages[0].icon, 3);
    // Only the Save answer opens the save dialog. Cancel and Don't Save never ask for a file.
    QCOMPARE(s.ui.saveRequests.size(), answer == 1 ? 1 : 0);
    const QString editedFile = s.filePath(QStringLiteral("edited.qzi"));
    QCOMPARE(QFileInfo::exists(editedFile), written);
    if (written)
        QCOMPARE(Project::readProjectFile(editedFile).contents.current.values.ProjectName, QStringLiteral("Edited"));
    // A stopped command must leave the typed name, the unsaved flag, the untitled name and the
    // title with that name.
    if (!goesOn) {
        // The command stops: the edit stays, unsaved, untitled.
        QCOMPARE(Globals::SysVal->ProjectName, QStringLiteral("Edited"));
        QVERIFY(Globals::WeNeedToSaveFlag);
        QCOMPARE(Globals::OpenSaveFileName, Untitled);
        QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.qzi  -  Edited"));
        return;
    }
    QVERIFY(!Globals::WeNeedToSaveFlag);
    if (command == QLatin1String("New")) {
        // New starts without names, so the title is the untitled name alone, with no " - " part.
        QVERIFY(Globals::SysVal->ProjectName.isEmpty());
        QCOMPARE(Globals::OpenSaveFileName, Untitled);
        QCOMPARE(w.windowTitle(), Untitled);
    } else {
        QCOMPARE(Globals::SysVal->ProjectName, QStringLiteral("Job"));
        QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("other.qzi"));
    }
}

void TestWMainProjects::dontSaveThenCancelledOpenLeavesTheProjectUntitled()
{
    Shell s;
    wMain& w = *s.w;
    w.show();
    // A US pressurized file, opened and then edited, so the project has both a file and unsaved
    // changes.
    const QString path = writeFixture(s, QStringLiteral("job.qzi"), true, false, QString());
    w.File_Open(path);
    const QByteArray file = readBytes(path);
    typeInto(w.efTransLenPreV, QStringLiteral("77"));
    s.ui.messageAnswers = {2};
    // With no path, the open needs a file from the dialog. No file is queued, so the dialog is
    // cancelled after Don't Save has already been answered.
    w.File_Open();
    QCOMPARE(s.ui.openRequests.size(), 1);
    // The edit stays in the window, untitled, marked as saved; the file is untouched.
    QCOMPARE(Globals::SysVal->TransLengthPreV, 77.0f);
    QCOMPARE(Globals::OpenSaveFileName, Untitled);
    // Don't Save detaches the project from its file before the dialog. A cancelled dialog
    // therefore leaves an untitled project that counts as saved.
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.qzi  -  Job/Site 4"));
    QCOMPARE(readBytes(path), file);
    // Save now asks for a file instead of writing over the one left.
    QVERIFY(!w.File_Save(false));
    QCOMPARE(s.ui.saveRequests.size(), 1);
}

void TestWMainProjects::saveAndSaveAsRoundTrip()
{
    // Stored preferences are metric non-pressurized, so the project typed in is of that kind and
    // its coefficient is the stored 145.
    Shell s(PrefsState::Stored, stored(true, false));
    wMain& w = *s.w;
    w.show();
    s.windows.fireTimers();
    // A metric non-pressurized project typed in, with a pump chosen.
    typeInto(w.efProjectName1, QStringLiteral("Lot 4 & <5>"));
    typeInto(w.efProjectName2, QStringLiteral("Ødegård"));
    typeInto(w.efTransLenPreV, QStringLiteral("87.5"));
    typeInto(w.efDesignFlowRate, QStringLiteral("2.25"));
    w.rbProjectType.at(1).click();
    // Set directly, as a choice of pump would set it. This alone is not checked as an edit; the
    // typed fields already marked the project unsaved.
    w.CurveList = QStringLiteral("EC20-21");
    QVERIFY(Globals::WeNeedToSaveFlag);

    // Save with no file asks for one, offering the first name.
    const QString first = s.filePath(QStringLiteral("lot4.qzi"));
    s.ui.saveAnswers = {first};
    QVERIFY(w.File_Save(false));
    QCOMPARE(s.ui.saveRequests.size(), 1);
    // The suggested name drops the angle brackets from the first name but keeps the ampersand:
    // "Lot 4 & <5>" becomes "Lot 4 & 5.qzi".
    QCOMPARE(QFileInfo(s.ui.saveRequests[0].initialPath).fileName(), QStringLiteral("Lot 4 & 5.qzi"));
    QVERIFY(s.ui.saveRequests[0].filter.contains(QStringLiteral("Tarvosel Pressurized File")));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("lot4.qzi"));
    QCOMPARE(Globals::OpenSaveFilePath, QFileInfo(first).absoluteFilePath());
    QCOMPARE(w.windowTitle(), QStringLiteral("lot4.qzi  -  Lot 4 & <5>/Ødegård"));
    QCOMPARE(w.Recents.front().Path, QFileInfo(first).absoluteFilePath());
    // The recent entry's description is first name, dash, second name, taken unchanged from the
    // fields.
    QCOMPARE(w.Recents.front().Desc, QStringLiteral("Lot 4 & <5> - Ødegård"));
    // The file holds what the window holds.
    Project::ProjectReadResult read = Project::readProjectFile(first);
    QVERIFY(read.ok());
    QCOMPARE(inputsOf(read.contents.current.values), inputsOf(*Globals::SysVal));
    QCOMPARE(read.contents.current.values.TransLengthPreV, 87.5f);
    QCOMPARE(read.contents.current.values.DesignFlow, 2.25f);
    QCOMPARE(read.contents.current.values.ProjectType, 1);
    // Units, system type, coefficient and curves are all written: metric, non-pressurized, the
    // stored 145 and the chosen curves.
    QCOMPARE(read.contents.current.settings,
             (Project::ProjectSettings{Units::Metric, false, 145, QStringLiteral("EC20-21")}));

    // A second Save writes the same file without a dialog.
    typeInto(w.efTransLenPreV, QStringLiteral("90"));
    QVERIFY(Globals::WeNeedToSaveFlag);
    QVERIFY(w.File_Save(false));
    // The request count stays at one, so this Save wrote to the known file without asking.
    QCOMPARE(s.ui.saveRequests.size(), 1);
    QCOMPARE(Project::readProjectFile(first).contents.current.values.TransLengthPreV, 90.0f);

    // Save As offers the file's own name and moves the project to the new file.
    const QString second = s.filePath(QStringLiteral("copy.qzi"));
    s.ui.saveAnswers = {second};
    typeInto(w.efTransLenPreV, QStringLiteral("95"));
    QVERIFY(w.File_Save(true));
    QCOMPARE(s.ui.saveRequests.size(), 2);
    // Save As offers the project's current file as its start, not a name made from the project
    // names.
    QCOMPARE(s.ui.saveRequests[1].initialPath, QFileInfo(first).absoluteFilePath());
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("copy.qzi"));
    QCOMPARE(w.windowTitle(), QStringLiteral("copy.qzi  -  Lot 4 & <5>/Ødegård"));
    typeInto(w.efTransLenPreV, QStringLiteral("99"));
    QVERIFY(w.File_Save(false));
    QCOMPARE(s.ui.saveRequests.size(), 2);
    QCOMPARE(Project::readProjectFile(second).contents.current.values.TransLengthPreV, 99.0f);
    // The first file keeps the 90 written before Save As. Later saves go only to the new file.
    QCOMPARE(Project::readProjectFile(first).contents.current.values.TransLengthPreV, 90.0f);
    // Both files are recent, with the newest first.
    QCOMPARE(w.Recents.size(), std::size_t(2));
    QCOMPARE(w.Recents[0].Name, QStringLiteral("copy.qzi"));

    // Save As cancelled changes nothing.
    s.ui.saveAnswers = {QString()};
    Globals::WeNeedToSaveFlag = true;
    // A cancelled Save As returns false and keeps the file, the name and the unsaved flag.
    QVERIFY(!w.File_Save(true));
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("copy.qzi"));
    QVERIFY(Globals::WeNeedToSaveFlag);

    // A folder chosen without a file name gets the suggested name in it.
    QVERIFY(QDir().mkpath(s.filePath(QStringLiteral("jobs"))));
    // The answer ends in a slash, so it names only a folder. The save appends the suggested file
    // name, here the current copy.qzi.
    s.ui.saveAnswers = {s.filePath(QStringLiteral("jobs/"))};
    QVERIFY(w.File_Save(true));
    QVERIFY(QFileInfo::exists(s.filePath(QStringLiteral("jobs/copy.qzi"))));
    QCOMPARE(Globals::OpenSaveFilePath, QFileInfo(s.filePath(QStringLiteral("jobs/copy.qzi"))).absoluteFilePath());

    // The saved project opens as it was saved.
    const SystemType saved = *Globals::SysVal;
    // New empties the window, so the values checked after the open come only from the file.
    w.File_New();
    w.File_Open(second);
    QCOMPARE(inputsOf(*Globals::SysVal), inputsOf(saved));
    QCOMPARE(w.CurveList, QStringLiteral("EC20-21"));
    QVERIFY(s.ui.errorReports.isEmpty());
}

void TestWMainProjects::saveSuggestsASafeName_data()
{
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<QString>("suggested");
    // Each row gives the two names typed and the file name the save dialog must offer first.
    QTest::newRow("no names") << ""
                              << ""
                              << "Untitled.qzi";
    QTest::newRow("second name alone is not used") << ""
                                                   << "Site"
                                                   << "Untitled.qzi";
    QTest::newRow("first name") << "Smith"
                                << "Site"
                                << "Smith.qzi";
    // "../Smith/x" becomes "__Smithx.qzi": each dot of the folder step comes back as an underscore
    // and the slashes are dropped, so the name cannot point into another folder.
    QTest::newRow("a folder in the name") << "../Smith/x"
                                          << ""
                                          << "__Smithx.qzi";
    // The save dialog would read the quotes as a list and save a file "North".
    QTest::newRow("double quotes") << "Smith \"North\" field"
                                   << ""
                                   << "Smith North field.qzi";
    // An extension already in the name is kept as text and the extension is added again.
    QTest::newRow("extension already there") << "Smith.QZI"
                                             << ""
                                             << "Smith.QZI.qzi";
}

void TestWMainProjects::saveSuggestsASafeName()
{
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    QFETCH(QString, suggested);
    Shell s;
    s.w->show();
    typeInto(s.w->efProjectName1, name1);
    typeInto(s.w->efProjectName2, name2);
    // The dialog is cancelled, so Save returns false and only the request and its initial path are
    // checked.
    s.ui.saveAnswers = {QString()};
    QVERIFY(!s.w->File_Save(false));
    QCOMPARE(s.ui.saveRequests.size(), 1);
    QCOMPARE(QFileInfo(s.ui.saveRequests[0].initialPath).fileName(), suggested);
}

void TestWMainProjects::failedSaveKeepsTheProjectUnsaved()
{
    Shell s;
    wMain& w = *s.w;
    w.show();
    typeInto(w.efProjectName1, QStringLiteral("Kept"));
    // A file that cannot be written: its folder is a file.
    writeBytes(s.filePath(QStringLiteral("plain")), "x");
    s.ui.saveAnswers = {s.filePath(QStringLiteral("plain/job.qzi"))};
    // Answers the one error message that the failed write shows.
    s.ui.messageAnswers = {1};
    QVERIFY(!w.File_Save(false));
    QCOMPARE(s.ui.messages.size(), 1);
    QCOMPARE(s.ui.messages[0].message, QStringLiteral("An error occurred in writing the project file:"));
    QVERIFY(Globals::WeNeedToSaveFlag);
    QCOMPARE(Globals::OpenSaveFileName, Untitled);
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled.qzi  -  Kept"));
    // A project that was not written is not recent.
    QVERIFY(w.Recents.empty());
    QVERIFY(menuNames().isEmpty());
    QVERIFY(s.ui.errorReports.isEmpty());
    // Closing still asks, so the edit is not lost.
    s.ui.messageAnswers = {0};
    QVERIFY(!w.close());
}

void TestWMainProjects::failedSaveLeavesTheRecentListAsItWas_data()
{
    QTest::addColumn<bool>("saveAs"); // else Save of an untitled project, which asks for a file too
    QTest::newRow("Save As") << true;
    QTest::newRow("Save, untitled") << false;
}

void TestWMainProjects::failedSaveLeavesTheRecentListAsItWas()
{
    QFETCH(bool, saveAs);
    Shell s;
    wMain& w = *s.w;
    w.show();
    // One project opened makes a recents list of one entry. Without Save As, New follows so that
    // plain Save must also ask for a file.
    w.File_Open(s.writeProject(QStringLiteral("a.qzi"), Samples::usPressurized(), true, Units::US));
    if (!saveAs)
        w.File_New();
    QCOMPARE(menuNames(), (QStringList{"RM0", "FileRecentSep", "FileRecentsClear"}));
    // The chosen name is a folder: it exists, and nothing can be written over it.
    const QString taken = s.filePath(QStringLiteral("taken.qzi"));
    // A folder with the chosen name exists. Writing the project over it fails, and Save must leave
    // every recents view unchanged: list, menu, tree and file.
    QVERIFY(QDir().mkpath(taken));
    s.ui.saveAnswers = {taken};
    s.ui.messageAnswers = {1};
    QVERIFY(!w.File_Save(saveAs));
    QCOMPARE(s.ui.messages.size(), 1);
    QCOMPARE(w.Recents.size(), std::size_t(1));
    QCOMPARE(w.Recents[0].Name, QStringLiteral("a.qzi"));
    QCOMPARE(menuNames(), (QStringList{"RM0", "FileRecentSep", "FileRecentsClear"}));
    QCOMPARE(menuItem(QStringLiteral("RM0"))->text(), QStringLiteral("a.qzi"));
    QCOMPARE(w.lbRecents->topLevelItemCount(), 1);
    QCOMPARE(Project::loadRecentsFile(w.recentsFile()).size(), std::size_t(1));
    QVERIFY(s.ui.errorReports.isEmpty());
}

void TestWMainProjects::saveDialogOpensInTheProjectsFolder_data()
{
    QTest::addColumn<QString>("project"); // "untitled", "titled", "titled, folder gone"
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("folder"); // "documents", "home" (no documents folder) or "project"
    // clang-format off
    QTest::newRow("untitled, Save") << "untitled" << false << "documents";
    QTest::newRow("untitled, Save As") << "untitled" << true << "documents";
    QTest::newRow("untitled, no documents folder") << "untitled" << true << "home";
    QTest::newRow("titled, Save As") << "titled" << true << "project";
    QTest::newRow("titled, its folder gone") << "titled, folder gone" << true << "documents";
    QTest::newRow("titled, its folder gone, no documents folder") << "titled, folder gone" << true << "home";
    // clang-format on
}

void TestWMainProjects::saveDialogOpensInTheProjectsFolder()
{
    QFETCH(QString, project);
    QFETCH(bool, saveAs);
    QFETCH(QString, folder);
    // A home of the test's own, whose documents folder the platform names.
    const Fixtures::TemporaryHome home;
    if (folder == QLatin1String("documents"))
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    Shell s;
    wMain& w = *s.w;
    w.show();
    QString suggested = Untitled;
    const QString jobs = s.filePath(QStringLiteral("jobs"));
    if (project != QLatin1String("untitled")) {
        QVERIFY(QDir().mkpath(jobs));
        w.File_Open(s.writeProject(QStringLiteral("jobs/site.qzi"), Samples::usPressurized(), true, Units::US));
        QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("site.qzi"));
        suggested = QStringLiteral("site.qzi");
        // The titled project's folder is removed after opening. The dialog must then fall back as
        // if the project were untitled, still offering site.qzi.
        if (project.endsWith(QLatin1String("gone")))
            QVERIFY(QDir(jobs).removeRecursively());
    }
    s.ui.saveAnswers = {QString()};
    QVERIFY(!w.File_Save(saveAs));
    QCOMPARE(s.ui.saveRequests.size(), 1);
    // The expected start folder is the project's folder if it exists, else the documents folder if
    // present, else the home.
    const QString expected = folder == QLatin1String("project") ? jobs
                             : folder == QLatin1String("home")
                                 ? home.path()
                                 : QDir(home.path()).filePath(QStringLiteral("Documents"));
    QCOMPARE(s.ui.saveRequests[0].initialPath, QDir(expected).filePath(suggested));
    QVERIFY(s.ui.errorReports.isEmpty());
}

void TestWMainProjects::commandFailureSaysWhichCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    // The names the failing command adds to the error context, in order. The save command's list
    // starts with an empty name.
    QTest::addColumn<QStringList>("names"); // the values added to the error context
    QTest::newRow("save") << "save"
                          << "An error occurred in saving the project file:" << 0
                          << QStringList{"", "OpenSaveFileName", "tempName", "f"};
    QTest::newRow("open") << "open"
                          << "An error occurred in section File_Open" << 2 << QStringList{"f"};
}

void TestWMainProjects::commandFailureSaysWhichCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QStringList, names);
    Shell s;
    wMain& w = *s.w;
    const QString path = writeFixture(s, QStringLiteral("job.qzi"), true, true, QString());
    // The pipe catalogue is gone: both commands need it once the file is chosen.
    const std::shared_ptr<PipeClassType> catalogue = std::exchange(Globals::PipeData, nullptr);
    // Answers the single error message that either command shows.
    s.ui.messageAnswers = {1};
    if (command == QLatin1String("save")) {
        s.ui.saveAnswers = {s.filePath(QStringLiteral("saved.qzi"))};
        QVERIFY(!w.File_Save(false));
        QVERIFY(!QFileInfo::exists(s.filePath(QStringLiteral("saved.qzi"))));
    } else {
        w.File_Open(path);
        // The open's failure is recorded with module "FileOpen", step 2, an error object, and
        // extra values holding the path.
        QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("FileOpen"));
        QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, 2);
        QVERIFY(ErrorReportingProperties::ErrorReport_Err);
        QVERIFY(ErrorReportingProperties::ErrorReport_Extra.contains(path));
    }
    Globals::PipeData = catalogue;
    QCOMPARE(s.ui.messages.size(), 1);
    QCOMPARE(s.ui.messages[0].message, message);
    QVERIFY(!s.ui.messages[0].explanation.isEmpty());
    // Save reports with icon 0 and Open with icon 2. Each shows the message itself instead of
    // filing an error report.
    QCOMPARE(s.ui.messages[0].icon, icon);
    QCOMPARE(ErrorReportingProperties::ErrorReport_ExtraName, names);
    QVERIFY(s.ui.errorReports.isEmpty());
    // Neither failure gives the project a file or adds it to the recents list.
    QCOMPARE(Globals::OpenSaveFileName, Untitled);
    QVERIFY(w.Recents.empty());
}

void TestWMainProjects::newStartsFromTheStoredDefaultsAgain()
{
    Shell s(PrefsState::Stored, stored(false, true));
    wMain& w = *s.w;
    // The record at start-up from stored US pressurized preferences. New must rebuild the same
    // values.
    const SystemType startUp = *Globals::SysVal;
    QCOMPARE(startUp.ProjectType, 2);
    // The user's pipe class is offered from the start.
    QVERIFY(w.pmTransPCPreV->findText(QStringLiteral("Jack's & Co")) >= 0);
    w.File_Open(writeFixture(s, QStringLiteral("job.qzi"), false, true, QStringLiteral("EC20-21")));
    QCOMPARE(Globals::MetricFlag, 1);
    // The stored preferences change on disk meanwhile: New reads them again.
    const QString prefsFile = s.locations.currentFile();
    // The stored file is parsed into its US and metric sets. Only the US coefficient is changed,
    // and the file is written back.
    PrefType us, metric;
    PrefsFile::parseText(readBytes(prefsFile), us, metric);
    us.PipeCoeff_CurrentValue = QStringLiteral("130");
    PrefsFile::WriteOptions options;
    options.version = QStringLiteral("2.19");
    PrefsFile::saveText(prefsFile, PrefsFile::composeText(us, metric, options));
    const QByteArray prefsBefore = readBytes(prefsFile);
    // A tab other than the first, so New's return to tab 0 is observable.
    w.tabMain->setValue(2);

    w.File_New();
    // The open project has no unsaved changes, so New asks nothing.
    QVERIFY(s.ui.messages.isEmpty());
    QCOMPARE(inputsOf(*Globals::SysVal), inputsOf(startUp));
    QCOMPARE(Globals::SysVal->ProjectName, QString());
    QCOMPARE(Globals::SysVal->ProjectType, 2);
    QVERIFY(w.rbProjectType.at(2).isChecked());
    QCOMPARE(Globals::MetricFlag, 0);
    QVERIFY(w.PressurizedFlag);
    QVERIFY(w.rbPressurized.at(0).isChecked());
    // The coefficient rewritten on disk is in force, so New read the preferences again instead of
    // reusing those from start-up.
    QCOMPARE(w.CurrentCoeff, 130.0f);
    QCOMPARE(w.CurveList, QString());
    QCOMPARE(Globals::OpenSaveFileName, Untitled);
    // New resets both the file name and the path to the untitled name.
    QCOMPARE(Globals::OpenSaveFilePath, Untitled);
    QCOMPARE(w.windowTitle(), Untitled);
    QCOMPARE(w.tabMain->value(), 0);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(shownInputs(w), expectedInputs(*Globals::SysVal, true));
    QVERIFY(w.pmTransPCPreV->findText(QStringLiteral("Jack's & Co")) >= 0);
    // New reads the preferences; it does not write them.
    QCOMPARE(readBytes(prefsFile), prefsBefore);
}

void TestWMainProjects::newUsesTheDefaultsCommittedInPreferences()
{
    Shell s(PrefsState::Stored, stored(false, true));
    wMain& w = *s.w;
    Preferences::setLocations(s.locations);
    w.show();
    const SystemType before = *Globals::SysVal;
    // Opens the preferences dialog, which the Preferences function returns. The class keyword
    // names the type because the function has the same name.
    class Preferences* prefs = Preferences();
    prefs->open();
    QVERIFY(QTest::qWaitForWindowExposed(prefs));
    // Clicks near the left edge, where the indicator of a check or radio button sits, at half the
    // button's height.
    const auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    click(prefs->cbMetricFlag);
    // Picks project type 1 and the non-pressurized system type in the dialog's own button groups.
    click(prefs->rbProjectType.lookup(1));
    click(prefs->rbPressurized.lookup(1));
    QTest::mouseClick(prefs->pbOK, Qt::LeftButton);
    // OK deletes the dialog later. Flushing the deferred deletes lets current() report that no
    // dialog is left.
    flushDeletes();
    QCOMPARE(Preferences::current(), nullptr);
    // OK leaves the open project alone.
    QCOMPARE(inputsOf(*Globals::SysVal), inputsOf(before));
    // OK changes only the stored defaults. The open project keeps its values and units until New.
    QCOMPARE(Globals::MetricFlag, 0);

    w.File_New();
    QCOMPARE(Globals::MetricFlag, 1);
    QVERIFY(!w.PressurizedFlag);
    QVERIFY(w.rbPressurized.at(1).isChecked());
    QCOMPARE(Globals::SysVal->ProjectType, 1);
    QVERIFY(w.rbProjectType.at(1).isChecked());
    const PrefType& set = *Globals::PrefValues[1];
    // New takes the non-pressurized fields of the metric set (index 1), parsed into numbers, to
    // match what was chosen in the dialog.
    QCOMPARE(Globals::SysVal->TransLengthPreV, Num::parseSingle(set.NPTransLenPreV));
    QCOMPARE(Globals::SysVal->DischSize, set.NPDischSize);
    QVERIFY(w.stTransLenPreV->text().endsWith(QStringLiteral("(m)")));
    QCOMPARE(shownInputs(w), expectedInputs(*Globals::SysVal, false));
    QVERIFY(s.ui.messages.isEmpty() && s.ui.errorReports.isEmpty());
}

void TestWMainProjects::switchingSystemTypeKeepsNamesAndProjectType()
{
    Shell s(PrefsState::Stored, stored(false, true));
    wMain& w = *s.w;
    w.show();
    // A metric pressurized file, while the stored preferences are US pressurized.
    w.File_Open(writeFixture(s, QStringLiteral("job.qzi"), true, true, QString()));
    QCOMPARE(Globals::MetricFlag, 1);
    // Nothing unsaved: the stored defaults for the new type, in the stored units; names and type stay.
    w.rbPressurized.at(1).click();
    QVERIFY(!w.PressurizedFlag);
    QCOMPARE(Globals::SysVal->ProjectName, QStringLiteral("Job"));
    QCOMPARE(Globals::SysVal->ProjectName2, QStringLiteral("Site 4"));
    QCOMPARE(Globals::SysVal->ProjectType, 1);
    QVERIFY(w.rbProjectType.at(1).isChecked());
    // The title is unchanged, because the file and both names stay.
    QCOMPARE(w.windowTitle(), QStringLiteral("job.qzi  -  Job/Site 4"));
    QCOMPARE(Globals::MetricFlag, 0);
    // The values are the stored non-pressurized defaults of the US set (index 0), since the stored
    // units replace the file's metric ones.
    QCOMPARE(Globals::SysVal->TransLengthPreV, Num::parseSingle(Globals::PrefValues[0]->NPTransLenPreV));
    QCOMPARE(shownInputs(w), expectedInputs(*Globals::SysVal, false));
    QVERIFY(!Globals::WeNeedToSaveFlag);
}

void TestWMainProjects::headCaptionPictureFollowsEveryUnitChange()
{
    Shell s(PrefsState::Stored, stored(false, true));
    wMain& w = *s.w;
    // The pictures installed beside the program.
    Pictures::resetForTests();
    const QDir shipped(Fixtures::sourcePath(QStringLiteral("resources/pictures")));
    QVERIFY(QDir().mkpath(s.filePath(QStringLiteral("app/pictures"))));
    for (const QString& name : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), s.filePath(QStringLiteral("app/pictures/")) + name));
    // Both head pictures must load from the copied folder before the canvas is checked.
    QVERIFY(!TDH_Mac_Feet().isNull() && !TDH_Mac_Meters().isNull());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Shows the tab with the canvas, and events are processed so that it is laid out and painted
    // before being grabbed.
    w.tabMain->setValue(2);
    QCoreApplication::processEvents();
    // The canvas on screen shows exactly the picture of the units, and not the other one.
    const auto shows = [&](Units units) {
        const QImage shot = w.cvTDH->grab().toImage();
        const QImage& mine = isMetric(units) ? TDH_Mac_Meters() : TDH_Mac_Feet();
        const QImage& other = isMetric(units) ? TDH_Mac_Feet() : TDH_Mac_Meters();
        // The canvas must match its own picture pixel for pixel and differ from the other picture
        // in more than 20 pixels. A canvas that drew both, or the wrong one, fails.
        return PixelProbe::differingFromPicture(shot, mine) == 0 && PixelProbe::differingFromPicture(shot, other) > 20;
    };
    QVERIFY(shows(Units::US));

    // Opening a project in the other units.
    w.File_Open(writeFixture(s, QStringLiteral("job.qzi"), true, true, QString()));
    QCOMPARE(Globals::MetricFlag, 1);
    QVERIFY(shows(Units::Metric));
    // The caption follows the units together with the picture.
    QCOMPARE(w.stNetDisch->text(), QStringLiteral("Net Discharge (L/s)"));

    // Applying the stored defaults, which are in US units: the system-type switch.
    w.rbPressurized.at(1).click();
    QCOMPARE(Globals::MetricFlag, 0);
    QVERIFY(shows(Units::US));
    QCOMPARE(w.stNetDisch->text(), QStringLiteral("Net Discharge (gpm)"));

    // Switching the units: metric chosen in Preferences, then New.
    Preferences::setLocations(s.locations);
    class Preferences* prefs = Preferences();
    prefs->open();
    QVERIFY(QTest::qWaitForWindowExposed(prefs));
    QTest::mouseClick(prefs->cbMetricFlag, Qt::LeftButton, {}, QPoint(6, prefs->cbMetricFlag->height() / 2));
    QTest::mouseClick(prefs->pbOK, Qt::LeftButton);
    flushDeletes();
    // Choosing metric in Preferences and pressing OK leaves the current units and picture alone.
    // Only New applies them.
    QCOMPARE(Globals::MetricFlag, 0);
    QVERIFY(shows(Units::US));
    w.File_New();
    QCOMPARE(Globals::MetricFlag, 1);
    QVERIFY(shows(Units::Metric));
    QVERIFY(s.ui.messages.isEmpty() && s.ui.errorReports.isEmpty());
    // Clears the pictures again, so later tests do not get the copies from this run's folder.
    Pictures::resetForTests();
}

void TestWMainProjects::projectTypeOutOfRangeSelectsNoButton()
{
    Shell s;
    // Type 5 has no button, so loading the parameters must check none of the three buttons.
    Globals::SysVal->ProjectType = 5;
    s.w->Params_Load();
    for (int i = 0; i < 3; ++i)
        QVERIFY(!s.w->rbProjectType.at(i).isChecked());
    // Loading type 1 afterwards checks its button, so the earlier load left the buttons usable.
    Globals::SysVal->ProjectType = 1;
    s.w->Params_Load();
    QVERIFY(s.w->rbProjectType.at(1).isChecked());
    QVERIFY(s.ui.errorReports.isEmpty());
}

void TestWMainProjects::storedFlagsOutOfRangeAreNeverAnIndex_data()
{
    QTest::addColumn<QString>("metricFlag");
    QTest::addColumn<QString>("pressurizedFlag");
    QTest::addColumn<QString>("projectType");
    QTest::addColumn<int>("metric");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<int>("type");
    // Units: 0 is US, any other number metric; a choice the program lacks is the first one.
    QTest::newRow("metric flag 2") << "2"
                                   << "0"
                                   << "0" << 1 << true << 0;
    QTest::newRow("metric flag -1") << "-1"
                                    << "0"
                                    << "0" << 1 << true << 0;
    // A text that is not a number gives 0, so the units are US.
    QTest::newRow("metric flag not a number") << "yes"
                                              << "0"
                                              << "0" << 0 << true << 0;
    // An out-of-range system type falls back to pressurized, while a valid project type is kept as
    // given.
    QTest::newRow("system type 3") << "0"
                                   << "3"
                                   << "1" << 0 << true << 1;
    QTest::newRow("system type -1") << "0"
                                    << "-1"
                                    << "2" << 0 << true << 2;
    QTest::newRow("project type 3") << "0"
                                    << "1"
                                    << "3" << 0 << false << 0;
    QTest::newRow("project type -2") << "0"
                                     << "1"
                                     << "-2" << 0 << false << 0;
    // Twenty digits lie beyond any integer range, and the type still falls back to 0.
    QTest::newRow("project type huge") << "0"
                                       << "0"
                                       << "99999999999999999999" << 0 << true << 0;
}

void TestWMainProjects::storedFlagsOutOfRangeAreNeverAnIndex()
{
    QFETCH(QString, metricFlag);
    QFETCH(QString, pressurizedFlag);
    QFETCH(QString, projectType);
    QFETCH(int, metric);
    QFETCH(bool, pressurized);
    QFETCH(int, type);
    StoredChoices flags;
    // The lambda captures the fetched texts by reference and writes them into the first stored set
    // before the Shell builds the window from it.
    flags.adjust = [&](PrefSets& sets) {
        sets[0]->MetricFlag = metricFlag;
        sets[0]->PressurizedFlag = pressurizedFlag;
        sets[0]->ProjectType = projectType;
    };
    Shell s(PrefsState::Stored, flags);
    wMain& w = *s.w;
    QCOMPARE(Globals::MetricFlag, metric);
    QCOMPARE(w.PressurizedFlag, pressurized);
    QVERIFY(w.rbPressurized.at(pressurized ? 0 : 1).isChecked());
    QCOMPARE(Globals::SysVal->ProjectType, type);
    QVERIFY(w.rbProjectType.at(type).isChecked());
    // The set index is the expected units flag, 0 or 1. The transport length is taken from the
    // field of the expected system type.
    const PrefType& set = *Globals::PrefValues[metric];
    QCOMPARE(Globals::SysVal->TransLengthPreV, Num::parseSingle(pressurized ? set.TransLenPreV : set.NPTransLenPreV));
    QVERIFY(s.ui.messages.isEmpty() && s.ui.errorReports.isEmpty());
    // New starts the same way.
    w.File_New();
    // New reads the same bad texts again and must reach the same project type without an error
    // report.
    QCOMPARE(Globals::SysVal->ProjectType, type);
    QVERIFY(s.ui.errorReports.isEmpty());
}

void TestWMainProjects::recentsListAndOpenRecentMenu()
{
    Shell s;
    wMain& w = *s.w;
    // First run: no file, no items, no file made by loading.
    QVERIFY(menuNames().isEmpty());
    // Loading an empty list does not create the recents file.
    QVERIFY(!QFileInfo::exists(w.recentsFile()));

    const QString a = writeFixture(s, QStringLiteral("a.qzi"), true, false, QString());
    QVERIFY(QDir().mkpath(s.filePath(QStringLiteral("elsewhere"))));
    // Same file name in another folder. The two entries must stay apart and be told apart by their
    // paths.
    const QString a2 = writeFixture(s, QStringLiteral("elsewhere/a.qzi"), false, false, QString());
    const QString amp = writeFixture(s, QStringLiteral("R&D <1>.qzi"), true, true, QString());
    w.File_Open(a);
    QCOMPARE(menuNames(), (QStringList{"RM0", "FileRecentSep", "FileRecentsClear"}));
    QVERIFY(menuItem(QStringLiteral("FileRecentSep"))->isSeparator());
    QCOMPARE(menuItem(QStringLiteral("FileRecentsClear"))->text(), QStringLiteral("Clear Recents"));
    w.File_Open(a2);
    w.File_Open(amp);
    // Opened in order a, a2, amp, so the menu lists amp first and a last.
    QCOMPARE(menuNames(), (QStringList{"RM0", "RM1", "RM2", "FileRecentSep", "FileRecentsClear"}));
    // "&" is shown, not taken as an access key.
    QCOMPARE(menuItem(QStringLiteral("RM0"))->text(), QStringLiteral("R&&D <1>.qzi"));
    QCOMPARE(menuItem(QStringLiteral("RM0"))->iconText(), QStringLiteral("R&D <1>.qzi"));
    QCOMPARE(w.lbRecents->topLevelItem(0)->text(0), QStringLiteral("R&D <1>.qzi"));
    // Same name, other folder: same text, own path.
    QCOMPARE(menuItem(QStringLiteral("RM1"))->text(), QStringLiteral("a.qzi"));
    QCOMPARE(menuItem(QStringLiteral("RM2"))->text(), QStringLiteral("a.qzi"));
    QCOMPARE(menuItem(QStringLiteral("RM1"))->data().toString(), QFileInfo(a2).absoluteFilePath());
    QCOMPARE(menuItem(QStringLiteral("RM2"))->data().toString(), QFileInfo(a).absoluteFilePath());
    // The recents file escapes the ampersand and angle brackets of the stored name.
    QVERIFY(readBytes(w.recentsFile()).contains("<name>R&amp;D &lt;1&gt;.qzi</name>"));

    // Choosing an item opens its own file and moves it first; the chosen
    // item leaves the menu at once and is deleted once its handler is over.
    QPointer<QAction> chosen = menuItem(QStringLiteral("RM2"));
    // Enabling is recomputed before the check, so the chosen item is known to be enabled when
    // triggered.
    MB_Main::instance()->updateEnabling();
    QVERIFY(chosen->isEnabled());
    chosen->trigger();
    QCOMPARE(Globals::OpenSaveFilePath, QFileInfo(a).absoluteFilePath());
    QVERIFY(w.PressurizedFlag);
    QVERIFY(chosen);
    // The triggered item is taken out of the menu at once, yet it still exists while its handler
    // runs.
    QVERIFY(!openRecentMenu()->actions().contains(chosen.data()));
    QVERIFY(!MB_Main::instance()->item(QStringLiteral("RM2")) ||
            MB_Main::instance()->item(QStringLiteral("RM2")) != chosen);
    flushDeletes();
    // Deferred deletion has removed the old item, so the QPointer is now null.
    QVERIFY(!chosen);
    QCOMPARE(menuItem(QStringLiteral("RM0"))->data().toString(), QFileInfo(a).absoluteFilePath());
    QCOMPARE(menuItem(QStringLiteral("RM1"))->data().toString(), QFileInfo(amp).absoluteFilePath());
    // The opened file moved to the front. The other two keep their order behind it.
    QCOMPARE(menuItem(QStringLiteral("RM2"))->data().toString(), QFileInfo(a2).absoluteFilePath());
    QCOMPARE(w.Recents.size(), std::size_t(3));
    // The separator does nothing.
    menuItem(QStringLiteral("FileRecentSep"))->trigger();
    QCOMPARE(w.Recents.size(), std::size_t(3));

    // Deleting a row rewrites the file and the menu.
    w.Recents_Delete(1);
    QCOMPARE(menuNames(), (QStringList{"RM0", "RM1", "FileRecentSep", "FileRecentsClear"}));
    QCOMPARE(Project::loadRecentsFile(w.recentsFile()).size(), std::size_t(2));

    // Clear Recents asks nothing, even with unsaved changes, and leaves the project alone.
    Globals::WeNeedToSaveFlag = true;
    const QString title = w.windowTitle();
    QPointer<QAction> clear = menuItem(QStringLiteral("FileRecentsClear"));
    clear->trigger();
    QVERIFY(s.ui.messages.isEmpty());
    QVERIFY(Globals::WeNeedToSaveFlag);
    QCOMPARE(w.windowTitle(), title);
    QVERIFY(menuNames().isEmpty());
    QCOMPARE(w.lbRecents->topLevelItemCount(), 0);
    QCOMPARE(
        readBytes(w.recentsFile()),
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TarvoselRecents>\n\t<version>2.19</version>\n</TarvoselRecents>\n"));
    flushDeletes();
    // The Clear Recents action itself is deleted, later, along with the rest of the menu.
    QVERIFY(!clear);
    QVERIFY(s.ui.errorReports.isEmpty());
}

void TestWMainProjects::openRecentItemOfAMissingFile()
{
    Shell s;
    wMain& w = *s.w;
    const QString a = writeFixture(s, QStringLiteral("a.qzi"), true, false, QString());
    const QString b = writeFixture(s, QStringLiteral("b.qzi"), true, false, QString());
    w.File_Open(a);
    w.File_Open(b);
    // The older file is removed. Its entry, RM1, now points at nothing.
    QVERIFY(QFile::remove(a));
    const QByteArray recentsBefore = readBytes(w.recentsFile());
    // Answer 0 dismisses the error the open shows for the missing file.
    s.ui.messageAnswers = {0};
    menuItem(QStringLiteral("RM1"))->trigger();
    QCOMPARE(s.ui.messages.size(), 1);
    QCOMPARE(s.ui.messages[0].message, QStringLiteral("An error occurred in section File_Open"));
    QVERIFY(s.ui.messages[0].explanation.contains(QStringLiteral("a.qzi")));
    // The failed open leaves the project from b.qzi open.
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("b.qzi"));
    // The list is left for its next load to drop the file.
    QCOMPARE(menuNames(), (QStringList{"RM0", "RM1", "FileRecentSep", "FileRecentsClear"}));
    QCOMPARE(readBytes(w.recentsFile()), recentsBefore);
    // Reloading the list drops the entry whose file is gone, leaving only b.qzi.
    w.Recents_LoadList();
    QCOMPARE(menuNames(), (QStringList{"RM0", "FileRecentSep", "FileRecentsClear"}));
    QVERIFY(s.ui.errorReports.isEmpty());
}

void TestWMainProjects::recentListFailuresAreTold()
{
    Shell s;
    wMain& w = *s.w;
    const QString a = writeFixture(s, QStringLiteral("a.qzi"), true, false, QString());
    w.File_Open(a);
    // Adding fails before the path is taken: the error report, with the path.
    const std::shared_ptr<SystemType> project = std::exchange(Globals::SysVal, nullptr);
    s.ui.expectedErrorReports = 1;
    w.Recents_AddToList(QStringLiteral("/nowhere/b.qzi"));
    // The record is restored straight after the call, so the checks that follow run with a project
    // again.
    Globals::SysVal = project;
    QCOMPARE(s.ui.errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("Recents_AddToList"));
    // Step 0 of Recents_AddToList. The extra values name the new path and hold it.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, 0);
    QVERIFY(ErrorReportingProperties::ErrorReport_ExtraName.contains(QStringLiteral("NewPath")));
    QVERIFY(ErrorReportingProperties::ErrorReport_Extra.contains(QStringLiteral("/nowhere/b.qzi")));
    QCOMPARE(w.Recents.size(), std::size_t(1));
    // The menu is gone when the list is loaded: the step is told, the list emptied.
    delete openRecentMenu();
    s.ui.messageAnswers = {1};
    w.Recents_LoadList();
    QCOMPARE(s.ui.messages.size(), 1);
    QCOMPARE(s.ui.messages[0].message, QStringLiteral("An error occurred in section Recents_LoadList:6"));
    QCOMPARE(s.ui.messages[0].icon, 2);
    // After the failure, the in-memory list and the tree are both emptied.
    QVERIFY(w.Recents.empty());
    QCOMPARE(w.lbRecents->topLevelItemCount(), 0);
    // The file is left as it was.
    QCOMPARE(Project::loadRecentsFile(w.recentsFile()).size(), std::size_t(1));
}

void TestWMainProjects::projectComesBackInAFreshRun_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("pressurized");
    QTest::newRow("US pressurized") << false << true;
    QTest::newRow("metric non-pressurized") << true << false;
    QTest::newRow("metric pressurized") << true << true;
}

void TestWMainProjects::projectComesBackInAFreshRun()
{
    QFETCH(bool, metric);
    QFETCH(bool, pressurized);
    ProjectState saved;
    SystemType savedRecord;
    QString root;
    // The first run is held by pointer so its window can be destroyed explicitly. Its root folder
    // is reused by the second run.
    auto first = std::make_unique<Shell>(PrefsState::Stored, stored(metric, pressurized));
    root = first->root;
    {
        wMain& w = *first->w;
        w.show();
        first->windows.fireTimers();
        // Typed in as a user does.
        typeInto(w.efProjectName1, QStringLiteral("Fresh & run"));
        typeInto(w.efTransLenPreV, QStringLiteral("66.5"));
        typeInto(w.efAddonLbl, QStringLiteral("Screen \"A\""));
        typeInto(w.efAddon, QStringLiteral("1.5"));
        if (pressurized) {
            typeInto(w.efLateralLength, QStringLiteral("42"));
            typeInto(w.efLateralsPerCell, QStringLiteral("5"));
        } else {
            typeInto(w.efDesignFlowRate, QStringLiteral("3.5"));
        }
        // Moving the focus stores the last typed field in the record before the project type and
        // curves are set.
        w.efProjectName2->setFocus(); // leaving the last field stores it
        w.rbProjectType.at(1).click();
        w.CurveList = QStringLiteral("EC20-28");
        first->ui.saveAnswers = {first->filePath(QStringLiteral("fresh.qzi"))};
        // Save As asks for the queued file and writes the project there.
        QVERIFY(w.File_Save(true));
        saved = ProjectState::of(*first);
        savedRecord = *Globals::SysVal;
        // With everything saved, close asks nothing and quits once.
        QVERIFY(w.close()); // nothing unsaved: no question
        QCOMPARE(first->ui.quitCalls, 1);
        QVERIFY(first->ui.messages.isEmpty());
    }
    // Destroys the first window before the second Shell is built on the same folders.
    first->w.reset();

    // A fresh run: window state reset, the same folders, the project found in Open Recent.
    Shell second(root);
    wMain& w = *second.w;
    QCOMPARE(Globals::OpenSaveFileName, Untitled);
    QCOMPARE(menuItem(QStringLiteral("RM0"))->text(), QStringLiteral("fresh.qzi"));
    // The description shows the first name and an empty second name after the dash.
    QCOMPARE(w.lbRecents->topLevelItem(0)->text(1), QStringLiteral("Fresh & run - "));
    // Opening through the Open Recent item, whose handler deletes the item later, hence the flush.
    menuItem(QStringLiteral("RM0"))->trigger();
    flushDeletes();
    ProjectState again = ProjectState::of(second);
    QCOMPARE(again.inputs, saved.inputs);
    QCOMPARE(again.shown, saved.shown);
    QCOMPARE(again.names, saved.names);
    // The type clicked before saving, 1, must return from the file.
    QCOMPARE(again.projectType, 1);
    QCOMPARE(again.metric, saved.metric);
    QCOMPARE(again.pressurized, saved.pressurized);
    QCOMPARE(again.coefficient, saved.coefficient);
    QCOMPARE(again.curves, saved.curves);
    QCOMPARE(again.fileName, saved.fileName);
    QCOMPARE(again.filePath, saved.filePath);
    QCOMPARE(again.title, saved.title);
    QVERIFY(!again.unsaved);
    QCOMPARE(again.recents, saved.recents);
    QCOMPARE(savedRecord.TransLengthPreV, 66.5f);
    QCOMPARE(savedRecord.AddonLbl, QStringLiteral("Screen \"A\""));
    // The results are computed again from the same inputs.
    QCOMPARE(w.efTDH->text().isEmpty(), false);
    QVERIFY(second.ui.messages.isEmpty() && second.ui.errorReports.isEmpty());
    second.w.reset();
}

void TestWMainProjects::screenshots()
{
    const QString out = qEnvironmentVariable("TARVOSEL_SCREENSHOT_DIR");
    // Skipped unless the environment gives a folder for the pictures.
    if (out.isEmpty())
        QSKIP("set TARVOSEL_SCREENSHOT_DIR to write the pictures");
    Shell s(PrefsState::Stored, stored(false, true));
    wMain& w = *s.w;
    w.show();
    // Three files of different kinds are opened, so the recents list shows three entries and the
    // last one is metric pressurized.
    w.File_Open(writeFixture(s, QStringLiteral("north field.qzi"), true, false, QString()));
    w.File_Open(writeFixture(s, QStringLiteral("R&D test.qzi"), false, false, QString()));
    w.File_Open(writeFixture(s, QStringLiteral("metric pressurized.qzi"), true, true, QString()));
    w.tabMain->setValue(1);
    // Waits so the tab switch is painted before the window is grabbed.
    QTest::qWait(200);
    w.grab().save(out + QStringLiteral("/projects-parameters-metric.png"));
    w.tabMain->setValue(0);
    QTest::qWait(200);
    w.grab().save(out + QStringLiteral("/projects-start.png"));
}

// Builds the test program's main function, which runs every private slot of the class in
// declaration order, with each _data slot feeding its test's rows.
QTEST_MAIN(TestWMainProjects)
#include "tst_wmainprojects.moc"
