// The Start tab without the main window: the recent list from its file, the
// openings it asks of the window, and the names it stores.
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/project/recents.h"
#include "support/scriptedservices.h"
#include "ui/mainwindow/starttab.h"
#include "ui/shell/windowstate.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

// Drives a StartTab with no main window: the page below holds only the controls the tab needs, and
// the callbacks in its StartTabState write what the tab asks for into these fields, so each test
// reads the fields instead of a real window.
class TestStartTab : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function. It gives every test a new page, a new tab and empty
    // recording fields.
    void init();
    void cleanup();
    void recentListFilledFromTheRecentsFile();
    void openButtonOpensTheChosenRowsFile();
    void doubleClickBelowTheRowsShowsFileMissing_data();
    void doubleClickBelowTheRowsShowsFileMissing();
    void missingOpenRecentMenuEmptiesTheList();
    void typedNamesAreStoredUnlessLoading();
    void systemTypeFromCodeChecksSilently();

private:
    // Returns the absolute path of a small file made in the temporary folder, or an empty string
    // if the file cannot be opened for writing.
    QString makeProjectFile(const QString& name);
    // Writes the entries to the same path that the tab's recentsFile callback returns, so the
    // tab's next load reads them.
    void writeRecents(const std::vector<RecentType>& entries);

    // Holds the project files and the recents file. It is removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_page;
    // Handles to the page's controls. The widgets belong to m_page, so they are deleted with it.
    StartTabControls m_c;
    // Reached through rbPressurized, which gives null for any index outside 0 to 1.
    QRadioButton* m_pressurized[2] = {};
    QRadioButton* m_projectType[3] = {};
    // Handed to the tab's state in init. The tests read it after the tab loads, expecting to find
    // the tab's kept list here.
    std::vector<RecentType> m_recents;
    // Handed to the state too. The tests read m_pressurizedFlag and change m_loadFlag between
    // calls, so they expect the tab to see the same flags.
    bool m_pressurizedFlag = true;
    bool m_urlLoadFlag = false;
    bool m_loadFlag = false;
    // When false, the recentMenu callback returns null instead of m_menu.
    bool m_haveMenu = true;
    QMenu m_menu;
    // The last list handed to rebuildRecentMenu; emptyRecentMenu clears it.
    std::vector<RecentType> m_menuEntries;
    // Every path the tab asked the window to open, in order.
    QStringList m_opened;
    int m_titleChanges = 0;
    int m_systemTypeSets = 0;
    // Refers to controls owned by m_page, so cleanup destroys it before the page.
    std::unique_ptr<StartTab> m_tab;
    std::unique_ptr<ScriptedServices> m_services;
};

void TestStartTab::init()
{
    // Fails the test at once if the temporary folder could not be created.
    QVERIFY(m_dir.isValid());
    ErrorReportingProperties::ResetForTests();
    // A fresh empty project and no pending save, so no test sees what an earlier one stored.
    Globals::SysVal = std::make_shared<SystemType>();
    Globals::WeNeedToSaveFlag = false;
    // New scripted services each time, so recorded messages and queued answers start empty.
    m_services = std::make_unique<ScriptedServices>();
    m_recents.clear();
    m_menuEntries.clear();
    m_opened.clear();
    // Restores the recording fields that an earlier test may have changed.
    m_haveMenu = true;
    m_loadFlag = false;
    m_titleChanges = 0;
    m_systemTypeSets = 0;

    // Parent of every control below; deleting it in cleanup deletes them all.
    m_page = std::make_unique<QWidget>();
    m_page->resize(500, 400);
    m_c = StartTabControls{};
    m_c.lbRecents = new QTreeWidget(m_page.get());
    // The list is 200 pixels high. That leaves room below a single row, which the double-click
    // test needs for its point.
    m_c.lbRecents->setGeometry(10, 10, 350, 200);
    // Column 0 holds the file name and column 1 the project name, as the list test reads them.
    m_c.lbRecents->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Project Name")});
    m_c.pbOpen = new QPushButton(QStringLiteral("Open"), m_page.get());
    m_c.efProjectName1 = new QLineEdit(m_page.get());
    m_c.efProjectName2 = new QLineEdit(m_page.get());
    m_c.HTMLViewer1 = new QTextBrowser(m_page.get());
    for (auto*& b : m_pressurized)
        b = new QRadioButton(m_page.get());
    // Radio buttons are exclusive only among siblings. Giving the type buttons their own parent
    // stops a checked type from unchecking a pressurized button.
    auto* typeBox = new QWidget(m_page.get());
    for (auto*& b : m_projectType)
        b = new QRadioButton(typeBox);
    // The bounds check makes an index such as 7 give null instead of reading past the array.
    m_c.rbPressurized = [this](int i) { return i >= 0 && i < 2 ? m_pressurized[i] : nullptr; };
    m_c.rbProjectType = [this](int i) { return i >= 0 && i < 3 ? m_projectType[i] : nullptr; };

    // Every callback only records. The recents file always lies in m_dir; rebuildRecentMenu
    // ignores its menu and counter and keeps the entries; openProject appends the path; the two
    // counters count set types and name edits.
    StartTabState state{
        .recents = m_recents,
        .pressurized = m_pressurizedFlag,
        .urlLoadFlag = m_urlLoadFlag,
        .loadFlag = m_loadFlag,
        .newsAddress = QUrl(QStringLiteral("http://news.example/index.html")),
        .recentsFile = [this] { return m_dir.filePath(QStringLiteral("recent.plist")); },
        .recentMenu = [this] { return m_haveMenu ? &m_menu : nullptr; },
        .rebuildRecentMenu = [this](QMenu&, const std::vector<RecentType>& entries,
                                    std::int64_t&) { m_menuEntries = entries; },
        .emptyRecentMenu = [this](QMenu&) { m_menuEntries.clear(); },
        .openProject = [this](const QString& path) { m_opened.append(path); },
        .newProject = [] {},
        .systemTypeChosen = [] {},
        .systemTypeSet = [this] { ++m_systemTypeSets; },
        .namesEdited = [this] { ++m_titleChanges; },
    };
    // Built only after every control and the state exist.
    m_tab = std::make_unique<StartTab>(m_c, state);
    // Shown so that the list's viewport has a real size for the mouse double click.
    m_page->show();
}

void TestStartTab::cleanup()
{
    m_tab.reset();
    m_page.reset();
    m_services.reset();
}

QString TestStartTab::makeProjectFile(const QString& name)
{
    QFile file(m_dir.filePath(name));
    // Returns an empty path when the file cannot be opened.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("<project/>");
    // The path is absolute because the recents entries and m_opened are compared with it.
    return QFileInfo(file).absoluteFilePath();
}

void TestStartTab::writeRecents(const std::vector<RecentType>& entries)
{
    // In a helper, a failed QVERIFY records the failure but returns only from this helper.
    QVERIFY(Project::writeRecentsFile(m_dir.filePath(QStringLiteral("recent.plist")), entries));
}

void TestStartTab::recentListFilledFromTheRecentsFile()
{
    const QString a = makeProjectFile(QStringLiteral("a.qzi"));
    // The ampersand and angle brackets check that the name is shown as plain text.
    const QString b = makeProjectFile(QStringLiteral("R&D <b>.qzi"));
    writeRecents({RecentType{QStringLiteral("a.qzi"), a, QStringLiteral("North - Lot 1")},
                  RecentType{QStringLiteral("gone.qzi"), m_dir.filePath(QStringLiteral("gone.qzi")), QString()},
                  RecentType{QStringLiteral("R&D <b>.qzi"), b, QStringLiteral("Smith & Sons")}});
    // Enabled first, so the check below shows that loading disables the button.
    m_c.pbOpen->setEnabled(true);

    m_tab->lbRecents_Open(FormEventArgs(m_c.lbRecents));

    // A file that is gone is not listed; the rest keep the file's order.
    QCOMPARE(m_recents.size(), std::size_t(2));
    QCOMPARE(m_c.lbRecents->topLevelItemCount(), 2);
    QCOMPARE(m_c.lbRecents->topLevelItem(0)->text(0), QStringLiteral("a.qzi"));
    QCOMPARE(m_c.lbRecents->topLevelItem(0)->text(1), QStringLiteral("North - Lot 1"));
    QCOMPARE(m_c.lbRecents->topLevelItem(1)->text(0), QStringLiteral("R&D <b>.qzi"));
    QCOMPARE(m_c.lbRecents->topLevelItem(1)->text(1), QStringLiteral("Smith & Sons"));
    // The tag is the row's index in the kept list. "gone.qzi" was dropped, so the file's third
    // entry gets tag 1, not 2.
    QCOMPARE(m_c.lbRecents->topLevelItem(1)->data(0, Qt::UserRole).toLongLong(), 1);
    QVERIFY(m_c.lbRecents->selectedItems().isEmpty());
    QVERIFY(!m_c.pbOpen->isEnabled());
    // The menu is rebuilt from the same kept list that the Start tab shows.
    QCOMPARE(m_menuEntries, m_recents);
    QVERIFY(m_services->messages.isEmpty());
}

void TestStartTab::openButtonOpensTheChosenRowsFile()
{
    const QString a = makeProjectFile(QStringLiteral("a.qzi"));
    const QString b = makeProjectFile(QStringLiteral("b.qzi"));
    writeRecents(
        {RecentType{QStringLiteral("a.qzi"), a, QString()}, RecentType{QStringLiteral("b.qzi"), b, QString()}});
    m_tab->Recents_LoadList();
    // The row's tag, not its place, names the entry.
    m_c.lbRecents->sortItems(0, Qt::DescendingOrder);
    QTreeWidgetItem* rowB = m_c.lbRecents->topLevelItem(0);
    QCOMPARE(rowB->text(0), QStringLiteral("b.qzi"));
    m_c.lbRecents->setCurrentItem(rowB);
    // The change handler is what enables Open once a row is current.
    m_tab->lbRecents_Change(FormEventArgs(m_c.lbRecents));
    QVERIFY(m_c.pbOpen->isEnabled());

    m_tab->pbOpen_Action(FormEventArgs(m_c.pbOpen));
    // Only the chosen row's file is opened, exactly once.
    QCOMPARE(m_opened, QStringList{b});
    QVERIFY(m_services->messages.isEmpty());
}

void TestStartTab::doubleClickBelowTheRowsShowsFileMissing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("opened");
    // Answer 1 opens once with an empty path; answer 0 opens nothing.
    QTest::newRow("Browse asks for the file") << 1 << QStringList{QString()};
    QTest::newRow("Cancel opens nothing") << 0 << QStringList{};
}

void TestStartTab::doubleClickBelowTheRowsShowsFileMissing()
{
    QFETCH(int, answer);
    QFETCH(QStringList, opened);
    const QString a = makeProjectFile(QStringLiteral("a.qzi"));
    writeRecents({RecentType{QStringLiteral("a.qzi"), a, QString()}});
    m_tab->Recents_LoadList();
    m_c.lbRecents->setCurrentItem(m_c.lbRecents->topLevelItem(0));
    // The answer given to the "File Missing" message box.
    m_services->messageAnswers = {answer};

    // Below the only row: the list's own double click never comes.
    QWidget* viewport = m_c.lbRecents->viewport();
    // A point 10 pixels above the bottom of the 200-pixel list, well below its one row.
    const QPoint below(20, viewport->height() - 10);
    QVERIFY(!m_c.lbRecents->itemAt(below));
    // The double click goes to the viewport itself, as a real one below the rows would.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, below);

    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].message, QStringLiteral("File Missing"));
    QCOMPARE(m_opened, opened);
    // No row stays chosen, and the list is as it was.
    QVERIFY(m_c.lbRecents->selectedItems().isEmpty());
    QCOMPARE(m_c.lbRecents->topLevelItemCount(), 1);
}

void TestStartTab::missingOpenRecentMenuEmptiesTheList()
{
    const QString a = makeProjectFile(QStringLiteral("a.qzi"));
    writeRecents({RecentType{QStringLiteral("a.qzi"), a, QString()}});
    // With this set, recentMenu returns null during the load.
    m_haveMenu = false;
    // Answers the error message the load raises.
    m_services->messageAnswers = {1};

    m_tab->Recents_LoadList();

    QCOMPARE(m_services->messages.size(), 1);
    // The message names the failing section and the step within it.
    QCOMPARE(m_services->messages[0].message, QStringLiteral("An error occurred in section Recents_LoadList:6"));
    // After the error, the tab's list and its rows are empty.
    QVERIFY(m_recents.empty());
    QCOMPARE(m_c.lbRecents->topLevelItemCount(), 0);
    // The file itself is left as it was.
    QCOMPARE(Project::loadRecentsFile(m_dir.filePath(QStringLiteral("recent.plist"))).size(), std::size_t(1));
}

void TestStartTab::typedNamesAreStoredUnlessLoading()
{
    // While the load flag is set, a text change stores nothing and marks no edit.
    m_loadFlag = true;
    m_c.efProjectName1->setText(QStringLiteral("Filled by the program"));
    m_tab->efProjectName1_TextChange(FormEventArgs(m_c.efProjectName1));
    QVERIFY(Globals::SysVal->ProjectName.isEmpty());
    QVERIFY(!Globals::WeNeedToSaveFlag);

    m_loadFlag = false;
    m_c.efProjectName2->setText(QStringLiteral("Lot 4 & <5>"));
    m_tab->efProjectName2_TextChange(FormEventArgs(m_c.efProjectName2));
    QCOMPARE(Globals::SysVal->ProjectName2, QStringLiteral("Lot 4 & <5>"));
    QVERIFY(Globals::WeNeedToSaveFlag);
    // The stored change counts as one name edit.
    QCOMPARE(m_titleChanges, 1);
    // Leaving the field with the name unchanged is no edit.
    m_tab->efProjectName2_LostFocus(FormEventArgs(m_c.efProjectName2));
    QCOMPARE(m_titleChanges, 1);
    // Leaving stores what the load left unstored.
    m_tab->efProjectName1_LostFocus(FormEventArgs(m_c.efProjectName1));
    QCOMPARE(Globals::SysVal->ProjectName, QStringLiteral("Filled by the program"));
    QCOMPARE(m_titleChanges, 2);
}

void TestStartTab::systemTypeFromCodeChecksSilently()
{
    // Records every toggled signal of the second pressurized button.
    QSignalSpy toggles(m_pressurized[1], &QRadioButton::toggled);
    m_tab->setSystemTypeFromCode(false);
    QVERIFY(!m_pressurizedFlag);
    QVERIFY(m_pressurized[1]->isChecked());
    // The button became checked with no toggled signal, so handlers tied to that signal did not
    // run.
    QCOMPARE(toggles.size(), 0);
    // The tab reports the set type once, through systemTypeSet.
    QCOMPARE(m_systemTypeSets, 1);

    // The project's type shows; a type that names no button shows none.
    SystemType project;
    // Type 2 is shown by the third type button.
    project.ProjectType = 2;
    project.ProjectName = QStringLiteral("North");
    m_tab->showProject(project);
    QVERIFY(m_projectType[2]->isChecked());
    QCOMPARE(m_c.efProjectName1->text(), QStringLiteral("North"));
    // 7 lies outside the three buttons.
    project.ProjectType = 7;
    m_tab->showProject(project);
    for (QRadioButton* b : m_projectType)
        QVERIFY(!b->isChecked());
}

// Creates the application and runs each private slot, with init before and cleanup after every
// test function.
QTEST_MAIN(TestStartTab)
#include "tst_starttab.moc"
