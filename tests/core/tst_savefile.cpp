// Reading and writing whole files: bounded reads of hostile files, saves
// killed at random moments, and the text encodings every reader accepts.
#include "engine/core/savefile.h"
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
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using HostileFiles::Kind;

namespace {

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
    static const QRegularExpression pattern(QStringLiteral("^(.*)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch m = pattern.match(name);
    return m.hasMatch() && m.captured(1) == target;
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
    void damagedFileIsKeptBesideByCopyOrRename_data();
    void damagedFileIsKeptBesideByCopyOrRename();
    void saveTouchesNoOtherFileBeside();
    void saveKeepsPermissionsAndLinks();
    void saveToADeviceOrPipeWritesItAsItStands_data();
    void saveToADeviceOrPipeWritesItAsItStands();
    void saveKilledAtRandomMomentsLeavesAWholeFileAndNoCutOffStray();
};

void TestSaveFile::readRefusesWhatIsNoFileOfItsSize_data() { HostileFiles::addRefusedRows(16); }

void TestSaveFile::readRefusesWhatIsNoFileOfItsSize()
{
    QFETCH(Kind, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    QVERIFY(HostileFiles::make(path, kind, 16 * ReadLimit::MB));
    QByteArray bytes = "before";
    QString error;
    bool read = true;
    QVERIFY(HostileFiles::answersInTime(path, [&] { read = readWholeFile(path, 16 * ReadLimit::MB, bytes, error); }));
    QVERIFY(!read);
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QCOMPARE(bytes, QByteArray("before"));
}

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
    const QString text = QString::fromUtf8("<a>Zürich 水 𝄞</a>");
    const auto encoded = [&](QStringConverter::Encoding e) {
        QStringEncoder encoder(e, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder(text));
    };
    QTest::newRow("UTF-16LE") << encoded(QStringConverter::Utf16LE) << text.toUtf8();
    QTest::newRow("UTF-16BE") << encoded(QStringConverter::Utf16BE) << text.toUtf8();
    QTest::newRow("UTF-32LE") << encoded(QStringConverter::Utf32LE) << text.toUtf8();
    QTest::newRow("UTF-32BE") << encoded(QStringConverter::Utf32BE) << text.toUtf8();
    QTest::newRow("UTF-8 mark dropped") << encoded(QStringConverter::Utf8) << text.toUtf8();
    QTest::newRow("no mark: unchanged") << text.toUtf8() << text.toUtf8();
    QTest::newRow("no mark, not UTF-8: unchanged") << QByteArray("Caf\xE9") << QByteArray("Caf\xE9");
    QTest::newRow("UTF-16 without a mark: unchanged") << QByteArray("a\0b\0", 4) << QByteArray("a\0b\0", 4);
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestSaveFile::markedTextsBecomeUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, utf8);
    QCOMPARE(utf8FromMarkedText(bytes), utf8);
}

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

void TestSaveFile::damagedFileIsKeptBesideByCopyOrRename_data()
{
    QTest::addColumn<KeepDamaged>("how");
    QTest::addColumn<bool>("staysInPlace");
    QTest::newRow("copy") << KeepDamaged::Copy << true;
    QTest::newRow("rename") << KeepDamaged::Rename << false;
}

void TestSaveFile::damagedFileIsKeptBesideByCopyOrRename()
{
    QFETCH(KeepDamaged, how);
    QFETCH(bool, staysInPlace);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.plist"));
    QVERIFY(writeBytes(path, "broken"));
    QVERIFY(writeBytes(path + QStringLiteral(".bak"), "older backup"));
    QString error;
    QCOMPARE(keepDamagedBeside(path, how, error), path + QStringLiteral(".bak"));
    QCOMPARE(readAllBytes(path + QStringLiteral(".bak")), QByteArray("broken"));
    QCOMPARE(QFileInfo::exists(path), staysInPlace);

    // A backup that cannot be replaced keeps the file where it is.
    QVERIFY(writeBytes(path, "broken again"));
    QVERIFY(QFile::remove(path + QStringLiteral(".bak")));
    QVERIFY(QDir().mkpath(path + QStringLiteral(".bak/inside")));
    QCOMPARE(keepDamagedBeside(path, how, error), QString());
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAllBytes(path), QByteArray("broken again"));
}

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

void TestSaveFile::saveKeepsPermissionsAndLinks()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("real.qzi"));
    const QString link = dir.filePath(QStringLiteral("link.qzi"));
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(target, link));
    QString error;
    QVERIFY2(saveWholeFile(link, "new", error), qPrintable(error));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAllBytes(target), QByteArray("new"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);
}

void TestSaveFile::saveToADeviceOrPipeWritesItAsItStands_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("reason");
    // A save file renamed over a device node would put a regular file in its place.
    QTest::newRow("full device") << "full" << false << QString::fromLocal8Bit(std::strerror(ENOSPC));
    QTest::newRow("null device") << "null" << true << QString();
    // Never waited on: nobody will ever read it.
    QTest::newRow("pipe nobody reads") << "fifo" << false << QString::fromLocal8Bit(std::strerror(ENXIO));
}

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
    QVERIFY(timer.elapsed() < 5000);
    if (!written) {
        QVERIFY2(error.contains(QLatin1String("out.pdf")), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QVERIFY(kind == QLatin1String("fifo") ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
}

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
    QVERIFY(saveWholeFile(path, first, error));
    QStringList expected = kDecoys;
    expected << QStringLiteral("p.qzi");
    expected.sort();

    QRandomGenerator random(20261212);
    int straysLeft = 0;
    constexpr int kKills = 150;
    for (int round = 0; round < kKills; ++round) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            QString childError;
            for (int i = 0;; ++i)
                if (!saveWholeFile(path, i % 2 ? first : second, childError))
                    ::_exit(1);
        }
        ::usleep(random.bounded(200u, 20000u));
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status)); // it was saving, not failing

        const QByteArray now = readAllBytes(path);
        QVERIFY2(now == first || now == second,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
        // The temporary file has no name while it is written, so a kill can
        // leave one only between its link and the rename: then it is whole.
        for (const QString& name : entries(dir.path())) {
            if (expected.contains(name))
                continue;
            QVERIFY2(isQtTempName(name, QStringLiteral("p.qzi")), qPrintable(name));
            const QByteArray stray = readAllBytes(dir.filePath(name));
            QVERIFY2(stray == first || stray == second,
                     qPrintable(QStringLiteral("round %1: %2 holds %3 bytes").arg(round).arg(name).arg(stray.size())));
            QVERIFY(QFile::remove(dir.filePath(name)));
            ++straysLeft;
        }
        QVERIFY2(saveWholeFile(path, round % 2 ? first : second, error), qPrintable(error));
        QCOMPARE(entries(dir.path()), expected);
        QVERIFY(readAllBytes(path) == (round % 2 ? first : second));
    }
    QVERIFY(saveWholeFile(path, last, error));
    QCOMPARE(readAllBytes(path), last);
    qInfo("%d of %d kills fell between the link and the rename and left a whole copy", straysLeft, kKills);
}

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
