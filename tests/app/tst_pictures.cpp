// The installed pictures: each opens, is kept once opened, and a missing one
// is tried again at the next request.
#include "draw/surface/pictures.h"
#include "engine/core/installedfiles.h"
#include "support/fixtures.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using Accessor = const QImage& (*)();
// Registers the function-pointer type so it can be used as a QTest column.
Q_DECLARE_METATYPE(Accessor)

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void eachPicture_data();
    void eachPictureOpensAtItsSizeAndIsKept();
    void eachPictureMissingIsTriedAgain();
    void eachPictureMissingIsTriedAgain_data() { eachPicture_data(); }
    void eachPictureOpensAtItsSizeAndIsKept_data() { eachPicture_data(); }
    void bothOfAPairAreKeptAtOnce();
};

// Runs after each test. It clears the folder and every kept picture, so no row sees a picture
// loaded by an earlier row.
void TestPictures::cleanup()
{
    InstalledFiles::setFolder({});
    Pictures::resetForTests();
}

// Both data-driven tests share these rows: the accessor, its file name under pictures/, and the
// expected pixel size.
void TestPictures::eachPicture_data()
{
    QTest::addColumn<Accessor>("accessor");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    // Sizes of the places that show them: the splash window, the logo canvas,
    // the caption canvas beside the chart, and 0.2 x 2 inches at 600 dpi.
    QTest::newRow("splash") << Accessor(&TZSplash_2018) << "TZSplash_2018.jpg" << QSize(639, 477);
    QTest::newRow("logo") << Accessor(&QuenmarLogo_01) << "QuenmarLogo_01.jpg" << QSize(153, 154);
    QTest::newRow("screen feet") << Accessor(&TDH_Mac_Feet) << "TDH_Mac_Feet.png" << QSize(21, 210);
    QTest::newRow("screen metres") << Accessor(&TDH_Mac_Meters) << "TDH_Mac_Meters.png" << QSize(21, 210);
    QTest::newRow("print feet") << Accessor(&Print_TDH_Feet) << "Print_TDH_Feet.png" << QSize(120, 1200);
    QTest::newRow("print metres") << Accessor(&Print_TDH_Meters) << "Print_TDH_Meters.png" << QSize(120, 1200);
}

// Only the one file is copied into a fresh folder. The first call must load it, and the second
// call, made after the file is deleted, must return the same object with the same cache key.
void TestPictures::eachPictureOpensAtItsSizeAndIsKept()
{
    QFETCH(Accessor, accessor);
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QString shipped = Fixtures::sourcePath(QStringLiteral("resources"));
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pictures")));
    QVERIFY(
        QFile::copy(shipped + QStringLiteral("/pictures/") + file, dir.filePath(QStringLiteral("pictures/") + file)));
    InstalledFiles::setFolder(dir.path());
    const QImage& first = accessor();
    QVERIFY(!first.isNull());
    QCOMPARE(first.size(), size);
    // Kept: the file can go, the same picture comes back.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("pictures/") + file)));
    const QImage& second = accessor();
    QCOMPARE(&second, &first);
    QCOMPARE(second.cacheKey(), first.cacheKey());
}

// A missing or unreadable file gives a null image that is not kept. A later call loads the real
// file once it appears.
void TestPictures::eachPictureMissingIsTriedAgain()
{
    QFETCH(Accessor, accessor);
    QFETCH(QString, file);
    QTemporaryDir dir;
    InstalledFiles::setFolder(dir.path());
    QVERIFY(accessor().isNull());
    QVERIFY(accessor().isNull());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pictures")));
    // An unreadable file is no picture either.
    QFile broken(dir.filePath(QStringLiteral("pictures/") + file));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    QVERIFY(accessor().isNull());
    QVERIFY(QFile::remove(broken.fileName()));
    const QString shipped = Fixtures::sourcePath(QStringLiteral("resources/pictures/") + file);
    QVERIFY(QFile::copy(shipped, broken.fileName()));
    QVERIFY(!accessor().isNull());
}

// Loading one picture of the pair must not drop the other. Each keeps its own cache key across
// repeated calls.
void TestPictures::bothOfAPairAreKeptAtOnce()
{
    InstalledFiles::setFolder(Fixtures::sourcePath(QStringLiteral("resources")));
    const qint64 feet = TDH_Mac_Feet().cacheKey();
    const qint64 metres = TDH_Mac_Meters().cacheKey();
    QVERIFY(feet != metres);
    QCOMPARE(TDH_Mac_Feet().cacheKey(), feet);
    QCOMPARE(TDH_Mac_Meters().cacheKey(), metres);
}

int main(int argc, char** argv)
{
    // Only images are used, so a QGuiApplication is created rather than a widget application.
    QGuiApplication app(argc, argv);
    TestPictures test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pictures.moc"
