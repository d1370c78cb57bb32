// The older key/value line format: marker line, key sets per system type,
// line ends, encodings, and what an old file leaves alone.
#include "engine/core/pipeclass.h"
#include "engine/project/oldprojectfile.h"
#include "engine/project/projectfile.h"
#include "support/scriptedservices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

using namespace Project;

namespace {

// The bytes that split key from value on an old-format line, in the UTF-8 form that the encoding
// rows contrast with a single-byte form.
const QByteArray kSep("||\xC2\xB0||");

// Builds one key line as key, separator, value, with no line end; file() adds the line ends.
QByteArray line(const char* key, const QByteArray& value) { return QByteArray(key) + kSep + value; }

// Puts the marker line first and follows every line with eol, the last one included. The mixed
// line-end row is written by hand because of this.
QByteArray file(const QByteArray& marker, const QList<QByteArray>& lines, const QByteArray& eol = "\n")
{
    QByteArray out = marker + eol;
    for (const QByteArray& l : lines)
        out += l + eol;
    return out;
}

// A parse failure is only logged and whatever v holds is returned. The case that must fail goes
// through readProjectFile instead.
OldProjectValues parsed(const QByteArray& bytes)
{
    OldProjectValues v;
    QString error;
    if (!parseOldProjectFile(bytes, v, error))
        qWarning("unexpected failure: %s", qPrintable(error));
    return v;
}

// Applies the parsed values to a copy of before, so any field the file does not set keeps before's
// value. Many rows compare against storedDefaults for exactly this reason.
SystemType applied(const QByteArray& bytes, const SystemType& before)
{
    SystemType p = before;
    applyOldProjectValues(parsed(bytes), p);
    return p;
}

// The values a project holds before an old file is applied. The orifice size 0.1875 comes with the
// text "3/16" for the orifice rows, and the post-valve fields show what an old file leaves alone.
SystemType storedDefaults()
{
    SystemType p;
    p.ProjectName = QStringLiteral("stored name");
    p.TransPCPostV = QStringLiteral("80");
    p.TransSizePostV = QStringLiteral("1.50");
    p.TransLengthPostV = 22;
    p.OrificeSizeStr = QStringLiteral("3/16");
    p.ProjectType = 2;
    p.DesignFlow = 7;
    p.OrificeSize = 0.1875f;
    return p;
}

} // namespace

class TestOldProjectFile : public QObject {
    Q_OBJECT
private slots:
    void markerLineDecidesSystemType_data();
    void markerLineDecidesSystemType();
    void eachSystemTypeReadsItsKeys_data();
    void eachSystemTypeReadsItsKeys();
    void lineEndsAreAllRecognised_data();
    void lineEndsAreAllRecognised();
    void invalidUtf8IsReadAsLatin1_data();
    void invalidUtf8IsReadAsLatin1();
    void keyAndValueSplitAtSeparators_data();
    void keyAndValueSplitAtSeparators();
    void integersTruncateAndSaturate_data();
    void integersTruncateAndSaturate();
    void laterLineOfAKeyCounts();
    void numberBeyondASingleFailsTheWholeRead();
    void oldFileLeavesUnitsCoefficientPumpsAndMissingFields();
    void orificeTextStandsForTheSizeRead_data();
    void orificeTextStandsForTheSizeRead();
};

void TestOldProjectFile::markerLineDecidesSystemType_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("projectName");
    // Only the exact marker "Tarvosel" means pressurized. Here no ProjectName line is present, so
    // the stored name stays.
    QTest::newRow("Tarvosel is pressurized") << file("Tarvosel", {"VersionNum"}) << true << "stored name";
    // The marker is not trimmed, so a trailing blank makes it another marker.
    QTest::newRow("trailing blank is not") << file("Tarvosel ", {"VersionNum"}) << false << "stored name";
    QTest::newRow("other marker") << file("TarvoselNP", {"VersionNum"}) << false << "stored name";
    // The first line is always taken as the marker, even when it looks like a key line, so "First"
    // is never applied.
    QTest::newRow("first line is never a key line")
        << file(line("ProjectName", "First"), {"VersionNum"}) << false << "stored name";
    // An empty file is not pressurized and changes nothing.
    QTest::newRow("empty file") << QByteArray() << false << "stored name";
    // The CR is removed from both the marker and the value, so the marker still matches and the
    // name reads "P", not "P\r".
    QTest::newRow("marker with CR LF") << file("Tarvosel", {line("ProjectName", "P")}, "\r\n") << true << "P";
}

void TestOldProjectFile::markerLineDecidesSystemType()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, pressurized);
    QFETCH(QString, projectName);
    QCOMPARE(parsed(bytes).pressurized, pressurized);
    QCOMPARE(applied(bytes, storedDefaults()).ProjectName, projectName);
}

void TestOldProjectFile::eachSystemTypeReadsItsKeys_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<float>("manifoldLift");
    QTest::addColumn<float>("designFlow");
    QTest::addColumn<float>("orificeSize");
    QTest::addColumn<float>("transLengthPreV");
    const SystemType s = storedDefaults();
    // With storedDefaults, ManifoldLift starts at 0 and TransLengthPreV at 0. Each row's
    // expectations name only what that row's file changes.
    QTest::newRow("pressurized reads ManifoldLift")
        << file("Tarvosel", {line("ManifoldLift", "3.5")}) << 3.5f << s.DesignFlow << s.OrificeSize << 0.0f;
    QTest::newRow("pressurized ignores DesignFlow")
        << file("Tarvosel", {line("DesignFlow", "12")}) << 0.0f << s.DesignFlow << s.OrificeSize << 0.0f;
    // "NP" stands for any marker other than "Tarvosel". Non-pressurized files skip both
    // pressurized keys, so the stored orifice size and a zero lift remain.
    QTest::newRow("non-pressurized ignores OrificeSize and ManifoldLift")
        << file("NP", {line("OrificeSize", "0.25"), line("ManifoldLift", "3")}) << 0.0f << s.DesignFlow << s.OrificeSize
        << 0.0f;
    QTest::newRow("non-pressurized reads DesignFlow")
        << file("NP", {line("DesignFlow", "12")}) << 0.0f << 12.0f << s.OrificeSize << 0.0f;
    // TransLength is read under both markers and always goes into the length before the valve.
    QTest::newRow("both read TransLength into the line before the valve")
        << file("NP", {line("TransLength", "150.25")}) << 0.0f << s.DesignFlow << s.OrificeSize << 150.25f;
    // An unknown key is skipped without stopping the read, and the key after it is still applied.
    QTest::newRow("unknown key ignored") << file("Tarvosel", {line("Colour", "blue"), line("OrificeSize", "0.25")})
                                         << 0.0f << s.DesignFlow << 0.25f << 0.0f;
}

void TestOldProjectFile::eachSystemTypeReadsItsKeys()
{
    QFETCH(QByteArray, bytes);
    QFETCH(float, manifoldLift);
    QFETCH(float, designFlow);
    QFETCH(float, orificeSize);
    QFETCH(float, transLengthPreV);
    const SystemType p = applied(bytes, storedDefaults());
    QCOMPARE(p.ManifoldLift, manifoldLift);
    QCOMPARE(p.DesignFlow, designFlow);
    QCOMPARE(p.OrificeSize, orificeSize);
    QCOMPARE(p.TransLengthPreV, transLengthPreV);
}

void TestOldProjectFile::lineEndsAreAllRecognised_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QList<QByteArray> lines = {line("ProjectName", "North field"), "VersionNum", line("ResidualHead", "5"),
                                     line("LateralPC", "40")};
    QTest::newRow("LF") << file("Tarvosel", lines, "\n");
    QTest::newRow("CR LF") << file("Tarvosel", lines, "\r\n");
    QTest::newRow("CR") << file("Tarvosel", lines, "\r");
    // CR, LF and CR LF each end a line within a single file, and the last line is read even with
    // no line end after it.
    QTest::newRow("mixed, last line unended")
        << QByteArray("Tarvosel\r\n" + lines[0] + "\r" + lines[1] + "\n" + lines[2] + "\r\n" + lines[3]);
}

void TestOldProjectFile::lineEndsAreAllRecognised()
{
    QFETCH(QByteArray, bytes);
    const OldProjectValues v = parsed(bytes);
    QVERIFY(v.pressurized);
    QCOMPARE(v.values.ProjectName, QStringLiteral("North field"));
    QCOMPARE(v.values.ResidualHead, 5.0f);
    QCOMPARE(v.values.LateralPC, QStringLiteral("40"));
    // keys lists the recognised keys in the order they first appear. VersionNum is not among them.
    QCOMPARE(v.keys,
             (QStringList{QStringLiteral("ProjectName"), QStringLiteral("ResidualHead"), QStringLiteral("LateralPC")}));
}

void TestOldProjectFile::invalidUtf8IsReadAsLatin1_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    // The separator is the single-byte form and the value is not valid UTF-8. The expected name
    // shows each byte read as its Latin-1 character.
    QTest::newRow("Latin-1 file, Latin-1 separator")
        << QByteArray("Tarvosel\nProjectName||\xB0||Caf\xE9 \xBD\nVersionNum\n") << QString::fromUtf8("Café ½");
    // The separator is valid UTF-8 but the value is not. The value is still split off and read as
    // Latin-1.
    QTest::newRow("UTF-8 separator, Latin-1 value")
        << QByteArray("Tarvosel\nProjectName||\xC2\xB0||Caf\xE9\n") << QString::fromUtf8("Café");
    // Text that is valid UTF-8 throughout, multi-byte characters included, is decoded as UTF-8.
    QTest::newRow("valid UTF-8 stays UTF-8")
        << QByteArray("Tarvosel\nProjectName||\xC2\xB0||Caf\xC3\xA9 \xE6\xB0\xB4\n") << QString::fromUtf8("Café 水");
    // A lead byte with nothing after it at the end of the line is invalid UTF-8. The Latin-1
    // fallback keeps it as one character after "ab".
    QTest::newRow("truncated UTF-8 sequence")
        << QByteArray("Tarvosel\nProjectName||\xC2\xB0||ab\xC3\n") << QString::fromLatin1("ab\xC3");
}

void TestOldProjectFile::invalidUtf8IsReadAsLatin1()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    const OldProjectValues v = parsed(bytes);
    QVERIFY(v.pressurized);
    QCOMPARE(v.values.ProjectName, name);
}

void TestOldProjectFile::keyAndValueSplitAtSeparators_data()
{
    QTest::addColumn<QByteArray>("lineBytes");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    // Only the text up to the next separator is the value; "b" and the separator before it are
    // dropped.
    QTest::newRow("value cut at second separator") << line("ProjectName", "a" + kSep + "b") << true << "a";
    // A key with no separator still sets its field, to the empty string rather than leaving the
    // stored name.
    QTest::newRow("bare key sets empty") << QByteArray("ProjectName") << true << "";
    // A space does not split key from value. The whole line is taken as an unknown key and
    // ignored.
    QTest::newRow("no separator is another key") << QByteArray("ProjectName A") << false << "";
    // Old-format values are taken as written, with no entity decoding, unlike the XML format.
    QTest::newRow("entities kept literally") << line("ProjectName", "A &amp; B &lt;") << true << "A &amp; B &lt;";
    QTest::newRow("tag-like text literally") << line("ProjectName", "</x><y>") << true << "</x><y>";
    // Keys are compared case-sensitively, so "projectname" is unknown and the stored name stays.
    QTest::newRow("key compared exactly") << line("projectname", "lower") << false << "";
}

void TestOldProjectFile::keyAndValueSplitAtSeparators()
{
    QFETCH(QByteArray, lineBytes);
    QFETCH(bool, set);
    QFETCH(QString, value);
    const SystemType p = applied(file("NP", {lineBytes}), storedDefaults());
    // The expected name is the row's value when the line sets the field, and the stored name
    // otherwise.
    QCOMPARE(p.ProjectName, set ? value : storedDefaults().ProjectName);
}

void TestOldProjectFile::integersTruncateAndSaturate_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("expected");
    // The fraction is dropped, so 4.7 is stored as 4.
    QTest::newRow("4.7 gives 4") << QByteArray("4.7") << qint64(4);
    // An empty value sets 0 rather than keeping the 9 from before.
    QTest::newRow("empty gives 0") << QByteArray() << qint64(0);
    // Thirty nines are beyond the range of qint64, so the value is clamped to its largest value.
    QTest::newRow("beyond int64 saturates") << QByteArray(30, '9') << std::numeric_limits<qint64>::max();
}

void TestOldProjectFile::integersTruncateAndSaturate()
{
    QFETCH(QByteArray, value);
    QFETCH(qint64, expected);
    SystemType before;
    // Starting from 9 shows that each row overwrites the field, the empty value included.
    before.LateralsPerCell = 9;
    QCOMPARE(applied(file("Tarvosel", {line("LateralsPerCell", value)}), before).LateralsPerCell, expected);
}

void TestOldProjectFile::laterLineOfAKeyCounts()
{
    // Addon appears twice. The later line's 2.5 wins, and keys lists Addon once, at its first
    // position.
    const OldProjectValues v =
        parsed(file("Tarvosel", {line("Addon", "1"), line("AddonLbl", "x"), line("Addon", "2.5")}));
    QCOMPARE(v.values.Addon, 2.5f);
    QCOMPARE(v.keys, (QStringList{QStringLiteral("Addon"), QStringLiteral("AddonLbl")}));
}

void TestOldProjectFile::numberBeyondASingleFailsTheWholeRead()
{
    ScriptedServices services;
    // Scripts the answer to the one message the failed read shows.
    services.messageAnswers = {1};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.qzn"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Fifty nines are about 1e49, beyond the largest float of about 3.4e38, so the whole read
    // fails. The earlier ProjectName line is lost along with it.
    f.write(file("Tarvosel", {"VersionNum", line("ProjectName", "X"), line("ManifoldLift", QByteArray(50, '9'))}));
    f.close();

    const ProjectReadResult r = readProjectFile(path);
    QCOMPARE(r.status, ProjectReadResult::Status::Failed);
    // The error text names the key whose value could not be read.
    QVERIFY(r.error.contains(QStringLiteral("ManifoldLift")));
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].message, QStringLiteral("An error occurred in reading project file:"));
    QCOMPARE(services.messages[0].icon, 0);
    // Nothing of the read survives to be applied.
    QVERIFY(r.contents.old.keys.isEmpty());
}

void TestOldProjectFile::oldFileLeavesUnitsCoefficientPumpsAndMissingFields()
{
    ScriptedServices services;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.qzn"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // VersionNum has a value here and the lines end in CR LF. TransPC, TransSize and TransLength
    // all go into the fields before the valve.
    f.write(file("Tarvosel",
                 {"VersionNum||\xC2\xB0||1.0", line("TransPC", "40"), line("TransSize", "2.00"),
                  line("TransLength", "80"), line("ProjectName2", "East")},
                 "\r\n"));
    f.close();

    const ProjectReadResult r = readProjectFile(path);
    QVERIFY(r.ok());
    QVERIFY(r.contents.oldFormat);

    SystemType project = storedDefaults();
    const ProjectSettings stored{Units::Metric, false, 120, QStringLiteral("Shown,Before")};
    PipeClassType catalogue;
    const std::vector<PipeType> classesBefore = catalogue.MetricPipeClasses;
    const AppliedProject applied = applyProjectFile(r.contents, stored, project, catalogue);
    // An old file adds no pipe classes to the catalogue.
    QVERIFY(!applied.pipeClassesAdded);

    // The expected project is the stored defaults with only the four fields read changed. The
    // post-valve values 80, 1.50 and 22 stay as they were.
    SystemType expected = storedDefaults();
    expected.TransPCPreV = QStringLiteral("40");
    expected.TransSizePreV = QStringLiteral("2.00");
    expected.TransLengthPreV = 80;
    expected.ProjectName2 = QStringLiteral("East");
    QCOMPARE(project, expected);
    // Only the system type comes from an old file; the other settings stay as stored.
    ProjectSettings expectedSettings = stored;
    // The "Tarvosel" marker makes pressurized true. The metric units, 120 and the stored text all
    // stay as they were.
    expectedSettings.pressurized = true;
    QCOMPARE(applied.settings, expectedSettings);
    QCOMPARE(catalogue.MetricPipeClasses, classesBefore);
}

void TestOldProjectFile::orificeTextStandsForTheSizeRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The stored defaults hold 0.1875 shown as "3/16".
    QTest::newRow("same size: the stored fraction stays")
        << file("Tarvosel", {line("OrificeSize", "0.1875")}) << "3/16";
    // A size that differs from the stored 0.1875 replaces the fraction with the value's text as
    // read.
    QTest::newRow("another size: shown as read") << file("Tarvosel", {line("OrificeSize", "0.25")}) << "0.25";
    // With no OrificeSize line, both the stored size and its text "3/16" stay.
    QTest::newRow("no size in the file: stored text stays") << file("Tarvosel", {line("LateralPC", "40")}) << "3/16";
    // A non-pressurized file skips OrificeSize, so the stored text is not touched.
    QTest::newRow("non-pressurized reads no size") << file("NP", {line("OrificeSize", "0.25")}) << "3/16";
}

void TestOldProjectFile::orificeTextStandsForTheSizeRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Only the shown text is checked. Rows for the size value itself are under
    // eachSystemTypeReadsItsKeys.
    QCOMPARE(applied(bytes, storedDefaults()).OrificeSizeStr, text);
}

QTEST_GUILESS_MAIN(TestOldProjectFile)
#include "tst_oldprojectfile.moc"
