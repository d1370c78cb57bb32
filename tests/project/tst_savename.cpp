// The name the save dialog offers: the open file's, else one made from the
// first project name that is safe as a file name, else "Untitled.qzi".
#include "engine/project/savename.h"

#include <QtTest>

class TestSaveName : public QObject {
    Q_OBJECT
private slots:
    void suggestedName_data();
    void suggestedName();
    void untitledNameIsNoFile_data();
    void untitledNameIsNoFile();
};

void TestSaveName::suggestedName_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("suggested");
    // clang-format off
    QTest::newRow("no file, no name") << "Untitled.qzi" << "" << "Untitled.qzi";
    QTest::newRow("no file at all, no name") << "" << "" << "Untitled.qzi";
    QTest::newRow("no file: the first name") << "Untitled.qzi" << "North field" << "North field.qzi";
    QTest::newRow("the open file wins over the name") << "job.qzi" << "North field" << "job.qzi";
    QTest::newRow("an open file without the extension gets it") << "job" << "" << "job.qzi";
    QTest::newRow("open file named with a leading dot stays") << ".job.qzi" << "" << ".job.qzi";
    QTest::newRow("a project name always gets the extension") << "Untitled.qzi" << "a.qzi.old" << "a.qzi.old.qzi";
    QTest::newRow("open file holding the extension inside: none added") << "a.qzi.old" << "" << "a.qzi.old";
    QTest::newRow("extension in other capitals") << "JOB.QZI" << "" << "JOB.QZI";
    QTest::newRow("slash leads into no folder") << "Untitled.qzi" << "Lot 4/5" << "Lot 4_5.qzi";
    QTest::newRow("climbing out of the folder") << "Untitled.qzi" << "../../etc/x" << "___.._etc_x.qzi";
    QTest::newRow("backslash") << "Untitled.qzi" << "C:\\jobs\\a" << "C:_jobs_a.qzi";
    QTest::newRow("leading dots would hide the file") << "Untitled.qzi" << "..hidden" << "__hidden.qzi";
    QTest::newRow("inner dots stay") << "Untitled.qzi" << "v1.2 plan." << "v1.2 plan..qzi";
    QTest::newRow("control characters") << "Untitled.qzi" << QStringLiteral("a\tb\nc\x7f") << "a_b_c_.qzi";
    QTest::newRow("non-ASCII stays") << "Untitled.qzi" << QStringLiteral("Bäckerei Ø") << QStringLiteral("Bäckerei Ø.qzi");
    // clang-format on
}

void TestSaveName::suggestedName()
{
    QFETCH(QString, current);
    QFETCH(QString, projectName);
    QFETCH(QString, suggested);
    QCOMPARE(Project::suggestedSaveName(current, projectName), suggested);
}

void TestSaveName::untitledNameIsNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("file");
    QTest::newRow("untitled") << "Untitled.qzi" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a file") << "job.qzi" << true;
    QTest::newRow("other capitals are a file") << "untitled.qzi" << true;
}

void TestSaveName::untitledNameIsNoFile()
{
    QFETCH(QString, name);
    QFETCH(bool, file);
    QCOMPARE(Project::hasProjectFile(name), file);
}

QTEST_APPLESS_MAIN(TestSaveName)
#include "tst_savename.moc"
