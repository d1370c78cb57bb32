// The preferences file text: exact layout, escaping, options, and reading it
// back from the parsed tree.
#include "engine/core/errors.h"
#include "engine/prefs/defaultset.h"
#include "factorytable.h"
#include "prefstestdata.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace PrefsTestData;

namespace {

// Removes C0 control characters except tab, and DEL; for example, "a\x01b\nc\td" becomes "abc\td".
// This is the loss a round trip through the file is expected to cause.
QString stripControls(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            continue;
        out += c;
    }
    return out;
}

// Every text the format carries, set from one hostile text (plus a number so
// that fields cannot stand in for each other).
PrefSets hostileSets(const QString& hostile, bool numbered)
{
    // The counter is shared by every call of next, so field values differ in the order they are
    // assigned: "x0", "x1", and so on.
    int n = 0;
    auto next = [&] { return numbered ? hostile + QString::number(n++) : hostile; };
    PrefSets sets = newSets();
    for (std::size_t s = 0; s < 2; ++s) {
        PrefType& set = *sets[s];
        // Both sets get every per-set field and two classes, one with two sizes and two diameters
        // and one with none.
        for (const PrefsFile::SetField& f : PrefsFile::setFields())
            set.*f.field = next();
        set.PipeType = {PipeType{next(), {next(), next()}, {next(), next()}}, PipeType{next(), {}, {}}};
    }
    // General fields and the coefficient texts are filled only in the US set, the only set these
    // texts are read back into.
    for (const PrefsFile::SetField& f : PrefsFile::generalFields())
        (*sets[0]).*f.field = next();
    sets[0]->PipeCoeff_CurrentName = next();
    sets[0]->PipeCoeff_CurrentValue = next();
    sets[0]->PipeCoeff_Names = {next(), next()};
    sets[0]->PipeCoeff_Values = {next(), next()};
    return sets;
}

// Builds what a read-back should give: a copy of each set with stripControls applied to every
// factory field, class text and coefficient entry.
PrefSets strippedCopy(const PrefSets& sets)
{
    PrefSets out = newSets();
    for (std::size_t s = 0; s < 2; ++s) {
        PrefType copy = *sets[s];
        for (const FactoryTable::Row& row : FactoryTable::rows())
            copy.*row.field = stripControls(copy.*row.field);
        for (PipeType& pipe : copy.PipeType) {
            pipe.Name = stripControls(pipe.Name);
            for (QString& t : pipe.Size)
                t = stripControls(t);
            for (QString& t : pipe.ID)
                t = stripControls(t);
        }
        for (QString& t : copy.PipeCoeff_Names)
            t = stripControls(t);
        for (QString& t : copy.PipeCoeff_Values)
            t = stripControls(t);
        *out[s] = copy;
    }
    return out;
}

// Renders classes as "Name[size=id,...]" joined by ';'; for example, class A with sizes 1 and 2
// and diameters 1.1 and 2.2 gives "A[1=1.1,2=2.2]". A size with no diameter at that index shows
// "?", so a short diameter list is visible.
QString classesText(const PrefType& set)
{
    QStringList classes;
    for (const PipeType& pipe : set.PipeType) {
        QStringList rows;
        for (qsizetype i = 0; i < pipe.Size.size(); ++i)
            rows << pipe.Size[i] + u'=' + pipe.ID.value(i, QStringLiteral("?"));
        classes << pipe.Name + u'[' + rows.join(u',') + u']';
    }
    return classes.join(u';');
}

// "us:Field", "metric:Field", "us:classes", "metric:classes", "coeff".
QString probe(const PrefType& us, const PrefType& metric, const QString& what)
{
    // Anything without the "metric:" prefix reads the US set, including "coeff", whose name part
    // after ':' is empty.
    const PrefType& set = what.startsWith(QStringLiteral("metric:")) ? metric : us;
    const QString name = what.section(u':', 1);
    // Coefficient rows are read from the US set only, with "?" marking a name with no value.
    if (what == QStringLiteral("coeff")) {
        QStringList rows;
        for (qsizetype i = 0; i < us.PipeCoeff_Names.size(); ++i)
            rows << us.PipeCoeff_Names[i] + u'=' + us.PipeCoeff_Values.value(i, QStringLiteral("?"));
        return rows.join(u';');
    }
    if (name == QStringLiteral("classes"))
        return classesText(set);
    // Looks the field up by factory-table name; an unknown probe returns a text no expectation
    // matches, so the row fails and shows the probe.
    for (const FactoryTable::Row& row : FactoryTable::rows()) {
        if (name == QLatin1String(row.name))
            return set.*row.field;
    }
    return QStringLiteral("<no probe %1>").arg(what);
}

// Wraps a body in the XML declaration and the expected root element, which the reader requires
// (see the "another root" cases).
QByteArray prefsFile(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TarvoselPrefs>" + body + "</TarvoselPrefs>\n";
}

} // namespace

class TestPrefsFile : public QObject {
    Q_OBJECT
private slots:
    void writesTheExactFileText_data();
    void writesTheExactFileText();
    void layoutDetails_data();
    void layoutDetails();
    void orificeSizeAsNumberOption_data();
    void orificeSizeAsNumberOption();
    void coefficientBlockOptionReplacesTheUSRows();
    void parallelListsAreCheckedBeforeAnyText_data();
    void parallelListsAreCheckedBeforeAnyText();
    void longerDiameterListWritesOnlyTheSizesRows();
    void roundTripKeepsEveryText_data();
    void roundTripKeepsEveryText();
    void readsFromTheParsedTree_data();
    void readsFromTheParsedTree();
    void readLeavesFieldsOutsideTheFormatAlone();
    void unreadableTextThrowsAndChangesNothing_data();
    void unreadableTextThrowsAndChangesNothing();
    void unusableCurrentCoefficientCountsAsDefault_data();
    void unusableCurrentCoefficientCountsAsDefault();
    void saveCreatesTheFolderChainAndReplacesTheFileWhole();
    void saveFailuresThrowWithTheReason_data();
    void saveFailuresThrowWithTheReason();
    void locationsNameTheCurrentAndOlderFile();
};

void TestPrefsFile::writesTheExactFileText_data()
{
    QTest::addColumn<bool>("user");
    QTest::addColumn<QString>("goldenName");
    QTest::newRow("factory sets") << false << "factory.plist";
    QTest::newRow("user classes and coefficients") << true << "userclasses.plist";
}

// Compares line by line before comparing counts, so a failure shows the first line that differs
// and not just a length mismatch.
void TestPrefsFile::writesTheExactFileText()
{
    QFETCH(bool, user);
    QFETCH(QString, goldenName);
    const PrefSets sets = user ? userSets() : factorySets();
    const QStringList written = PrefsFile::composeText(*sets[0], *sets[1], fixedOptions()).split(u'\n');
    const QStringList expected = QString::fromUtf8(golden(goldenName)).split(u'\n');
    for (qsizetype i = 0; i < qMin(written.size(), expected.size()); ++i)
        QCOMPARE(written[i], expected[i]);
    QCOMPARE(written.size(), expected.size());
}

void TestPrefsFile::layoutDetails_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("expectedLine");
    // An empty application path is written as one blank between the tags.
    QTest::newRow("no application folder: one blank") << 0 << "\t<app_path> </app_path>";
    QTest::newRow("empty value: two tags") << 1 << "\t\t<addon></addon>";
    QTest::newRow("path and version escaped") << 2 << "\t<app_path>/Users/a&amp;b/&lt;x&gt;</app_path>";
    // "A\x01\nB\tC\r" loses \x01, \n and \r but keeps the tab, giving "AB\tC".
    QTest::newRow("control characters dropped from a class name") << 3 << "\t\t\t\t<name>AB\tC</name>";
    // A coefficient name that looks like markup is written escaped in one element, so it cannot
    // close the element it is in.
    QTest::newRow("coefficient row escaped") << 4 << "\t\t\t<name>&lt;/name&gt;&lt;value&gt;1</name>";
    QTest::newRow("general flag escaped") << 5 << "\t<projecttype>&quot;2&quot;</projecttype>";
}

void TestPrefsFile::layoutDetails()
{
    QFETCH(int, change);
    QFETCH(QString, expectedLine);
    PrefSets sets = factorySets();
    PrefsFile::WriteOptions options = fixedOptions();
    switch (change) {
    case 0: options.appPath.clear(); break;
    case 1: sets[0]->Addon.clear(); break;
    case 2: options.appPath = QStringLiteral("/Users/a&b/<x>"); break;
    case 3: sets[0]->PipeType = {PipeType{QStringLiteral("A\x01\nB\tC\r"), {}, {}}}; break;
    case 4:
        sets[0]->PipeCoeff_Names = {QStringLiteral("</name><value>1")};
        sets[0]->PipeCoeff_Values = {QStringLiteral("99")};
        break;
    case 5: sets[0]->ProjectType = QStringLiteral("\"2\""); break;
    }
    // The whole text goes into the failure message, so a missing line can be seen in context.
    const QStringList lines = PrefsFile::composeText(*sets[0], *sets[1], options).split(u'\n');
    QVERIFY2(lines.contains(expectedLine), qPrintable(lines.join(u'\n')));
}

// With the number option on, osize holds the evaluated value, written without trailing zeros; an
// empty text or a division by zero is written as 0.
void TestPrefsFile::orificeSizeAsNumberOption_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    // clang-format off
    QTest::newRow("fraction") << "1/8" << "0.125";
    QTest::newRow("decimal") << "0.25" << "0.25";
    QTest::newRow("trailing zero dropped") << "3.20" << "3.2";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("division by zero") << "1/0" << "0";
    // clang-format on
}

void TestPrefsFile::orificeSizeAsNumberOption()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    PrefSets sets = factorySets();
    sets[0]->OrificeSize = stored;
    sets[0]->OrificeSizeStr = stored;
    PrefsFile::WriteOptions options = fixedOptions();
    options.orificeSizeAsNumber = true;
    const QString text = PrefsFile::composeText(*sets[0], *sets[1], options);
    // Only osize is converted; osizestr keeps the stored text, escaped.
    QVERIFY(text.contains(QStringLiteral("\t\t<osize>%1</osize>\n").arg(written)));
    QVERIFY(text.contains(QStringLiteral("\t\t<osizestr>%1</osizestr>\n").arg(stored.toHtmlEscaped())));
    // The metric set converts too.
    QVERIFY(text.contains(QStringLiteral("\t\t<osize>3.2</osize>\n")));

    // With the option off, osize holds the stored text unchanged, so "1/0" is written as "1/0".
    options.orificeSizeAsNumber = false;
    QVERIFY(PrefsFile::composeText(*sets[0], *sets[1], options)
                .contains(QStringLiteral("\t\t<osize>%1</osize>\n").arg(stored)));
}

// The option's block takes the place of the US set's own current coefficient and rows; it is
// written last, just before the root's closing tag.
void TestPrefsFile::coefficientBlockOptionReplacesTheUSRows()
{
    const PrefSets sets = userSets();
    PrefsFile::WriteOptions options = fixedOptions();
    options.coefficients = PrefsFile::CoefficientBlock{
        QStringLiteral("Default"), QStringLiteral("150"), {QStringLiteral("Mine")}, {QStringLiteral("133")}};
    const QString text = PrefsFile::composeText(*sets[0], *sets[1], options);
    const QString block = QStringLiteral(
        "\t<PipeCoeff>\n\t\t<currentcoeffname>Default</currentcoeffname>\n\t\t<currentcoeffvalue>150</currentcoeffvalue>\n"
        "\t\t<Row>\n\t\t\t<name>Mine</name>\n\t\t\t<value>133</value>\n\t\t</Row>\n\t</PipeCoeff>\n</TarvoselPrefs>\n");
    QVERIFY2(text.endsWith(block), qPrintable(text.right(block.size())));
    QVERIFY(!text.contains(QStringLiteral("Lined")));
}

// Each fault makes a list shorter than the list it must pair with; every case must throw
// OutOfBoundsException.
void TestPrefsFile::parallelListsAreCheckedBeforeAnyText_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("US class with a missing diameter") << 0;
    QTest::newRow("metric class with a missing diameter") << 1;
    QTest::newRow("coefficient name without value") << 2;
    QTest::newRow("option rows without value") << 3;
}

void TestPrefsFile::parallelListsAreCheckedBeforeAnyText()
{
    QFETCH(int, fault);
    PrefSets sets = userSets();
    PrefsFile::WriteOptions options = fixedOptions();
    switch (fault) {
    case 0: sets[0]->PipeType[0].ID.removeLast(); break;
    case 1: sets[1]->PipeType[0].ID.clear(); break;
    case 2: sets[0]->PipeCoeff_Values.removeLast(); break;
    case 3: options.coefficients = PrefsFile::CoefficientBlock{{}, {}, {QStringLiteral("a")}, {}}; break;
    }
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, PrefsFile::composeText(*sets[0], *sets[1], options));
}

// The opposite mismatch is allowed: extra diameters and extra values beyond the sizes and names
// are dropped, so neither text appears and no row is added.
void TestPrefsFile::longerDiameterListWritesOnlyTheSizesRows()
{
    PrefSets sets = userSets();
    sets[0]->PipeType[0].ID << QStringLiteral("9.999");
    sets[0]->PipeCoeff_Values << QStringLiteral("77");
    const QString text = PrefsFile::composeText(*sets[0], *sets[1], fixedOptions());
    QVERIFY(!text.contains(QStringLiteral("9.999")));
    QVERIFY(!text.contains(QStringLiteral("77")));
    QCOMPARE(text.count(QStringLiteral("<Row>")), 2 + 1 + 2);
}

void TestPrefsFile::roundTripKeepsEveryText_data()
{
    QTest::addColumn<QString>("hostile");
    QTest::addColumn<bool>("numbered");
    // clang-format off
    QTest::newRow("markup specials") << "& < > ' \"" << true;
    QTest::newRow("closing tags of the file") << "</addonlbl></Defaults_US><osize>9</osize>" << true;
    QTest::newRow("entity text") << "&amp;lt; &#60; &apos;" << true;
    QTest::newRow("control characters") << QStringLiteral("a\x01" "b\nc\rd\x7f" "e\tf") << true;
    QTest::newRow("non-ASCII") << QString::fromUtf8("Zürich ½ – 日本 𝄞") << true;
    QTest::newRow("CDATA end and comment") << "]]> <!-- x --> <![CDATA[y]]>" << true;
    QTest::newRow("leading and trailing blanks") << "  x  " << true;
    QTest::newRow("only blanks") << "   " << false;
    QTest::newRow("empty") << "" << false;
    // clang-format on
}

// The parsed sets must equal the written ones with only control characters removed, so markup,
// entities, CDATA markers, non-ASCII text and blanks all survive.
void TestPrefsFile::roundTripKeepsEveryText()
{
    QFETCH(QString, hostile);
    QFETCH(bool, numbered);
    const PrefSets written = hostileSets(hostile, numbered);
    const QString text = PrefsFile::composeText(*written[0], *written[1], fixedOptions());
    const PrefSets read = newSets();
    // parseText takes the UTF-8 bytes of the file and fills both sets.
    PrefsFile::parseText(text.toUtf8(), *read[0], *read[1]);
    const PrefSets expected = strippedCopy(written);
    QCOMPARE(*read[0], *expected[0]);
    QCOMPARE(*read[1], *expected[1]);
}

void TestPrefsFile::readsFromTheParsedTree_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("probes"); // "probe=expected"

    // Shared US section, reused by the first two rows.
    const QByteArray us = "<Defaults_US><osize>0.5</osize><valve>V</valve></Defaults_US>";
    // clang-format off
    QTest::newRow("missing element reads empty")
        << prefsFile("<updatecheck>0</updatecheck><metricflag>1</metricflag>" + us)
        << QStringList{"us:Update=0", "us:MetricFlag=1", "us:ProjectType=", "us:PressurizedFlag=", "us:OrificeSize=0.5",
                       "us:ResidualHead=", "us:PipeCoeff_CurrentValue="};
    // A missing metric section empties that set's fields and classes, while the US values are
    // still read.
    QTest::newRow("missing metric section empties that set")
        << prefsFile(us) << QStringList{"metric:OrificeSize=", "metric:AddonLbl=", "metric:classes=", "us:ValveModel=V"};
    // Only the first of two same-named elements is used.
    QTest::newRow("first of two elements")
        << prefsFile("<Defaults_US><osize>1</osize><osize>2</osize></Defaults_US>") << QStringList{"us:OrificeSize=1"};
    QTest::newRow("order and unknown elements do not matter")
        << prefsFile("<extra>x</extra><Defaults_US><valve>W</valve><unknown/><osize>3</osize></Defaults_US>"
                     "<projecttype>2</projecttype>")
        << QStringList{"us:OrificeSize=3", "us:ValveModel=W", "us:ProjectType=2"};
    // Elements nested inside a class belong to that class, not to the set or to the general flags,
    // so osize and updatecheck read empty here.
    QTest::newRow("only direct children count")
        << prefsFile("<Defaults_US><updatecheck>1</updatecheck><PipeTypes><PipeType name=\"0\"><name>A</name>"
                     "<osize>9</osize></PipeType></PipeTypes></Defaults_US>")
        << QStringList{"us:OrificeSize=", "us:Update=", "us:classes=A[]"};
    QTest::newRow("escaped markup stays text")
        << prefsFile("<Defaults_US><addonlbl>&lt;/addonlbl&gt;&lt;valve&gt;X</addonlbl><valve>V</valve></Defaults_US>")
        << QStringList{"us:AddonLbl=</addonlbl><valve>X", "us:ValveModel=V"};
    // Entities are decoded once; "&amp;lt;" becomes the literal text "&lt;", not "<".
    QTest::newRow("entity text is unescaped once")
        << prefsFile("<Defaults_US><addonlbl>&amp;lt;&#60;&#x41;</addonlbl></Defaults_US>")
        << QStringList{"us:AddonLbl=&lt;<A"};
    QTest::newRow("self-closing element is empty")
        << prefsFile("<Defaults_US><addon/><npaddon>1</npaddon></Defaults_US>") << QStringList{"us:Addon=", "us:NPAddon=1"};
    QTest::newRow("CDATA and blanks kept")
        << prefsFile("<Defaults_US><addonlbl><![CDATA[a<b]]></addonlbl><npaddonlbl>  </npaddonlbl></Defaults_US>")
        << QStringList{"us:AddonLbl=a<b", "us:NPAddonLbl=  "};
    // clang-format on
    const QByteArray rowA = "<Row><size>1</size><id>1.1</id></Row>";
    const QByteArray rowB = "<Row><size>2</size><id>2.2</id></Row>";
    // clang-format off
    QTest::newRow("size rows follow the name attribute")
        << prefsFile("<Defaults_Metric><PipeTypes><PipeType name=\"1\"><name>A</name><PipeSizes>" + rowA +
                     "</PipeSizes></PipeType><PipeType name=\"0\"><name>B</name><PipeSizes>" + rowB +
                     "</PipeSizes></PipeType></PipeTypes></Defaults_Metric>")
        << QStringList{"metric:classes=A[2=2.2];B[1=1.1]", "us:classes="};
    // Both elements say 0, so both rows go to the first class and B gets none.
    QTest::newRow("two elements with one number give their rows to one class")
        << prefsFile("<Defaults_US><PipeTypes><PipeType name=\"0\"><name>A</name><PipeSizes>" + rowA +
                     "</PipeSizes></PipeType><PipeType name=\"0\"><name>B</name><PipeSizes>" + rowB +
                     "</PipeSizes></PipeType></PipeTypes></Defaults_US>")
        << QStringList{"us:classes=A[1=1.1,2=2.2];B[]"};
    // A class without PipeSizes has no rows, and a row without an id reads an empty diameter.
    QTest::newRow("class without sizes and a missing diameter")
        << prefsFile("<Defaults_US><PipeTypes><PipeType name=\"0\"><name>A</name></PipeType>"
                     "<PipeType name=\"1\"><name>B</name><PipeSizes><Row><size>3</size></Row></PipeSizes></PipeType>"
                     "</PipeTypes></Defaults_US>")
        << QStringList{"us:classes=A[];B[3=]"};
    // A row without a name reads an empty name; rows and the current coefficient elements may come
    // in any order.
    QTest::newRow("coefficient rows and the current coefficient")
        << prefsFile("<PipeCoeff><Row><name>R</name><value>90</value></Row><currentcoeffvalue>90</currentcoeffvalue>"
                     "<Row><value>80</value></Row><currentcoeffname>R</currentcoeffname></PipeCoeff>")
        << QStringList{"coeff=R=90;=80", "us:PipeCoeff_CurrentName=R", "us:PipeCoeff_CurrentValue=90"};
    QTest::newRow("byte order mark and CRLF line ends")
        << "\xEF\xBB\xBF" + prefsFile("\r\n<projecttype>1</projecttype>\r\n<Defaults_US>\r\n<osize>2</osize>\r\n</Defaults_US>\r\n")
        << QStringList{"us:ProjectType=1", "us:OrificeSize=2"};
    // With only the root, every list and field the format carries reads empty, overwriting the
    // user sets.
    QTest::newRow("nothing but the root empties every list")
        << prefsFile("") << QStringList{"us:classes=", "metric:classes=", "coeff=", "us:Update=", "metric:OrificeSize="};
    // clang-format on
}

// Each probe string is split at its first '=', so "coeff=R=90;=80" probes "coeff" and expects
// "R=90;=80".
void TestPrefsFile::readsFromTheParsedTree()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, probes);
    // Start from full sets with user lists so that emptying shows.
    const PrefSets sets = userSets();
    PrefsFile::parseText(file, *sets[0], *sets[1]);
    for (const QString& p : probes) {
        const qsizetype eq = p.indexOf(u'=');
        QCOMPARE(probe(*sets[0], *sets[1], p.left(eq)), p.mid(eq + 1));
    }
}

// The file carries the general flags and coefficient lists only for the US set, so the metric
// set's copies must survive a read.
void TestPrefsFile::readLeavesFieldsOutsideTheFormatAlone()
{
    PrefSets sets = userSets();
    sets[1]->Update = QStringLiteral("metric copy");
    sets[1]->PipeCoeff_Names = {QStringLiteral("metric row")};
    const PrefSets source = factorySets();
    PrefsFile::parseText(PrefsFile::composeText(*source[0], *source[1], fixedOptions()).toUtf8(), *sets[0], *sets[1]);
    QCOMPARE(sets[1]->Update, QStringLiteral("metric copy"));
    QCOMPARE(sets[1]->PipeCoeff_Names, QStringList{QStringLiteral("metric row")});
    // The factory source has no classes, so the read empties the user classes.
    QVERIFY(sets[0]->PipeType.empty());
    QCOMPARE(sets[0]->OrificeSizeStr, QStringLiteral("1/8"));
}

// Each case must throw before anything is written; the cut-off case keeps only the first 900 bytes
// of a complete file.
void TestPrefsFile::unreadableTextThrowsAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("not markup") << QByteArray("just some text");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("cut short while writing") << golden(QStringLiteral("factory.plist")).left(900);
    QTest::newRow("mismatched tags") << prefsFile("<Defaults_US><osize>1</Defaults_US></osize>");
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?>\n<Tarvosel><osize>1</osize></Tarvosel>\n");
    QTest::newRow("root in other case") << QByteArray("<tarvoselprefs><updatecheck>0</updatecheck></tarvoselprefs>");
    QTest::newRow("two roots") << QByteArray("<TarvoselPrefs></TarvoselPrefs><TarvoselPrefs></TarvoselPrefs>");
}

void TestPrefsFile::unreadableTextThrowsAndChangesNothing()
{
    QFETCH(QByteArray, file);
    const PrefSets before = userSets();
    const PrefSets sets = userSets();
    // Both sets must equal fresh user sets after the throw, so parsing finishes before any field
    // is assigned.
    QVERIFY_THROWS_EXCEPTION(XmlException, PrefsFile::parseText(file, *sets[0], *sets[1]));
    QCOMPARE(*sets[0], *before[0]);
    QCOMPARE(*sets[1], *before[1]);
}

// A missing, zero, negative or non-numeric current coefficient is used as 150; only a positive
// number is used as stored.
void TestPrefsFile::unusableCurrentCoefficientCountsAsDefault_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<float>("used");
    QTest::newRow("missing") << QByteArray() << 150.0f;
    QTest::newRow("zero") << QByteArray("0") << 150.0f;
    QTest::newRow("negative") << QByteArray("-120") << 150.0f;
    QTest::newRow("not a number") << QByteArray("smooth") << 150.0f;
    QTest::newRow("a user value") << QByteArray("120.5") << 120.5f;
}

void TestPrefsFile::unusableCurrentCoefficientCountsAsDefault()
{
    QFETCH(QByteArray, stored);
    QFETCH(float, used);
    const PrefSets sets = factorySets();
    // A null array means the element is left out, unlike an empty one, which would write an empty
    // element.
    const QByteArray value = stored.isNull() ? QByteArray() : "<currentcoeffvalue>" + stored + "</currentcoeffvalue>";
    PrefsFile::parseText(prefsFile("<PipeCoeff>" + value + "</PipeCoeff>"), *sets[0], *sets[1]);
    // The text is kept as found; only its use falls back.
    QCOMPARE(sets[0]->PipeCoeff_CurrentValue, QString::fromUtf8(stored));
    // Prefs::defaultChoices applies the fallback when the value is used, not when it is read.
    QCOMPARE(Prefs::defaultChoices(*sets[0]).currentCoeff, used);
}

void TestPrefsFile::saveCreatesTheFolderChainAndReplacesTheFileWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a/b/com.quenmar/prefs.plist"));
    // The missing folders in the path are created as needed.
    PrefsFile::saveText(path, QStringLiteral("first, longer text\n"));
    // The second text is shorter, so any leftover bytes from the first text would show in the
    // comparison.
    PrefsFile::saveText(path, QString::fromUtf8("zweite Ä\n"));
    QCOMPARE(readAll(path), QString::fromUtf8("zweite Ä\n").toUtf8());
    // Nothing is left beside the file.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("a/b/com.quenmar"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("prefs.plist")});
}

void TestPrefsFile::saveFailuresThrowWithTheReason_data()
{
    QTest::addColumn<int>("blocker");
    QTest::newRow("a file where the folder should be") << 0;
    QTest::newRow("a folder where the file should be") << 1;
    QTest::newRow("no path at all") << 2;
}

// Each blocker makes saving impossible in a different way; the thrown RuntimeException must carry
// a non-empty message.
void TestPrefsFile::saveFailuresThrowWithTheReason()
{
    QFETCH(int, blocker);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("com.quenmar/prefs.plist"));
    if (blocker == 0)
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("com.quenmar")), "not a folder"));
    if (blocker == 1)
        QVERIFY(QDir().mkpath(path));
    if (blocker == 2)
        path.clear();
    try {
        PrefsFile::saveText(path, QStringLiteral("text"));
        // QFAIL ends the test function by returning, not by throwing, so the catch below cannot
        // swallow it.
        QFAIL("saving succeeded");
    } catch (const RuntimeException& e) {
        QVERIFY(!e.message().isEmpty());
    }
    if (blocker == 0)
        QCOMPARE(readAll(dir.filePath(QStringLiteral("com.quenmar"))), QByteArray("not a folder"));
}

void TestPrefsFile::locationsNameTheCurrentAndOlderFile()
{
    const PrefsFile::Locations here{QStringLiteral("/data"), QStringLiteral("/config")};
    // The current file sits in its own subfolder of the data location, while the older file sits
    // directly in the config location.
    QCOMPARE(here.currentFile(), QStringLiteral("/data/com.quenmar/com.quenmar.tarvosel2.plist"));
    QCOMPARE(here.olderFile(), QStringLiteral("/config/com.quenmar.tarvosel2.plist"));
    const PrefsFile::Locations unknown;
    // Locations with no folders yield empty paths, not a file name on its own.
    QCOMPARE(unknown.currentFile(), QString());
    QCOMPARE(unknown.olderFile(), QString());
}

QTEST_GUILESS_MAIN(TestPrefsFile)
#include "tst_prefsfile.moc"
