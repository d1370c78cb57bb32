// The main window's Chart tab, through the form's own event bindings: the
// list's clicks, keys and double clicks reach the chosen pumps once each, and
// the canvas paints the chart of the window's project.
#include "draw/chart/chartpainter.h"
#include "draw/surface/pictures.h"
#include "engine/core/installedfiles.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/fixtures.h"
#include "support/keypadtyping.h"
#include "support/pixelprobe.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"
#include "support/treeclicks.h"
#include "ui/chart/charttab.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/windowstate.h"

#include <QClipboard>
#include <QtTest>
#include <pugixml.hpp>

namespace {

const QString kFixture = QStringLiteral(TARVOSEL_TEST_DATA "/charttab.xml");

} // namespace

class TestWMainChart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listEventsThroughTheFormChangeTheChoiceOnce();
    void canvasPaintsTheWindowsProject();
    void finderSearchesForTheNumbersItsFieldsShow_data();
    void finderSearchesForTheNumbersItsFieldsShow();
    void finderGpmTakesAPasteOnlyAsATypableNumber_data();
    void finderGpmTakesAPasteOnlyAsATypableNumber();

private:
    std::unique_ptr<wMain> m_w;
    ScriptedServices m_services;
};

void TestWMainChart::init()
{
    Globals::resetWindowStateForTests();
    // The pictures the program finds beside itself.
    InstalledFiles::setFolder(Fixtures::sourcePath(QStringLiteral("resources")));
    Pictures::resetForTests();
    PumpChart::File_LoadPumpData(kFixture, Globals::PumpData, Globals::PumpDataXML);
    QCOMPARE(Globals::PumpData.size(), std::size_t(5));
    auto sys = std::make_shared<SystemType>(Samples::usPressurized());
    Hydraulics::Calc_OperatingPoint(*sys, Units::US, true, 150, PipeClassType());
    Globals::SysVal = sys;
    m_w = std::make_unique<wMain>(nullptr, wMain::Opening::FormOnly); // the test sets the project up itself
    m_w->CurrentCoeff = 150;
    m_w->ChartingOK = true;
    m_w->Chart_LoadChartList();
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    m_w->tabMain->setValue(2);
}

void TestWMainChart::cleanup()
{
    m_w.reset();
    Globals::resetWindowStateForTests();
    InstalledFiles::setFolder({});
    Pictures::resetForTests();
}

void TestWMainChart::listEventsThroughTheFormChangeTheChoiceOnce()
{
    QTreeWidget* list = m_w->lbCharts;
    QTreeWidgetItem* chart = list->topLevelItem(0);
    // A double click opens the chart once: neither the view nor a second handler toggles it back.
    const QRect row = list->visualItemRect(chart);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 10, row.center().y()));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 10, row.center().y()));
    QVERIFY(chart->isExpanded());
    QCOMPARE(chart->childCount(), 3);

    QTreeWidgetItem* e10 = chart->child(1);
    TreeClicks::clickCheckBox(list, e10);
    QCOMPARE(m_w->CurveList, QString("E-10"));
    QCOMPARE(chart->checkState(0), Qt::PartiallyChecked);
    // The keyboard on the chart row, showing some: all its pumps.
    list->setCurrentItem(chart);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(m_w->CurveList, QString("E-10,E-1,Shared"));
    QCOMPARE(chart->checkState(0), Qt::Checked);
    // The file stores the chosen pumps: choosing them is an edit to save.
    QVERIFY(Globals::WeNeedToSaveFlag);
    // Closing a chart drops its rows; the pumps stay chosen.
    chart->setExpanded(false);
    QCOMPARE(chart->childCount(), 0);
    QCOMPARE(m_w->CurveList, QString("E-10,E-1,Shared"));
}

void TestWMainChart::canvasPaintsTheWindowsProject()
{
    m_w->CurveList = "E-10";
    m_w->Chart_PumpCheckList();
    m_w->Chart_Refresh();
    QCOMPARE(m_w->SystemCurve.size(), std::size_t(27));
    const QImage img = m_w->cvChart->grab().toImage();
    const auto px = [](double gpm) { return gpm * 10 * 423.0 / 400; };
    const auto py = [](double ft) { return (600 - ft * 10) * 581.0 / 600; };
    QVERIFY(PixelProbe::colourNear(img, px(10.0098), py(15.1959), ChartDraw::kSystemCurveColor, 2, 50));
    QVERIFY(PixelProbe::colourNear(img, px(20), py(35), Qt::black, 2, 60));
    // The form's own axis-number arrays, placed beside the canvas.
    QCOMPARE(m_w->stXaxis.at(8).text(), QString("40"));
    QCOMPARE(m_w->stXaxis.at(8).x(), m_w->cvChart->x() + 423 - m_w->stXaxis.at(8).width() / 2 + 2);
    QCOMPARE(m_w->stYAxis.at(6).text(), QString("60"));
    QCOMPARE(m_w->stNetDisch->text(), QString("Net Discharge (gpm)"));
    QCOMPARE(PixelProbe::differingFromPicture(m_w->cvTDH->grab().toImage(), TDH_Mac_Feet()), 0);
    QCOMPARE(m_w->efPumpDesc->toPlainText(), QString("Effluent E-10\n\n"));
}

void TestWMainChart::finderSearchesForTheNumbersItsFieldsShow_data()
{
    // Typed keys, # the keypad's decimal key; then the text each field shows.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("found");
    // At 15.5 gpm E-1 gives 23.375 ft (23.75 at 15); at 20 gpm Shared gives 27.5 ft.
    // clang-format off
    QTest::newRow("keypad decimal key") << QStringList{"15#5", "23#3", "0#5"} << QStringList{"15.5", "23.3", "0.5"} << "E-1";
    QTest::newRow("main keyboard's comma refused") << QStringList{"2,0", "2,5", "2,0"} << QStringList{"20", "25", "20"} << "Shared,Shared";
    // clang-format on
}

void TestWMainChart::finderSearchesForTheNumbersItsFieldsShow()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, shown);
    QFETCH(QString, found);
    m_w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    const QList<QLineEdit*> fields{m_w->efFindPumpGPM, m_w->efFindPumpTDH, m_w->efFindPumpTDHPercent};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        fields[i]->setFocus(Qt::TabFocusReason);
        fields[i]->clear();
        KeypadTyping::typeKeys(fields[i], keys[i]);
        QCOMPARE(fields[i]->text(), shown[i]);
    }
    QTest::mouseClick(m_w->bbMarkSpecs11, Qt::LeftButton);
    QCOMPARE(m_w->CurveList, found);
    QVERIFY(m_services.messages.isEmpty());
}

void TestWMainChart::finderGpmTakesAPasteOnlyAsATypableNumber_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("grouped thousands") << "1,200" << "1200";
    QTest::newRow("decimal comma refused") << "0,125" << "15";
    QTest::newRow("decimal comma after zeros refused") << "00,125" << "15";
    QTest::newRow("decimal comma, two groups refused") << "0,500,000" << "15";
    // clang-format on
}

void TestWMainChart::finderGpmTakesAPasteOnlyAsATypableNumber()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    m_w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    QLineEdit* gpm = m_w->efFindPumpGPM;
    gpm->setFocus(Qt::TabFocusReason);
    gpm->setText(QStringLiteral("15"));
    gpm->selectAll();
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(gpm, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(gpm->text(), shown);
}

QTEST_MAIN(TestWMainChart)
#include "tst_wmainchart.moc"
