// Reading and writing whole files: bounded reads of hostile files, saves
// killed at random moments, and the text encodings every reader accepts.
#include "engine/core/savefile.h"
#include "support/fileacl.h"
#include "support/filesizelimit.h"
#include "support/hostilefiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using HostileFiles::Kind;

namespace {

// True only when the file opens and every byte is written. WriteOnly truncates, so an empty array
// empties an existing file.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, so a missing file fails any compare with
// non-empty content.
QByteArray readAllBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Lists only files, including hidden ones and system entries such as device nodes and FIFOs.
// Sorting by name lets a sorted expected list compare directly.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Names a save must never remove: another file's temporary files, names
// that look like temporary files of this one (other writers', or left by
// older versions of this program), and a backup.
const QStringList kDecoys = {
    QStringLiteral("other.qzi.tarvosel-save-AbC123"),
    QStringLiteral("p.qzi.tarvosel-save-AbC12"),
    QStringLiteral("p.qzi.tarvosel-save-AbC1234"),
    QStringLiteral("p.qzi.tarvosel-save-AbC-12"),
    QStringLiteral("p.qzi.backup"),
    QStringLiteral("p.qzi.AbC123"),
    QStringLiteral("xp.qzi.tarvosel-save-AbC123"),
    QStringLiteral("p.qzi.tarvosel-save-Zz09aB"),
    QStringLiteral("p.qzi.tarvosel-save-000000"),
};

// What a save killed between QSaveFile's link of its finished temporary file
// and the rename leaves: the new file whole, under "<name>.XXXXXX".
bool isQtTempName(const QString& name, const QString& target)
{
    // The name must be the target, a dot and exactly six letters or digits. "p.qzi.AbC123" matches
    // for "p.qzi"; "p.qzi.tarvosel-save-AbC123" and "xp.qzi.AbC123" do not.
    static const QRegularExpression pattern(QStringLiteral("^(.*)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch m = pattern.match(name);
    return m.hasMatch() && m.captured(1) == target;
}

// Users and groups of a shared folder, by number: no account needs to exist.
constexpr uid_t kUser = 42001;
// kUser's primary group, set with setgid in saveAsUser before the user id changes.
constexpr gid_t kUserGroup = 42001;
// The ACL texts in the data rows name kUser and kColleague by these same numbers, 42001 and 42002.
constexpr uid_t kColleague = 42002;
constexpr gid_t kColleagueGroup = 42002;
constexpr gid_t kTeam = 42010; // both are members

// What saveAsUser's child reports. started is false when the child could not be made, could not
// take on the user or the limit, or ended other than with exit code 0 or 1.
struct SaveResult {
    bool started = false;
    bool saved = false;
    // The child's error text, passed back through the pipe; empty when the save reported none.
    QString error;
};

// Saves as kUser (member of kTeam) in a child process, under a file-size
// limit when `limit` is not 0.
SaveResult saveAsUser(const QString& path, const QByteArray& bytes, rlim_t limit)
{
    // The pipe carries the child's error text back, since after fork the child's QString lives in
    // a separate address space.
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    // Forking keeps the change of user and of file-size limit to the child, so the test process
    // stays root for later rows.
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0) {
        ::close(channel[0]);
        // setgroups and setgid must come before setuid, because once the user id is no longer root
        // the process may not change its groups. kTeam is the only supplementary group.
        const gid_t groups[] = {kTeam};
        // Exit code 3 marks a setup failure. The parent treats any exit code above 1 as a child
        // that never got to save.
        if (::setgroups(1, groups) != 0 || ::setgid(kUserGroup) != 0 || ::setuid(kUser) != 0)
            ::_exit(3);
        if (limit != 0) {
            // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
            // child, so the save can report it.
            std::signal(SIGXFSZ, SIG_IGN);
            // Only the soft limit is lowered: getrlimit fills in the hard limit, so setrlimit
            // keeps it as it was.
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = limit;
            if (::setrlimit(RLIMIT_FSIZE, &r) != 0)
                ::_exit(3);
        }
        QString error;
        const bool saved = saveWholeFile(path, bytes, error);
        const QByteArray text = error.toUtf8();
        // told is true when the whole text went into the pipe, an empty text included. _exit ends
        // the child without running the exit handlers or static destructors inherited from the
        // test process.
        const bool told = ::write(channel[1], text.constData(), static_cast<size_t>(text.size())) == text.size();
        ::_exit(told ? (saved ? 0 : 1) : 3);
    }
    ::close(channel[1]);
    QByteArray said;
    char buffer[512];
    // read returns 0 only after every write end is closed. The parent closed its copy above, and
    // the child's copy closes when it exits. EINTR is retried; any other error ends the reading.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        said.append(buffer, n);
    }
    ::close(channel[0]);
    int status = 0;
    // A child killed by a signal, or one that exited with code 3, leaves started false.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return {};
    // Exit code 0 means saved; 1 means refused, with the error text already read.
    return {true, WEXITSTATUS(status) == 0, QString::fromUtf8(said)};
}

// Sets owner, group and mode; both calls must succeed, and changing the owner needs root.
bool give(const QString& path, uid_t owner, gid_t group, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    return ::chown(native.constData(), owner, group) == 0 && ::chmod(native.constData(), mode) == 0;
}

} // namespace

class TestSaveFile : public QObject {
    Q_OBJECT
private slots:
    void readRefusesWhatIsNoFileOfItsSize_data();
    void readRefusesWhatIsNoFileOfItsSize();
    void readTakesAFileUpToItsLimit();
    void markedTextsBecomeUtf8_data();
    void markedTextsBecomeUtf8();
    void invalidUtf8ReadsAsLatin1_data();
    void invalidUtf8ReadsAsLatin1();
    void damagedFileIsKeptBesideAsAFileOfItsOwn_data();
    void damagedFileIsKeptBesideAsAFileOfItsOwn();
    void backupThatCannotBeWrittenLeavesTheFile();
    void saveTouchesNoOtherFileBeside();
    void saveKeepsPermissionsAndLinks();
    void saveKeepsTheFilesOwnAttributes();
    void saveToADeviceOrPipeWritesItAsItStands_data();
    void saveToADeviceOrPipeWritesItAsItStands();
    void saveKilledAtRandomMomentsLeavesAWholeFileAndNoCutOffStray();
    void saveFailingPartWayNamesTheSystemsReason_data();
    void saveFailingPartWayNamesTheSystemsReason();
    void saveByAnotherUserKeepsOwnerGroupAndOldFile_data();
    void saveByAnotherUserKeepsOwnerGroupAndOldFile();
    void saveByAUserKeepsTheAclAndEveryName_data();
    void saveByAUserKeepsTheAclAndEveryName();
};

// Rows come from HostileFiles and give each file kind together with the reason text the refusal
// must contain.
void TestSaveFile::readRefusesWhatIsNoFileOfItsSize_data() { HostileFiles::addRefusedRows(16); }

// Each hostile kind must be refused within the time answersInTime allows. The error must name the
// reason and the native path, and the output array must stay untouched.
void TestSaveFile::readRefusesWhatIsNoFileOfItsSize()
{
    QFETCH(Kind, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    QVERIFY(HostileFiles::make(path, kind, 16 * ReadLimit::MB));
    // The preset content shows that a refused read leaves the caller's array as it was.
    QByteArray bytes = "before";
    QString error;
    bool read = true;
    QVERIFY(HostileFiles::answersInTime(path, [&] { read = readWholeFile(path, 16 * ReadLimit::MB, bytes, error); }));
    QVERIFY(!read);
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QCOMPARE(bytes, QByteArray("before"));
}

// The limit is inclusive: a 1000-byte file reads at limit 1000 and is refused at 999 with the
// exact message. An empty file reads as an empty success, and a missing one fails to open.
void TestSaveFile::readTakesAFileUpToItsLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    const QByteArray content(1000, 'x');
    QVERIFY(writeBytes(path, content));
    QByteArray bytes;
    QString error;
    QVERIFY(readWholeFile(path, 1000, bytes, error));
    QCOMPARE(bytes, content);
    // One byte above the limit (boundary).
    QVERIFY(!readWholeFile(path, 999, bytes, error));
    QCOMPARE(error, u'"' + QDir::toNativeSeparators(path) + QStringLiteral("\" is larger than 999 bytes"));
    QVERIFY(writeBytes(path, {}));
    QVERIFY(readWholeFile(path, 1000, bytes, error));
    QVERIFY(bytes.isEmpty());
    QVERIFY(!readWholeFile(dir.filePath(QStringLiteral("none")), 1000, bytes, error));
    QVERIFY2(error.startsWith(QStringLiteral("Could not open")), qPrintable(error));
}

void TestSaveFile::markedTextsBecomeUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("utf8");
    // The text mixes ASCII with characters of two, three and four UTF-8 bytes. The last one needs
    // a surrogate pair in UTF-16, so multi-unit characters are covered in every encoding.
    const QString text = QString::fromUtf8("<a>Zürich 水 𝄞</a>");
    const auto encoded = [&](QStringConverter::Encoding e) {
        // WriteBom puts the encoding's byte order mark in front, and that mark is what each marked
        // row differs by.
        QStringEncoder encoder(e, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder(text));
    };
    QTest::newRow("UTF-16LE") << encoded(QStringConverter::Utf16LE) << text.toUtf8();
    QTest::newRow("UTF-16BE") << encoded(QStringConverter::Utf16BE) << text.toUtf8();
    QTest::newRow("UTF-32LE") << encoded(QStringConverter::Utf32LE) << text.toUtf8();
    QTest::newRow("UTF-32BE") << encoded(QStringConverter::Utf32BE) << text.toUtf8();
    QTest::newRow("UTF-8 mark dropped") << encoded(QStringConverter::Utf8) << text.toUtf8();
    // Without a mark the bytes pass through untouched, whether they are UTF-8, Latin-1 or unmarked
    // UTF-16.
    QTest::newRow("no mark: unchanged") << text.toUtf8() << text.toUtf8();
    QTest::newRow("no mark, not UTF-8: unchanged") << QByteArray("Caf\xE9") << QByteArray("Caf\xE9");
    // The explicit length of 4 keeps the zero bytes; the C-string constructor would stop at the
    // first one.
    QTest::newRow("UTF-16 without a mark: unchanged") << QByteArray("a\0b\0", 4) << QByteArray("a\0b\0", 4);
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestSaveFile::markedTextsBecomeUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, utf8);
    QCOMPARE(utf8FromMarkedText(bytes), utf8);
}

// Valid UTF-8 decodes as UTF-8. Any invalid input is read whole as Latin-1, so "ab\xC3", cut off
// inside a sequence, becomes three characters, one per byte.
void TestSaveFile::invalidUtf8ReadsAsLatin1_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("valid UTF-8") << QByteArray("Caf\xC3\xA9") << QString::fromUtf8("Café");
    QTest::newRow("Latin-1") << QByteArray("Caf\xE9 \xBD") << QString::fromUtf8("Café ½");
    QTest::newRow("cut-off UTF-8 sequence") << QByteArray("ab\xC3") << QString::fromLatin1("ab\xC3");
}

void TestSaveFile::invalidUtf8ReadsAsLatin1()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(textFromUtf8OrLatin1(bytes), text);
}

// Rows vary how the damaged file is reached, whether an ACL lets a colleague read it, and what
// already sits at the backup name.
void TestSaveFile::damagedFileIsKeptBesideAsAFileOfItsOwn_data()
{
    QTest::addColumn<QString>("name");      // "file", "symlink" (to the file elsewhere) or "hard link"
    QTest::addColumn<QString>("acl");       // setfacl's text for the file; empty: none beyond the mode
    QTest::addColumn<QString>("oldBackup"); // "", "file", or "symlink" to another file
    // clang-format off
    QTest::newRow("a private file, an older backup") << "file" << "" << "file";
    QTest::newRow("a link to the file elsewhere") << "symlink" << "" << "";
    QTest::newRow("a second name of the file elsewhere") << "hard link" << "" << "";
    QTest::newRow("a link, a colleague may read the file") << "symlink" << "u::rw-,u:42002:r--,g::---,m::r--,o::---" << "";
    QTest::newRow("a second name, a colleague may read the file") << "hard link" << "u::rw-,u:42002:r--,g::---,m::r--,o::---" << "";
    QTest::newRow("an older backup that links to another file") << "file" << "" << "symlink";
    // clang-format on
}

// keepDamagedBeside must copy the damaged file to "<name>.bak" beside the name given, return that
// path and leave the file itself alone, with the same inode and link count. The copy must be a new
// single-link file with the same mode bits, ACL and extended attribute.
void TestSaveFile::damagedFileIsKeptBesideAsAFileOfItsOwn()
{
    QFETCH(QString, name);
    QFETCH(QString, acl);
    QFETCH(QString, oldBackup);
    QTemporaryDir dir;
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("kept"))));
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("prefs"))));
    const QString real = dir.filePath(QStringLiteral("kept/prefs.plist"));
    // For link rows the given name lives in "prefs" while the file lives in "kept". The backup
    // therefore lands in a different folder from the file it copies.
    const QString path = name == QLatin1String("file") ? real : dir.filePath(QStringLiteral("prefs/p.plist"));
    const QString backup = path + QStringLiteral(".bak");
    const QString other = dir.filePath(QStringLiteral("kept/other.plist"));
    const QByteArray broken = "<TarvoselPrefs><version>2.19";
    QVERIFY(writeBytes(real, broken));
    // Owner-only permissions give the backup something private to match.
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    // facl's result is null when setfacl could not run or failed.
    if (!acl.isEmpty())
        QVERIFY2(!facl(QStringLiteral("setfacl"), {QStringLiteral("--set"), acl, real}).isNull(),
                 "setfacl failed: is the acl package installed and the temporary folder on a file system with ACLs?");
    const QByteArray comment = "kept in the dotfiles";
    QVERIFY(setAttribute(real, "user.xdg.comment", comment));
    if (name == QLatin1String("symlink"))
        QVERIFY(QFile::link(real, path));
    if (name == QLatin1String("hard link"))
        QCOMPARE(::link(QFile::encodeName(real).constData(), QFile::encodeName(path).constData()), 0);
    if (oldBackup == QLatin1String("file"))
        QVERIFY(writeBytes(backup, "older backup"));
    if (oldBackup == QLatin1String("symlink")) {
        QVERIFY(writeBytes(other, "another file"));
        QVERIFY(QFile::link(other, backup));
    }
    // Inode, link count and ACL are recorded first, to prove afterwards that the file was neither
    // replaced nor moved to another inode.
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(real).constData(), &before), 0);
    const QByteArray aclBefore = aclOf(real);

    QString error;
    QCOMPARE(keepDamagedBeside(path, error), backup);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The damaged file stays as it was, under every name, for a save through its own.
    QCOMPARE(QFileInfo(path).isSymLink(), name == QLatin1String("symlink"));
    QCOMPARE(readAllBytes(path), broken);
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(real).constData(), &after), 0);
    // A rename over the name would bring a new inode and, for a hard link, a lower link count.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_nlink, before.st_nlink);
    // The backup is a file of its own, as private as the file.
    QVERIFY(!QFileInfo(backup).isSymLink());
    QCOMPARE(readAllBytes(backup), broken);
    struct stat kept {};
    QCOMPARE(::stat(QFile::encodeName(backup).constData(), &kept), 0);
    QVERIFY(kept.st_ino != after.st_ino);
    QCOMPARE(kept.st_nlink, nlink_t(1));
    // The mask 07777 also compares the set-id and sticky bits, not only read, write and execute.
    QCOMPARE(kept.st_mode & 07777, after.st_mode & 07777);
    QCOMPARE(aclOf(backup), aclBefore);
    QCOMPARE(attributeOf(backup, "user.xdg.comment"), comment);
    // Writing through a backup that is a symlink would change the file it points to. Replacing the
    // link leaves "another file" as it was.
    if (oldBackup == QLatin1String("symlink"))
        QCOMPARE(readAllBytes(other), QByteArray("another file"));
}

// A backup name taken by a non-empty folder cannot be replaced. keepDamagedBeside returns an empty
// string and names the ".bak" path in its error, and neither the file nor the folder is removed.
void TestSaveFile::backupThatCannotBeWrittenLeavesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.plist"));
    QVERIFY(writeBytes(path, "broken"));
    QVERIFY(QDir().mkpath(path + QStringLiteral(".bak/inside")));
    QString error;
    QCOMPARE(keepDamagedBeside(path, error), QString());
    QVERIFY(error.contains(path + QStringLiteral(".bak")));
    QCOMPARE(readAllBytes(path), QByteArray("broken"));
    QVERIFY(QFileInfo::exists(path + QStringLiteral(".bak/inside")));
}

// A save must remove none of the decoys and leave no temporary file of its own, so afterwards the
// folder holds exactly the decoys and the target.
void TestSaveFile::saveTouchesNoOtherFileBeside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.qzi"));
    for (const QString& decoy : kDecoys)
        QVERIFY(writeBytes(dir.filePath(decoy), "not ours"));
    QStringList expected = kDecoys;
    expected << QStringLiteral("p.qzi");
    expected.sort();
    QString error;
    // The first save creates the file, the second replaces it.
    for (const QByteArray& content : {QByteArray("first"), QByteArray("whole")}) {
        QVERIFY2(saveWholeFile(path, content, error), qPrintable(error));
        QCOMPARE(entries(dir.path()), expected);
        QCOMPARE(readAllBytes(path), content);
    }
    for (const QString& decoy : kDecoys)
        QCOMPARE(readAllBytes(dir.filePath(decoy)), QByteArray("not ours"));
}

// A save through a symlink writes into the file it points to and leaves the link a link. A hard
// link to the same file sees the new content, and the owner-only mode survives both saves.
void TestSaveFile::saveKeepsPermissionsAndLinks()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("real.qzi"));
    const QString link = dir.filePath(QStringLiteral("link.qzi"));
    const QString secondName = dir.filePath(QStringLiteral("job copy.qzi"));
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(target, link));
    QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(secondName).constData()), 0);
    QString error;
    QVERIFY2(saveWholeFile(link, "new", error), qPrintable(error));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAllBytes(target), QByteArray("new"));
    QCOMPARE(readAllBytes(secondName), QByteArray("new"));
    // Saved under its second name too, it stays one file.
    QVERIFY2(saveWholeFile(secondName, "newer", error), qPrintable(error));
    QCOMPARE(readAllBytes(target), QByteArray("newer"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
    // 0600 is the ReadOwner and WriteOwner pair set before the first save.
    QCOMPARE(st.st_mode & 0777, 0600u);
}

// An extended attribute set on the file, as a file manager might set it, must survive a save, and
// no temporary file may remain beside the file.
void TestSaveFile::saveKeepsTheFilesOwnAttributes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.qzi"));
    QVERIFY(writeBytes(path, "old"));
    // A file manager's comment on the file.
    const QByteArray comment = "north field, second issue";
    QVERIFY(setAttribute(path, "user.xdg.comment", comment));
    QString error;
    QVERIFY2(saveWholeFile(path, "new", error), qPrintable(error));
    QCOMPARE(readAllBytes(path), QByteArray("new"));
    QCOMPARE(attributeOf(path, "user.xdg.comment"), comment);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("p.qzi")});
}

// Rows name the special file, whether the save counts as written, and the system reason expected
// when it does not.
void TestSaveFile::saveToADeviceOrPipeWritesItAsItStands_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("reason");
    // A save file renamed over a device node would put a regular file in its place.
    QTest::newRow("full device") << "full" << false << QString::fromLocal8Bit(std::strerror(ENOSPC));
    // The null device accepts and discards the bytes, so the save succeeds.
    QTest::newRow("null device") << "null" << true << QString();
    // Never waited on: nobody will ever read it.
    QTest::newRow("pipe nobody reads") << "fifo" << false << QString::fromLocal8Bit(std::strerror(ENXIO));
}

// The save must write into the device or FIFO where it stands and finish within five seconds. A
// refusal must name the file and the system reason, and afterwards the name must still hold the
// same special file, with nothing else in the folder.
void TestSaveFile::saveToADeviceOrPipeWritesItAsItStands()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    if (kind != QLatin1String("fifo"))
        QVERIFY(HostileFiles::makeDevice(path, kind == QLatin1String("full") ? "full" : "null"));
    else
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    QString error;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(saveWholeFile(path, QByteArray(200 * 1024, 'x'), error), written);
    // A blocking open of a FIFO with no reader would wait forever; the five-second bound turns
    // that into a failure.
    QVERIFY(timer.elapsed() < 5000);
    if (!written) {
        QVERIFY2(error.contains(QLatin1String("out.pdf")), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Both device rows expect a character device; a rename would have left a regular file here.
    QVERIFY(kind == QLatin1String("fifo") ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
}

// Saves are killed at random moments. After each kill the file must hold one whole earlier
// version, and any leftover must carry a Qt temporary name and hold a whole version. A normal save
// must then succeed and leave exactly the expected names.
void TestSaveFile::saveKilledAtRandomMomentsLeavesAWholeFileAndNoCutOffStray()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.qzi"));
    for (const QString& decoy : kDecoys)
        QVERIFY(writeBytes(dir.filePath(decoy), "not ours"));
    // Two versions of different sizes: a cut-off file is neither.
    const QByteArray first(512 * 1024, 'a');
    const QByteArray second(300 * 1024 + 7, 'b');
    const QByteArray last = "the last save";
    QString error;
    // The first version is saved before any kill, so there is always a file to read back.
    QVERIFY(saveWholeFile(path, first, error));
    QStringList expected = kDecoys;
    expected << QStringLiteral("p.qzi");
    expected.sort();

    // A fixed seed makes the kill delays the same on every run, so a failing round can be
    // repeated.
    QRandomGenerator random(20261212);
    int straysLeft = 0;
    constexpr int kKills = 150;
    for (int round = 0; round < kKills; ++round) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child alternates the two versions until it is killed. It exits with 1 only when
            // a save fails, which the WIFSIGNALED check then reports.
            QString childError;
            for (int i = 0;; ++i)
                if (!saveWholeFile(path, i % 2 ? first : second, childError))
                    ::_exit(1);
        }
        ::usleep(random.bounded(200u, 20000u));
        // The kill follows a random wait of 200 microseconds up to just under 20 milliseconds;
        // bounded excludes its upper value.
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status)); // it was saving, not failing

        // A missing file reads as empty and fails this check as well.
        const QByteArray now = readAllBytes(path);
        QVERIFY2(now == first || now == second,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
        // The temporary file has no name while it is written, so a kill can
        // leave one only between its link and the rename: then it is whole.
        for (const QString& name : entries(dir.path())) {
            // Decoys are skipped first because "p.qzi.AbC123" also fits the Qt temporary-name
            // pattern.
            if (expected.contains(name))
                continue;
            QVERIFY2(isQtTempName(name, QStringLiteral("p.qzi")), qPrintable(name));
            const QByteArray stray = readAllBytes(dir.filePath(name));
            QVERIFY2(stray == first || stray == second,
                     qPrintable(QStringLiteral("round %1: %2 holds %3 bytes").arg(round).arg(name).arg(stray.size())));
            // Each stray is removed and counted, so the next compare of the folder sees only what
            // this round's save left.
            QVERIFY(QFile::remove(dir.filePath(name)));
            ++straysLeft;
        }
        // The contents alternate so that every save changes the file, and reading it back shows
        // this save took effect.
        QVERIFY2(saveWholeFile(path, round % 2 ? first : second, error), qPrintable(error));
        QCOMPARE(entries(dir.path()), expected);
        QVERIFY(readAllBytes(path) == (round % 2 ? first : second));
    }
    QVERIFY(saveWholeFile(path, last, error));
    QCOMPARE(readAllBytes(path), last);
    // The count is reported, not checked, because only kills that land between the link and the
    // rename leave a stray.
    qInfo("%d of %d kills fell between the link and the rename and left a whole copy", straysLeft, kKills);
}

void TestSaveFile::saveFailingPartWayNamesTheSystemsReason_data()
{
    QTest::addColumn<bool>("older");
    QTest::newRow("over an older file") << true;
    QTest::newRow("a new file") << false;
}

// A write that stops part-way is no error to QFileDevice, which then has
// only "Unknown error" to say; the system's reason comes with the next write.
void TestSaveFile::saveFailingPartWayNamesTheSystemsReason()
{
    QFETCH(bool, older);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.qzi"));
    const QByteArray old = "the older project";
    if (older)
        QVERIFY(writeBytes(path, old));
    QString error;
    bool saved = true;
    {
        // The limit applies only inside this block, around the one save. Writing 100 KiB against a
        // 16 KiB limit makes the write stop part-way.
        FileSizeLimit limit(16 * 1024);
        // active() confirms the limit took effect; without it the save would succeed, and the
        // checks below would fail for an unrelated reason.
        QVERIFY(limit.active());
        saved = saveWholeFile(path, QByteArray(100 * 1024, 'n'), error);
    }
    QVERIFY(!saved);
    QVERIFY2(error.contains(QLatin1String("p.qzi")), qPrintable(error));
    // The error must carry the system's EFBIG text, not QFileDevice's generic one.
    QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
    // A failed save leaves no part-written file. The folder keeps only the older file, or nothing
    // when there was none, and the older content stays.
    QCOMPARE(entries(dir.path()), older ? QStringList{QStringLiteral("p.qzi")} : QStringList{});
    if (older)
        QCOMPARE(readAllBytes(path), old);
}

// Each row sets folder and file ownership and modes, an optional file-size limit for the saving
// user, and the errno expected when the save is refused.
void TestSaveFile::saveByAnotherUserKeepsOwnerGroupAndOldFile_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<uint>("folderOwner");
    QTest::addColumn<uint>("folderGroup");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<uint>("fileOwner");
    QTest::addColumn<uint>("fileGroup");
    QTest::addColumn<uint>("sizeLimit"); // 0: none
    QTest::addColumn<int>("refusal");    // 0: saved, else the errno said
    // clang-format off
    QTest::newRow("colleague's group-writable file in the team's folder")
        << 0775 << 0u << uint(kTeam) << 0664 << uint(kColleague) << uint(kTeam) << 0u << 0;
    QTest::newRow("colleague's file writable by all")
        << 0775 << 0u << uint(kTeam) << 0666 << uint(kColleague) << uint(kColleagueGroup) << 0u << 0;
    QTest::newRow("own file of the team's group")
        << 0775 << 0u << uint(kTeam) << 0640 << uint(kUser) << uint(kTeam) << 0u << 0;
    // The folder is read-only and owned by the user, so no new file can be made beside the target,
    // yet the row still expects a save.
    QTest::newRow("own file in a read-only folder")
        << 0555 << uint(kUser) << uint(kUserGroup) << 0644 << uint(kUser) << uint(kUserGroup) << 0u << 0;
    // A file the user may only read is refused with EACCES.
    QTest::newRow("colleague's file the user may only read")
        << 0775 << 0u << uint(kTeam) << 0644 << uint(kColleague) << uint(kTeam) << 0u << EACCES;
    // 16384 bytes is below the 100 KiB the save writes, so both size-limited rows expect EFBIG and
    // the old content.
    QTest::newRow("own file in a read-only folder, past a size limit")
        << 0555 << uint(kUser) << uint(kUserGroup) << 0644 << uint(kUser) << uint(kUserGroup) << 16384u << EFBIG;
    QTest::newRow("colleague's file, past a size limit")
        << 0775 << 0u << uint(kTeam) << 0664 << uint(kColleague) << uint(kTeam) << 16384u << EFBIG;
    // clang-format on
}

// Needs root, both to give files to other users and to let the child become kUser. Afterwards the
// file must hold the new bytes, or the old ones on refusal, keep the owner, group and mode set
// here, and be the only name in the folder.
void TestSaveFile::saveByAnotherUserKeepsOwnerGroupAndOldFile()
{
    QFETCH(int, folderMode);
    QFETCH(uint, folderOwner);
    QFETCH(uint, folderGroup);
    QFETCH(int, fileMode);
    QFETCH(uint, fileOwner);
    QFETCH(uint, fileGroup);
    QFETCH(uint, sizeLimit);
    QFETCH(int, refusal);
    if (::geteuid() != 0)
        QSKIP("acting as two users needs root");
    QTemporaryDir dir;
    // QTemporaryDir makes its folder private to its creator; owner root with mode 0755 lets kUser
    // reach the shared folder inside it.
    QVERIFY(give(dir.path(), 0, 0, 0755));
    const QString folder = dir.filePath(QStringLiteral("shared"));
    const QString path = folder + QStringLiteral("/team.qzi");
    const QByteArray old = "the colleague's project\n";
    const QByteArray next(100 * 1024, 'n');
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(writeBytes(path, old));
    QVERIFY(give(path, fileOwner, fileGroup, static_cast<mode_t>(fileMode)));
    QVERIFY(give(folder, folderOwner, folderGroup, static_cast<mode_t>(folderMode)));

    const SaveResult result = saveAsUser(path, next, sizeLimit);
    QVERIFY(result.started);
    // saved must be true exactly for the rows with no refusal.
    QCOMPARE(result.saved, refusal == 0);
    if (refusal != 0) {
        QVERIFY2(result.error.contains(QLatin1String("team.qzi")), qPrintable(result.error));
        QVERIFY2(result.error.contains(QString::fromLocal8Bit(std::strerror(refusal))), qPrintable(result.error));
    } else {
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    }
    QCOMPARE(readAllBytes(path), refusal == 0 ? next : old);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(uint(st.st_uid), fileOwner);
    QCOMPARE(uint(st.st_gid), fileGroup);
    // The mask 07777 makes a lost or added set-id or sticky bit fail as well.
    QCOMPARE(int(st.st_mode & 07777), fileMode);
    QCOMPARE(entries(folder), QStringList{QStringLiteral("team.qzi")});
}

// Rows cover ACLs naming another user or group, a colleague's file that the ACL opens to the user,
// a folder with a default ACL, and a file with a second name in another folder.
void TestSaveFile::saveByAUserKeepsTheAclAndEveryName_data()
{
    QTest::addColumn<uint>("fileOwner");
    QTest::addColumn<QString>("fileAcl");   // setfacl's text; empty: none beyond the mode
    QTest::addColumn<QString>("folderAcl"); // the folder's default ACL; empty: none
    QTest::addColumn<bool>("secondName");   // a hard link in another folder
    // Local uint copies let the constants go into the uint column of each row as they are.
    const uint user = kUser, colleague = kColleague;
    // clang-format off
    QTest::newRow("own file, a colleague may write it")
        << user << "u::rw-,u:42002:rw-,g::r--,m::rw-,o::---" << "" << false;
    QTest::newRow("own file, a group may only read it")
        << user << "u::rw-,g::rw-,g:42002:r--,m::rw-,o::---" << "" << false;
    QTest::newRow("colleague's file the ACL lets the user write")
        << colleague << "u::rw-,u:42001:rw-,g::r--,m::rw-,o::---" << "" << false;
    // The default ACL would be inherited by a file newly made in the folder, so an unchanged ACL
    // shows the file was not replaced by a new one.
    QTest::newRow("own file without an ACL in a folder that hands one out")
        << user << "" << "u::rw-,u:42002:rwx,g::r-x,m::rwx,o::---" << false;
    QTest::newRow("own file with a second name")
        << user << "" << "" << true;
    QTest::newRow("own file with a second name and an ACL")
        << user << "u::rw-,u:42002:rw-,g::r--,m::rw-,o::---" << "" << true;
    // clang-format on
}

// A save by kUser must keep the file's ACL, owner, group and mode bits. With a second name, it
// must write the one inode both names share.
void TestSaveFile::saveByAUserKeepsTheAclAndEveryName()
{
    QFETCH(uint, fileOwner);
    QFETCH(QString, fileAcl);
    QFETCH(QString, folderAcl);
    QFETCH(bool, secondName);
    if (::geteuid() != 0)
        QSKIP("acting as two users needs root");
    QTemporaryDir dir;
    QVERIFY(give(dir.path(), 0, 0, 0755));
    const QString folder = dir.filePath(QStringLiteral("shared"));
    const QString job = dir.filePath(QStringLiteral("job"));
    const QString path = folder + QStringLiteral("/team.qzi");
    const QString copy = job + QStringLiteral("/team.qzi");
    const QByteArray next = "the saved project\n";
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QDir().mkdir(job));
    QVERIFY(writeBytes(path, "the old project\n"));
    // Group kTeam and mode 0640 come first. For rows that have an ACL, setfacl --set then replaces
    // it, including the group bits of the mode.
    QVERIFY(give(path, fileOwner, kTeam, 0640));
    if (!fileAcl.isEmpty())
        QVERIFY2(!facl(QStringLiteral("setfacl"), {QStringLiteral("--set"), fileAcl, path}).isNull(),
                 "setfacl failed: is the acl package installed and the temporary folder on a file system with ACLs?");
    // -d sets the folder's default ACL, which only files created afterwards inherit.
    if (!folderAcl.isEmpty())
        QVERIFY(!facl(QStringLiteral("setfacl"), {QStringLiteral("-d"), QStringLiteral("--set"), folderAcl, folder})
                     .isNull());
    if (secondName)
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(copy).constData()), 0);
    // Both folders go to root with group kTeam and mode 0775, so kUser can create files there
    // through the team group.
    QVERIFY(give(folder, 0, kTeam, 0775));
    QVERIFY(give(job, 0, kTeam, 0775));
    const QByteArray aclBefore = aclOf(path);
    // Every row expects ACL text here, mode-only files included; an empty result would make the
    // later compare prove nothing.
    QVERIFY(!aclBefore.isEmpty());
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);

    const SaveResult result = saveAsUser(path, next, 0);
    QVERIFY(result.started);
    QVERIFY2(result.saved, qPrintable(result.error));

    QCOMPARE(readAllBytes(path), next);
    QCOMPARE(aclOf(path), aclBefore);
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    // The second name, in another folder, must read the new content from the same inode, with a
    // link count of 2, so the save wrote the shared file itself.
    if (secondName) {
        QCOMPARE(readAllBytes(copy), next);
        struct stat other {};
        QCOMPARE(::stat(QFile::encodeName(copy).constData(), &other), 0);
        QCOMPARE(other.st_ino, after.st_ino);
        QCOMPARE(after.st_nlink, nlink_t(2));
    }
    QCOMPARE(entries(folder), QStringList{QStringLiteral("team.qzi")});
}

// Builds main with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
