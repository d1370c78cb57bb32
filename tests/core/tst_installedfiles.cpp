// Which folder the catalogue, help and pictures are read from: beside the
// program first (the build tree), then the installed data folder.
#include "engine/core/installedfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestInstalledFiles : public QObject {
    Q_OBJECT
private slots:
    void besideTheProgramFirstThenTheDataFolder_data();
    void besideTheProgramFirstThenTheDataFolder();
};

void TestInstalledFiles::besideTheProgramFirstThenTheDataFolder_data()
{
    // What lies where: "" nothing, "catalogue" PumpData.xml, "help" Tarvosel_Help.
    QTest::addColumn<QString>("beside");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("fromInstalled");
    // clang-format off
    QTest::newRow("build tree")                  << "catalogue" << ""          << false;
    QTest::newRow("installed tree")              << ""          << "catalogue" << true;
    QTest::newRow("installed help only")         << ""          << "help"      << true;
    QTest::newRow("both: beside wins")           << "help"      << "catalogue" << false;
    QTest::newRow("neither: beside is reported") << ""          << ""          << false;
    // clang-format on
}

void TestInstalledFiles::besideTheProgramFirstThenTheDataFolder()
{
    QFETCH(QString, beside);
    QFETCH(QString, installed);
    QFETCH(bool, fromInstalled);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString bin = root.filePath(QStringLiteral("prefix/bin"));
    // The data folder is found by a relative path from the program folder; the check after placing
    // shows that from prefix/bin it cleans to prefix/share/tarvosel.
    const QString data = QDir::cleanPath(bin + u'/' + InstalledFiles::dataFolderFromProgram());
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(data));
    // Writes an empty PumpData.xml for 'catalogue' or makes a Tarvosel_Help folder for 'help'; any
    // other text, including empty, places nothing. A QVERIFY failure inside the lambda returns
    // only from the lambda, though the test is still marked failed.
    const auto place = [](const QString& folder, const QString& what) {
        if (what == QLatin1String("catalogue")) {
            QFile file(folder + QStringLiteral("/PumpData.xml"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (what == QLatin1String("help")) {
            QVERIFY(QDir(folder).mkdir(QStringLiteral("Tarvosel_Help")));
        }
    };
    place(bin, beside);
    place(data, installed);
    QCOMPARE(data, root.filePath(QStringLiteral("prefix/share/tarvosel")));
    // The program folder wins whenever it holds either file, even if the data folder holds the
    // other; the data folder is chosen only when it holds one and the program folder holds
    // neither, and with neither anywhere the program folder is returned.
    QCOMPARE(InstalledFiles::folderFor(bin), fromInstalled ? data : bin);
}

QTEST_GUILESS_MAIN(TestInstalledFiles)
#include "tst_installedfiles.moc"
