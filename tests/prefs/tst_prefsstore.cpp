// Writing and reading the stored sets as the preferences file: where the
// reader looks, what it does without a file, and its recovery.
#include "engine/core/errors.h"
#include "engine/core/savefile.h"
#include "engine/prefs/prefsstore.h"
#include "prefstestdata.h"
#include "support/fileacl.h"
#include "support/filesizelimit.h"
#include "support/hostilefiles.h"
#include "support/scriptedservices.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace PrefsTestData;
using PrefsStore::ReadOutcome;

namespace {

// Each read failure in this file expects this exact headline, whether the file was corrupt, could
// not be opened or could not be recovered; only the explanation under it changes.
const QString readMessage = QStringLiteral("Error reading Preferences file, loading defaults.");
// Expected as the explanation only when recovery succeeded; a failed recovery leaves it empty, and
// an unopenable file gets a reason that names the path instead.
const QString corruptExplanation =
    QStringLiteral("Your preference file was corrupt, any user changed defaults have been lost.");

// A temporary pair of folders standing in for the user's, the stored sets,
// and a log of the callbacks the reader runs.
struct Fixture {
    // Declared first because members are initialized in declaration order, and locations needs
    // this folder's path on the next line.
    QTemporaryDir dir;
    // Neither folder exists yet, so put() and writeFile must create them; this lets tests check
    // that a missing folder is handled.
    PrefsFile::Locations locations{dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("config"))};
    // PrefSets holds shared pointers to PrefType, so the copies handed out by options() point at
    // these same two objects, and the reader's changes show up here.
    PrefSets stored = newSets();
    // Records the callbacks in the order they ran, so tests can check both which ones ran and
    // their order, e.g. apply, write, hide for a successful recovery.
    QStringList log;

    QString current() const { return locations.currentFile(); }
    QString older() const { return locations.olderFile(); }

    // The && skips the write when mkpath fails, and either failure returns false for the caller's
    // QVERIFY.
    bool put(const QString& path, const QByteArray& bytes)
    {
        return QDir().mkpath(QFileInfo(path).absolutePath()) && writeBytes(path, bytes);
    }

    // The lambdas capture this, so the Fixture must outlive any options it returns; each call
    // builds fresh options from the current stored sets.
    PrefsStore::ReadOptions options()
    {
        PrefsStore::ReadOptions o;
        o.locations = locations;
        // readInto and stored start as the same PrefSets, so by default the working copy and the
        // stored sets are one pair of objects; window-variant tests replace readInto.
        o.readInto = stored;
        o.stored = stored;
        o.apply = [this] { log << QStringLiteral("apply"); };
        // Writes the stored sets, not readInto, and always to current(), so a recovery lands at
        // the current location even when the damaged file was found at the older one.
        o.writeBack = [this] {
            log << QStringLiteral("write");
            PrefsStore::writeFile(current(), *stored[0], *stored[1], fixedOptions());
        };
        // Logged as hide; the tests expect it last, after apply and any write, just before the
        // message box.
        o.beforeMessage = [this] { log << QStringLiteral("hide"); };
        return o;
    }
};

// The UTF-8 bytes writeFile is expected to produce for these sets, so files can be compared byte
// for byte.
QByteArray fileOf(const PrefSets& sets) { return PrefsFile::composeText(*sets[0], *sets[1], fixedOptions()).toUtf8(); }

// Copies only the user-editable lists into sets: pipe types in both, coefficient names and values
// in the first. Every other field keeps its value, so a later reset to factory texts can be
// checked for keeping the lists.
void withUserLists(const PrefSets& sets)
{
    const PrefSets user = userSets();
    for (std::size_t i = 0; i < 2; ++i)
        sets[i]->PipeType = user[i]->PipeType;
    sets[0]->PipeCoeff_Names = user[0]->PipeCoeff_Names;
    sets[0]->PipeCoeff_Values = user[0]->PipeCoeff_Values;
}

// The factory texts with the lists the sets held.
bool holdsFactoryTexts(const PrefSets& sets)
{
    // Starts from factory sets and overwrites the three lists with those under test, so the
    // equality below compares only the remaining fields; any lists pass.
    const PrefSets expected = factorySets();
    for (std::size_t i = 0; i < 2; ++i) {
        PrefType e = *expected[i];
        e.PipeType = sets[i]->PipeType;
        e.PipeCoeff_Names = sets[i]->PipeCoeff_Names;
        e.PipeCoeff_Values = sets[i]->PipeCoeff_Values;
        // Stops at the first set whose other fields differ from the factory values.
        if (!(e == *sets[i]))
            return false;
    }
    return true;
}

void verifyReadMessage(const ScriptedServices& services, const QString& explanation)
{
    // Exactly one box, with only an OK button, parented to the main window; a write failure, by
    // contrast, has no parent.
    QCOMPARE(services.messages.size(), 1);
    const MessageBoxRequest& m = services.messages.first();
    QCOMPARE(m.message, readMessage);
    QCOMPARE(m.explanation, explanation);
    QCOMPARE(m.actionCaption, QStringLiteral("OK"));
    QCOMPARE(m.cancelCaption, QString());
    QCOMPARE(m.alternateCaption, QString());
    QCOMPARE(m.icon, 0);
    QCOMPARE(m.parent, services.mainWindow());
}

} // namespace

// Each slot builds its own ScriptedServices and Fixture, so no state passes from one test to the
// next.
class TestPrefsStore : public QObject {
    Q_OBJECT
private slots:
    void noFileGivesFactoryValuesAndTheStartUpWriteTheFactoryFile();
    void olderLocationIsReadWhenTheCurrentFileIsMissing();
    void currentFileWinsOverTheOlderOne();
    void windowVariantLooksOnlyInTheCurrentLocation();
    void unreadableFileIsKeptAsBackupAndDefaultsAreWritten_data();
    void unreadableFileIsKeptAsBackupAndDefaultsAreWritten();
    void damagedFileBehindALinkIsRecoveredThroughItsName_data();
    void damagedFileBehindALinkIsRecoveredThroughItsName();
    void windowVariantRecoveryResetsTheStoredSetsNotItsCopy();
    void failedRecoveryLeavesTheFileAndTellsWithoutExplanation();
    void failureInTheLastStepReachesTheCaller();
    void fileThatCannotBeReadIsLeftUntouched_data();
    void fileThatCannotBeReadIsLeftUntouched();
    void runningOutOfMemoryIsNoCorruptFile();
    void textWithAByteOrderMarkReadsInItsEncoding_data();
    void textWithAByteOrderMarkReadsInItsEncoding();
    void writeFileCreatesTheFolderAndWritesTheWholeText();
    void writeFailureShowsTheMessageAndKeepsTheOldFile_data();
    void writeFailureShowsTheMessageAndKeepsTheOldFile();
    void writeThenReadKeepsHostileTexts();
};

void TestPrefsStore::noFileGivesFactoryValuesAndTheStartUpWriteTheFactoryFile()
{
    ScriptedServices services;
    Fixture f;
    QVERIFY(f.dir.isValid());
    withUserLists(f.stored); // as at File > New after an earlier read
    const ReadOutcome outcome = PrefsStore::readFile(f.options());
    QCOMPARE(outcome, ReadOutcome::NoFile);
    // holdsFactoryTexts would pass for any lists, so the next line checks that the user's
    // coefficient names really survived the reset.
    QVERIFY(holdsFactoryTexts(f.stored));
    QCOMPARE(f.stored[0]->PipeCoeff_Names, userSets()[0]->PipeCoeff_Names);
    // Only apply runs: no write, no message, and the read itself creates no file.
    QCOMPARE(f.log, QStringList{QStringLiteral("apply")});
    QVERIFY(!QFileInfo::exists(f.current()));

    // Start-up writes right after reading.
    QVERIFY(PrefsStore::mayWriteBack(outcome));
    const PrefSets fresh = newSets();
    PrefsStore::ReadOptions o = f.options();
    // Fresh sets carry no user lists, so the file written from them must match the factory golden
    // file exactly.
    o.readInto = o.stored = fresh;
    QCOMPARE(PrefsStore::readFile(o), ReadOutcome::NoFile);
    QVERIFY(PrefsStore::writeFile(f.current(), *fresh[0], *fresh[1], fixedOptions()));
    QCOMPARE(readAll(f.current()), golden(QStringLiteral("factory.plist")));
}

void TestPrefsStore::olderLocationIsReadWhenTheCurrentFileIsMissing()
{
    ScriptedServices services;
    Fixture f;
    const PrefSets user = userSets();
    QVERIFY(f.put(f.older(), fileOf(user)));

    const ReadOutcome outcome = PrefsStore::readFile(f.options());
    // The older file is read as an ordinary file, with no message, and the stored sets then equal
    // the user sets exactly.
    QCOMPARE(outcome, ReadOutcome::Read);
    QCOMPARE(*f.stored[0], *user[0]);
    QCOMPARE(*f.stored[1], *user[1]);
    QCOMPARE(f.log, QStringList{QStringLiteral("apply")});

    // The start-up write carries the values to the current location; the older file stays.
    QVERIFY(PrefsStore::mayWriteBack(outcome));
    QVERIFY(PrefsStore::writeFile(f.current(), *f.stored[0], *f.stored[1], fixedOptions()));
    QCOMPARE(readAll(f.current()), golden(QStringLiteral("userclasses.plist")));
    // The write went only to the current path; the older file still matching the same golden bytes
    // shows it was left as it was.
    QCOMPARE(readAll(f.older()), golden(QStringLiteral("userclasses.plist")));
}

void TestPrefsStore::currentFileWinsOverTheOlderOne()
{
    ScriptedServices services;
    Fixture f;
    // The two locations hold different sets, so whichever set ends up stored shows which file was
    // read.
    QVERIFY(f.put(f.older(), fileOf(userSets())));
    QVERIFY(f.put(f.current(), fileOf(factorySets())));
    QCOMPARE(PrefsStore::readFile(f.options()), ReadOutcome::Read);
    QCOMPARE(*f.stored[0], *factorySets()[0]);
    QCOMPARE(*f.stored[1], *factorySets()[1]);
}

void TestPrefsStore::windowVariantLooksOnlyInTheCurrentLocation()
{
    ScriptedServices services;
    Fixture f;
    QVERIFY(f.put(f.older(), fileOf(userSets())));
    const PrefSets working = newSets();
    PrefsStore::ReadOptions o = f.options();
    // Without the older location, the file placed there is ignored and the read reports NoFile.
    o.tryOlderLocation = false;
    o.readInto = working;
    o.noFile = [&] { f.log << QStringLiteral("defaults"); };
    QCOMPARE(PrefsStore::readFile(o), ReadOutcome::NoFile);
    // A noFile callback takes the place of the factory reset: it runs before apply, and both the
    // working and the stored sets stay default-constructed.
    QCOMPARE(f.log, (QStringList{QStringLiteral("defaults"), QStringLiteral("apply")}));
    QCOMPARE(*working[0], PrefType());
    QCOMPARE(*f.stored[0], PrefType());
    QVERIFY(!QFileInfo::exists(f.current()));
}

void TestPrefsStore::unreadableFileIsKeptAsBackupAndDefaultsAreWritten_data()
{
    QTest::addColumn<bool>("atOlderLocation");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("olderBackup");
    QTest::addColumn<bool>("userLists");
    // The first 2000 bytes of a valid file: it starts well-formed but is cut short.
    const QByteArray cut = golden(QStringLiteral("userclasses.plist")).left(2000);
    // Well-formed markup whose root element is a different one.
    const QByteArray otherRoot = "<?xml version=\"1.0\"?>\n<Tarvosel><osize>1</osize></Tarvosel>\n";
    QTest::newRow("cut short, current location") << false << cut << false << false;
    QTest::newRow("another root, current location") << false << otherRoot << false << false;
    QTest::newRow("not markup, older location") << true << QByteArray("\x01\x02garbage") << false << false;
    // An empty file counts as corrupt, not missing: the row expects Recovered.
    QTest::newRow("empty file") << false << QByteArray() << false << false;
    // A .bak file already exists and must be replaced by the new damaged bytes.
    QTest::newRow("older backup is replaced") << false << cut << true << false;
    QTest::newRow("lists held before are kept and written") << false << cut << false << true;
}

void TestPrefsStore::unreadableFileIsKeptAsBackupAndDefaultsAreWritten()
{
    QFETCH(bool, atOlderLocation);
    QFETCH(QByteArray, content);
    QFETCH(bool, olderBackup);
    QFETCH(bool, userLists);
    ScriptedServices services;
    services.messageAnswers = {1};
    Fixture f;
    // Where the damaged file is found; the rewritten file always goes to current().
    const QString found = atOlderLocation ? f.older() : f.current();
    QVERIFY(f.put(found, content));
    if (olderBackup)
        QVERIFY(f.put(found + QStringLiteral(".bak"), "an older backup"));
    if (userLists)
        withUserLists(f.stored);

    const ReadOutcome outcome = PrefsStore::readFile(f.options());
    QCOMPARE(outcome, ReadOutcome::Recovered);
    verifyReadMessage(services, corruptExplanation);
    // A recovery runs apply, then writeBack, then the hide callback, and only then shows the
    // message.
    QCOMPARE(f.log, (QStringList{QStringLiteral("apply"), QStringLiteral("write"), QStringLiteral("hide")}));
    QVERIFY(holdsFactoryTexts(f.stored));
    if (userLists)
        QCOMPARE(f.stored[0]->PipeType, userSets()[0]->PipeType);

    // The damaged bytes are kept unchanged under the found file's name plus .bak.
    QCOMPARE(readAll(found + QStringLiteral(".bak")), content);
    // A damaged file at the older location is moved, not copied: only its .bak remains there.
    if (atOlderLocation)
        QVERIFY(!QFileInfo::exists(found));
    // The rewritten file holds exactly the stored sets, user lists included in the last row.
    QCOMPARE(readAll(f.current()), fileOf(f.stored));
    QVERIFY(PrefsStore::mayWriteBack(outcome));
}

void TestPrefsStore::damagedFileBehindALinkIsRecoveredThroughItsName_data()
{
    QTest::addColumn<bool>("symlink");
    QTest::newRow("a symbolic link to a dotfiles folder") << true;
    QTest::newRow("a second name in a dotfiles folder") << false;
}

void TestPrefsStore::damagedFileBehindALinkIsRecoveredThroughItsName()
{
    QFETCH(bool, symlink);
    ScriptedServices services;
    services.messageAnswers = {1};
    Fixture f;
    // The real file lies outside both preferences folders; the current path reaches it only
    // through a link.
    const QString kept = f.dir.filePath(QStringLiteral("dotfiles/tarvosel.plist"));
    const QByteArray whole = fileOf(userSets());
    // indexOf finds the '<' of the 13-byte needle, so adding 13 cuts the text right after 2.19,
    // inside an unclosed version element.
    const QByteArray damaged = whole.left(whole.indexOf("<version>2.19") + 13);
    QVERIFY(f.put(kept, damaged));
    // Owner read and write only, so any change of mode during recovery shows up in the comparison
    // below.
    QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner));
    // Adds an ACL entry for another user id; the message says what the machine needs if setfacl
    // fails.
    QVERIFY2(!facl(QStringLiteral("setfacl"), {QStringLiteral("-m"), QStringLiteral("u:42002:r"), kept}).isNull(),
             "setfacl failed: is the acl package installed and the temporary folder on a file system with ACLs?");
    QVERIFY(setAttribute(kept, "user.xdg.comment", "kept in the dotfiles"));
    QVERIFY(QDir().mkpath(QFileInfo(f.current()).absolutePath()));
    if (symlink)
        QVERIFY(QFile::link(kept, f.current()));
    else
        QCOMPARE(::link(QFile::encodeName(kept).constData(), QFile::encodeName(f.current()).constData()), 0);
    const QByteArray acl = aclOf(kept);
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(kept).constData(), &before), 0);

    QCOMPARE(PrefsStore::readFile(f.options()), ReadOutcome::Recovered);
    verifyReadMessage(services, corruptExplanation);

    // The same link, and the file behind it holds the recovered preferences.
    QCOMPARE(QFileInfo(f.current()).isSymLink(), symlink);
    if (symlink)
        QCOMPARE(QFileInfo(f.current()).symLinkTarget(), kept);
    QCOMPARE(readAll(kept), fileOf(f.stored));
    QCOMPARE(readAll(f.current()), fileOf(f.stored));
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(kept).constData(), &after), 0);
    // An unchanged link count shows that no name was added or dropped; a rename over the hard-link
    // name would lower it from 2 to 1.
    QCOMPARE(after.st_nlink, before.st_nlink);
    if (!symlink) {
        struct stat second {};
        QCOMPARE(::stat(QFile::encodeName(f.current()).constData(), &second), 0);
        // Both names still lead to one inode, so the recovered text is shared rather than split
        // off.
        QCOMPARE(second.st_ino, after.st_ino);
    }
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits.
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    QCOMPARE(aclOf(kept), acl);
    QCOMPARE(attributeOf(kept, "user.xdg.comment"), QByteArray("kept in the dotfiles"));
    // The damaged bytes beside the program's name, in a file of their own.
    const QString backup = f.current() + QStringLiteral(".bak");
    QVERIFY(!QFileInfo(backup).isSymLink());
    QCOMPARE(readAll(backup), damaged);
    struct stat aside {};
    QCOMPARE(::stat(QFile::encodeName(backup).constData(), &aside), 0);
    // A separate inode: the backup is a copy of the damaged bytes, not another name for the
    // recovered file.
    QVERIFY(aside.st_ino != after.st_ino);
}

void TestPrefsStore::windowVariantRecoveryResetsTheStoredSetsNotItsCopy()
{
    ScriptedServices services;
    services.messageAnswers = {1};
    Fixture f;
    // A lone opening tag, unfinished markup, so the read has to recover.
    QVERIFY(f.put(f.current(), "<TarvoselPrefs>"));
    const PrefSets working = userSets();
    // A second, separate call gives equal sets that the read cannot touch, to compare working
    // against afterwards.
    const PrefSets workingBefore = userSets();
    // options() is built after this assignment, so readInto and stored hold different objects
    // here.
    f.stored = userSets();
    PrefsStore::ReadOptions o = f.options();
    o.tryOlderLocation = false;
    o.readInto = working;
    QCOMPARE(PrefsStore::readFile(o), ReadOutcome::Recovered);
    // The working copy keeps its user values; only the stored sets are reset and written.
    QCOMPARE(*working[0], *workingBefore[0]);
    QVERIFY(holdsFactoryTexts(f.stored));
    QCOMPARE(f.stored[1]->PipeType, userSets()[1]->PipeType);
    QCOMPARE(readAll(f.current()), fileOf(f.stored));
    verifyReadMessage(services, corruptExplanation);
}

void TestPrefsStore::failedRecoveryLeavesTheFileAndTellsWithoutExplanation()
{
    ScriptedServices services;
    services.messageAnswers = {1};
    Fixture f;
    QVERIFY(f.put(f.current(), "broken"));
    // A backup name that cannot be taken: a folder with something in it.
    QVERIFY(f.put(f.current() + QStringLiteral(".bak/keep"), "x"));

    const ReadOutcome outcome = PrefsStore::readFile(f.options());
    // Recovery fails because the backup name is taken by a folder that is not empty.
    QCOMPARE(outcome, ReadOutcome::RecoveryFailed);
    verifyReadMessage(services, QString());
    // apply and hide run but no write, so the damaged file stays in place.
    QCOMPARE(f.log, (QStringList{QStringLiteral("apply"), QStringLiteral("hide")}));
    QVERIFY(holdsFactoryTexts(f.stored));
    QCOMPARE(readAll(f.current()), QByteArray("broken"));
    // mayWriteBack refuses, so the caller's start-up write cannot overwrite the damaged file.
    QVERIFY(!PrefsStore::mayWriteBack(outcome));
}

void TestPrefsStore::failureInTheLastStepReachesTheCaller()
{
    ScriptedServices services;
    Fixture f;
    QVERIFY(f.put(f.current(), "broken"));
    PrefsStore::ReadOptions o = f.options();
    // A throwing beforeMessage checks that the exception leaves readFile instead of being
    // swallowed.
    o.beforeMessage = [] { throw NilObjectException(QStringLiteral("no splash window")); };
    QVERIFY_THROWS_EXCEPTION(NilObjectException, PrefsStore::readFile(o));
    // The first recovery had kept the file before it failed.
    QCOMPARE(readAll(f.current() + QStringLiteral(".bak")), QByteArray("broken"));
}

void TestPrefsStore::fileThatCannotBeReadIsLeftUntouched_data()
{
    // A FIFO at the preferences path froze the program at start-up.
    HostileFiles::addRefusedRows(16);
}

void TestPrefsStore::fileThatCannotBeReadIsLeftUntouched()
{
    QFETCH(HostileFiles::Kind, kind);
    QFETCH(QString, reason);
    ScriptedServices services;
    services.messageAnswers = {1};
    Fixture f;
    // Puts an object of the row's kind at the current path, bounded by the preferences read limit.
    QVERIFY(HostileFiles::make(f.current(), kind, ReadLimit::Preferences));
    const QFileInfo before(f.current());
    // A valid file at the older location; the test expects Unopenable, not a read of this file.
    QVERIFY(f.put(f.older(), fileOf(userSets())));
    withUserLists(f.stored);

    ReadOutcome outcome = ReadOutcome::Read;
    // outcome is captured by reference because the lambda returns nothing.
    QVERIFY(HostileFiles::answersInTime(f.current(), [&] { outcome = PrefsStore::readFile(f.options()); }));
    QCOMPARE(outcome, ReadOutcome::Unopenable);
    QVERIFY(holdsFactoryTexts(f.stored));
    QCOMPARE(f.stored[0]->PipeType, userSets()[0]->PipeType);
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages.first().message, readMessage);
    const QString explanation = services.messages.first().explanation;
    // The explanation has to carry both the row's reason and the path.
    QVERIFY2(explanation.contains(reason) && explanation.contains(f.current()), qPrintable(explanation));
    QCOMPARE(f.log, (QStringList{QStringLiteral("apply"), QStringLiteral("hide")}));
    const QFileInfo after(f.current());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.size(), before.size());
    // Nothing was moved aside, and kind and size match the snapshot, so the object is left as it
    // was.
    QVERIFY(!QFileInfo::exists(f.current() + QStringLiteral(".bak")));
    QVERIFY(!PrefsStore::mayWriteBack(outcome));
}

void TestPrefsStore::runningOutOfMemoryIsNoCorruptFile()
{
    ScriptedServices services;
    services.messageAnswers = {1};
    Fixture f;
    const QByteArray user = fileOf(userSets());
    QVERIFY(f.put(f.current(), user));
    ReadOutcome outcome = ReadOutcome::Read;
    {
        // Scoped to this block, so only this one read runs with noMemory in place.
        HostileFiles::XmlParserOutOfMemory noMemory;
        outcome = PrefsStore::readFile(f.options());
    }
    // Running out of memory is reported as Unopenable, so the file is never treated as corrupt and
    // replaced.
    QCOMPARE(outcome, ReadOutcome::Unopenable);
    QVERIFY(holdsFactoryTexts(f.stored));
    QCOMPARE(services.messages.size(), 1);
    QVERIFY2(services.messages.first().explanation.startsWith(QStringLiteral("There is not enough memory")),
             qPrintable(services.messages.first().explanation));
    // The user's file was neither moved aside nor replaced.
    QCOMPARE(readAll(f.current()), user);
    QVERIFY(!QFileInfo::exists(f.current() + QStringLiteral(".bak")));
    QVERIFY(!PrefsStore::mayWriteBack(outcome));
}

void TestPrefsStore::textWithAByteOrderMarkReadsInItsEncoding_data()
{
    QTest::addColumn<QStringConverter::Encoding>("encoding");
    QTest::newRow("UTF-16LE") << QStringConverter::Utf16LE;
    QTest::newRow("UTF-16BE") << QStringConverter::Utf16BE;
    QTest::newRow("UTF-32LE") << QStringConverter::Utf32LE;
    // UTF-8 with the byte order mark at the front, which the reader must skip.
    QTest::newRow("UTF-8 with its mark") << QStringConverter::Utf8;
}

void TestPrefsStore::textWithAByteOrderMarkReadsInItsEncoding()
{
    QFETCH(QStringConverter::Encoding, encoding);
    ScriptedServices services;
    Fixture f;
    const PrefSets user = userSets();
    // Non-ASCII text, including a character beyond the Basic Multilingual Plane that needs a
    // surrogate pair in UTF-16 and four bytes in UTF-8.
    user[1]->NPAddonLbl = QString::fromUtf8("Tilført 水 𝄞");
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    // fileOf yields UTF-8; the text is decoded and re-encoded in the row's encoding, with its mark
    // first.
    QVERIFY(f.put(f.current(), encoder(QString::fromUtf8(fileOf(user)))));
    QCOMPARE(PrefsStore::readFile(f.options()), ReadOutcome::Read);
    QCOMPARE(*f.stored[0], *user[0]);
    QCOMPARE(*f.stored[1], *user[1]);
    QVERIFY(services.messages.isEmpty());
}

void TestPrefsStore::writeFileCreatesTheFolderAndWritesTheWholeText()
{
    ScriptedServices services;
    Fixture f;
    const PrefSets user = userSets();
    // The data folder is absent before the first write, so writeFile must create it.
    QVERIFY(!QFileInfo::exists(f.locations.dataFolder));
    QVERIFY(PrefsStore::writeFile(f.current(), *user[0], *user[1], fixedOptions()));
    QCOMPARE(readAll(f.current()), golden(QStringLiteral("userclasses.plist")));
    // Writing the same sets again gives the same file.
    QVERIFY(PrefsStore::writeFile(f.current(), *user[0], *user[1], fixedOptions()));
    // Matching the same golden bytes shows the second write replaced the file rather than
    // appending to it.
    QCOMPARE(readAll(f.current()), golden(QStringLiteral("userclasses.plist")));
}

void TestPrefsStore::writeFailureShowsTheMessageAndKeepsTheOldFile_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("a file where the identifier folder should be") << 0;
    QTest::newRow("a folder where the file should be") << 1;
    QTest::newRow("a size without inside diameter") << 2;
    QTest::newRow("a coefficient name without value") << 3;
    QTest::newRow("no application-data folder") << 4;
    QTest::newRow("the disk fills part-way through") << 5;
}

void TestPrefsStore::writeFailureShowsTheMessageAndKeepsTheOldFile()
{
    QFETCH(int, fault);
    ScriptedServices services;
    services.messageAnswers = {1};
    Fixture f;
    PrefSets sets = userSets();
    QString path = f.current();
    const QByteArray oldFile = fileOf(factorySets());
    switch (fault) {
    // A plain file at the folder's path, so the folder the file belongs in cannot be made.
    case 0: QVERIFY(f.put(QFileInfo(path).absolutePath(), "in the way")); break;
    case 1: QVERIFY(QDir().mkpath(path)); break;
    case 2:
        // Clearing the ID list leaves sizes without matching inside diameters.
        sets[1]->PipeType[0].ID.clear();
        QVERIFY(f.put(path, oldFile));
        break;
    case 3:
        // Leaves one more coefficient name than values.
        sets[0]->PipeCoeff_Values.removeLast();
        QVERIFY(f.put(path, oldFile));
        break;
    // Default-constructed locations, so the path has no application-data folder.
    case 4: path = PrefsFile::Locations{}.currentFile(); break;
    case 5: QVERIFY(f.put(path, oldFile)); break;
    }

    int hidden = 0;
    {
        // The new text is longer than the old file, so only a cut-off copy fits.
        FileSizeLimit limit(fault == 5 ? oldFile.size() : RLIM_INFINITY);
        // The limit must take effect even when set to RLIM_INFINITY in the other rows.
        QVERIFY(limit.active());
        QVERIFY(!PrefsStore::writeFile(path, *sets[0], *sets[1], fixedOptions(), [&] { ++hidden; }));
    }
    // The callback passed to writeFile runs exactly once before the message.
    QCOMPARE(hidden, 1);
    QCOMPARE(services.messages.size(), 1);
    const MessageBoxRequest& m = services.messages.first();
    QCOMPARE(m.message, QStringLiteral("An error occurred in section Prefs_WriteFile"));
    QVERIFY(!m.explanation.isEmpty());
    QCOMPARE(m.actionCaption, QStringLiteral("OK"));
    QCOMPARE(m.cancelCaption, QString());
    QCOMPARE(m.alternateCaption, QString());
    QCOMPARE(m.icon, 2);
    QVERIFY(!m.parent);
    if (fault == 5)
        QVERIFY2(m.explanation.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(m.explanation));
    if (fault == 2 || fault == 3 || fault == 5)
        QCOMPARE(readAll(path), oldFile);
    if (fault == 0)
        QCOMPARE(readAll(QFileInfo(path).absolutePath()), QByteArray("in the way"));
}

void TestPrefsStore::writeThenReadKeepsHostileTexts()
{
    ScriptedServices services;
    Fixture f;
    PrefSets sets = userSets();
    // A closing tag and a new element inside a text; the round trip has to keep it as plain text.
    sets[0]->AddonLbl = QStringLiteral("</addonlbl><valve>Injected</valve>");
    sets[1]->NPAddonLbl = QString::fromUtf8("Tilført & «ekstra» '<b>'");
    sets[0]->PipeType[1].Name = QStringLiteral("</name></PipeType><PipeType name=\"0\"><name>x");
    sets[1]->PipeType[0].Size = {QStringLiteral("63 & <up>")};
    // Already an entity reference, so it must be escaped again rather than read back as a bare
    // ampersand.
    sets[0]->PipeCoeff_Names[1] = QStringLiteral("&amp; literally");
    QVERIFY(PrefsStore::writeFile(f.current(), *sets[0], *sets[1], fixedOptions()));
    QCOMPARE(PrefsStore::readFile(f.options()), ReadOutcome::Read);
    QCOMPARE(*f.stored[0], *sets[0]);
    QCOMPARE(*f.stored[1], *sets[1]);
}

// A QCoreApplication is enough: message boxes only go through ScriptedServices, which records
// them.
QTEST_GUILESS_MAIN(TestPrefsStore)
#include "tst_prefsstore.moc"
