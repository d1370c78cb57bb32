// Tag-text helpers and list helpers.
#include "engine/core/globals.h"
#include "engine/core/popupmenu.h"
#include "support/scriptedservices.h"

#include <QtTest>

// QtTest runs each private slot as a test; a slot ending in _data only fills a table, and QFETCH
// in the slot of the same name without the suffix reads one row per run.
class TestTagHelpers : public QObject {
    Q_OBJECT
private slots:
    void parseKeyFindsTheNthElement_data();
    void parseKeyFindsTheNthElement();
    void makeNodeEscapesAndDropsControls_data();
    void makeNodeEscapesAndDropsControls();
    void cleanIsTheExactInverseOfMakeNode_data();
    void cleanIsTheExactInverseOfMakeNode();
    void findPopIndexReturnsFirstEqualRow();
    void findPopIndexWithoutPopupReportsAndReturnsZero();
    void inListCountsFieldsFromOne_data();
    void inListCountsFieldsFromOne();
};

void TestTagHelpers::parseKeyFindsTheNthElement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // ParseKey gives the text between the nth exact open tag and the first close tag after it,
    // left unescaped.
    QTest::newRow("one element") << "<root><units>1</units></root>" << 1 << "1";
    QTest::newRow("missing element") << "<root><other>1</other></root>" << 1 << "";
    QTest::newRow("second of two") << "<units>a</units><units>b</units>" << 2 << "b";
    QTest::newRow("third of two") << "<units>a</units><units>b</units>" << 3 << "";
    QTest::newRow("empty element") << "<units></units>" << 1 << "";
    // The first open tag runs to the first close tag, so the inner open tag stays in the result,
    // giving "x<units>y".
    QTest::newRow("nested runs to first close") << "<units>x<units>y</units>z</units>" << 1 << "x<units>y";
    // The rows require that the second nested open tag, whose text is "y", does not count as
    // element 2, so n=2 gives empty.
    QTest::newRow("nested second is empty") << "<units>x<units>y</units>z</units>" << 2 << "";
    // Only the literal "<units>" text opens an element, so an open tag with an attribute is not
    // found at all.
    QTest::newRow("attributes are not the tag") << "<units a=\"1\">5</units>" << 1 << "";
    QTest::newRow("no closing tag gives empty") << "<units>5" << 1 << "";
    QTest::newRow("n below 1 gives empty") << "<units>5</units>" << 0 << "";
    QTest::newRow("escaped value stays escaped") << "<units>&lt;b&gt;</units>" << 1 << "&lt;b&gt;";
}

void TestTagHelpers::parseKeyFindsTheNthElement()
{
    ScriptedServices services;
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(Globals::ParseKey(QStringLiteral("units"), text, n), expected);
}

void TestTagHelpers::makeNodeEscapesAndDropsControls_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("all five") << "a&b<c>d'e\"f" << "<k>a&amp;b&lt;c&gt;d&apos;e&quot;f</k>";
    QTest::newRow("empty") << "" << "<k></k>";
    QTest::newRow("tab kept") << "a\tb" << "<k>a\tb</k>";
    // Characters below space other than tab, and DEL, are removed: here \x01, \n, \r and \x7f go,
    // leaving "ab".
    QTest::newRow("controls dropped") << QString::fromUtf8("a\x01\nb\r\x7f") << "<k>ab</k>";
    QTest::newRow("non-ASCII unchanged") << QString::fromUtf8("Bø Åsen – 2ℓ") << QString::fromUtf8("<k>Bø Åsen – 2ℓ</k>");
    // The ampersand is escaped too, so existing entity text becomes literal text, "&lt;" turning
    // into "&amp;lt;".
    QTest::newRow("entity text escaped again") << "&lt;" << "<k>&amp;lt;</k>";
    // clang-format on
}

void TestTagHelpers::makeNodeEscapesAndDropsControls()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(Globals::XMLMakeNode(value, QStringLiteral("k")), expected);
}

void TestTagHelpers::cleanIsTheExactInverseOfMakeNode_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Smith residence";
    QTest::newRow("specials") << "a&b<c>d'e\"f";
    QTest::newRow("literal entity") << "&lt;";
    // MakeNode turns "&amp;amp;" into "&amp;amp;amp;", and XMLClean must undo exactly one level to
    // get the value back.
    QTest::newRow("literal amp entity") << "&amp;amp;";
    QTest::newRow("tag-like") << "</projectname1><rhead>5</rhead>";
    // An ampersand directly before an entity name must not be decoded together with that entity.
    QTest::newRow("ampersand before entity name") << "&&quot;x";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Zürich – ½\"");
}

void TestTagHelpers::cleanIsTheExactInverseOfMakeNode()
{
    QFETCH(QString, value);
    const QString node = Globals::XMLMakeNode(value, QStringLiteral("k"));
    // The value is escaped, pulled back out with ParseKey at n=1, then unescaped. Tag-like values
    // survive because escaping leaves no raw "</k>" for ParseKey to stop at early.
    QCOMPARE(Globals::XMLClean(Globals::ParseKey(QStringLiteral("k"), node, 1)), value);
}

void TestTagHelpers::findPopIndexReturnsFirstEqualRow()
{
    ListPopup popup;
    // With no rows, the third argument comes back unchanged.
    QCOMPARE(Globals::FindPopIndex(QStringLiteral("40"), &popup, -1), -1);
    popup.rows = {QStringLiteral("40"), QStringLiteral("80"), QStringLiteral("80")};
    // Rows hold a duplicate "80"; the first match, index 1, wins.
    QCOMPARE(Globals::FindPopIndex(QStringLiteral("80"), &popup, -1), 1);
    QCOMPARE(Globals::FindPopIndex(QStringLiteral("125"), &popup, 0), 0);
    // Exact text: "40 " is not "40".
    QCOMPARE(Globals::FindPopIndex(QStringLiteral("40 "), &popup, -1), -1);
}

void TestTagHelpers::findPopIndexWithoutPopupReportsAndReturnsZero()
{
    ScriptedServices services;
    services.expectedErrorReports = 1;
    // A null popup returns 0, not the -1 passed in, and files one error report naming the module.
    QCOMPARE(Globals::FindPopIndex(QStringLiteral("40"), nullptr, -1), 0);
    QCOMPARE(services.errorReports.size(), 1);
    QVERIFY(services.errorReports.first().contains(QStringLiteral("ErrorModule: Global-FindPopIndex")));
}

void TestTagHelpers::inListCountsFieldsFromOne_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<int>("expected");
    // clang-format off
    QTest::newRow("middle") << "a,b,c" << "b" << "," << 2;
    // Fields count from 1, and an empty field between two delimiters still counts, so "" is field
    // 2.
    QTest::newRow("empty field counts") << "a,,b" << "" << "," << 2;
    // An empty list has no fields, so even an empty item gives 0.
    QTest::newRow("empty list has no fields") << "" << "" << "," << 0;
    // An item holding the delimiter can never equal a single field.
    QTest::newRow("item with delimiter never found") << "a,b" << "a,b" << "," << 0;
    QTest::newRow("first of two equal") << "x,y,x" << "x" << "," << 1;
    QTest::newRow("no delimiter is one field") << "abc" << "abc" << "," << 1;
    QTest::newRow("absent") << "a,b" << "c" << "," << 0;
    // Only the given delimiter splits fields; the pipe stays inside "P-10|High", so "P-20" is
    // field 2.
    QTest::newRow("captions with pipes") << "P-10|High,P-20" << "P-20" << "," << 2;
    // clang-format on
}

void TestTagHelpers::inListCountsFieldsFromOne()
{
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(QString, delimiter);
    QFETCH(int, expected);
    QCOMPARE(Globals::InList(list, item, delimiter), expected);
}

// QTEST_GUILESS_MAIN builds main around a QCoreApplication, so these tests need no GUI.
QTEST_GUILESS_MAIN(TestTagHelpers)
#include "tst_taghelpers.moc"
