// The exact tier: the results of the sample projects and of the long laterals,
// bit for bit as the golden file holds them. A failure means a result moved;
// if the move is meant, write the file again with the command on its first
// line and say in the commit why the numbers changed.
#include "exactresults.h"
#include "support/scriptedservices.h"

#include <QFile>
#include <QtTest>

class TestExactResults : public QObject {
    Q_OBJECT
private slots:
    void resultsMatchTheGoldenFileBitForBit();
};

void TestExactResults::resultsMatchTheGoldenFileBitForBit()
{
    ScriptedServices services;
    QFile golden(QString::fromUtf8(ExactResults::goldenPath));
    QVERIFY2(golden.open(QIODevice::ReadOnly), ExactResults::goldenPath);
    const QList<QByteArray> expected = golden.readAll().split('\n');
    QCOMPARE(expected.value(0), ExactResults::regenerateLine);
    const QList<QByteArray> actual = ExactResults::dump(ExactResults::regenerateLine).split('\n');
    // Line by line, naming the project of the first line that differs.
    QByteArray section;
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        if (expected.value(i).startsWith('['))
            section = expected.value(i);
        const QByteArray where = section + " line " + QByteArray::number(i + 1);
        QVERIFY2(actual.value(i) == expected.value(i),
                 (where + ": got \"" + actual.value(i) + "\", golden \"" + expected.value(i) + '"').constData());
    }
}

QTEST_GUILESS_MAIN(TestExactResults)
#include "tst_exactresults.moc"
