// The project file: writing, reading as a transaction, applying over the
// stored defaults, and the pipes only a file knows.
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/core/savefile.h"
#include "engine/project/projectfields.h"
#include "engine/project/projectfile.h"
#include "support/filesizelimit.h"
#include "support/fixtures.h"
#include "support/hostilefiles.h"
#include "support/scriptedservices.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>
#include <variant>
#include <cerrno>
#include <cstring>

using namespace Project;

namespace {

// Chooses the pipe class and size texts that setPipes puts into a project. BuiltIn uses entries of
// a fresh catalogue. OnlyInFile uses a class that only writerCatalogue holds, plus one class that
// no catalogue holds. HostileNames builds every name from the row's test text.
enum class Pipes { BuiltIn, OnlyInFile, HostileNames };

// The saved record fields that differ, by tag.
QStringList differingFields(const SystemType& got, const SystemType& want)
{
    QStringList diffs;
    for (const ProjectField& field : projectFields()) {
        // std::visit calls the lambda with whichever alternative the field's member holds. For a
        // pointer to a member, it compares that member of both projects.
        const bool same = std::visit(
            [&](auto member) {
                // A monostate field has no member on SystemType, so it has nothing to compare and
                // always counts as equal.
                if constexpr (std::is_same_v<decltype(member), std::monostate>)
                    return true;
                else
                    return got.*member == want.*member;
            },
            field.member);
        if (!same)
            diffs << QLatin1String(field.tag);
    }
    // The tags come back in projectFields() order. An empty list means every saved member matches,
    // and QCOMPARE against QStringList() prints the tags that do not.
    return diffs;
}

QString withoutControls(QString s)
{
    // Drops every C0 control character except tab, and also DEL. For example, "a\x01b\nc\r\td\x7f"
    // becomes "abc\td". The round trip expects the stored texts to come back in this form.
    s.removeIf([](QChar c) { return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F; });
    return s;
}

// Fills every saved field. Each text field carries t, so escaping and encoding reach all of them.
// The numbers probe the edges: a negative lift, a tiny length, the int64 maximum and a single
// close to its top.
SystemType projectWithTexts(const QString& t, std::int64_t projectType)
{
    SystemType p;
    p.ProjectName = QStringLiteral("name1 ") + t;
    p.ProjectName2 = t + QStringLiteral(" name2");
    p.ProjectType = projectType;
    p.DischSize = QStringLiteral("1.25") + t;
    p.TransLengthPreV = 123.456f;
    p.ValveModel = QStringLiteral("V-") + t;
    p.TransLengthPostV = 0.1f;
    p.ManifoldLift = -2.5f;
    p.ManifoldLength = 1e-7f;
    // The int64 maximum must survive the text form of an integer without being rounded through a
    // float.
    p.LateralsPerCell = std::numeric_limits<std::int64_t>::max();
    // 3.0e38 lies just under the largest single (about 3.4e38), so it must stay in range after
    // being written and read back.
    p.LateralLength = 3.0e38f;
    p.OrificeSize = 0.125f;
    p.OrificeSizeStr = QStringLiteral("1/8") + t;
    p.OrificeSpacing = 36;
    p.ResidualHead = 5.5f;
    p.Flowmeter = QStringLiteral("M ") + t;
    p.Addon = 1.75f;
    p.AddonLbl = QStringLiteral("Filter ") + t;
    p.DesignFlow = 42.42f;
    p.DischargeLift = 17;
    // Results are not saved.
    p.TDH = 88;
    // The reader must not take TDH and ActualFlowRate from the file. After a load they keep the
    // values that seededProject set, which are 55 and 3.
    p.ActualFlowRate = 9;
    return p;
}

void setPipes(SystemType& p, Pipes pipes, Units units, const QString& t)
{
    // Built-in size names differ by unit system, for example "2.00" inches against "50"
    // millimetres. The BuiltIn and OnlyInFile cases therefore pick the names that match the units.
    const bool us = !isMetric(units);
    switch (pipes) {
    case Pipes::BuiltIn:
        p.TransPCPreV = QStringLiteral("40");
        p.TransSizePreV = us ? QStringLiteral("2.00") : QStringLiteral("50");
        p.TransPCPostV = QStringLiteral("80");
        p.TransSizePostV = us ? QStringLiteral("1.50") : QStringLiteral("40");
        p.ManifoldPC = QStringLiteral("40");
        p.ManifoldSize = us ? QStringLiteral("1.50") : QStringLiteral("40");
        p.LateralPC = QStringLiteral("315");
        p.LateralSize = us ? QStringLiteral("1.00") : QStringLiteral("25");
        break;
    case Pipes::OnlyInFile:
        p.TransPCPreV = QStringLiteral("40");
        p.TransSizePreV = us ? QStringLiteral("2.00") : QStringLiteral("50");
        // "Nowhere" is in neither the writer's catalogue nor a fresh one, so the file can carry no
        // usable diameter for it.
        p.TransPCPostV = QStringLiteral("Nowhere");
        p.TransSizePostV = QStringLiteral("9");
        p.ManifoldPC = QStringLiteral("Mine");
        p.ManifoldSize = QStringLiteral("2");
        p.LateralPC = QStringLiteral("Mine");
        p.LateralSize = QStringLiteral("1.25");
        break;
    case Pipes::HostileNames:
        // The suffixes 1 to 4 keep the class names apart, so a reader that mixed up two elements
        // would show a difference.
        p.TransPCPreV = t;
        p.TransSizePreV = t + u'1';
        p.TransPCPostV = t + u'2';
        p.TransSizePostV = t;
        p.ManifoldPC = t + u'3';
        p.ManifoldSize = t;
        p.LateralPC = t + u'4';
        p.LateralSize = t;
        break;
    }
}

// The catalogue of the machine that wrote the file: a user class "Mine" with
// sizes "1.25" (1.3 in) and "2" (2.1 in).
PipeClassType writerCatalogue(Units units)
{
    PipeClassType c;
    // The metric ids are the inch ids times 25.4: 1.3 × 25.4 = 33.02 and 2.1 × 25.4 = 53.34. Both
    // unit systems therefore describe the same two pipes.
    const QStringList ids = !isMetric(units) ? QStringList{QStringLiteral("1.3"), QStringLiteral("2.1")}
                                             : QStringList{QStringLiteral("33.02"), QStringLiteral("53.34")};
    c.LoadUserClasses({PipeType{QStringLiteral("Mine"), {QStringLiteral("1.25"), QStringLiteral("2")}, ids}}, units,
                      false);
    return c;
}

// Stored defaults the reader starts from: every saved field differs from the file's.
SystemType seededProject()
{
    // Starts from the "stored" texts, type 1 and the built-in US pipes. The tests then expect that
    // a successful load overwrites these values and a refused load leaves them.
    SystemType p = projectWithTexts(QStringLiteral("stored"), 1);
    setPipes(p, Pipes::BuiltIn, Units::US, {});
    // These numbers differ from what projectWithTexts writes, so a field that is left unapplied
    // shows up in differingFields.
    p.LateralsPerCell = 2;
    p.TransLengthPreV = 10;
    p.ManifoldLift = 1;
    // 55 and 3 are the result values that roundTripGivesBackEveryValue expects to find after a
    // load.
    p.TDH = 55;
    p.ActualFlowRate = 3;
    return p;
}

QString writeText(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    // A failed open or a short write gives an empty path. Callers check for that with QVERIFY
    // before they use it.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

QByteArray readAllBytes(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array. The golden test relies on this when it checks that
    // its fixture is not empty.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// One element's value replaced in an otherwise complete, valid file.
QByteArray fileWith(const char* key, const QString& rawValue)
{
    // Builds a complete file with the real writer, so that only the one replaced value can make a
    // read differ.
    SystemType p = projectWithTexts(QStringLiteral("x"), 0);
    setPipes(p, Pipes::BuiltIn, Units::US, {});
    QString text = projectFileText(p, ProjectSettings{Units::US, true, 150, QStringLiteral("A")}, PipeClassType());
    const QString open = u'<' + QLatin1String(key) + u'>';
    const QString close = QStringLiteral("</") + QLatin1String(key) + u'>';
    // a is the first character after the opening tag and b is the start of the matching closing
    // tag. If the text holds <rhead>5.5</rhead>, the characters "5.5" are replaced by rawValue and
    // both tags stay.
    const qsizetype a = text.indexOf(open) + open.size();
    const qsizetype b = text.indexOf(close, a);
    text.replace(a, b - a, rawValue);
    return text.toUtf8();
}

// The stored settings the reader starts from.
const ProjectSettings kStored{Units::US, false, 130, QStringLiteral("Before")};

// Holds the state a load starts from and the state it leaves. The member defaults give the seeded
// project, kStored and a fresh catalogue, so every test starts from the same point.
struct Applied {
    SystemType project = seededProject();
    ProjectSettings settings = kStored;
    PipeClassType catalogue;
    bool pipesAdded = false;
};

// Parses first and applies only a successful parse. A refused file leaves all of a at its
// defaults, which fileWithoutElementsIsRefused checks. The ok pointer is optional.
Applied applyBytes(const QByteArray& bytes, bool* ok = nullptr)
{
    Applied a;
    const ProjectReadResult r = parseProjectFile(bytes);
    if (ok)
        *ok = r.ok();
    if (r.ok()) {
        // applyProjectFile writes the values into a.project and new classes into a.catalogue. The
        // settings and whether classes were added come back in the result.
        const AppliedProject applied = applyProjectFile(r.contents, a.settings, a.project, a.catalogue);
        a.settings = applied.settings;
        a.pipesAdded = applied.pipeClassesAdded;
    }
    return a;
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name without that ending.
class TestProjectFile : public QObject {
    Q_OBJECT
private slots:
    void roundTripGivesBackEveryValue_data();
    void roundTripGivesBackEveryValue();
    void goldenFileIsWrittenExactly();
    void readFailureIsReportedAndAppliesNothing_data();
    void readFailureIsReportedAndAppliesNothing();
    void everySingleBeyondRangeRefusesTheFile_data();
    void everySingleBeyondRangeRefusesTheFile();
    void missingFileIsNoFailure();
    void hostileFileIsRefusedWithAReason_data();
    void hostileFileIsRefusedWithAReason();
    void textWithAByteOrderMarkReadsInItsEncoding_data();
    void textWithAByteOrderMarkReadsInItsEncoding();
    void invalidUtf8ReadsAsLatin1();
    void unitsReadAsZeroOrOne_data();
    void unitsReadAsZeroOrOne();
    void pressurizedOnlyForExactZero_data();
    void pressurizedOnlyForExactZero();
    void integersTruncateAndSaturate_data();
    void integersTruncateAndSaturate();
    void zeroCoefficientKeepsStored_data();
    void zeroCoefficientKeepsStored();
    void searchIgnoresOrderLayoutAndOtherElements();
    void fileWithoutElementsIsRefused_data();
    void fileWithoutElementsIsRefused();
    void versionNumInAValueStaysCurrentFormat();
    void oldFormatNeedsVersionNumWithoutCurrentTags_data();
    void oldFormatNeedsVersionNumWithoutCurrentTags();
    void missingPipeComesFromSavedDiameter_data();
    void missingPipeComesFromSavedDiameter();
    void knownPipeIgnoresSavedDiameter();
    void unusableSavedPipeAddsNoClass_data();
    void unusableSavedPipeAddsNoClass();
    void collectedPipesGroupByClass();
    void writeFailureSaysWhichOperation_data();
    void writeFailureSaysWhichOperation();
    void failedWriteLeavesOldFileWhole();
    void writeReplacesLongerFileCompletely();
};

void TestProjectFile::roundTripGivesBackEveryValue_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<Units>("units");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pipes");
    const int builtIn = int(Pipes::BuiltIn);
    // The text holds every character that needs escaping, an already escaped entity and a fake
    // closing tag followed by an rhead element. A writer that failed to escape it would end
    // projectname1 early and plant a residual head.
    const QString hostile = QStringLiteral("& < > ' \" &amp; </projectname1><rhead>5</rhead>");
    // The literal is split after \x01 because "\x01b" would be read as a single hex escape that
    // swallows the b.
    const QString controls = QString::fromUtf8("a\x01"
                                               "b\nc\r\td\x7f");
    // Mixes Latin, punctuation, a double quote and CJK, so the text needs multibyte UTF-8 and an
    // escaped quote.
    const QString nonAscii = QString::fromUtf8("Zürich – ½\" Bø 水");
    // clang-format off
    QTest::newRow("pressurized US") << true << Units::US << QStringLiteral("plain") << builtIn;
    QTest::newRow("pressurized metric") << true << Units::Metric << QStringLiteral("plain") << builtIn;
    QTest::newRow("non-pressurized US") << false << Units::US << QStringLiteral("plain") << builtIn;
    QTest::newRow("non-pressurized metric") << false << Units::Metric << QStringLiteral("plain") << builtIn;
    QTest::newRow("escapes and tag-like text") << true << Units::US << hostile << builtIn;
    QTest::newRow("tag-like text metric non-pressurized") << false << Units::Metric << hostile << builtIn;
    QTest::newRow("control characters dropped, tab kept") << true << Units::US << controls << builtIn;
    QTest::newRow("non-ASCII") << false << Units::US << nonAscii << builtIn;
    QTest::newRow("empty texts") << true << Units::Metric << QString() << builtIn;
    QTest::newRow("hostile pipe names") << true << Units::US << hostile << int(Pipes::HostileNames);
    QTest::newRow("pipes only the file knows, US") << true << Units::US << QStringLiteral("p") << int(Pipes::OnlyInFile);
    QTest::newRow("pipes only the file knows, metric") << false << Units::Metric << QStringLiteral("p") << int(Pipes::OnlyInFile);
    // clang-format on
}

void TestProjectFile::roundTripGivesBackEveryValue()
{
    QFETCH(bool, pressurized);
    QFETCH(Units, units);
    QFETCH(QString, text);
    QFETCH(int, pipes);
    ScriptedServices services;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // Type 2 differs from the seeded type 1, so the applied project type must come from the file.
    SystemType written = projectWithTexts(text, 2);
    setPipes(written, Pipes(pipes), units, text);
    // The curve list carries the row text and an angle-bracketed name, so the settings text goes
    // through the same escaping as the project fields.
    const QString curves = QStringLiteral("PumpA,") + text + QStringLiteral(",P<3>");
    const PipeClassType writer = writerCatalogue(units);
    const QString path = dir.filePath(QStringLiteral("p.qzi"));
    // The file is written with the writer's catalogue, so the "Mine" sizes are saved together with
    // their diameters.
    QVERIFY(writeProjectFile(path, written, ProjectSettings{units, pressurized, 137.5f, curves}, writer));

    const ProjectReadResult read = readProjectFile(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    // A file this writer produced must never be taken for the old format.
    QVERIFY(!read.contents.oldFormat);

    Applied a;
    // The reader starts from the opposite units and pressure, so a setting that the file failed to
    // apply would remain wrong.
    a.settings = ProjectSettings{isMetric(units) ? Units::US : Units::Metric, !pressurized, 130, QString()};
    const AppliedProject applied = applyProjectFile(read.contents, a.settings, a.project, a.catalogue);
    a.pipesAdded = applied.pipeClassesAdded;

    // Texts are expected without control characters. Every other saved field is expected exactly
    // as it was written.
    SystemType expected = written;
    // clang-format off
    for (const ProjectField& field : projectFields())
        if (const auto* textMember = std::get_if<QString SystemType::*>(&field.member))
            expected.**textMember = withoutControls(expected.**textMember);
    // clang-format on
    QCOMPARE(differingFields(a.project, expected), QStringList());
    // The whole settings record must match, including the coefficient 137.5 and the curve list
    // stripped of controls.
    QCOMPARE(applied.settings, (ProjectSettings{units, pressurized, 137.5f, withoutControls(curves)}));
    // Results are recomputed after loading, never read.
    QCOMPARE(a.project.TDH, 55.0f);
    QCOMPARE(a.project.ActualFlowRate, 3.0f);

    const QStringList& names = isMetric(units) ? a.catalogue.MetricPipeNames : a.catalogue.USPipeNames;
    // An empty name would mean a class was added from a blank class text.
    QVERIFY(!names.contains(QString()));
    // The built-in and hostile names give no usable diameter from the writer's catalogue, so
    // nothing may be added and the name list must equal a fresh catalogue's.
    if (Pipes(pipes) != Pipes::OnlyInFile) {
        QVERIFY(!a.pipesAdded);
        QCOMPARE(names, PipeClassType().USPipeNames);
        return;
    }
    // The user class of the other machine arrives with both sizes; the pipe
    // nobody knew stays unknown.
    QVERIFY(a.pipesAdded);
    // The manifold and the lateral both use "Mine", and they must produce one class holding both
    // sizes, not two classes.
    QCOMPARE(names.count(QStringLiteral("Mine")), 1);
    QVERIFY(!names.contains(QStringLiteral("Nowhere")));
    // The expected diameters are the inch values in both unit systems. The tolerance allows for
    // rounding through text and, for metric, through millimetres.
    QVERIFY(std::fabs(a.catalogue.PipeID(QStringLiteral("Mine"), QStringLiteral("1.25"), units) - 1.3f) < 1e-5f);
    QVERIFY(std::fabs(a.catalogue.PipeID(QStringLiteral("Mine"), QStringLiteral("2"), units) - 2.1f) < 1e-5f);
    // Saving again writes the same diameters, within the precision of the text.
    const QString again = projectFileText(a.project, applied.settings, a.catalogue);
    const QString firstText = QString::fromUtf8(readAllBytes(path));
    // These are the four inside diameter elements. Each one, parsed from the first file and from a
    // second save, must agree within 1e-5.
    for (const char* key : {"transprevid", "transpostvid", "manid", "latid"}) {
        const float before = Num::toSingle(Num::parse(Globals::ParseKey(QLatin1String(key), firstText, 1)));
        const float after = Num::toSingle(Num::parse(Globals::ParseKey(QLatin1String(key), again, 1)));
        QVERIFY2(std::fabs(before - after) < 1e-5f, key);
    }
}

void TestProjectFile::goldenFileIsWrittenExactly()
{
    // tests/project/data/project.qzi was written out by hand from the format
    // (40 lines, tab-indented elements, "-1" for the unknown pipe). Should the
    // version text change, edit its third line.
    SystemType p;
    // The name holds an ampersand and angle brackets, and other texts hold an apostrophe and
    // double quotes, so the fixture fixes the exact escaped form of each.
    p.ProjectName = QStringLiteral("Smith & Sons <lot 4>");
    p.ProjectName2 = QString();
    p.ProjectType = 1;
    p.DischSize = QStringLiteral("1.25");
    p.TransLengthPreV = 120.5f;
    p.TransPCPreV = QStringLiteral("40");
    p.TransSizePreV = QStringLiteral("2.00");
    p.ValveModel = QStringLiteral("6402");
    p.TransLengthPostV = 35;
    p.TransPCPostV = QStringLiteral("40");
    p.TransSizePostV = QStringLiteral("1.50");
    p.ManifoldLift = 2.5f;
    p.ManifoldLength = 12;
    // A class that a fresh catalogue does not know, so its diameter is written as unknown.
    p.ManifoldPC = QStringLiteral("Jack's");
    p.ManifoldSize = QStringLiteral("1.50");
    p.LateralsPerCell = 4;
    p.LateralLength = 48.75f;
    p.LateralPC = QStringLiteral("40");
    p.LateralSize = QStringLiteral("1.00");
    p.OrificeSize = 0.125f;
    p.OrificeSizeStr = QStringLiteral("1/8");
    p.OrificeSpacing = 3;
    p.ResidualHead = 5;
    p.Flowmeter = QStringLiteral("None");
    p.Addon = 0.1f;
    p.AddonLbl = QStringLiteral("Filter \"A\"");
    p.DesignFlow = 0;
    p.DischargeLift = 0;
    const QString text =
        projectFileText(p, ProjectSettings{Units::US, true, 150, QStringLiteral("PumpA,PumpB")}, PipeClassType());

    const QByteArray golden = readAllBytes(Fixtures::sourcePath(QStringLiteral("tests/project/data/project.qzi")));
    QVERIFY(!golden.isEmpty());
    // The comparison is byte for byte, so spacing, indentation, escaping and line endings must all
    // match the fixture.
    QCOMPARE(text.toUtf8(), golden);
    const QStringList lines = text.split(u'\n');
    // Splitting 40 lines that each end in '\n' gives 41 parts, and the last part is empty, which
    // shows the file ends with a newline.
    QCOMPARE(lines.size(), 41); // 40 lines, each ended
    QVERIFY(lines.last().isEmpty());
}

void TestProjectFile::readFailureIsReportedAndAppliesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The project types 0, 1 and 2 read elsewhere, so 3 and -1 fall outside the allowed range.
    QTest::newRow("project type 3") << fileWith("projecttype", QStringLiteral("3"));
    QTest::newRow("project type -1") << fileWith("projecttype", QStringLiteral("-1"));
    QTest::newRow("huge project type") << fileWith("projecttype", QString(30, u'9'));
    // "1" followed by 39 zeros is 1e39, beyond the largest single of about 3.4e38.
    QTest::newRow("number beyond a single") << fileWith("rhead", QStringLiteral("1") + QString(39, u'0'));
    QTest::newRow("negative number beyond a single") << fileWith("latlen", QStringLiteral("-") + QString(60, u'9'));
    // 400 nines overflow even a double, so the coefficient must be refused and not read as
    // infinity.
    QTest::newRow("coefficient beyond a single") << fileWith("currentcoeffvalue", QString(400, u'9'));
}

void TestProjectFile::readFailureIsReportedAndAppliesNothing()
{
    QFETCH(QByteArray, bytes);
    ScriptedServices services;
    // The scripted services answer the one expected message box with 1.
    services.messageAnswers = {1};
    QTemporaryDir dir;
    const QString path = writeText(dir, QStringLiteral("bad.qzi"), bytes);
    QVERIFY(!path.isEmpty());

    const ProjectReadResult r = readProjectFile(path);
    QCOMPARE(r.status, ProjectReadResult::Status::Failed);
    QVERIFY(!r.error.isEmpty());
    // The failure is reported once, through the message service, with fixed text, an OK caption,
    // no cancel caption, icon 0 and the main window as parent.
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].message, QStringLiteral("An error occurred in reading project file:"));
    QCOMPARE(services.messages[0].explanation, r.error);
    QCOMPARE(services.messages[0].actionCaption, QStringLiteral("OK"));
    QVERIFY(services.messages[0].cancelCaption.isEmpty());
    QCOMPARE(services.messages[0].icon, 0);
    QCOMPARE(services.messages[0].parent, services.mainWindow());
    // The read is whole or nothing: a failed one has no values to apply.
    QVERIFY(!r.contents.oldFormat);
    // Contents default to an empty current-format record, so nothing can be applied from a failed
    // read.
    QCOMPARE(r.contents.current.values, SystemType());
}

void TestProjectFile::everySingleBeyondRangeRefusesTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("tag");
    // Makes one row for each coefficient element and each single-valued field. Each row uses 40
    // nines, about 1e40, which no single can hold.
    for (const ProjectField& field : projectFields()) {
        if (field.element == Element::Coefficient || field.kind() == FieldKind::Single)
            QTest::newRow(field.tag) << fileWith(field.tag, QString(40, u'9')) << QString::fromLatin1(field.tag);
    }
}

void TestProjectFile::everySingleBeyondRangeRefusesTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, tag);
    const ProjectReadResult r = parseProjectFile(bytes);
    QCOMPARE(r.status, ProjectReadResult::Status::Failed);
    // The error names the field's tag, so the user can see which value was out of range.
    QVERIFY2(r.error.contains(tag), qPrintable(r.error));
}

void TestProjectFile::missingFileIsNoFailure()
{
    ScriptedServices services;
    QTemporaryDir dir;
    // A missing path and an empty path both report Missing, not Failed.
    QCOMPARE(readProjectFile(dir.filePath(QStringLiteral("none.qzi"))).status, ProjectReadResult::Status::Missing);
    QCOMPARE(readProjectFile(QString()).status, ProjectReadResult::Status::Missing);
}

void TestProjectFile::hostileFileIsRefusedWithAReason_data()
{
    // Adds the shared rows of refused file kinds, then a row for an empty file, which holds none
    // of the project elements.
    HostileFiles::addRefusedRows(16);
    // clang-format off
    QTest::newRow("empty file") << HostileFiles::Kind::Empty << QStringLiteral("none of the elements of a Tarvosel project");
    // clang-format on
}

void TestProjectFile::hostileFileIsRefusedWithAReason()
{
    QFETCH(HostileFiles::Kind, kind);
    QFETCH(QString, reason);
    ScriptedServices services;
    services.messageAnswers = {1};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.qzi"));
    QVERIFY(HostileFiles::make(path, kind, ReadLimit::Project));
    ProjectReadResult r;
    // answersInTime fails the test if the read of the hostile file does not return in time.
    QVERIFY(HostileFiles::answersInTime(path, [&] { r = readProjectFile(path); }));
    QCOMPARE(r.status, ProjectReadResult::Status::Failed);
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].message, QStringLiteral("An error occurred in reading project file:"));
    QCOMPARE(services.messages[0].explanation, r.error);
    QVERIFY2(r.error.contains(reason), qPrintable(r.error));
    // A refusal goes through the one message box and never through an error report.
    QVERIFY(services.errorReports.isEmpty());
}

void TestProjectFile::textWithAByteOrderMarkReadsInItsEncoding_data()
{
    QTest::addColumn<QStringConverter::Encoding>("encoding");
    QTest::addColumn<bool>("oldFormat");
    // Each row writes a byte order mark. The reader must use the mark to pick the encoding,
    // including UTF-8 that carries a mark.
    QTest::newRow("UTF-16LE") << QStringConverter::Utf16LE << false;
    QTest::newRow("UTF-16BE") << QStringConverter::Utf16BE << false;
    QTest::newRow("UTF-32LE") << QStringConverter::Utf32LE << false;
    QTest::newRow("UTF-32BE") << QStringConverter::Utf32BE << false;
    QTest::newRow("UTF-8 with its mark") << QStringConverter::Utf8 << false;
    // An old-format text also has to be decoded by its mark before its format can be recognised.
    QTest::newRow("old format in UTF-16LE") << QStringConverter::Utf16LE << true;
}

void TestProjectFile::textWithAByteOrderMarkReadsInItsEncoding()
{
    QFETCH(QStringConverter::Encoding, encoding);
    QFETCH(bool, oldFormat);
    ScriptedServices services;
    // The treble clef lies outside the Basic Multilingual Plane, so UTF-16 needs a surrogate pair
    // for it and UTF-32 a single unit.
    SystemType p = projectWithTexts(QString::fromUtf8("Zürich 水 𝄞"), 2);
    setPipes(p, Pipes::BuiltIn, Units::US, {});
    const QString text =
        oldFormat ? QString::fromUtf8("Tarvosel\nVersionNum||°||2\nProjectName||°||Zürich 水\n")
                  : projectFileText(p, ProjectSettings{Units::Metric, true, 150, QStringLiteral("A")}, PipeClassType());
    // WriteBom puts the mark of the chosen encoding before the text.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    QTemporaryDir dir;
    const QString path = writeText(dir, QStringLiteral("p.qzi"), encoder(text));
    const ProjectReadResult r = readProjectFile(path);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.contents.oldFormat, oldFormat);
    if (oldFormat) {
        QCOMPARE(r.contents.old.values.ProjectName, QString::fromUtf8("Zürich 水"));
    } else {
        QCOMPARE(differingFields(r.contents.current.values, p), QStringList());
        // The settings also come through, because metric units here differ from the default.
        QCOMPARE(r.contents.current.settings.units, Units::Metric);
    }
    // A successful read shows no message.
    QVERIFY(services.messages.isEmpty());
}

void TestProjectFile::invalidUtf8ReadsAsLatin1()
{
    // Hand-edited on a machine whose default encoding is Latin-1.
    const ProjectReadResult r =
        parseProjectFile("<Tarvosel><projectname1>Caf\xE9 \xBD</projectname1><rhead>2</rhead></Tarvosel>");
    QVERIFY(r.ok());
    QCOMPARE(r.contents.current.values.ProjectName, QString::fromUtf8("Café ½"));
    // The residual head is read from the same fallback decoding.
    QCOMPARE(r.contents.current.values.ResidualHead, 2.0f);
}

void TestProjectFile::unitsReadAsZeroOrOne_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    // The flag is truncated toward zero. Zero means US and any other number means metric, so 0.5
    // gives US and 1.9 gives metric. Empty text and non-numeric text count as zero.
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("2 is metric") << "2" << 1;
    QTest::newRow("-1 is metric") << "-1" << 1;
    QTest::newRow("huge is metric") << QString(40, u'9') << 1;
    QTest::newRow("0.5 truncates to US") << "0.5" << 0;
    QTest::newRow("1.9 truncates to metric") << "1.9" << 1;
    QTest::newRow("empty is US") << "" << 0;
    QTest::newRow("text is US") << "metric" << 0;
}

void TestProjectFile::unitsReadAsZeroOrOne()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    bool ok = false;
    // Every row must still parse, because only the metricflag value differs from a valid file.
    const Applied a = applyBytes(fileWith("metricflag", value), &ok);
    QVERIFY(ok);
    QCOMPARE(a.settings.units, unitsFromFlag(expected));
}

void TestProjectFile::pressurizedOnlyForExactZero_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");
    // Pressurized is set only when the text is exactly "0". A leading blank, "0.0", empty text and
    // any other number all count as not pressurized, unlike the numeric reading of the units flag.
    QTest::newRow("0") << "0" << true;
    QTest::newRow("1") << "1" << false;
    QTest::newRow("2") << "2" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank before 0") << " 0" << false;
    QTest::newRow("0.0") << "0.0" << false;
}

void TestProjectFile::pressurizedOnlyForExactZero()
{
    QFETCH(QString, value);
    QFETCH(bool, expected);
    const Applied a = applyBytes(fileWith("pressurizedflag", value));
    QCOMPARE(a.settings.pressurized, expected);
}

void TestProjectFile::integersTruncateAndSaturate_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("expected");
    // clang-format off
    QTest::newRow("3.9 truncates") << "3.9" << qint64(3);
    QTest::newRow("-3.9 toward zero") << "-3.9" << qint64(-3);
    QTest::newRow("empty") << "" << qint64(0);
    // 25 nines, about 1e25, exceed the int64 maximum of about 9.22e18. The value is clamped to
    // that maximum, and the negative case to the minimum.
    QTest::newRow("beyond int64 saturates") << QString(25, u'9') << std::numeric_limits<qint64>::max();
    QTest::newRow("below int64 saturates") << QStringLiteral("-") + QString(25, u'9') << std::numeric_limits<qint64>::min();
    // clang-format on
}

void TestProjectFile::integersTruncateAndSaturate()
{
    QFETCH(QString, value);
    QFETCH(qint64, expected);
    bool ok = false;
    const Applied a = applyBytes(fileWith("latspercell", value), &ok);
    QVERIFY(ok);
    QCOMPARE(a.project.LateralsPerCell, expected);
}

void TestProjectFile::zeroCoefficientKeepsStored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<float>("expected");
    // Zero, empty and absent coefficients all keep the stored 130, while 140 replaces it.
    QTest::newRow("0") << fileWith("currentcoeffvalue", QStringLiteral("0")) << 130.0f;
    QTest::newRow("empty") << fileWith("currentcoeffvalue", QString()) << 130.0f;
    // The missing row still holds an rhead element, so the file is not refused for lacking
    // elements.
    QTest::newRow("missing") << QByteArray("<Tarvosel><rhead>1</rhead></Tarvosel>") << 130.0f;
    QTest::newRow("140") << fileWith("currentcoeffvalue", QStringLiteral("140")) << 140.0f;
}

void TestProjectFile::zeroCoefficientKeepsStored()
{
    QFETCH(QByteArray, bytes);
    QFETCH(float, expected);
    const Applied a = applyBytes(bytes);
    QCOMPARE(a.settings.coefficient, expected);
}

void TestProjectFile::searchIgnoresOrderLayoutAndOtherElements()
{
    // The text has no root element, no line breaks, an unknown element, a repeated rhead and
    // elements out of their written order.
    const QByteArray bytes = "<other>9</other><rhead>4.5</rhead><projecttype>2</projecttype>"
                             "<metricflag>1</metricflag><rhead>8</rhead><latpc>40</latpc>"
                             "<pressurizedflag>0</pressurizedflag><tarvoselions>X</tarvoselions>";
    bool ok = false;
    const Applied a = applyBytes(bytes, &ok);
    QVERIFY(ok);
    // Of the two rhead elements, the first one found is used, which gives 4.5 and not 8.
    QCOMPARE(a.project.ResidualHead, 4.5f);
    QCOMPARE(a.project.ProjectType, std::int64_t(2));
    QCOMPARE(a.settings.units, Units::Metric);
    QVERIFY(a.settings.pressurized);
    QCOMPARE(a.project.LateralPC, QStringLiteral("40"));
    // The last element is the one read into curveList.
    QCOMPARE(a.settings.curveList, QStringLiteral("X"));
}

void TestProjectFile::fileWithoutElementsIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // clang-format off
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("NUL bytes") << QByteArray(4096, '\0');
    QTest::newRow("plain text") << QByteArray("just some text");
    QTest::newRow("a text of another kind") << QByteArray("<?xml version=\"1.0\"?><html><body><p>A page</p></body></html>");
    // The explicit length 30 keeps the embedded NUL bytes. The NUL between characters stops the
    // tag search from matching.
    QTest::newRow("UTF-16 without its mark") << QByteArray("<\0r\0h\0e\0a\0d\0>\0" "1\0<\0/\0r\0h\0e\0a\0d\0>\0", 30);
    // An opening tag without a closing tag yields no element.
    QTest::newRow("an element opened only") << QByteArray("<rhead>4.5");
    // clang-format on
}

void TestProjectFile::fileWithoutElementsIsRefused()
{
    QFETCH(QByteArray, bytes);
    bool ok = true;
    const Applied a = applyBytes(bytes, &ok);
    QVERIFY(!ok);
    QCOMPARE(parseProjectFile(bytes).error,
             QStringLiteral("The file holds none of the elements of a Tarvosel project"));
    // Nothing was applied: the open project stays as it was.
    QCOMPARE(differingFields(a.project, seededProject()), QStringList());
    QCOMPARE(a.settings, kStored);
}

void TestProjectFile::versionNumInAValueStaysCurrentFormat()
{
    ScriptedServices services;
    QTemporaryDir dir;
    // The text "VersionNum", the old format's marker, appears inside the values of a
    // current-format file.
    SystemType p = projectWithTexts(QStringLiteral("VersionNum test"), 0);
    setPipes(p, Pipes::BuiltIn, Units::US, {});
    p.ProjectName = QStringLiteral("VersionNum test");
    const QString path = dir.filePath(QStringLiteral("v.qzi"));
    QVERIFY(writeProjectFile(path, p, ProjectSettings{}, PipeClassType()));
    const ProjectReadResult r = readProjectFile(path);
    QVERIFY(r.ok());
    // Current tags in the file outweigh the marker, so the file is still read as the current
    // format.
    QVERIFY(!r.contents.oldFormat);
    QCOMPARE(r.contents.current.values.ProjectName, QStringLiteral("VersionNum test"));
    QCOMPARE(r.contents.current.values.ValveModel, QStringLiteral("V-VersionNum test"));
}

void TestProjectFile::oldFormatNeedsVersionNumWithoutCurrentTags_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("old");
    QTest::addColumn<bool>("readable");
    // Only a text with VersionNum and none of <version>, <metricflag> and <pressurizedflag> counts
    // as old format.
    QTest::newRow("old file") << QByteArray("Tarvosel\nVersionNum||\xC2\xB0||2\n") << true << true;
    QTest::newRow("with <version>") << QByteArray("VersionNum <version>2</version>") << false << true;
    QTest::newRow("with <metricflag>") << QByteArray("VersionNum <metricflag>1</metricflag>") << false << true;
    QTest::newRow("with <pressurizedflag>")
        << QByteArray("VersionNum <pressurizedflag>0</pressurizedflag>") << false << true;
    // Read as the current format, where it holds none of the elements.
    QTest::newRow("no VersionNum") << QByteArray("Tarvosel\nProjectName||\xC2\xB0||A\n") << false << false;
}

void TestProjectFile::oldFormatNeedsVersionNumWithoutCurrentTags()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, old);
    QFETCH(bool, readable);
    QCOMPARE(isOldProjectText(bytes), old);
    const ProjectReadResult r = parseProjectFile(bytes);
    QCOMPARE(r.ok(), readable);
    QCOMPARE(r.contents.oldFormat, old);
}

void TestProjectFile::missingPipeComesFromSavedDiameter_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("expectedMm");
    QTest::newRow("US keeps the saved text") << 0 << QString();
    // US keeps the saved text "1.3". Metric stores the converted value as text in the same way as
    // the code under test.
    QTest::newRow("metric stores millimetres") << 1 << Num::text(Globals::UnitConvert(1.3f, 4, 1));
}

void TestProjectFile::missingPipeComesFromSavedDiameter()
{
    QFETCH(int, metric);
    QFETCH(QString, expectedMm);
    // "Theirs" is in no catalogue. The file saves its size 1.25 and its diameter 1.3, so the
    // reader must add it.
    const QByteArray bytes = QStringLiteral("<metricflag>%1</metricflag><latpc>Theirs</latpc><latsize>1.25</latsize>"
                                            "<latid>1.3</latid>")
                                 .arg(metric)
                                 .toUtf8();
    const Applied a = applyBytes(bytes);
    QVERIFY(a.pipesAdded);
    const Units units = unitsFromFlag(metric);
    // The new class goes last in the catalogue of the file's unit system.
    const std::vector<PipeType>& classes = metric == 0 ? a.catalogue.USPipeClasses : a.catalogue.MetricPipeClasses;
    QCOMPARE(classes.back().Name, QStringLiteral("Theirs"));
    QCOMPARE(classes.back().Size, QStringList{QStringLiteral("1.25")});
    QCOMPARE(classes.back().ID, QStringList{metric == 0 ? QStringLiteral("1.3") : expectedMm});
    // PipeID gives 1.3 back in both unit systems.
    QVERIFY(std::fabs(a.catalogue.PipeID(QStringLiteral("Theirs"), QStringLiteral("1.25"), units) - 1.3f) < 1e-6f);
    // The other unit system's catalogue is untouched.
    const std::vector<PipeType>& other = metric == 0 ? a.catalogue.MetricPipeClasses : a.catalogue.USPipeClasses;
    // The class count in the other unit system must equal a fresh catalogue's, so nothing was
    // added there.
    QCOMPARE(other.size(), PipeClassType().USPipeClasses.size());
}

void TestProjectFile::knownPipeIgnoresSavedDiameter()
{
    // Class 40 with size 1.00 is built in, so the saved 9.9 is ignored and PipeID keeps the
    // built-in 1.049.
    const Applied a = applyBytes("<latpc>40</latpc><latsize>1.00</latsize><latid>9.9</latid>");
    QVERIFY(!a.pipesAdded);
    QCOMPARE(a.catalogue.USPipeNames, PipeClassType().USPipeNames);
    QCOMPARE(a.catalogue.PipeID(QStringLiteral("40"), QStringLiteral("1.00"), Units::US), 1.049f);
}

void TestProjectFile::unusableSavedPipeAddsNoClass_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row names a pipe that is unusable: a diameter of -1, zero, empty or too large for a
    // single, a blank class or size, or no pipe at all.
    QTest::newRow("diameter -1") << QByteArray("<latpc>Theirs</latpc><latsize>1</latsize><latid>-1</latid>");
    QTest::newRow("diameter 0") << QByteArray("<latpc>Theirs</latpc><latsize>1</latsize><latid>0</latid>");
    QTest::newRow("diameter empty") << QByteArray("<latpc>Theirs</latpc><latsize>1</latsize><latid></latid>");
    QTest::newRow("diameter beyond a single")
        << (QByteArray("<latpc>Theirs</latpc><latsize>1</latsize><latid>") + QByteArray(60, '9') + "</latid>");
    QTest::newRow("blank class") << QByteArray("<latpc></latpc><latsize>1</latsize><latid>1.2</latid>");
    QTest::newRow("blank size") << QByteArray("<latpc>Theirs</latpc><latsize></latsize><latid>1.2</latid>");
    QTest::newRow("nothing at all") << QByteArray("<rhead>5</rhead>");
    QTest::newRow("metric diameter -1") << QByteArray(
        "<metricflag>1</metricflag><manpc>X</manpc><mansize>1</mansize><manid>-1</manid>");
}

void TestProjectFile::unusableSavedPipeAddsNoClass()
{
    QFETCH(QByteArray, bytes);
    bool ok = false;
    const Applied a = applyBytes(bytes, &ok);
    // An unusable pipe does not stop the read. It only stops the class from being added.
    QVERIFY(ok);
    QVERIFY(!a.pipesAdded);
    const PipeClassType fresh;
    QCOMPARE(a.catalogue.USPipeNames, fresh.USPipeNames);
    QCOMPARE(a.catalogue.MetricPipeNames, fresh.MetricPipeNames);
    // All four catalogue lists must equal a fresh catalogue's, in both unit systems.
    QCOMPARE(a.catalogue.USPipeClasses, fresh.USPipeClasses);
    QCOMPARE(a.catalogue.MetricPipeClasses, fresh.MetricPipeClasses);
}

void TestProjectFile::collectedPipesGroupByClass()
{
    std::vector<PipeType> classes;
    // A new class name starts a class, and a name already present gains another size and diameter.
    QVERIFY(collectMissingPipe(classes, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1.1"), Units::US));
    QVERIFY(collectMissingPipe(classes, QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("2.2"), Units::US));
    QVERIFY(collectMissingPipe(classes, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("3.3"), Units::US));
    // A repeated size is appended again, not merged, which is why classes[0] ends up with "3"
    // twice.
    QVERIFY(collectMissingPipe(classes, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("3.3"), Units::US));
    // A blank class name is refused and changes nothing.
    QVERIFY(!collectMissingPipe(classes, QString(), QStringLiteral("3"), QStringLiteral("3.3"), Units::US));
    QCOMPARE(classes.size(), std::size_t(2));
    QCOMPARE(classes[0].Name, QStringLiteral("A"));
    QCOMPARE(classes[0].Size, (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3")}));
    QCOMPARE(classes[0].ID, (QStringList{QStringLiteral("1.1"), QStringLiteral("3.3"), QStringLiteral("3.3")}));
    QCOMPARE(classes[1].Size, QStringList{QStringLiteral("2")});

    // Of two entries with the name, the last one grows.
    classes.push_back(PipeType{QStringLiteral("A"), {}, {}});
    // The diameter argument is taken in inches. With metric units, 1 becomes 1 × 25.4 = 25.4 in
    // the stored id.
    QVERIFY(collectMissingPipe(classes, QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("1"), Units::Metric));
    QCOMPARE(classes.back().Size, QStringList{QStringLiteral("4")});
    QCOMPARE(classes.back().ID, QStringList{QStringLiteral("25.4")});
}

void TestProjectFile::writeFailureSaysWhichOperation_data()
{
    QTest::addColumn<QString>("relativePath");
    // Both rows must fail to open: one folder on the path does not exist, and the other target is
    // itself a folder.
    QTest::newRow("missing folder") << "no/such/folder/p.qzi";
    QTest::newRow("target is a folder") << "folder.qzi";
}

void TestProjectFile::writeFailureSaysWhichOperation()
{
    QFETCH(QString, relativePath);
    ScriptedServices services;
    services.messageAnswers = {1};
    QTemporaryDir dir;
    // Creates the folder that the second row aims at. It exists in both rows and must survive the
    // failed write.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.qzi")));
    QVERIFY(!writeProjectFile(dir.filePath(relativePath), SystemType(), ProjectSettings{}, PipeClassType()));
    QCOMPARE(services.messages.size(), 1);
    // Exactly one message with a fixed text, a non-empty explanation, icon 0 and the main window
    // as parent.
    QCOMPARE(services.messages[0].message, QStringLiteral("An error occurred in writing the project file:"));
    QVERIFY(!services.messages[0].explanation.isEmpty());
    QCOMPARE(services.messages[0].icon, 0);
    QCOMPARE(services.messages[0].parent, services.mainWindow());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.qzi"))).isDir());

    // Without a file there is nothing to write and nothing to say.
    QVERIFY(!writeProjectFile(QString(), SystemType(), ProjectSettings{}, PipeClassType()));
    QCOMPARE(services.messages.size(), 1);
}

void TestProjectFile::failedWriteLeavesOldFileWhole()
{
    ScriptedServices services;
    services.messageAnswers = {1};
    QTemporaryDir dir;
    const QByteArray old = "<?xml?> the project saved yesterday\n";
    const QString path = writeText(dir, QStringLiteral("p.qzi"), old);
    QVERIFY(!path.isEmpty());
    bool written = true;
    {
        // The limit is active only inside this block, so the file checks that follow are not
        // restricted. 64 bytes are fewer than the new project needs, so the write fails with
        // EFBIG.
        FileSizeLimit limit(64);
        QVERIFY(limit.active());
        written =
            writeProjectFile(path, projectWithTexts(QStringLiteral("new"), 0), ProjectSettings{}, PipeClassType());
    }
    QVERIFY(!written);
    // The old content must still be whole, and no temporary or hidden file may be left beside it.
    QCOMPARE(readAllBytes(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.qzi")});
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].message, QStringLiteral("An error occurred in writing the project file:"));
    // The explanation carries the system's text for EFBIG.
    QVERIFY2(services.messages[0].explanation.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(services.messages[0].explanation));
}

void TestProjectFile::writeReplacesLongerFileCompletely()
{
    ScriptedServices services;
    QTemporaryDir dir;
    // The old file is 20000 bytes, far longer than the new project text.
    const QString path = writeText(dir, QStringLiteral("p.qzi"), QByteArray(20000, 'x'));
    const SystemType p = projectWithTexts(QStringLiteral("short"), 0);
    const ProjectSettings settings{Units::US, false, 150, QString()};
    QVERIFY(writeProjectFile(path, p, settings, PipeClassType()));
    // The file must equal the new text exactly, so no tail of the old content may remain after the
    // write.
    QCOMPARE(readAllBytes(path), projectFileText(p, settings, PipeClassType()).toUtf8());
}

QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
