// The project commands without the main window: the unsaved-changes question,
// Save and Save As, and where Open starts, through the window hooks they are given.
#include "engine/core/errorreporting.h"
#include "engine/core/pipeclass.h"
#include "engine/core/records.h"
#include "engine/project/savename.h"
#include "support/fixtures.h"
#include "support/scriptedservices.h"
#include "ui/mainwindow/projectcommands.h"
#include "ui/shell/windowstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Fixture for ProjectCommands. Its window hooks record the titles set and the recent paths added,
// and report m_lastProject as the last project. The other hooks do nothing, and whileLoading runs
// its body at once. Scripted services supply the answers to message boxes and file dialogs and
// record what was asked.
class TestProjectCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveCheckFollowsTheAnswer_data();
    void saveCheckFollowsTheAnswer();
    void saveAsWritesAndNamesTheProject();
    void typedNameIsWrittenWithTheExtension_data();
    void typedNameIsWrittenWithTheExtension();
    void openDialogStartsInTheProjectsFolder();
    void openDialogWithoutProjectsStartsInAFolderThatExists_data();
    void openDialogWithoutProjectsStartsInAFolderThatExists();

private:
    QString m_curveList;
    float m_coeff = 140;
    bool m_pressurized = true;
    // Every title passed to setTitle, in order.
    QStringList m_titles;
    // Every path passed to addRecent, in order.
    QStringList m_recents;
    // What the lastProject hook returns; the open tests set it.
    QString m_lastProject;
    std::unique_ptr<ProjectCommands> m_commands;
    std::unique_ptr<ScriptedServices> m_services;
};

void TestProjectCommands::init()
{
    ErrorReportingProperties::ResetForTests();
    Globals::SysVal = std::make_shared<SystemType>();
    Globals::PipeData = std::make_shared<PipeClassType>();
    Globals::MetricFlag = 0;
    // Unsaved changes by default, so File_SaveCheck asks its question.
    Globals::WeNeedToSaveFlag = true;
    Globals::OpenSaveFileName = QStringLiteral("job.qzi");
    // A path whose folder does not exist. The Open tests that care replace it.
    Globals::OpenSaveFilePath = QStringLiteral("/nowhere/job.qzi");
    m_titles.clear();
    m_recents.clear();
    m_lastProject.clear();
    m_services = std::make_unique<ScriptedServices>();
    m_commands = std::make_unique<ProjectCommands>(ProjectWindow{
        .curveList = m_curveList,
        .currentCoeff = m_coeff,
        .pressurized = m_pressurized,
        .setTitle = [this](const QString& title) { m_titles.append(title); },
        .whileLoading = [](const std::function<void()>& body) { body(); },
        .showUnits = [] {},
        .setSystemType = [](bool) {},
        .showProject = [](const SystemType&) {},
        .loadInputs = [] {},
        .checkInputs = [] {},
        .readPreferences = [] {},
        .refreshChart = [] {},
        .armTabTimer = [] {},
        .showStartTab = [] {},
        .addRecent = [this](const QString& path) { m_recents.append(path); },
        .lastProject = [this] { return m_lastProject; },
    });
}

void TestProjectCommands::cleanup()
{
    m_commands.reset();
    m_services.reset();
    // Leaves the global flag cleared after each test.
    Globals::WeNeedToSaveFlag = false;
}

void TestProjectCommands::saveCheckFollowsTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("titles");
    // Answer 0, Cancel: returns false, keeps the name and flag, and sets no title.
    QTest::newRow("Cancel stops, the project keeps its name") << 0 << false << "job.qzi" << QStringList{};
    // The project may stay in the window: its title must not name the file it left.
    QTest::newRow("Don't Save goes on untitled")
        << 2 << true << Project::UntitledName << QStringList{Project::UntitledName};
}

void TestProjectCommands::saveCheckFollowsTheAnswer()
{
    QFETCH(int, answer);
    QFETCH(bool, goOn);
    QFETCH(QString, fileName);
    QFETCH(QStringList, titles);
    // One scripted answer, so the test fails if the question is asked more than once.
    m_services->messageAnswers = {answer};

    QCOMPARE(m_commands->File_SaveCheck(), goOn);

    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].message, QStringLiteral("Do you want to save the changes to \"job.qzi\"?"));
    QCOMPARE(Globals::OpenSaveFileName, fileName);
    // The flag clears only when the command goes on.
    QCOMPARE(Globals::WeNeedToSaveFlag, !goOn);
    QCOMPARE(m_titles, titles);
}

void TestProjectCommands::saveAsWritesAndNamesTheProject()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Globals::SysVal->ProjectName = QStringLiteral("North");
    // The ampersand and angle brackets must reach the title as typed.
    Globals::SysVal->ProjectName2 = QStringLiteral("Lot 4 & <5>");
    const QString target = dir.filePath(QStringLiteral("site.qzi"));
    // A single scripted save path. The second File_Save finds no answer left, which acts as a
    // cancelled dialog.
    m_services->saveAnswers = {target};

    QVERIFY(m_commands->File_Save(true));

    QVERIFY(QFileInfo(target).isFile());
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("site.qzi"));
    QCOMPARE(Globals::OpenSaveFilePath, QFileInfo(target).absoluteFilePath());
    // The title is the file name, two spaces, a dash, two spaces, then both project names joined
    // by a slash.
    QCOMPARE(m_titles, QStringList{QStringLiteral("site.qzi  -  North/Lot 4 & <5>")});
    QCOMPARE(m_recents, QStringList{QFileInfo(target).absoluteFilePath()});
    // A cancelled dialog writes nothing and leaves the name.
    Globals::WeNeedToSaveFlag = true;
    QVERIFY(!m_commands->File_Save(true));
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("site.qzi"));
    QCOMPARE(m_recents.size(), 1);
}

void TestProjectCommands::typedNameIsWrittenWithTheExtension_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("typed");
    // Entries hold a file name without folder. "" for written means nothing is written and the
    // older file stays.
    QTest::addColumn<int>("answer"); // to the question about an older file; -1: none there
    QTest::addColumn<QString>("written");
    QTest::newRow("Save, no extension") << false << "site plan" << -1 << "site plan.qzi";
    QTest::newRow("Save As, no extension") << true << "site plan" << -1 << "site plan.qzi";
    // Any extension other than .qzi gets .qzi appended.
    QTest::newRow("Save As, another extension") << true << "site.v2" << -1 << "site.v2.qzi";
    // .qzi matches regardless of case, so "site.QZI" is kept as typed.
    QTest::newRow("Save As, its own extension") << true << "site.QZI" << -1 << "site.QZI";
    // The dialogs ask nothing; the question names the file written.
    QTest::newRow("Save, an older file, Cancel") << false << "site plan" << 0 << "";
    QTest::newRow("Save As, an older file, Replace") << true << "site plan" << 1 << "site plan.qzi";
    QTest::newRow("Save As, the older file's full name, Cancel") << true << "site plan.qzi" << 0 << "";
    QTest::newRow("Save, the older file's full name, Replace") << false << "site plan.qzi" << 1 << "site plan.qzi";
}

void TestProjectCommands::typedNameIsWrittenWithTheExtension()
{
    QFETCH(bool, saveAs);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, written);
    QTemporaryDir dir;
    // With a named project, plain Save writes without a dialog; the untitled name makes it ask.
    if (!saveAs) {
        // Save asks for a name only while the project has no file.
        Globals::OpenSaveFileName = Project::UntitledName;
        Globals::OpenSaveFilePath = Project::UntitledName;
    }
    // Both "site plan" and "site plan.qzi" end up as this name, so both meet the older file.
    const QString older = dir.filePath(QStringLiteral("site plan.qzi"));
    if (answer >= 0) {
        QFile f(older);
        // Five bytes, so the test can later tell the older file apart from a real save.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("older") == 5);
        m_services->messageAnswers = {answer};
    }
    m_services->saveAnswers = {dir.filePath(typed)};

    // Returns true exactly when a file is written.
    QCOMPARE(m_commands->File_Save(saveAs), !written.isEmpty());

    QCOMPARE(m_services->saveRequests.size(), 1);
    if (answer >= 0) {
        QCOMPARE(m_services->messages.size(), 1);
        const MessageBoxRequest& box = m_services->messages[0];
        QCOMPARE(box.message, QStringLiteral("\"site plan.qzi\" already exists. Do you want to replace it?"));
        QCOMPARE(box.actionCaption, QStringLiteral("Replace"));
        QCOMPARE(box.cancelCaption, QStringLiteral("Cancel"));
        QVERIFY(box.cancelIsDefault);
    } else {
        QVERIFY(m_services->messages.isEmpty());
    }
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // Cancelled: the folder still holds only the older file with its five bytes, and the project
    // stays unsaved.
    if (written.isEmpty()) {
        QCOMPARE(files, QStringList{QStringLiteral("site plan.qzi")});
        QFile f(older);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("older"));
        QVERIFY(Globals::WeNeedToSaveFlag);
        return;
    }
    QCOMPARE(files, QStringList{written});
    // More than the older file's five bytes, so a real project was written over it.
    QVERIFY(QFile(dir.filePath(written)).size() > 100);
    QCOMPARE(Globals::OpenSaveFileName, written);
    QVERIFY(!Globals::WeNeedToSaveFlag);
}

void TestProjectCommands::openDialogStartsInTheProjectsFolder()
{
    QTemporaryDir dir;
    // No unsaved changes, so Open asks nothing.
    Globals::WeNeedToSaveFlag = false;
    Globals::OpenSaveFilePath = dir.filePath(QStringLiteral("job.qzi"));
    m_lastProject = QStringLiteral("/elsewhere/old.qzi");
    // The open project's folder, not the one the program was started from.
    m_commands->File_Open(QString());
    // With none open, the folder of the last project opened or saved.
    Globals::OpenSaveFileName = Project::UntitledName;
    Globals::OpenSaveFilePath = Project::UntitledName;
    m_lastProject = dir.filePath(QStringLiteral("old.qzi"));
    m_commands->File_Open(QString());
    QCOMPARE(m_services->openRequests.size(), 2);
    QCOMPARE(m_services->openRequests[0].initialPath, dir.path());
    QCOMPARE(m_services->openRequests[1].initialPath, dir.path());
    QVERIFY(m_services->messages.isEmpty());
}

void TestProjectCommands::openDialogWithoutProjectsStartsInAFolderThatExists_data()
{
    // Each row builds a fresh temporary home with or without a Documents folder.
    QTest::addColumn<bool>("documents"); // whether the home holds a documents folder
    QTest::newRow("a documents folder: there") << true;
    QTest::newRow("none (a fresh account): the home folder") << false;
}

void TestProjectCommands::openDialogWithoutProjectsStartsInAFolderThatExists()
{
    QFETCH(bool, documents);
    const Fixtures::TemporaryHome home;
    if (documents)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    Globals::WeNeedToSaveFlag = false;
    Globals::OpenSaveFileName = Project::UntitledName;
    Globals::OpenSaveFilePath = Project::UntitledName;
    // No last project either, so only the home folder is left to choose from.
    m_lastProject.clear();
    m_commands->File_Open(QString());
    QCOMPARE(m_services->openRequests.size(), 1);
    const QString folder = m_services->openRequests[0].initialPath;
    QCOMPARE(folder, documents ? QDir(home.path()).filePath(QStringLiteral("Documents")) : home.path());
    // Whichever folder is chosen must exist.
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(m_services->messages.isEmpty());
}

QTEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
