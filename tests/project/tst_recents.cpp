// The recent-projects file and the list operations.
#include "engine/core/savefile.h"
#include "engine/project/recents.h"
#include "support/filesizelimit.h"
#include "support/hostilefiles.h"
#include "support/scriptedservices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

using namespace Project;

namespace {

const QString kEmptyFile = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<TarvoselRecents>\n"
                                          "\t<version>2.19</version>\n"
                                          "</TarvoselRecents>\n");

QString touch(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    return path;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readAllBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList paths(const std::vector<RecentType>& list)
{
    QStringList out;
    for (const RecentType& r : list)
        out << r.Path;
    return out;
}

} // namespace

class TestRecents : public QObject {
    Q_OBJECT
private slots:
    void emptyListIsExactlyFourLines();
    void entriesAreWrittenEscapedInOrder();
    void roundTripKeepsHostileTexts_data();
    void roundTripKeepsHostileTexts();
    void loadKeepsOnlyExistingAbsolutePaths();
    void missingFileLoadsEmptyAndCreatesNothing();
    void damagedFileIsReplacedByEmptyList_data();
    void damagedFileIsReplacedByEmptyList();
    void damagedFileStaysWhenNoBackupCanBeMade();
    void otherRootGivesEmptyListAndStays();
    void fileThatCannotBeReadNamesTheStepAndStays_data();
    void fileThatCannotBeReadNamesTheStepAndStays();
    void utf16FileReadsAsText();
    void runningOutOfMemoryKeepsTheList();
    void pathsKeepControlCharacters_data();
    void pathsKeepControlCharacters();
    void addPutsFileFirstAndRemovesSamePath();
    void deleteOutsideListDoesNothing_data();
    void deleteOutsideListDoesNothing();
    void clearAndDescription();
    void writeFailureKeepsOldFileAndSaysSo();
    void fileSitsBesidePreferences_data();
    void fileSitsBesidePreferences();
};

// recentsFileText with an empty vector must give exactly kEmptyFile, with no extra whitespace or
// trailing text.
void TestRecents::emptyListIsExactlyFourLines() { QCOMPARE(recentsFileText({}), kEmptyFile); }

// Entries must appear in vector order, each as a recent block with name, path and desc one tab
// deeper, and all five XML special characters are escaped: & as &amp;, < as &lt;, > as &gt;,
// double quote as &quot; and single quote as &apos;.
void TestRecents::entriesAreWrittenEscapedInOrder()
{
    const std::vector<RecentType> list = {
        RecentType{QStringLiteral("a&b.qzi"), QStringLiteral("/p/a&b.qzi"), QStringLiteral("Smith <1> - ")},
        RecentType{QStringLiteral("c.qzi"), QStringLiteral("/q/c.qzi"), QStringLiteral("\"x\" - 'y'")},
    };
    const QString expected = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<TarvoselRecents>\n"
                                            "\t<version>2.19</version>\n"
                                            "\t<recent>\n"
                                            "\t\t<name>a&amp;b.qzi</name>\n"
                                            "\t\t<path>/p/a&amp;b.qzi</path>\n"
                                            "\t\t<desc>Smith &lt;1&gt; - </desc>\n"
                                            "\t</recent>\n"
                                            "\t<recent>\n"
                                            "\t\t<name>c.qzi</name>\n"
                                            "\t\t<path>/q/c.qzi</path>\n"
                                            "\t\t<desc>&quot;x&quot; - &apos;y&apos;</desc>\n"
                                            "\t</recent>\n"
                                            "</TarvoselRecents>\n");
    QCOMPARE(recentsFileText(list), expected);
}

// Each row feeds text into both the file name, which becomes the entry's Name, and the
// description; several hold the format's own tags or already-escaped text, which must come back as
// literal text, neither turned into structure nor decoded.
void TestRecents::roundTripKeepsHostileTexts_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("desc");
    // clang-format off
    QTest::newRow("plain") << "plain.qzi" << "North - South";
    // The "&amp;" in the desc must be escaped again on write, so that load returns those five
    // characters rather than a single ampersand.
    QTest::newRow("escapes in name and desc") << "a&b<c>'d\".qzi" << "& < > ' \" &amp;";
    QTest::newRow("tags of the format in texts") << "</path><desc>x</desc>.qzi" << "</desc></recent><recent>";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Zürich ½ 水.qzi") << QString::fromUtf8("Bø – Åsen");
    QTest::newRow("blank descriptions") << "b.qzi" << "   ";
    QTest::newRow("empty names") << "e.qzi" << " - ";
    // clang-format on
}

void TestRecents::roundTripKeepsHostileTexts()
{
    QFETCH(QString, fileName);
    QFETCH(QString, desc);
    ScriptedServices services;
    QTemporaryDir dir;
    // "/" cannot be in a file name: tag-like names live in a folder of that name.
    const QString safeName = QString(fileName).replace(u'/', u'_');
    const QString project = touch(dir, safeName);
    QVERIFY(!project.isEmpty());
    // A second entry sits beside the hostile one in the file, so a tag that slipped through
    // unescaped would show up as a split or merged entry.
    const QString other = touch(dir, QStringLiteral("other.qzi"));
    std::vector<RecentType> list;
    // addRecent puts each new file first, so after both calls the project is at the front and
    // other.qzi is second.
    addRecent(list, other, QStringLiteral("o - o"));
    addRecent(list, project, desc);
    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    QVERIFY(writeRecentsFile(file, list));
    // Load must return entries equal to those written; this also needs both touched files to still
    // exist, because load drops paths that are missing.
    QCOMPARE(loadRecentsFile(file), list);
    // Name is taken from the file-name part of the path, so it equals safeName and not the folder.
    QCOMPARE(list.front().Name, safeName);
}

void TestRecents::loadKeepsOnlyExistingAbsolutePaths()
{
    ScriptedServices services;
    QTemporaryDir dir;
    const QString kept1 = touch(dir, QStringLiteral("one.qzi"));
    const QString gone = touch(dir, QStringLiteral("gone.qzi"));
    const QString kept2 = touch(dir, QStringLiteral("two.qzi"));
    // The five entries cover a kept file, a file deleted after writing, a relative path, an empty
    // path and a second kept file; only the two kept absolute paths may survive.
    const std::vector<RecentType> list = {
        RecentType{QStringLiteral("one.qzi"), kept1, QStringLiteral(" - ")},
        RecentType{QStringLiteral("gone.qzi"), gone, QStringLiteral(" - ")},
        RecentType{QStringLiteral("rel.qzi"), QStringLiteral("two.qzi"), QStringLiteral(" - ")},
        RecentType{QStringLiteral("none"), QString(), QStringLiteral(" - ")},
        RecentType{QStringLiteral("two.qzi"), kept2, QStringLiteral("B - C")},
    };
    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    QVERIFY(writeRecentsFile(file, list));
    // The file is removed after the write, so the recents file still lists it and load must check
    // existence at load time.
    QVERIFY(QFile::remove(gone));
    QVERIFY(QDir::setCurrent(dir.path())); // a relative path must not count even when it resolves

    const std::vector<RecentType> loaded = loadRecentsFile(file);
    // Survivors keep their order from the file, kept1 before kept2.
    QCOMPARE(paths(loaded), (QStringList{kept1, kept2}));
    // The description travels with its own entry: it was fifth in the file and is second after
    // loading.
    QCOMPARE(loaded[1].Desc, QStringLiteral("B - C"));
    // Dropped entries stay in the file until the next write.
    QCOMPARE(readAllBytes(file), recentsFileText(list).toUtf8());
}

void TestRecents::missingFileLoadsEmptyAndCreatesNothing()
{
    ScriptedServices services;
    QTemporaryDir dir;
    // The path lies inside a folder that does not exist.
    const QString file = dir.filePath(QStringLiteral("nofolder/x.tarvosel2.recent.plist"));
    QVERIFY(loadRecentsFile(file).empty());
    // An empty path also loads an empty list.
    QVERIFY(loadRecentsFile(QString()).empty());
    // Loading must create neither the file nor its parent folder.
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nofolder"))));
}

void TestRecents::damagedFileIsReplacedByEmptyList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The rows are damaged in different ways: a root that opens but never closes, zero bytes, and
    // text that is not XML at all.
    QTest::newRow("unclosed root") << QByteArray("<TarvoselRecents><recent><path>/x</path></recent>");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not XML") << QByteArray("name=/tmp/a.qzi\n");
}

void TestRecents::damagedFileIsReplacedByEmptyList()
{
    QFETCH(QByteArray, bytes);
    ScriptedServices services;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    QVERIFY(writeBytes(file, bytes));
    // An existing backup shows that the damaged bytes overwrite an older .bak instead of being
    // skipped.
    QVERIFY(writeBytes(file + QStringLiteral(".bak"), "an older backup"));
    QVERIFY(loadRecentsFile(file).empty());
    // Afterwards the file holds the empty-list text and the .bak holds the damaged bytes byte for
    // byte, so the backup is made before the file is replaced.
    QCOMPARE(QString::fromUtf8(readAllBytes(file)), kEmptyFile);
    QCOMPARE(readAllBytes(file + QStringLiteral(".bak")), bytes);
}

// When no backup can be made, the damaged file must stay as it was, so its content is not lost,
// while load still returns an empty list.
void TestRecents::damagedFileStaysWhenNoBackupCanBeMade()
{
    ScriptedServices services;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    QVERIFY(writeBytes(file, "<TarvoselRecents>"));
    // A folder in the backup's place cannot be replaced by a file.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("x.tarvosel2.recent.plist.bak/inside")));
    QVERIFY(loadRecentsFile(file).empty());
    QCOMPARE(readAllBytes(file), QByteArray("<TarvoselRecents>"));
}

// A well-formed file whose root is not TarvoselRecents yields no entries and is left byte for byte
// unchanged.
void TestRecents::otherRootGivesEmptyListAndStays()
{
    ScriptedServices services;
    QTemporaryDir dir;
    const QString project = touch(dir, QStringLiteral("a.qzi"));
    // The entry names a file that exists, so an empty result shows the root check dropped it, not
    // the existence check.
    const QByteArray bytes = "<?xml version=\"1.0\"?><Other><recent><name>a.qzi</name><path>" + project.toUtf8() +
                             "</path><desc></desc></recent></Other>\n";
    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    QVERIFY(writeBytes(file, bytes));
    QVERIFY(loadRecentsFile(file).empty());
    QCOMPARE(readAllBytes(file), bytes);
}

// Rows come from HostileFiles::addRefusedRows; each supplies a kind of unreadable file and the
// reason text the message must contain.
void TestRecents::fileThatCannotBeReadNamesTheStepAndStays_data() { HostileFiles::addRefusedRows(16); }

void TestRecents::fileThatCannotBeReadNamesTheStepAndStays()
{
    QFETCH(HostileFiles::Kind, kind);
    QFETCH(QString, reason);
    ScriptedServices services;
    // One scripted answer, because exactly one message is expected below.
    services.messageAnswers = {1};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    // Builds an unreadable entry of the given kind at the recents path, using the recents read
    // limit.
    QVERIFY(HostileFiles::make(file, kind, ReadLimit::Recents));
    // Type and size are recorded before the load, so the checks after it can show the entry was
    // not touched.
    const QFileInfo before(file);
    // The list starts non-empty, so the later empty check shows that load actually assigned an
    // empty result.
    std::vector<RecentType> loaded(1);
    // The load runs inside answersInTime, which must report that it returned instead of hanging on
    // the file.
    QVERIFY(HostileFiles::answersInTime(file, [&] { loaded = loadRecentsFile(file); }));
    QVERIFY(loaded.empty());
    QCOMPARE(services.messages.size(), 1);
    // The message names the load step, Recents_LoadList, followed by its number after the colon.
    QCOMPARE(services.messages[0].message, QStringLiteral("An error occurred in section Recents_LoadList:1"));
    QVERIFY2(services.messages[0].explanation.contains(reason), qPrintable(services.messages[0].explanation));
    QCOMPARE(services.messages[0].actionCaption, QStringLiteral("OK"));
    QCOMPARE(services.messages[0].icon, 2);
    QCOMPARE(services.messages[0].parent, services.mainWindow());
    const QFileInfo after(file);
    // Type, link status and size must be unchanged and no .bak may appear, so an unreadable file
    // is not handled like a damaged one.
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.size(), before.size());
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".bak")));
}

void TestRecents::utf16FileReadsAsText()
{
    ScriptedServices services;
    QTemporaryDir dir;
    const QString project = touch(dir, QString::fromUtf8("Bø 水.qzi"));
    QVERIFY(!project.isEmpty());
    const std::vector<RecentType> list = {RecentType{QString::fromUtf8("Bø 水.qzi"), project, QStringLiteral("A - B")}};
    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    QString text = recentsFileText(list);
    // Only the declaration changes here, naming UTF-16 to match the Utf16 kind passed to the
    // helper below.
    text.replace(QStringLiteral("UTF-8"), QStringLiteral("UTF-16"));
    QVERIFY(HostileFiles::make(file, HostileFiles::Kind::Utf16, ReadLimit::Recents, text));
    // The non-ASCII name and path must come back equal, and no message may be shown.
    QCOMPARE(loadRecentsFile(file), list);
    QVERIFY(services.messages.isEmpty());
}

void TestRecents::runningOutOfMemoryKeepsTheList()
{
    ScriptedServices services;
    services.messageAnswers = {1};
    QTemporaryDir dir;
    const QString project = touch(dir, QStringLiteral("a.qzi"));
    std::vector<RecentType> list;
    addRecent(list, project, QStringLiteral("A - B"));
    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    QVERIFY(writeRecentsFile(file, list));
    const QByteArray before = readAllBytes(file);
    {
        // While this guard lives, loading takes the out-of-memory path, as the expected message
        // shows; the inner block limits it to this one load, so the later file reads are
        // unaffected.
        HostileFiles::XmlParserOutOfMemory noMemory;
        QVERIFY(loadRecentsFile(file).empty());
    }
    // Exactly one message, and its explanation blames memory rather than the file.
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].explanation,
             QStringLiteral("There is not enough memory to read the recent projects file"));
    // Not taken for a damaged list: nothing kept beside, nothing replaced.
    QCOMPARE(readAllBytes(file), before);
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".bak")));
}

void TestRecents::pathsKeepControlCharacters_data()
{
    // Each row is a folder name whose characters must survive a write and a load inside the path;
    // the last row is the text of a character reference, which must be escaped so load does not
    // turn it into a newline.
    QTest::addColumn<QString>("folder");
    // clang-format off
    QTest::newRow("newline") << "a\nb";
    QTest::newRow("carriage return and newline") << "a\r\nb";
    QTest::newRow("lone carriage return") << "a\rb";
    QTest::newRow("tab") << "a\tb";
    // The literal is split so that the hex escape ends before "b"; written as "\x7fb" it would be
    // read as a single escape.
    QTest::newRow("other controls") << "a\x01\x1f\x7f" "b";
    QTest::newRow("a reference's text stays text") << "a&#10;b";
    // clang-format on
}

void TestRecents::pathsKeepControlCharacters()
{
    QFETCH(QString, folder);
    ScriptedServices services;
    QTemporaryDir dir;
    // mkdir must succeed, so the platform running the test has to allow these characters in folder
    // names.
    QVERIFY(QDir(dir.path()).mkdir(folder));
    const QString project = touch(dir, folder + QStringLiteral("/p.qzi"));
    QVERIFY(!project.isEmpty());
    std::vector<RecentType> list;
    addRecent(list, project, QStringLiteral("A - B"));
    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    QVERIFY(writeRecentsFile(file, list));
    const std::vector<RecentType> loaded = loadRecentsFile(file);
    QCOMPARE(paths(loaded), QStringList{project});
    // Each element stays on its own line.
    QCOMPARE(readAllBytes(file).count('\n'), 9);
    QVERIFY(services.messages.isEmpty());
}

// No ScriptedServices and no real files are needed here: addRecent accepts paths to files that do
// not exist, and none of a.qzi, b.qzi or c.qzi is created.
void TestRecents::addPutsFileFirstAndRemovesSamePath()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    std::vector<RecentType> list;
    addRecent(list, dir.filePath(QStringLiteral("a.qzi")), QStringLiteral("A - "));
    addRecent(list, dir.filePath(QStringLiteral("b.qzi")), QStringLiteral("B - "));
    addRecent(list, dir.filePath(QStringLiteral("c.qzi")), QStringLiteral("C - "));
    // Re-adding moves it to the top with the description taken anew.
    addRecent(list, dir.filePath(QStringLiteral("sub/../a.qzi")), QStringLiteral("A2 - x"));
    // The order after the re-add is a (moved up), then c, then b, because c had been first before
    // it.
    QCOMPARE(paths(list), (QStringList{dir.filePath(QStringLiteral("a.qzi")), dir.filePath(QStringLiteral("c.qzi")),
                                       dir.filePath(QStringLiteral("b.qzi"))}));
    QCOMPARE(list[0].Desc, QStringLiteral("A2 - x"));
    QCOMPARE(list[0].Name, QStringLiteral("a.qzi"));

    // Same file name in another folder is another entry.
    addRecent(list, dir.filePath(QStringLiteral("sub/a.qzi")), QStringLiteral(" - "));
    QCOMPARE(list.size(), std::size_t(4));
    QCOMPARE(list[0].Name, list[1].Name);
    QVERIFY(list[0].Path != list[1].Path);

    // Only the first entry with the path goes.
    list.push_back(list[0]);
    // The copy pushed to the back shares the front's path; re-adding removes only the first match
    // and inserts anew, so the size stays at 5 and the back copy remains.
    addRecent(list, list[0].Path, QStringLiteral("again"));
    QCOMPARE(list.size(), std::size_t(5));
    QCOMPARE(list[0].Desc, QStringLiteral("again"));
    QCOMPARE(list.back().Path, list[0].Path);
}

void TestRecents::deleteOutsideListDoesNothing_data()
{
    // The index is a qint64, so negative values and the largest value can be passed; only 0 to
    // size-1 delete anything.
    QTest::addColumn<qint64>("index");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("first") << qint64(0) << true << QStringList{"/b", "/c"};
    QTest::newRow("last") << qint64(2) << true << QStringList{"/a", "/b"};
    QTest::newRow("-1") << qint64(-1) << false << QStringList{"/a", "/b", "/c"};
    QTest::newRow("size") << qint64(3) << false << QStringList{"/a", "/b", "/c"};
    // The largest qint64 must be refused rather than turned into a valid index.
    QTest::newRow("huge") << std::numeric_limits<qint64>::max() << false << QStringList{"/a", "/b", "/c"};
}

void TestRecents::deleteOutsideListDoesNothing()
{
    QFETCH(qint64, index);
    QFETCH(bool, deleted);
    QFETCH(QStringList, remaining);
    std::vector<RecentType> list = {RecentType{"a", "/a", ""}, RecentType{"b", "/b", ""}, RecentType{"c", "/c", ""}};
    // deleteRecent reports whether it removed an entry; an index out of range leaves the list
    // untouched.
    QCOMPARE(deleteRecent(list, index), deleted);
    QCOMPARE(paths(list), remaining);
}

void TestRecents::clearAndDescription()
{
    ScriptedServices services;
    QTemporaryDir dir;
    std::vector<RecentType> list = {RecentType{"a", "/a", ""}, RecentType{"b", "/b", ""}};
    clearRecents(list);
    QVERIFY(list.empty());
    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    // After clearing, the write must produce exactly the empty-list text.
    QVERIFY(writeRecentsFile(file, list));
    QCOMPARE(QString::fromUtf8(readAllBytes(file)), kEmptyFile);

    // The two parts are always joined with " - ", even when both are empty, so the result is " - "
    // and not an empty string.
    QCOMPARE(recentDescription(QString(), QString()), QStringLiteral(" - "));
    QCOMPARE(recentDescription(QStringLiteral("Smith"), QStringLiteral("Lot 4")), QStringLiteral("Smith - Lot 4"));
}

void TestRecents::writeFailureKeepsOldFileAndSaysSo()
{
    ScriptedServices services;
    // Two answers, one for each failed write that shows a message.
    services.messageAnswers = {1, 1};
    QTemporaryDir dir;
    // Forty identical entries make the text far larger than the size limit set below.
    const std::vector<RecentType> many(40, RecentType{"name.qzi", "/some/long/path/name.qzi", "A project - B"});

    // The parent folder does not exist, so the write fails and shows one message.
    QVERIFY(!writeRecentsFile(dir.filePath(QStringLiteral("missing/x.tarvosel2.recent.plist")), many));
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages[0].message, QStringLiteral("An error occurred in writing the recent projects file:"));

    const QString file = dir.filePath(QStringLiteral("x.tarvosel2.recent.plist"));
    // An empty-list file is written first, so the failed write below can be shown to leave it in
    // place.
    QVERIFY(writeRecentsFile(file, {}));
    bool written = true;
    {
        FileSizeLimit limit(200);
        // The limit must be in effect; otherwise the write would succeed and the checks below
        // would show nothing.
        QVERIFY(limit.active());
        written = writeRecentsFile(file, many);
    }
    QVERIFY(!written);
    // The old content stays, and no other file, hidden ones included, is left in the folder by the
    // failed write.
    QCOMPARE(QString::fromUtf8(readAllBytes(file)), kEmptyFile);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("x.tarvosel2.recent.plist")});
    QCOMPARE(services.messages.size(), 2);
    // The explanation carries the system text for EFBIG, the error raised by a write past the file
    // size limit.
    QVERIFY2(services.messages[1].explanation.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(services.messages[1].explanation));

    // No path, nothing to write and nothing to say.
    QVERIFY(!writeRecentsFile(QString(), many));
    // The count is still 2, because an empty path is refused without a message.
    QCOMPARE(services.messages.size(), 2);
}

void TestRecents::fileSitsBesidePreferences_data()
{
    // The recents path is the preferences path with ".recent" put before ".plist"; this is done
    // only when the name ends in ".tarvosel2.plist" with something before it, and every other name
    // gives an empty path.
    QTest::addColumn<QString>("prefs");
    QTest::addColumn<QString>("recents");
    // clang-format off
    QTest::newRow("beside") << "/home/u/.local/share/id/id.tarvosel2.plist"
                            << "/home/u/.local/share/id/id.tarvosel2.recent.plist";
    QTest::newRow("other name") << "/x/prefs.plist" << "";
    QTest::newRow("suffix only") << ".tarvosel2.plist" << "";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestRecents::fileSitsBesidePreferences()
{
    QFETCH(QString, prefs);
    QFETCH(QString, recents);
    QCOMPARE(recentsFilePath(prefs), recents);
}

QTEST_GUILESS_MAIN(TestRecents)
#include "tst_recents.moc"
