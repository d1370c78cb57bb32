// The open, save and picture-export dialogs as the running program shows
// them, driven in-process: a typed folder's name opens that folder whatever
// the working folder, the dialogs ask no replace question of their own, and
// every dialog starts in a folder that exists.
#include "engine/core/uiservices.h"
#include "support/fixtures.h"
#include "ui/shell/filedialogs.h"
#include "ui/shell/windowservices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void typedFolderOpensThatFolder_data();
    void typedFolderOpensThatFolder();
    void existingFileIsNotAskedAbout_data();
    void existingFileIsNotAskedAbout();
    void pictureFormatIsTheChosenFilter_data();
    void pictureFormatIsTheChosenFilter();
    void dialogStartsInAFolderThatExists_data();
    void dialogStartsInAFolderThatExists();
};

namespace {

// The dialogs the program shows: "save" (Save and Save As), "open", and the
// picture export with one of its filters chosen ("png", "jpg", "bmp").
std::unique_ptr<QFileDialog> makeDialog(const QString& kind, const QString& initialPath)
{
    if (kind == QLatin1String("save") || kind == QLatin1String("open")) {
        FileDialogRequest request;
        request.title = QStringLiteral("Project");
        request.filter = QStringLiteral("Tarvosel Pressurized File (*.qzi)");
        request.initialPath = initialPath;
        if (kind == QLatin1String("open"))
            return FileDialogs::openDialog(nullptr, request);
        return FileDialogs::saveDialog(nullptr, request);
    }
    PictureSaveRequest request;
    request.title = QStringLiteral("Export");
    const QFileInfo initial(initialPath);
    request.folder = initial.isDir() ? initialPath : initial.absolutePath();
    request.suggestedName = initial.isDir() ? QString() : initial.fileName();
    std::unique_ptr<FileDialog> dialog = FileDialogs::pictureDialog(nullptr, request);
    const QStringList filters = dialog->nameFilters();
    for (const QString& filter : filters) {
        if (filter.contains(QStringLiteral("*.") + kind))
            dialog->selectNameFilter(filter);
    }
    return dialog;
}

QLineEdit* nameField(QFileDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// Types `name` into the dialog's emptied name field and presses Return there.
void typeAndAccept(QFileDialog& dialog, const QString& name)
{
    QLineEdit* field = nameField(dialog);
    field->clear();
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
}

// The working folder of a desktop launcher: not the folder the dialog shows.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& path) : m_old(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingFolder() { QDir::setCurrent(m_old); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_old;
};

// Answers "No" to any message box a dialog opens, keeping its text.
class QuestionWatch : public QObject {
public:
    QuestionWatch()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questions.append(box->text());
                box->reject();
            }
        });
        m_timer.start(20);
    }
    QStringList questions;

private:
    QTimer m_timer;
};

void addKinds(const QList<const char*>& kinds, const char* tail, const std::function<void(QTestData&)>& more)
{
    for (const char* kind : kinds) {
        QTestData& row = QTest::addRow("%s, %s", kind, tail) << QString::fromLatin1(kind);
        more(row);
    }
}

} // namespace

void TestFileDialogs::typedFolderOpensThatFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("typed");
    const QList<const char*> kinds{"save", "png", "jpg", "bmp", "open"};
    // clang-format off
    addKinds(kinds, "clients", [](QTestData& row) { row << "clients" << "clients"; });
    addKinds(kinds, "a trailing slash", [](QTestData& row) { row << "clients" << "clients/"; });
    addKinds(kinds, "a dot in the name", [](QTestData& row) { row << "v1.2" << "v1.2"; });
    addKinds(kinds, "a space in the name", [](QTestData& row) { row << "North field" << "North field"; });
    // clang-format on
}

void TestFileDialogs::typedFolderOpensThatFolder()
{
    QFETCH(QString, kind);
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    QTemporaryDir projects;
    QTemporaryDir elsewhere;
    QVERIFY(QDir(projects.path()).mkdir(folder));
    // What the open dialog opens; a save dialog asks nothing about it.
    const QString plan = projects.filePath(folder + QStringLiteral("/plan"));
    if (kind == QLatin1String("open"))
        QVERIFY(QFile(plan).open(QIODevice::WriteOnly));
    const WorkingFolder working(elsewhere.path());
    std::unique_ptr<QFileDialog> dialog = makeDialog(kind, projects.filePath(QStringLiteral("site.qzi")));
    QSignalSpy chosen(dialog.get(), &QFileDialog::filesSelected);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    typeAndAccept(*dialog, typed);
    QVERIFY(dialog->isVisible());
    QCOMPARE(chosen.size(), 0);
    QCOMPARE(dialog->directory().absolutePath(), QDir(projects.filePath(folder)).absolutePath());
    QCOMPARE(nameField(*dialog)->text(), QString());
    // The completer may bring its list back once the folders it was matching
    // are read, which happens after Return: it must stay closed all the same.
    QAbstractItemView* list = nameField(*dialog)->completer()->popup();
    QElapsedTimer watched;
    watched.start();
    while (watched.elapsed() < 400) {
        QVERIFY2(!list->isVisible(), "the completion list came back over the emptied name field");
        QTest::qWait(10);
    }

    // The next name is a file in that folder, as typed: a save's caller adds the extension.
    typeAndAccept(*dialog, QStringLiteral("plan"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(dialog->selectedFiles(), QStringList{plan});
    QVERIFY(QDir(projects.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

void TestFileDialogs::existingFileIsNotAskedAbout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("existing");
    // The picture export writes "note.v3.png", not the file beside it.
    const QList<const char*> kinds{"save", "png", "jpg", "bmp"};
    addKinds(kinds, "another file's name", [](QTestData& row) { row << "note.v3"; });
    addKinds(kinds, "the full name", [](QTestData& row) { row << "site.qzi"; });
}

void TestFileDialogs::existingFileIsNotAskedAbout()
{
    QFETCH(QString, kind);
    QFETCH(QString, existing);
    QTemporaryDir dir;
    QFile older(dir.filePath(existing));
    QVERIFY(older.open(QIODevice::WriteOnly) && older.write("older") == 5);
    older.close();
    const WorkingFolder working(dir.path());
    std::unique_ptr<QFileDialog> dialog = makeDialog(kind, dir.path());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QuestionWatch watch;
    typeAndAccept(*dialog, existing);
    // The caller asks about the file it will write.
    QCOMPARE(watch.questions, QStringList());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->selectedFiles(), QStringList{dir.filePath(existing)});
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("older"));
}

void TestFileDialogs::pictureFormatIsTheChosenFilter_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("PNG") << "png";
    QTest::newRow("JPEG") << "jpg";
    QTest::newRow("BMP") << "bmp";
}

void TestFileDialogs::pictureFormatIsTheChosenFilter()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    std::unique_ptr<QFileDialog> dialog = makeDialog(kind, dir.path());
    QCOMPARE(FileDialogs::chosenPictureFormat(*dialog), kind.toLatin1());
}

void TestFileDialogs::dialogStartsInAFolderThatExists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("initial"); // in the test's home; "" the home itself
    QTest::addColumn<QString>("folder");  // where the dialog starts; "" the home
    QTest::addColumn<QString>("name");    // in its name field
    // clang-format off
    QTest::newRow("open, a folder") << "open" << "jobs" << "jobs" << "";
    QTest::newRow("open, a missing folder") << "open" << "Documents" << "" << "";
    QTest::newRow("save, a folder and a name") << "save" << "jobs/site.qzi" << "jobs" << "site.qzi";
    QTest::newRow("save, a missing folder, the name stays") << "save" << "Documents/site.qzi" << "" << "site.qzi";
    QTest::newRow("picture, a missing folder, the name stays") << "png" << "Documents/site" << "" << "site";
    // clang-format on
}

void TestFileDialogs::dialogStartsInAFolderThatExists()
{
    QFETCH(QString, kind);
    QFETCH(QString, initial);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    const Fixtures::TemporaryHome home;
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("jobs")));
    std::unique_ptr<QFileDialog> dialog = makeDialog(kind, QDir(home.path()).filePath(initial));
    QCOMPARE(dialog->directory().absolutePath(), QDir(QDir(home.path()).filePath(folder)).absolutePath());
    QCOMPARE(nameField(*dialog)->text(), name);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
