// The name the save dialog offers: the open file's, else one made from the
// first project name that is safe as a file name, else "Untitled.qzi"; the
// file written for the name chosen there; the folder the open dialog starts in.
#include "engine/project/savename.h"
#include "support/fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestSaveName : public QObject {
    Q_OBJECT
private slots:
    void suggestedName_data();
    void suggestedName();
    void chosenNameGetsTheExtension_data();
    void chosenNameGetsTheExtension();
    void openDialogStartsNearTheProject_data();
    void openDialogStartsNearTheProject();
    void untitledNameIsNoFile_data();
    void untitledNameIsNoFile();
};

// The rows cover three sources in order of precedence: the open file's name, then the first
// project name made safe, then Untitled.qzi.
void TestSaveName::suggestedName_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("suggested");
    // clang-format off
    QTest::newRow("no file, no name") << "Untitled.qzi" << "" << "Untitled.qzi";
    // An empty current name is handled like the untitled one.
    QTest::newRow("no file at all, no name") << "" << "" << "Untitled.qzi";
    QTest::newRow("no file: the first name") << "Untitled.qzi" << "North field" << "North field.qzi";
    QTest::newRow("the open file wins over the name") << "job.qzi" << "North field" << "job.qzi";
    // "job" gets the extension while "a.qzi.old" below gets none, so the check on the open file's
    // name differs from the plain suffix check used for project names.
    QTest::newRow("an open file without the extension gets it") << "job" << "" << "job.qzi";
    QTest::newRow("open file named with a leading dot stays") << ".job.qzi" << "" << ".job.qzi";
    // A project name always has the extension appended: "a.qzi.old" becomes "a.qzi.old.qzi".
    QTest::newRow("a project name always gets the extension") << "Untitled.qzi" << "a.qzi.old" << "a.qzi.old.qzi";
    QTest::newRow("open file holding the extension inside: none added") << "a.qzi.old" << "" << "a.qzi.old";
    // The extension is matched regardless of case.
    QTest::newRow("extension in other capitals") << "JOB.QZI" << "" << "JOB.QZI";
    // The save dialog reads double quotes as a list of names: saved as "North", no extension.
    QTest::newRow("double quotes are left out") << "Untitled.qzi" << "Smith \"North\" field" << "Smith North field.qzi";
    QTest::newRow("slash leads into no folder") << "Untitled.qzi" << "Lot 4/5" << "Lot 45.qzi";
    // Dropping the slashes from "../../etc/x" leaves "....etcx", and the four leading dots then
    // become underscores, giving "____etcx".
    QTest::newRow("climbing out of the folder") << "Untitled.qzi" << "../../etc/x" << "____etcx.qzi";
    QTest::newRow("backslash and colon") << "Untitled.qzi" << "C:\\jobs\\a" << "Cjobsa.qzi";
    QTest::newRow("no file name holds them") << "Untitled.qzi" << "a*b?c<d>e|f" << "abcdef.qzi";
    // Removing "/" from " Lot 4 / 5 " leaves two spaces, which fold into one, and the outer spaces
    // are trimmed.
    QTest::newRow("spaces left by them fold") << "Untitled.qzi" << " Lot 4 / 5 " << "Lot 4 5.qzi";
    // Removing both quotes and the slash leaves nothing, so the untitled name is used.
    QTest::newRow("nothing left: untitled") << "Untitled.qzi" << "\"/\"" << "Untitled.qzi";
    QTest::newRow("the open file's name is not touched") << "Smith \"N\".qzi" << "x" << "Smith \"N\".qzi";
    // Only leading dots are replaced; inner and trailing dots stay, so "plan." plus ".qzi" gives
    // two dots.
    QTest::newRow("leading dots would hide the file") << "Untitled.qzi" << "..hidden" << "__hidden.qzi";
    QTest::newRow("inner dots stay") << "Untitled.qzi" << "v1.2 plan." << "v1.2 plan..qzi";
    // Tab, newline and DEL each become an underscore instead of being removed.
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

void TestSaveName::chosenNameGetsTheExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // clang-format off
    QTest::newRow("typed without one") << "/p/site plan" << "/p/site plan.qzi";
    QTest::newRow("its own") << "/p/site plan.qzi" << "/p/site plan.qzi";
    QTest::newRow("its own in capitals") << "/p/SITE.QZI" << "/p/SITE.QZI";
    // File > Open would hide it.
    QTest::newRow("another extension") << "/p/site.v2" << "/p/site.v2.qzi";
    QTest::newRow("the extension inside only") << "/p/a.qzi.old" << "/p/a.qzi.old.qzi";
    QTest::newRow("a dot in the folder only") << "/p/v1.2/site" << "/p/v1.2/site.qzi";
    // A path ending in a slash names a folder, so the suggested name is appended to it.
    QTest::newRow("a folder: the suggested name") << "/p/" << "/p/North.qzi";
    // clang-format on
}

void TestSaveName::chosenNameGetsTheExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(Project::projectSavePath(chosen, QStringLiteral("North.qzi")), written);
}

void TestSaveName::openDialogStartsNearTheProject_data()
{
    QTest::addColumn<bool>("openProject");
    QTest::addColumn<QString>("lastProject");
    QTest::addColumn<bool>("documents"); // whether the home holds a documents folder
    QTest::addColumn<QString>("folder");
    // "project" and "last" stand for folders of the test's own, "Documents"
    // for the home's documents folder, "" for the home itself.
    // clang-format off
    QTest::newRow("the open project's folder") << true << "last" << true << "project";
    QTest::newRow("none open: the last project's") << false << "last" << true << "last";
    QTest::newRow("the last project's folder is gone") << false << "gone" << true << "Documents";
    QTest::newRow("no project at all: documents") << false << "" << true << "Documents";
    // A fresh account: the platform names a documents folder that isn't there.
    QTest::newRow("no project, no documents folder: home") << false << "" << false << "";
    QTest::newRow("folder gone, no documents folder: home") << false << "gone" << false << "";
    // clang-format on
}

void TestSaveName::openDialogStartsNearTheProject()
{
    QFETCH(bool, openProject);
    QFETCH(QString, lastProject);
    QFETCH(bool, documents);
    QFETCH(QString, folder);
    // Home is a temporary folder from the fixture, so whether it holds Documents is set by each
    // row.
    const Fixtures::TemporaryHome home;
    if (documents)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("project")) && QDir(dir.path()).mkpath(QStringLiteral("last")));
    // Maps a folder name into the test's temporary folder, keeping an empty name empty so that "no
    // last project" stays empty.
    const auto in = [&dir](const QString& name) { return name.isEmpty() ? name : dir.filePath(name); };
    // With no project open, both the file name and the path are UntitledName.
    const QString fileName = openProject ? QStringLiteral("job.qzi") : Project::UntitledName;
    const QString filePath = openProject ? in(QStringLiteral("project/job.qzi")) : Project::UntitledName;
    // "gone" is never created, so that row's last-project folder does not exist.
    const QString last = lastProject.isEmpty() ? QString() : in(lastProject + QStringLiteral("/old.qzi"));
    const QString expected = folder.isEmpty()                       ? home.path()
                             : folder == QLatin1String("Documents") ? QDir(home.path()).filePath(folder)
                                                                    : in(folder);
    QCOMPARE(Project::openDialogFolder(fileName, filePath, last), expected);
    // The expected folder must exist, so no row may expect a folder that is missing.
    QVERIFY(QFileInfo(expected).isDir());
}

void TestSaveName::untitledNameIsNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("file");
    QTest::newRow("untitled") << "Untitled.qzi" << false;
    // An empty name counts as no file, like the untitled name.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a file") << "job.qzi" << true;
    // The untitled name is matched case-sensitively, so "untitled.qzi" counts as a real file.
    QTest::newRow("other capitals are a file") << "untitled.qzi" << true;
}

void TestSaveName::untitledNameIsNoFile()
{
    QFETCH(QString, name);
    QFETCH(bool, file);
    QCOMPARE(Project::hasProjectFile(name), file);
}

QTEST_GUILESS_MAIN(TestSaveName)
#include "tst_savename.moc"
