// The project commands without the main window: the unsaved-changes question
// and Save As, through the window hooks they are given.
#include "engine/core/errorreporting.h"
#include "engine/core/pipeclass.h"
#include "engine/core/records.h"
#include "engine/project/savename.h"
#include "support/scriptedservices.h"
#include "ui/mainwindow/projectcommands.h"
#include "ui/shell/windowstate.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestProjectCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveCheckFollowsTheAnswer_data();
    void saveCheckFollowsTheAnswer();
    void saveAsWritesAndNamesTheProject();

private:
    QString m_curveList;
    float m_coeff = 140;
    bool m_pressurized = true;
    QStringList m_titles;
    QStringList m_recents;
    std::unique_ptr<ProjectCommands> m_commands;
    std::unique_ptr<ScriptedServices> m_services;
};

void TestProjectCommands::init()
{
    ErrorReportingProperties::ResetForTests();
    Globals::SysVal = std::make_shared<SystemType>();
    Globals::PipeData = std::make_shared<PipeClassType>();
    Globals::MetricFlag = 0;
    Globals::WeNeedToSaveFlag = true;
    Globals::OpenSaveFileName = QStringLiteral("job.qzi");
    Globals::OpenSaveFilePath = QStringLiteral("/nowhere/job.qzi");
    m_titles.clear();
    m_recents.clear();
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
    });
}

void TestProjectCommands::cleanup()
{
    m_commands.reset();
    m_services.reset();
    Globals::WeNeedToSaveFlag = false;
}

void TestProjectCommands::saveCheckFollowsTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("titles");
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
    m_services->messageAnswers = {answer};

    QCOMPARE(m_commands->File_SaveCheck(), goOn);

    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].message, QStringLiteral("Do you want to save the changes to \"job.qzi\"?"));
    QCOMPARE(Globals::OpenSaveFileName, fileName);
    QCOMPARE(Globals::WeNeedToSaveFlag, !goOn);
    QCOMPARE(m_titles, titles);
}

void TestProjectCommands::saveAsWritesAndNamesTheProject()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Globals::SysVal->ProjectName = QStringLiteral("North");
    Globals::SysVal->ProjectName2 = QStringLiteral("Lot 4 & <5>");
    const QString target = dir.filePath(QStringLiteral("site.qzi"));
    m_services->saveAnswers = {target};

    QVERIFY(m_commands->File_Save(true));

    QVERIFY(QFileInfo(target).isFile());
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("site.qzi"));
    QCOMPARE(Globals::OpenSaveFilePath, QFileInfo(target).absoluteFilePath());
    QCOMPARE(m_titles, QStringList{QStringLiteral("site.qzi  -  North/Lot 4 & <5>")});
    QCOMPARE(m_recents, QStringList{QFileInfo(target).absoluteFilePath()});
    // A cancelled dialog writes nothing and leaves the name.
    Globals::WeNeedToSaveFlag = true;
    QVERIFY(!m_commands->File_Save(true));
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("site.qzi"));
    QCOMPARE(m_recents.size(), 1);
}

QTEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
