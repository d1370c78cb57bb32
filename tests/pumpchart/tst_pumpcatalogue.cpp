// Reading the pump catalogue and looking pumps up in it.
#include "cataloguedump.h"
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/savefile.h"
#include "engine/pumpchart/curvemath.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/fixtures.h"
#include "support/hostilefiles.h"
#include "support/scriptedservices.h"

#include <QCryptographicHash>
#include <QStringEncoder>
#include <QtTest>
#include <limits>
#include <cmath>
#include <pugixml.hpp>

using PumpChart::File_LoadPumpData;

namespace {

// The message a load shows when it stops partway through a catalogue.
const QString kReadError = QStringLiteral("Error reading PumpData file.");

using Fixtures::sourcePath;

// Fixture catalogues live under tests/pumpchart/data in the source tree.
QString fixture(const QString& name) { return sourcePath(QStringLiteral("tests/pumpchart/data/") + name); }

// Writes the bytes as PumpData.xml in the temporary folder and returns that path.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("PumpData.xml"));
    QFile out(path);
    // A failed open or a short write stops the run, because the load would otherwise read
    // something other than what the row describes.
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
        qFatal("cannot write the test catalogue");
    return path;
}

// Collects only the message texts, in the order the boxes were asked for, so rows can compare them
// as a list.
QStringList messageTexts(const ScriptedServices& services)
{
    QStringList texts;
    for (const MessageBoxRequest& r : services.messages)
        texts.append(r.message);
    return texts;
}

// Loads a catalogue for its charts alone; the document is dropped on return.
std::vector<ChartDataType> chartsOf(const QString& path)
{
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(path, charts, doc);
    return charts;
}

// Counts the curves each chart actually holds, which can differ from that chart's NumCurves field.
QList<int> curveCounts(const std::vector<ChartDataType>& charts)
{
    QList<int> counts;
    for (const ChartDataType& c : charts)
        counts.append(static_cast<int>(c.Curve.size()));
    return counts;
}

using Rows = QList<QPointF>;
// Converts rows to QPointF, so that a failed QCOMPARE prints each point of both lists.
Rows rowsOf(const std::vector<std::array<float, 2>>& data)
{
    Rows rows;
    for (const auto& r : data)
        rows.append(QPointF(r[0], r[1]));
    return rows;
}

} // namespace

// Checks File_LoadPumpData against fixtures, temporary files and the shipped catalogue. It covers
// every field read, what NumCurves governs, text decoding, lookups by caption, how failed or
// refused reads leave the charts and the document, and a full dump compared with golden files.
class TestPumpCatalogue : public QObject {
    Q_OBJECT
private slots:
    // Clears the recorded error state before each test.
    void init() { ErrorReportingProperties::ResetForTests(); }

    void readsEveryChartField();
    void readsEveryCurveFieldAndPoint();
    void curveCountComesFromNumCurvesNotFromTheFile();
    void namesWithApostrophesAndQuotesFindTheirCurves();
    void keepsTheWholeDocument();
    void hugeNumbersSaturateInsteadOfBecomingInfinite();
    void namesAndDescriptionsAreReadAsText_data();
    void namesAndDescriptionsAreReadAsText();
    void chartCurveNamesComeFromTheDocument_data();
    void chartCurveNamesComeFromTheDocument();
    void findChartAnswersFirstHolderOrZero_data();
    void findChartAnswersFirstHolderOrZero();
    void emptyCatalogueLooksUpNothing();
    void failedReadsStopAndKeepWhatWasRead_data();
    void failedReadsStopAndKeepWhatWasRead();
    void readErrorMessageIsTheCorruptFileMessage();
    void missingFileChangesNothing_data();
    void missingFileChangesNothing();
    void fileThatCannotBeReachedChangesNothing_data();
    void fileThatCannotBeReachedChangesNothing();
    void utf16CatalogueReadsAsText();
    void shippedCatalogueLoadsCleanly();
    void shippedCatalogueIsShapedLikeRealPumps();
    void loadsTheSameRecordsAsTheFirstLoader_data();
    void loadsTheSameRecordsAsTheFirstLoader();
};

void TestPumpCatalogue::readsEveryChartField()
{
    // Message boxes the load asks for are recorded in these scripted services.
    ScriptedServices services;
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(fixture(QStringLiteral("catalogue.xml")), charts, doc);
    QCOMPARE(charts.size(), std::size_t(5));

    const ChartDataType& a = charts[0];
    QCOMPARE(a.Menu, QStringLiteral("Alpha Chart"));
    // Whole-number fields are cut toward zero, so -3.5 gives -3, not -4.
    QCOMPARE(a.Xsize, std::int64_t(12)); // 12.7 truncates toward zero
    QCOMPARE(a.Ysize, std::int64_t(-3)); // -3.5 too
    QCOMPARE(a.MajorXinc, std::int64_t(110));
    QCOMPARE(a.MajorYinc, std::int64_t(120));
    QCOMPARE(a.MinorXinc, std::int64_t(11));
    QCOMPARE(a.MinorYinc, std::int64_t(12));
    QCOMPARE(a.MXsize, std::int64_t(71));
    QCOMPARE(a.MYsize, std::int64_t(72));
    QCOMPARE(a.MMajorXinc, std::int64_t(73));
    QCOMPARE(a.MMajorYinc, std::int64_t(74));
    QCOMPARE(a.MMinorXinc, std::int64_t(75));
    QCOMPARE(a.MMinorYinc, std::int64_t(76));
    // Float fields keep their fractions, and 81.25 is exact in a float.
    QCOMPARE(a.CurveLimitLow, 81.25f);
    QCOMPARE(a.CurveLimitHigh, 0.0f); // absent
    QCOMPARE(a.NumCurves, std::int64_t(2));

    // "NaN" is no number: the lenient parser gives 0.
    QCOMPARE(charts[1].Menu, QStringLiteral("Bravo Chart"));
    // A field that is not a number reads as 0, the same as a missing field.
    QCOMPARE(charts[1].CurveLimitHigh, 0.0f);
}

void TestPumpCatalogue::readsEveryCurveFieldAndPoint()
{
    ScriptedServices services;
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(fixture(QStringLiteral("catalogue.xml")), charts, doc);
    QCOMPARE(charts.at(0).Curve.size(), std::size_t(2));

    // The first curve of the first chart has every curve field filled in.
    const PumpDataType& c = charts[0].Curve[0];
    QCOMPARE(c.Caption, QStringLiteral("A1"));
    QCOMPARE(c.CapXloc, 41.5f);
    QCOMPARE(c.CapYloc, 42.0f);
    QCOMPARE(c.CapMXloc, 43.25f);
    QCOMPARE(c.CapMYloc, 44.0f);
    QCOMPARE(c.NumPoints, std::int64_t(10)); // stated 10, seven present: kept as stated
    QCOMPARE(c.Description, QStringLiteral("First line|second line"));
    // clang-format off
    const Rows expected{
        {0, 500},
        {155, 980},   // a third field is ignored
        {250, 0},     // no comma: head 0
        {300, 0},     // "nan" is not a number
        {0, 0},       // neither "inf" nor hex is a number
        {400.5, 12},  // blanks before a number are allowed
        {1000, 0},
    };
    // clang-format on
    QCOMPARE(rowsOf(c.Data), expected);

    // A curve with only a name and data gets zeros and empty text for every other field.
    const PumpDataType& bare = charts[0].Curve[1];
    QCOMPARE(bare.Caption, QStringLiteral("A2"));
    QCOMPARE(bare.CapXloc, 0.0f);
    QCOMPARE(bare.NumPoints, std::int64_t(0));
    QCOMPARE(bare.Description, QString());
    QCOMPARE(rowsOf(bare.Data), (Rows{{0, 100}, {100, 0}}));
}

void TestPumpCatalogue::curveCountComesFromNumCurvesNotFromTheFile()
{
    ScriptedServices services;
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(fixture(QStringLiteral("catalogue.xml")), charts, doc);
    // NumCurves 2 of three curves, 0 of one, 2 of two, -4 of one, 2 of two.
    QCOMPARE(curveCounts(charts), (QList<int>{2, 0, 2, 0, 2}));
}

void TestPumpCatalogue::namesWithApostrophesAndQuotesFindTheirCurves()
{
    ScriptedServices services;
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(fixture(QStringLiteral("catalogue.xml")), charts, doc);
    const ChartDataType& c = charts.at(2);
    // Quotes and apostrophes in a chart's name read as plain characters, and the chart still gets
    // its curves.
    QCOMPARE(c.Menu, QStringLiteral("O'Neill \"Test\" Chart"));
    QCOMPARE(c.Curve.size(), std::size_t(2));
    QCOMPARE(c.Curve[0].Caption, QStringLiteral("Pump's First"));
    QCOMPARE(rowsOf(c.Curve[0].Data), (Rows{{10, 20}, {30, 40}}));
    // A curve with a single point keeps that point as read.
    QCOMPARE(rowsOf(c.Curve[1].Data), (Rows{{1, 2}}));
}

void TestPumpCatalogue::keepsTheWholeDocument()
{
    ScriptedServices services;
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(fixture(QStringLiteral("catalogue.xml")), charts, doc);
    // The document outlives the load. It holds 9 curve elements against the 2 + 0 + 2 + 0 + 2 = 6
    // curves read into charts.
    QVERIFY(doc);
    // The chart list asks the document, which still holds the curves NumCurves left out.
    QCOMPARE(doc->select_nodes("/PumpDataFile/Charts/Chart/Curve").size(), std::size_t(9));
    // Other elements, such as Version, can be read from the same document.
    QCOMPARE(QString::fromUtf8(doc->child("PumpDataFile").child_value("Version")), QStringLiteral("2.3"));
}

void TestPumpCatalogue::chartCurveNamesComeFromTheDocument_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QStringList>("names");
    // Names come from the document, so A3 is listed although NumCurves left it out of the charts.
    QTest::newRow("all three, NumCurves notwithstanding") << "Alpha Chart" << QStringList{"A1", "A2", "A3 not counted"};
    QTest::newRow("apostrophes and quotes") << "O'Neill \"Test\" Chart" << QStringList{"Pump's First", "Shared"};
    // Bravo lists B1 although its NumCurves gave it no curves.
    QTest::newRow("a chart the reader took no curves of") << "Bravo Chart" << QStringList{"B1 never read"};
    QTest::newRow("no such chart") << "Nobody" << QStringList{};
    // The name is matched as plain text, so quote characters and query words in it find no chart
    // instead of changing the search.
    QTest::newRow("query text in the name stays a name") << "x' or @name!='" << QStringList{};
    QTest::newRow("query text with double quotes") << "x\" or @name!=\"" << QStringList{};
    // The whole name, including what follows the NUL, is compared, so the prefix Alpha Chart does
    // not match.
    QTest::newRow("a NUL cannot be in any name")
        << QString(QStringLiteral("Alpha Chart") + QChar(u'\0') + u'x') << QStringList{};
}

void TestPumpCatalogue::chartCurveNamesComeFromTheDocument()
{
    ScriptedServices services;
    QFETCH(QString, chart);
    QFETCH(QStringList, names);
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(fixture(QStringLiteral("catalogue.xml")), charts, doc);
    QCOMPARE(PumpChart::curveNamesOfChart(doc.get(), chart), names);
    // A null document lists nothing.
    QCOMPARE(PumpChart::curveNamesOfChart(nullptr, chart), QStringList());
}

void TestPumpCatalogue::findChartAnswersFirstHolderOrZero_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("chart");
    QTest::addColumn<int>("curve"); // -1: no curve has the caption
    QTest::newRow("first curve of the first chart") << "A1" << 0 << 0;
    QTest::newRow("first curve of the third chart") << "Pump's First" << 2 << 0;
    // Shared is held by charts 2 and 4, and the first holder, chart 2 curve 1, is the answer.
    QTest::newRow("held by the third and the fifth chart") << "Shared" << 2 << 1;
    QTest::newRow("only in the fifth chart") << "Echo Only" << 4 << 0;
    // Curves past NumCurves are not in the charts, so lookups miss them although the document
    // holds them.
    QTest::newRow("in the file but beyond NumCurves") << "A3 not counted" << 0 << -1;
    QTest::newRow("no curve has it") << "Nobody" << 0 << -1;
    QTest::newRow("letter case counts") << "a1" << 0 << -1;
    QTest::newRow("empty caption") << "" << 0 << -1;
}

void TestPumpCatalogue::findChartAnswersFirstHolderOrZero()
{
    ScriptedServices services;
    QFETCH(QString, caption);
    QFETCH(int, chart);
    QFETCH(int, curve);
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(fixture(QStringLiteral("catalogue.xml")), charts, doc);
    // Chart_FindChart answers 0 both for the first chart and for no holder, and findCurve's empty
    // result is what tells those cases apart.
    QCOMPARE(PumpChart::Chart_FindChart(charts, caption), std::int64_t(chart));
    const std::optional<PumpChart::CurveRef> found = PumpChart::findCurve(charts, caption);
    QCOMPARE(found.has_value(), curve >= 0);
    if (found) {
        QCOMPARE(found->chart, std::size_t(chart));
        QCOMPARE(found->curve, std::size_t(curve));
    }
}

void TestPumpCatalogue::emptyCatalogueLooksUpNothing()
{
    ScriptedServices services;
    const std::vector<ChartDataType> none;
    // An empty catalogue still gives chart 0 from Chart_FindChart.
    QCOMPARE(PumpChart::Chart_FindChart(none, QStringLiteral("A1")), std::int64_t(0));
    QVERIFY(!PumpChart::findCurve(none, QStringLiteral("A1")));
    // A chart without curves is no holder either.
    const std::vector<ChartDataType> bare(2);
    // Two default charts hold no curves, so even the empty caption finds nothing.
    QVERIFY(!PumpChart::findCurve(bare, QString()));
}

void TestPumpCatalogue::failedReadsStopAndKeepWhatWasRead_data()
{
    QTest::addColumn<QString>("fixtureName"); // empty: use `content`
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("curves");
    QTest::addColumn<QStringList>("menus");
    // True when the document has no child node, as after a failed parse.
    QTest::addColumn<bool>("emptyDocument");

    const QStringList readError{kReadError};
    // clang-format off
    QTest::newRow("not well-formed: empty document, no charts")
        << "malformed.xml" << QByteArray() << readError << QList<int>{} << QStringList{} << true;
    // An empty file fails like malformed XML, with one read error, no charts and an empty
    // document.
    QTest::newRow("empty file") << "" << QByteArray() << readError << QList<int>{} << QStringList{} << true;
    // Whole is read with its one curve, then Short with the two curves it has, before the load
    // stops with a single message.
    QTest::newRow("NumCurves beyond the curves: stops in that chart")
        << "curves_missing.xml" << QByteArray() << readError << QList<int>{1, 2}
        << QStringList{"Whole", "Short"} << false;
    // The 23-digit count does not fit, so the load keeps the chart with its one curve B and then
    // stops with the read error.
    QTest::newRow("absurd NumCurves")
        << "" << QByteArray("<PumpDataFile><Charts><Chart name=\"Big\"><Name>Big</Name>"
                            "<NumCurves>99999999999999999999999</NumCurves>"
                            "<Curve name=\"B\"><Name>B</Name></Curve></Chart></Charts></PumpDataFile>")
        << readError << QList<int>{1} << QStringList{"Big"} << false;
    // A chart's name is its own Name element, wherever it stands; the name
    // of its first curve is no longer taken for it.
    QTest::newRow("chart name after its first curve")
        << "" << QByteArray("<PumpDataFile><Charts><Chart name=\"Late\"><NumCurves>1</NumCurves>"
                            "<Curve name=\"C\"><Name>C</Name></Curve><Name>Late</Name>"
                            "</Chart></Charts></PumpDataFile>")
        << QStringList{} << QList<int>{1} << QStringList{"Late"} << false;
    // A chart holds the curves inside it, not those of a namesake.
    QTest::newRow("two charts of one name do not share curves")
        << "" << QByteArray("<PumpDataFile><Charts>"
                            "<Chart name=\"Twin\"><Name>Twin</Name><NumCurves>2</NumCurves>"
                            "<Curve name=\"T1\"><Name>T1</Name></Curve></Chart>"
                            "<Chart name=\"Twin\"><Name>Twin</Name><NumCurves>1</NumCurves>"
                            "<Curve name=\"T2\"><Name>T2</Name></Curve></Chart>"
                            "</Charts></PumpDataFile>")
        << readError << QList<int>{1} << QStringList{"Twin"} << false;
    // A root other than PumpDataFile yields no charts and no message, and the document still holds
    // that root.
    QTest::newRow("other root: empty catalogue, no message")
        << "" << QByteArray("<Catalogue><Charts><Chart name=\"x\"><Name>x</Name></Chart></Charts></Catalogue>")
        << QStringList{} << QList<int>{} << QStringList{} << false;
    // An empty Charts element is not an error.
    QTest::newRow("no charts: empty catalogue, no message")
        << "" << QByteArray("<PumpDataFile><Charts/></PumpDataFile>") << QStringList{} << QList<int>{}
        << QStringList{} << false;
    // Both values read as missing, so the chart gets no curves and no message although the count's
    // text says 3.
    QTest::newRow("self-closing and attributed values read as missing")
        << "" << QByteArray("<PumpDataFile><Charts><Chart name=\"S\"><Name>S</Name><Xaxis/>"
                            "<NumCurves unit=\"n\">3</NumCurves></Chart></Charts></PumpDataFile>")
        << QStringList{} << QList<int>{0} << QStringList{"S"} << false;
    // clang-format on
}

void TestPumpCatalogue::failedReadsStopAndKeepWhatWasRead()
{
    ScriptedServices services;
    QFETCH(QString, fixtureName);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, curves);
    QFETCH(QStringList, menus);
    QFETCH(bool, emptyDocument);
    // One OK answer for each expected message, so every box the load raises is answered.
    services.messageAnswers = QList<int>(messages.size(), 1);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Rows without a fixture name write their bytes to a fresh PumpData.xml.
    const QString path = fixtureName.isEmpty() ? writeFile(dir, content) : fixture(fixtureName);
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(path, charts, doc);

    QCOMPARE(messageTexts(services), messages);
    QCOMPARE(curveCounts(charts), curves);
    QStringList readMenus;
    for (const ChartDataType& c : charts)
        readMenus.append(c.Menu);
    QCOMPARE(readMenus, menus);
    // The document pointer is set even when parsing failed, so only its content tells the cases
    // apart.
    QVERIFY(doc);
    QCOMPARE(!doc->first_child(), emptyDocument);
}

void TestPumpCatalogue::namesAndDescriptionsAreReadAsText_data()
{
    QTest::addColumn<QByteArray>("written"); // as it stands in the file
    QTest::addColumn<QString>("read");
    // clang-format off
    QTest::newRow("ampersand") << QByteArray("A &amp; B") << "A & B";
    QTest::newRow("angle brackets") << QByteArray("&lt;b&gt;bold&lt;/b&gt;") << "<b>bold</b>";
    QTest::newRow("quotes") << QByteArray("O&apos;Neill &quot;Q&quot;") << "O'Neill \"Q\"";
    QTest::newRow("character references") << QByteArray("Caf&#233; &#x2013; 1") << QString::fromUtf8("Caf\u00e9 \u2013 1");
    // Only one level of escaping is undone, so &amp;amp; reads as the text &amp;.
    QTest::newRow("an escape written as text") << QByteArray("&amp;amp;") << "&amp;";
    // The CDATA text joins the text around it, and its & and angle brackets stay literal.
    QTest::newRow("CDATA section") << QByteArray("X<![CDATA[ & <y> ]]>Z") << "X & <y> Z";
    QTest::newRow("plain UTF-8") << QByteArray("Pompe \xc3\xa0 eau") << QString::fromUtf8("Pompe \u00e0 eau");
    // clang-format on
}

void TestPumpCatalogue::namesAndDescriptionsAreReadAsText()
{
    // An escaped chart name used to stop the whole load and lose every later
    // chart; an escaped curve name showed its escapes.
    ScriptedServices services;
    QFETCH(QByteArray, written);
    QFETCH(QString, read);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The written text is used for the chart's Name, the curve's Name and both halves of the
    // description. A chart named Later follows, so a load that stopped on the text would lose
    // Later.
    const QString path = writeFile(dir, "<PumpDataFile><Charts><Chart name=\"c\"><Name>" + written +
                                            "</Name><NumCurves>1</NumCurves><Curve name=\"p\"><Name>" + written +
                                            "</Name><Description>" + written + "|" + written +
                                            "</Description><Data><DataPoint>0,10</DataPoint></Data></Curve></Chart>"
                                            "<Chart name=\"Later\"><Name>Later</Name></Chart></Charts></PumpDataFile>");
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(path, charts, doc);
    // Two charts mean the load went past the escaped text to Later.
    QCOMPARE(charts.size(), std::size_t(2));
    QCOMPARE(charts[0].Menu, read);
    QCOMPARE(charts[1].Menu, QStringLiteral("Later"));
    const PumpDataType& curve = charts[0].Curve.at(0);
    QCOMPARE(curve.Caption, read);
    // The description keeps the | between its halves as read.
    QCOMPARE(curve.Description, read + u'|' + read);
    QCOMPARE(rowsOf(curve.Data), (Rows{{0, 10}}));
    // The chart list reads the same captions from the document, so they find their curves.
    const QStringList listed = PumpChart::curveNamesOfChart(doc.get(), QStringLiteral("c"));
    // The chart is looked up by c, its name attribute. The listed curve name is the decoded Name
    // text, equal to the curve's Caption, so findCurve finds the curve in chart 0.
    QCOMPARE(listed, QStringList{read});
    const std::optional<PumpChart::CurveRef> found = PumpChart::findCurve(charts, listed.at(0));
    QVERIFY(found.has_value());
    QCOMPARE(found->chart, std::size_t(0));
}

void TestPumpCatalogue::hugeNumbersSaturateInsteadOfBecomingInfinite()
{
    // Found by fuzzing: a 60-digit head read as infinity and reached the curve maths.
    ScriptedServices services;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Sixty nines lie far beyond the float range.
    const QByteArray digits(60, '9');
    // clang-format off
    const QString path = writeFile(dir, "<PumpDataFile><Charts><Chart name=\"H\"><Name>H</Name><NumCurves>1</NumCurves>"
                                        "<CurveLimitHigh>" + digits + "</CurveLimitHigh>"
                                        "<Curve name=\"H1\"><Name>H1</Name><Data><DataPoint>0," + digits +
                                        "</DataPoint><DataPoint>-" + digits + ",0</DataPoint></Data></Curve>"
                                        "</Chart></Charts></PumpDataFile>");
    // clang-format on
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(path, charts, doc);
    QCOMPARE(charts.size(), std::size_t(1));
    const float maxSingle = std::numeric_limits<float>::max();
    // A value beyond the float range is held at the largest float, and a negative one at its
    // negation, so these values stay finite.
    QCOMPARE(charts[0].CurveLimitHigh, maxSingle);
    const auto& data = charts[0].Curve.at(0).Data;
    QCOMPARE(data.size(), std::size_t(2));
    QCOMPARE(data[0][1], maxSingle);
    QCOMPARE(data[1][0], -maxSingle);
}

void TestPumpCatalogue::readErrorMessageIsTheCorruptFileMessage()
{
    ScriptedServices services;
    // One answer for the single message.
    services.messageAnswers = {1};
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(fixture(QStringLiteral("curves_missing.xml")), charts, doc);
    QCOMPARE(services.messages.size(), 1);
    const MessageBoxRequest& m = services.messages[0];
    QCOMPARE(m.message, kReadError);
    QCOMPARE(m.explanation, QStringLiteral("Your PumpData file may be corrupt or damaged.  You will need to replace "
                                           "the file with a new copy from the original program installer."));
    QCOMPARE(m.actionCaption, QStringLiteral("OK"));
    // Only the OK action is offered, with no cancel or alternate caption.
    QCOMPARE(m.cancelCaption, QString());
    QCOMPARE(m.alternateCaption, QString());
    QCOMPARE(m.icon, 0);
    // The box is parented to the scripted main window.
    QCOMPARE(m.parent, services.mainWindow());
    // The chart being read keeps the values read before the stop.
    QCOMPARE(charts.at(1).Xsize, std::int64_t(500));
    QCOMPARE(charts.at(1).Curve.at(1).Caption, QStringLiteral("S2"));
}

void TestPumpCatalogue::missingFileChangesNothing_data()
{
    QTest::addColumn<bool>("emptyPath");
    QTest::addColumn<QString>("message");
    // A missing file and an empty path give different messages.
    QTest::newRow("no such file") << false
                                  << "Tarvosel cannot find the file \"PumpData.xml\". The \"PumpData.xml\" file must "
                                     "be in the same directory as the Tarvosel program.";
    QTest::newRow("no path") << true << "Tarvosel is having trouble reading the file \"PumpData.xml\".";
}

void TestPumpCatalogue::missingFileChangesNothing()
{
    ScriptedServices services;
    QFETCH(bool, emptyPath);
    QFETCH(QString, message);
    services.messageAnswers = {1};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A chart placed in the vector before the load lets the test see that a failed open leaves the
    // vector untouched.
    std::vector<ChartDataType> charts(1);
    charts[0].Menu = QStringLiteral("kept");
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(emptyPath ? QString() : dir.filePath(QStringLiteral("PumpData.xml")), charts, doc);
    QCOMPARE(messageTexts(services), QStringList{message});
    QCOMPARE(services.messages[0].actionCaption, QStringLiteral("OK"));
    // The document pointer stays null when no file was read.
    QVERIFY(!doc);
    QCOMPARE(charts.size(), std::size_t(1));
    QCOMPARE(charts[0].Menu, QStringLiteral("kept"));
}

// HostileFiles adds the kind and reason rows, one row for each file the load must refuse.
void TestPumpCatalogue::fileThatCannotBeReachedChangesNothing_data() { HostileFiles::addRefusedRows(256); }

void TestPumpCatalogue::fileThatCannotBeReachedChangesNothing()
{
    QFETCH(HostileFiles::Kind, kind);
    QFETCH(QString, reason);
    ScriptedServices services;
    services.messageAnswers = {1};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PumpData.xml"));
    // Makes a file of the row's kind at the path, with ReadLimit::Catalogue, and the test stops if
    // it cannot.
    QVERIFY(HostileFiles::make(path, kind, ReadLimit::Catalogue));
    std::vector<ChartDataType> charts(1);
    charts[0].Menu = QStringLiteral("kept");
    std::shared_ptr<pugi::xml_document> doc;
    // The load must return in time rather than hang on the file.
    QVERIFY(HostileFiles::answersInTime(path, [&] { File_LoadPumpData(path, charts, doc); }));
    QCOMPARE(messageTexts(services), QStringList{"Tarvosel is having trouble reading the file \"PumpData.xml\"."});
    // The explanation names the row's reason, and the full text is printed when it does not.
    QVERIFY2(services.messages[0].explanation.contains(reason), qPrintable(services.messages[0].explanation));
    // A refused file leads to a message for the user, not an error report.
    QVERIFY(services.errorReports.isEmpty());
    QVERIFY(!doc);
    QCOMPARE(charts.size(), std::size_t(1));
    QCOMPARE(charts[0].Menu, QStringLiteral("kept"));
}

void TestPumpCatalogue::utf16CatalogueReadsAsText()
{
    ScriptedServices services;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PumpData.xml"));
    const QString text = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?><PumpDataFile><Charts>"
                                           "<Chart name=\"Bø 水\"><Name>Bø 水</Name><NumCurves>1</NumCurves>"
                                           "<Curve name=\"Ø1\"><Name>Ø1</Name><Data><DataPoint>10,20</DataPoint></Data>"
                                           "</Curve></Chart></Charts></PumpDataFile>");
    // The text declares UTF-16 and is written in UTF-16, with characters outside ASCII in both
    // names.
    QVERIFY(HostileFiles::make(path, HostileFiles::Kind::Utf16, ReadLimit::Catalogue, text));
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(path, charts, doc);
    // No message is raised, and the names and the point come through intact.
    QVERIFY(services.messages.isEmpty());
    QCOMPARE(charts.size(), std::size_t(1));
    QCOMPARE(charts[0].Menu, QString::fromUtf8("Bø 水"));
    QCOMPARE(charts[0].Curve.size(), std::size_t(1));
    QCOMPARE(charts[0].Curve[0].Caption, QString::fromUtf8("Ø1"));
    QCOMPARE(rowsOf(charts[0].Curve[0].Data), (Rows{QPointF(10, 20)}));
}

void TestPumpCatalogue::shippedCatalogueLoadsCleanly()
{
    ScriptedServices services;
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(sourcePath(QStringLiteral("resources/PumpData.xml")), charts, doc);
    QVERIFY(charts.size() >= 13);

    QSet<QString> captions;
    for (const ChartDataType& chart : charts) {
        // In the shipped file, each chart holds exactly NumCurves curves and each curve holds
        // NumPoints points.
        QCOMPARE(std::int64_t(chart.Curve.size()), chart.NumCurves);
        for (const PumpDataType& curve : chart.Curve) {
            // Captions are unique across the catalogue, because lookups by caption answer only the
            // first holder.
            QVERIFY2(!captions.contains(curve.Caption), qPrintable(curve.Caption));
            captions.insert(curve.Caption);
            // No caption holds a comma, because the chosen-pump list separates captions with
            // commas.
            QVERIFY2(!curve.Caption.contains(u','), qPrintable(curve.Caption));
            QCOMPARE(std::int64_t(curve.Data.size()), curve.NumPoints);
            QVERIFY(curve.Data.size() >= 2);
            const PumpChart::Curve smooth = PumpChart::Chart_CurveSmooth(curve.Data);
            // Smoothing must give 4 x (n - 1) + 1 points, all finite, for every shipped curve.
            QCOMPARE(smooth.size(), 4 * (curve.Data.size() - 1) + 1);
            for (const auto& p : smooth)
                QVERIFY2(std::isfinite(p[0]) && std::isfinite(p[1]), qPrintable(curve.Caption));
        }
    }
}

void TestPumpCatalogue::shippedCatalogueIsShapedLikeRealPumps()
{
    ScriptedServices services;
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    File_LoadPumpData(sourcePath(QStringLiteral("resources/PumpData.xml")), charts, doc);

    // Stays at charts.size() when no chart is the heading, which makes the second check below
    // fail.
    std::size_t heading = charts.size();
    for (std::size_t c = 0; c < charts.size(); ++c)
        if (PumpChart::isDiscontinuedChart(charts[c].Menu)) {
            heading = c;
            break;
        }
    QVERIFY2(heading >= 12, "at least twelve charts before the discontinued ones");
    QVERIFY2(heading + 1 < charts.size(), "charts behind the discontinued heading");
    QCOMPARE(charts[heading].Menu, QStringLiteral("Discontinued Models"));

    QSet<QString> families;
    float lowestShutOff = 1e9f;
    float highestShutOff = 0;
    float highestFlow = 0;
    for (std::size_t c = 0; c < charts.size(); ++c) {
        const ChartDataType& chart = charts[c];
        // The heading is only a menu entry and is not held to the chart rules.
        if (c == heading)
            continue;
        // A chart's family is the first word of its menu text.
        families.insert(chart.Menu.section(u' ', 0, 0));
        const QByteArray name = chart.Menu.toUtf8();
        QVERIFY2(chart.Curve.size() >= 4 && chart.Curve.size() <= 10, name.constData());
        QVERIFY2(chart.CurveLimitLow > 0 && chart.CurveLimitLow < chart.CurveLimitHigh, name.constData());
        QVERIFY2(chart.CurveLimitHigh < chart.Xsize, name.constData());
        // Minor ticks divide major ticks, and major ticks divide the size. The minor step is
        // tested above zero first, so the % after it never divides by zero.
        QVERIFY2(chart.MinorXinc > 0 && chart.MajorXinc % chart.MinorXinc == 0 && chart.Xsize % chart.MajorXinc == 0,
                 name.constData());
        QVERIFY2(chart.MinorYinc > 0 && chart.MajorYinc % chart.MinorYinc == 0 && chart.Ysize % chart.MajorYinc == 0,
                 name.constData());
        QVERIFY2(chart.MMinorXinc > 0 && chart.MMajorXinc % chart.MMinorXinc == 0, name.constData());
        QVERIFY2(chart.MMinorYinc > 0 && chart.MMajorYinc % chart.MMinorYinc == 0, name.constData());
        for (const PumpDataType& curve : chart.Curve) {
            const QByteArray caption = curve.Caption.toUtf8();
            QVERIFY2(curve.Description.contains(u'|'), caption.constData());
            // Heads are stored in tenths, so dividing by 10 gives the shut-off head in whole
            // units.
            const float shutOff = curve.Data.front()[1] / 10;
            // Every curve starts at zero flow, so its first head is its shut-off head.
            QCOMPARE(curve.Data.front()[0], 0.0f);
            lowestShutOff = std::min(lowestShutOff, shutOff);
            highestShutOff = std::max(highestShutOff, shutOff);
            for (std::size_t k = 1; k < curve.Data.size(); ++k) {
                // Flow rises and head falls from point to point.
                QVERIFY2(curve.Data[k][0] > curve.Data[k - 1][0], caption.constData());
                // Heads must fall strictly, so no two points share a head.
                QVERIFY2(curve.Data[k][1] < curve.Data[k - 1][1], caption.constData());
            }
            const auto& last = curve.Data.back();
            // The last flow, in whole units.
            highestFlow = std::max(highestFlow, last[0] / 10);
            // The whole curve and its label lie inside both unit systems' axes.
            QVERIFY2(last[0] <= chart.Xsize && curve.Data.front()[1] <= chart.Ysize, caption.constData());
            // Caption positions lie inside the axes, in both the US and metric systems.
            QVERIFY2(curve.CapXloc < chart.Xsize && curve.CapYloc < chart.Ysize, caption.constData());
            // The last flow and the shut-off head, converted with Globals::UnitConvert, must fit
            // the metric axis sizes.
            QVERIFY2(Globals::UnitConvert(last[0], 7, 6) / 60 <= chart.MXsize, caption.constData());
            QVERIFY2(Globals::UnitConvert(curve.Data.front()[1], 5, 3) <= chart.MYsize, caption.constData());
            QVERIFY2(curve.CapMXloc < chart.MXsize && curve.CapMYloc < chart.MYsize, caption.constData());
        }
    }
    // At least three families and a realistic spread: shut-off heads from 22 or less to above 400,
    // and top flows between 120 and 160.
    QVERIFY(families.size() >= 3);
    QVERIFY(lowestShutOff <= 22);
    QVERIFY(highestShutOff > 400);
    QVERIFY(highestFlow >= 120 && highestFlow <= 160);
}

void TestPumpCatalogue::loadsTheSameRecordsAsTheFirstLoader_data()
{
    // The golden files hold what the first loader, which printed every node
    // back to text and searched it, read from these catalogues: every field,
    // singles as their bits. The large dump is kept as its SHA-256 only.
    QTest::addColumn<QString>("catalogue");
    // A golden file holds either the full dump or, when its name ends in .sha256, the dump's hash.
    QTest::addColumn<QString>("golden");
    QTest::newRow("shipped") << sourcePath(QStringLiteral("resources/PumpData.xml"))
                             << fixture(QStringLiteral("shipped.dump"));
    // PUMPDATA_5000 is a build-defined path to the generated catalogue.
    QTest::newRow("generated, 5,000 curves")
        << QStringLiteral(PUMPDATA_5000) << fixture(QStringLiteral("generated5000.dump.sha256"));
}

void TestPumpCatalogue::loadsTheSameRecordsAsTheFirstLoader()
{
    ScriptedServices services;
    QFETCH(QString, catalogue);
    QFETCH(QString, golden);
    // Dumps every field of the loaded charts as bytes.
    QByteArray actual = CatalogueDump::dump(chartsOf(catalogue));
    const bool hashed = golden.endsWith(QLatin1String(".sha256"));
    // What this load read, kept beside the test binary to compare by hand.
    QFile kept(QCoreApplication::applicationDirPath() + u'/' + QFileInfo(golden).fileName() +
               QStringLiteral(".actual"));
    // The file is written before any hashing, so the full dump is there to read even when only its
    // hash is compared.
    QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write(actual) == actual.size());
    kept.close();
    if (hashed)
        actual = QCryptographicHash::hash(actual, QCryptographicHash::Sha256).toHex() + '\n';
    QFile expected(golden);
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(golden));
    QCOMPARE(actual, expected.readAll());
}

QTEST_GUILESS_MAIN(TestPumpCatalogue)
#include "tst_pumpcatalogue.moc"
