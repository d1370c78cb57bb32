// The "Choose Pumps" list: rows, check boxes clicked and toggled from the
// keyboard, opening and closing charts, and what reaches the chosen pumps.
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/scriptedservices.h"
#include "support/treeclicks.h"
#include "ui/chart/chartlist.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>
#include <pugixml.hpp>

namespace {

// TARVOSEL_TEST_DATA is a build-time macro. The fixture must load as five charts, as initTestCase
// checks.
const QString kFixture = QStringLiteral(TARVOSEL_TEST_DATA "/charttab.xml");

// Clicks land on the row's check box itself, the same way a user toggles it.
void click(QTreeWidget* tree, QTreeWidgetItem* item) { TreeClicks::clickCheckBox(tree, item); }

// The row is made current first, because the space key acts on the current item.
void pressSpace(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->setCurrentItem(item);
    QTest::keyClick(tree, Qt::Key_Space);
}

// Pump rows exist only while their chart is expanded. Closing a chart removes them, so this
// returns null for a closed chart or an absent caption.
QTreeWidgetItem* child(QTreeWidgetItem* chart, const QString& caption)
{
    for (int i = 0; i < chart->childCount(); ++i)
        if (chart->child(i)->text(0) == caption)
            return chart->child(i);
    return nullptr;
}

} // namespace

// m_curveList is handed to ChartList by reference. The tests read it after every click, because
// the list writes the chosen captions back into it as comma-separated text.
class TestChartList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listShowsChartsAndHeadings();
    void emptyCatalogueGivesEmptyList();
    void clicksOnPumpRowsEditTheChoice();
    void chartRowToggle_data();
    void chartRowToggle();
    void sharedCaptionIsOneEntryUnderBothCharts();
    void duplicateFromAProjectGoesOneCopyAtATime();
    void reopenedChartShowsTheCurrentChoice();
    void doubleClickTogglesOnce_data();
    void doubleClickTogglesOnce();
    void checksSetByTheProgramAreNoClicks();

private:
    std::vector<ChartDataType> m_charts;
    std::shared_ptr<pugi::xml_document> m_doc;
    QString m_curveList;
    std::unique_ptr<QTreeWidget> m_tree;
    std::unique_ptr<ChartList> m_list;
    ScriptedServices m_services;
};

void TestChartList::initTestCase()
{
    // The catalogue is loaded once for all tests. Each test then builds its own tree over it.
    PumpChart::File_LoadPumpData(kFixture, m_charts, m_doc);
    QCOMPARE(m_charts.size(), std::size_t(5));
}

void TestChartList::init()
{
    // Every test starts with nothing chosen and a new tree and list. The window must be exposed
    // before any test runs, so that simulated clicks hit real item rectangles.
    m_curveList.clear();
    m_tree = std::make_unique<QTreeWidget>();
    m_tree->resize(202, 600);
    m_list = std::make_unique<ChartList>(m_tree.get(), m_curveList, m_charts, m_doc);
    m_list->Chart_LoadChartList();
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
}

void TestChartList::cleanup()
{
    // The list is destroyed before the tree whose pointer it was given.
    m_list.reset();
    m_tree.reset();
}

void TestChartList::listShowsChartsAndHeadings()
{
    QCOMPARE(m_tree->topLevelItemCount(), 5);
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << m_tree->topLevelItem(i)->text(0);
    QCOMPARE(names, QStringList({"Effluent 20", "Turbine 30", "Empty Chart", "Discontinued Models", "Old Effluent"}));
    // Row 3, Discontinued Models, is a heading. It has no check state, is not user-checkable and
    // has no pump rows even when expanded.
    QTreeWidgetItem* heading = m_tree->topLevelItem(3);
    // Regression: the heading used to carry a box that did nothing.
    QVERIFY(!heading->data(0, Qt::CheckStateRole).isValid());
    QVERIFY(!(heading->flags() & Qt::ItemIsUserCheckable));
    heading->setExpanded(true);
    QCOMPARE(heading->childCount(), 0);
    // A chart after the heading is an ordinary chart again.
    QTreeWidgetItem* after = m_tree->topLevelItem(4);
    QCOMPARE(after->checkState(0), Qt::Unchecked);
    after->setExpanded(true);
    QCOMPARE(after->childCount(), 1);
}

// A catalogue that failed to load gives an empty vector and a null document. Loading and
// refreshing then show no rows and leave the choice untouched.
void TestChartList::emptyCatalogueGivesEmptyList()
{
    const std::vector<ChartDataType> none;
    const std::shared_ptr<pugi::xml_document> noDoc;
    QString list = "A";
    QTreeWidget tree;
    ChartList empty(&tree, list, none, noDoc);
    empty.Chart_LoadChartList();
    empty.Chart_PumpCheckList();
    QCOMPARE(tree.topLevelItemCount(), 0);
    QCOMPARE(list, QString("A"));
}

// Each pump click appends or removes exactly its own caption. The chart box shows partial while
// only some of its pumps are chosen, and space on a pump row does the same as a click.
void TestChartList::clicksOnPumpRowsEditTheChoice()
{
    QTreeWidgetItem* chart = m_tree->topLevelItem(0);
    chart->setExpanded(true);
    QCOMPARE(chart->childCount(), 3);
    click(m_tree.get(), child(chart, "E-1"));
    QCOMPARE(m_curveList, QString("E-1"));
    QCOMPARE(chart->checkState(0), Qt::PartiallyChecked);
    click(m_tree.get(), child(chart, "E-10"));
    QCOMPARE(m_curveList, QString("E-1,E-10"));
    click(m_tree.get(), child(chart, "E-1"));
    QCOMPARE(m_curveList, QString("E-10"));
    QCOMPARE(child(chart, "E-1")->checkState(0), Qt::Unchecked);
    pressSpace(m_tree.get(), child(chart, "E-10"));
    QCOMPARE(m_curveList, QString());
    QCOMPARE(chart->checkState(0), Qt::Unchecked);
}

void TestChartList::chartRowToggle_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("shown");
    // Every case runs twice, once by mouse and once by space key. chartRowToggle tells the two
    // apart by the prefix of the data tag.
    for (bool keyboard : {false, true}) {
        const char* how = keyboard ? "key" : "click";
        // clang-format off
        QTest::addRow("%s: none selects all, in catalogue order", how) << "" << 0 << "E-1,E-10,Shared" << int(Qt::Checked);
        QTest::addRow("%s: appended after other charts' pumps", how) << "T-5" << 0 << "T-5,E-1,E-10,Shared"
                                                                      << int(Qt::Checked);
        QTest::addRow("%s: all deselects, others keep order", how) << "E-1,T-5,E-10,Shared" << 0 << "T-5"
                                                                    << int(Qt::Unchecked);
        // A chart with only some pumps chosen becomes fully chosen. Captions already in the list
        // keep their place and the missing ones are appended in catalogue order.
        QTest::addRow("%s: some selects all", how) << "E-10" << 0 << "E-10,E-1,Shared" << int(Qt::Checked);
        // Row 2, Empty Chart, has no curves, so toggling it leaves the list as it was and the box
        // unchecked.
        QTest::addRow("%s: chart without curves adds nothing", how) << "T-5" << 2 << "T-5" << int(Qt::Unchecked);
        QTest::addRow("%s: foreign caption survives", how) << "Gone,E-1" << 0 << "Gone,E-1,E-10,Shared"
                                                          << int(Qt::Checked);
        // clang-format on
    }
}

void TestChartList::chartRowToggle()
{
    QFETCH(QString, before);
    QFETCH(int, row);
    QFETCH(QString, after);
    QFETCH(int, shown);
    m_curveList = before;
    // The starting choice must be pushed into the check boxes before the toggle. Otherwise the
    // chart row would still show the previous test's state.
    m_list->Chart_PumpCheckList();
    QTreeWidgetItem* chart = m_tree->topLevelItem(row);
    if (QString(QTest::currentDataTag()).startsWith("key"))
        pressSpace(m_tree.get(), chart);
    else
        click(m_tree.get(), chart);
    QCOMPARE(m_curveList, after);
    QCOMPARE(int(chart->checkState(0)), shown);
}

// Shared appears under both Effluent 20 and Turbine 30 but is stored once. Checking it under one
// chart checks it under the other. Turbine shows partial because it also lists T-5.
void TestChartList::sharedCaptionIsOneEntryUnderBothCharts()
{
    QTreeWidgetItem* effluent = m_tree->topLevelItem(0);
    QTreeWidgetItem* turbine = m_tree->topLevelItem(1);
    effluent->setExpanded(true);
    turbine->setExpanded(true);
    click(m_tree.get(), child(effluent, "Shared"));
    QCOMPARE(m_curveList, QString("Shared"));
    QCOMPARE(child(turbine, "Shared")->checkState(0), Qt::Checked);
    QCOMPARE(turbine->checkState(0), Qt::PartiallyChecked);
    click(m_tree.get(), child(turbine, "Shared"));
    QCOMPARE(m_curveList, QString());
    QCOMPARE(child(effluent, "Shared")->checkState(0), Qt::Unchecked);
}

// A project may list the same caption twice. Each click on a checked row removes one copy, and the
// row stays checked until the last copy is gone.
void TestChartList::duplicateFromAProjectGoesOneCopyAtATime()
{
    m_curveList = "E-1,E-1";
    m_list->Chart_PumpCheckList();
    QTreeWidgetItem* chart = m_tree->topLevelItem(0);
    chart->setExpanded(true);
    QCOMPARE(child(chart, "E-1")->checkState(0), Qt::Checked);
    click(m_tree.get(), child(chart, "E-1"));
    QCOMPARE(m_curveList, QString("E-1"));
    QCOMPARE(child(chart, "E-1")->checkState(0), Qt::Checked);
    click(m_tree.get(), child(chart, "E-1"));
    QCOMPARE(m_curveList, QString());
}

void TestChartList::reopenedChartShowsTheCurrentChoice()
{
    QTreeWidgetItem* chart = m_tree->topLevelItem(0);
    chart->setExpanded(true);
    click(m_tree.get(), child(chart, "E-10"));
    // Collapsing drops the pump rows. Reopening rebuilds them from the current list, here E-1 set
    // directly rather than the earlier E-10 click.
    chart->setExpanded(false);
    QCOMPARE(chart->childCount(), 0);
    m_curveList = "E-1";
    m_list->Chart_PumpCheckList();
    chart->setExpanded(true);
    QCOMPARE(chart->childCount(), 3);
    // E-1 is chosen; E-10, a longer caption starting the same, is not.
    QCOMPARE(child(chart, "E-1")->checkState(0), Qt::Checked);
    QCOMPARE(child(chart, "E-10")->checkState(0), Qt::Unchecked);
}

void TestChartList::doubleClickTogglesOnce_data()
{
    // A double-click on a closed chart opens it. A double-click on a pump row or on the heading
    // expands nothing, and no double-click ever changes the choice.
    QTest::addColumn<int>("row"); // -1: the pump row E-1 of the open first chart
    QTest::addColumn<bool>("chartOpensOrCloses");
    QTest::newRow("closed chart opens") << 1 << true;
    QTest::newRow("pump row does nothing") << -1 << false;
    QTest::newRow("heading does nothing") << 3 << false;
}

void TestChartList::doubleClickTogglesOnce()
{
    QFETCH(int, row);
    QFETCH(bool, chartOpensOrCloses);
    QTreeWidgetItem* first = m_tree->topLevelItem(0);
    first->setExpanded(true);
    QTreeWidgetItem* target = row < 0 ? child(first, "E-1") : m_tree->topLevelItem(row);
    const bool wasOpen = target->isExpanded();
    const QRect text = m_tree->visualItemRect(target);
    // The click lands 10 px inside the row's right end, on the text and away from the check box. A
    // single click and then a double-click there must change the expansion only once.
    const QPoint onText(text.right() - 10, text.center().y());
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, onText);
    QTest::mouseDClick(m_tree->viewport(), Qt::LeftButton, {}, onText);
    QCOMPARE(target->isExpanded() != wasOpen, chartOpensOrCloses);
    QVERIFY(first->isExpanded());
    QCOMPARE(m_curveList, QString());
    if (chartOpensOrCloses) {
        // For a chart that opened, a second double-click on the row's centre must close it again.
        QTest::mouseDClick(m_tree->viewport(), Qt::LeftButton, {}, m_tree->visualItemRect(target).center());
        QCOMPARE(target->isExpanded(), wasOpen);
    }
}

void TestChartList::checksSetByTheProgramAreNoClicks()
{
    // The spy counts only the user's choices. Refreshing the boxes and expanding rows set check
    // states from code, and that must not emit or rewrite the list.
    QSignalSpy changed(m_list.get(), &ChartList::choiceChanged);
    m_tree->topLevelItem(0)->setExpanded(true);
    m_curveList = "Shared,T-5";
    m_list->Chart_PumpCheckList();
    m_tree->topLevelItem(1)->setExpanded(true);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_curveList, QString("Shared,T-5"));
    // Turbine is fully checked because Shared and T-5 are both its pumps. Effluent is partial
    // because only Shared is chosen there.
    QCOMPARE(m_tree->topLevelItem(1)->checkState(0), Qt::Checked);
    QCOMPARE(m_tree->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
    // A real click on the fully checked Turbine row deselects both its pumps. It empties the list
    // and emits exactly once.
    click(m_tree.get(), m_tree->topLevelItem(1));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_curveList, QString());
}

// Unlike the geometry tests, these need real widgets, so a full application is created.
QTEST_MAIN(TestChartList)
#include "tst_chartlist.moc"
