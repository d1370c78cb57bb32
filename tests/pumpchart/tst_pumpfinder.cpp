// The pump finder's search over the catalogue.
#include "engine/core/errorreporting.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "engine/pumpchart/pumpfinder.h"
#include "support/fixtures.h"
#include "support/scriptedservices.h"

#include <QtTest>
#include <pugixml.hpp>

class TestPumpFinder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt runs init before every test function, so error-reporting properties left over from one
    // row or test never reach the next.
    void init() { ErrorReportingProperties::ResetForTests(); }

    void findsCurvesCrossingTheRequirement_data();
    void findsCurvesCrossingTheRequirement();
    void searchStopsAtTheFirstDiscontinuedChart();
    void discontinuedTestIgnoresLetterCase_data();
    void discontinuedTestIgnoresLetterCase();

private:
    // Loaded once in initTestCase and shared read-only by every test; the tests index it up to 3,
    // so the fixture must give exactly four charts in file order.
    std::vector<ChartDataType> m_charts;
};

void TestPumpFinder::initTestCase()
{
    ScriptedServices services;
    std::shared_ptr<pugi::xml_document> doc;
    PumpChart::File_LoadPumpData(Fixtures::sourcePath(QStringLiteral("tests/pumpchart/data/finder.xml")), m_charts,
                                 doc);
    // Four charts must load, because searchStopsAtTheFirstDiscontinuedChart copies m_charts[0],
    // [2] and [3] by index.
    QCOMPARE(m_charts.size(), std::size_t(4));
}

// At 50 gpm the fixture's pumps give: Low 15 ft, High 40 ft, Twin 25 ft (in
// two charts), Retired 15 ft (behind the discontinued heading).
void TestPumpFinder::findsCurvesCrossingTheRequirement_data()
{
    QTest::addColumn<float>("flow");
    QTest::addColumn<float>("tdh");
    QTest::addColumn<float>("percent");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QStringList>("found");
    // clang-format off
    QTest::newRow("10 to 20 ft") << 50.0f << 10.0f << 100.0f << Units::US << QStringList{"Low"};
    // The window runs from tdh to tdh × (1 + percent/100); percent 0 is taken as 1000, so 10 ft
    // reaches 110 ft and Low, High and both Twin charts all qualify, while Retired stays hidden
    // behind the heading.
    QTest::newRow("percent 0 means 1000: 10 to 110 ft")
        << 50.0f << 10.0f << 0.0f << Units::US << QStringList{"Low", "High", "Twin", "Twin"};
    // Window is 15 to 30 ft, so Low at exactly 15 ft counts: the lower bound is inclusive.
    QTest::newRow("curve through the lower end") << 50.0f << 15.0f << 100.0f << Units::US << QStringList{"Low", "Twin", "Twin"};
    // Window is 7.5 to 15 ft; Low at 15 ft still counts, so the upper bound is inclusive too.
    QTest::newRow("curve through the upper end") << 50.0f << 7.5f << 100.0f << Units::US << QStringList{"Low"};
    // With −100 the window becomes 0 to 20 ft, which takes in Low at 15 ft but leaves Twin at 25
    // ft outside.
    QTest::newRow("negative percent reaches down") << 50.0f << 20.0f << -100.0f << Units::US << QStringList{"Low"};
    QTest::newRow("a crossing at head 0 never counts") << 100.0f << 10.0f << -100.0f << Units::US << QStringList{};
    QTest::newRow("flow 0 finds nothing") << 0.0f << 30.0f << 100.0f << Units::US << QStringList{};
    QTest::newRow("TDH 0 finds nothing") << 50.0f << 0.0f << 100.0f << Units::US << QStringList{};
    QTest::newRow("negative flow finds nothing") << -10.0f << 10.0f << 100.0f << Units::US << QStringList{};
    // Window is 100 to 110 ft, above High's 40 ft.
    QTest::newRow("nothing meets it") << 50.0f << 100.0f << 10.0f << Units::US << QStringList{};
    // 50 gpm is 3.1545 L/s and 10 ft 3.048 m: the same pumps as in US units.
    QTest::newRow("metric entries") << 3.1545f << 3.048f << 100.0f << Units::Metric << QStringList{"Low"};
    QTest::newRow("metric, percent 0") << 3.1545f << 3.048f << 0.0f << Units::Metric << QStringList{"Low", "High", "Twin", "Twin"};
    // clang-format on
}

void TestPumpFinder::findsCurvesCrossingTheRequirement()
{
    ScriptedServices services;
    QFETCH(float, flow);
    QFETCH(float, tdh);
    QFETCH(float, percent);
    QFETCH(Units, metric);
    QFETCH(QStringList, found);
    // Every row expects a value, so an empty list, not an empty optional, means no curve matched.
    const std::optional<QStringList> result = PumpChart::Chart_FindPump(m_charts, flow, tdh, percent, metric);
    QVERIFY(result);
    QCOMPARE(*result, found);
}

void TestPumpFinder::searchStopsAtTheFirstDiscontinuedChart()
{
    // The same live chart once before and once behind a heading.
    std::vector<ChartDataType> charts{m_charts[0], m_charts[2], m_charts[0], m_charts[3]};
    // Renaming the copy behind the heading means a second match would show up if the search went
    // past the heading.
    charts[2].Menu = QStringLiteral("Live Again");
    QCOMPARE(PumpChart::Chart_FindPump(charts, 50, 10, 100, Units::US), std::optional<QStringList>(QStringList{"Low"}));

    // A heading first: nothing is searched.
    charts.erase(charts.begin());
    // With the heading first, the result is still a value, just an empty list.
    QCOMPARE(PumpChart::Chart_FindPump(charts, 50, 10, 100, Units::US), std::optional<QStringList>(QStringList{}));

    // Without any heading the retired pump is found like any other.
    const std::vector<ChartDataType> noHeading{m_charts[3]};
    QCOMPARE(PumpChart::Chart_FindPump(noHeading, 50, 10, 100, Units::US),
             std::optional<QStringList>(QStringList{"Retired"}));
    // An empty catalogue also gives an empty list, not an empty optional.
    QCOMPARE(PumpChart::Chart_FindPump({}, 50, 10, 100, Units::US), std::optional<QStringList>(QStringList{}));
}

void TestPumpFinder::discontinuedTestIgnoresLetterCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("heading");
    QTest::newRow("the usual heading") << "Discontinued Models" << true;
    QTest::newRow("anywhere in the name") << "Pumps No Longer Made (Discontinued)" << true;
    QTest::newRow("upper case") << "DISCONTINUED" << true;
    QTest::newRow("lower case") << "discontinued pumps" << true;
    QTest::newRow("a live chart") << "Orvane EC 20 GPM Effluent" << false;
    // The match is a case-insensitive search for the whole word, so "Discontinue" without the
    // final d fails.
    QTest::newRow("close but not it") << "Discontinue" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPumpFinder::discontinuedTestIgnoresLetterCase()
{
    QFETCH(QString, name);
    QFETCH(bool, heading);
    QCOMPARE(PumpChart::isDiscontinuedChart(name), heading);
}

// Runs the tests under a core application, without any GUI.
QTEST_GUILESS_MAIN(TestPumpFinder)
#include "tst_pumpfinder.moc"
