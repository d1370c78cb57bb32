// Project files read as far as they go: a current-format text that is not
// well formed is read and said to be damaged, and a text longer than its
// field is cut to the field's length when it is read, in both formats.
#include "engine/core/pipeclass.h"
#include "engine/project/projectfields.h"
#include "engine/project/projectfile.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"

#include <QtTest>

using namespace Project;

namespace {

// Builds a pressurized sample whose first project name holds characters that XML markup must
// escape, so reading it back also checks the round trip through the text form. It also sets a
// length and an add-on label that the damage tests look for after a cut.
SystemType named()
{
    SystemType v = Samples::usPressurized();
    v.ProjectName = QStringLiteral("Job & <Site>");
    v.ProjectName2 = QStringLiteral("Lot 4");
    v.TransLengthPreV = 123.5f;
    v.AddonLbl = QStringLiteral("Filter");
    return v;
}

// Writes the whole current-format file for the given system with fixed settings and an empty pipe
// catalogue, encoded as UTF-8 because parseProjectFile takes bytes. Each row below cuts or edits
// this text.
QByteArray wholeFile(const SystemType& v)
{
    return projectFileText(v, ProjectSettings{Units::US, true, 140, QStringLiteral("EC20-21")}, PipeClassType())
        .toUtf8();
}

// The bytes that split key from value on an old-format line; the old-format file test builds its
// lines with the same bytes.
const QByteArray OldSep("||\xC2\xB0||");

} // namespace

class TestDamagedProject : public QObject {
    Q_OBJECT
private slots:
    void textNotWellFormedIsReadAndSaidDamaged_data();
    void textNotWellFormedIsReadAndSaidDamaged();
    void longTextsAreCutToTheirField_data();
    void longTextsAreCutToTheirField();
    void oldFormatTextsAreCutToo();

private:
    ScriptedServices m_services;
};

void TestDamagedProject::textNotWellFormedIsReadAndSaidDamaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("damaged");
    const QByteArray whole = wholeFile(named());
    // Both offsets serve as cut points below. The QVERIFY stops the data function if either tag is
    // missing, so no row cuts at -1.
    const qsizetype close = whole.indexOf("</Tarvosel>");
    const qsizetype addon = whole.indexOf("<addonlbl>");
    QVERIFY(close > 0 && addon > 0);
    // clang-format off
    QTest::newRow("as written")                   << whole                                   << false;
    // Dropping only the final line break leaves the root closed, so this row must not count as
    // damage.
    QTest::newRow("without the last line break")  << whole.chopped(1)                        << false;
    QTest::newRow("cut before the closing tag")   << whole.left(close)                       << true;
    // "<addonlbl>" is 10 bytes long, so adding 12 keeps two characters of the label and ends the
    // text inside an element that never closes.
    QTest::newRow("cut inside an element")        << whole.left(addon + 12)                  << true;
    // The root is opened as Tarvosel but closed under another name, so the document is not well
    // formed even though every byte before the cut is intact.
    QTest::newRow("closing tag of another name")  << whole.left(close) + "</Tarvo>\n"         << true;
    // The replace renames both the opening and closing root tags, since each contains "Tarvosel>".
    // The text is well formed but has a foreign root, and the row expects it to be read and marked
    // damaged.
    QTest::newRow("another root")                 << QByteArray(whole).replace("Tarvosel>", "Project>") << true;
    // clang-format on
}

void TestDamagedProject::textNotWellFormedIsReadAndSaidDamaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, damaged);
    const ProjectReadResult read = parseProjectFile(bytes);
    // Every row must still read successfully, because damage is reported beside a successful read
    // and does not make the read fail.
    QVERIFY(read.ok());
    QCOMPARE(read.contents.damaged, damaged);
    // What stands before the cut is read all the same.
    QCOMPARE(read.contents.current.values.ProjectName, QStringLiteral("Job & <Site>"));
    QCOMPARE(read.contents.current.values.TransLengthPreV, 123.5f);
}

void TestDamagedProject::longTextsAreCutToTheirField_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");
    // clang-format off
    QTest::newRow("name of 15 MB")          << "projectname1" << 15 * 1024 * 1024 << 32767;
    QTest::newRow("second name, one over")  << "projectname2" << 32768            << 32767;
    QTest::newRow("add-on name, one over")  << "addonlbl"     << 32768            << 32767;
    QTest::newRow("name that fits exactly") << "projectname1" << 32767            << 32767;
    // clang-format on
}

void TestDamagedProject::longTextsAreCutToTheirField()
{
    QFETCH(QString, tag);
    QFETCH(int, length);
    QFETCH(int, kept);
    QByteArray bytes = wholeFile(named());
    const QByteArray open = '<' + tag.toLatin1() + '>';
    const QByteArray close = "</" + tag.toLatin1() + '>';
    // from points just past the opening tag. The replace swaps everything up to the closing tag
    // for `length` copies of 'A' and leaves the rest of the file as written.
    const qsizetype from = bytes.indexOf(open) + open.size();
    bytes.replace(from, bytes.indexOf(close) - from, QByteArray(length, 'A'));
    const ProjectReadResult read = parseProjectFile(bytes);
    QVERIFY(read.ok());
    const SystemType& v = read.contents.current.values;
    // Any tag other than the two project names falls through to the add-on label.
    const QString& text = tag == QLatin1String("projectname1")   ? v.ProjectName
                          : tag == QLatin1String("projectname2") ? v.ProjectName2
                                                                 : v.AddonLbl;
    QCOMPARE(text.size(), kept);
    QCOMPARE(text, QString(kept, u'A'));
    // The file counts as damaged only when a text was cut. For example, 32768 > 32767 is damaged,
    // while 32767 is not.
    QCOMPARE(read.contents.damaged, length > kept);
    // A value written elsewhere in the file is still read, so cutting one field does not stop the
    // rest of the read.
    QCOMPARE(v.TransLengthPreV, 123.5f);
}

void TestDamagedProject::oldFormatTextsAreCutToo()
{
    // 40000 characters is more than either length test above keeps, so this name must be cut when
    // the old format is read.
    const QByteArray name(40000, 'B');
    const ProjectReadResult read =
        parseProjectFile("Tarvosel\nVersionNum\nProjectName" + OldSep + name + "\nTransLength" + OldSep + "321\n");
    QVERIFY(read.ok());
    QVERIFY(read.contents.oldFormat);
    QCOMPARE(read.contents.old.values.ProjectName.size(), MaxTextFieldLength);
    QVERIFY(read.contents.damaged);
    // TransLength lands in TransLengthPreV. It is read even though it comes after the name that
    // was cut.
    QCOMPARE(read.contents.old.values.TransLengthPreV, 321.0f);

    // A short name in the same format reads without being marked damaged, so the damage flag above
    // comes from the cut alone.
    const ProjectReadResult fits = parseProjectFile("Tarvosel\nVersionNum\nProjectName" + OldSep + "Old job\n");
    QVERIFY(fits.ok());
    QVERIFY(!fits.contents.damaged);
}

QTEST_GUILESS_MAIN(TestDamagedProject)
#include "tst_damagedproject.moc"
