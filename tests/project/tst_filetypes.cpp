// The three document types, the dialog filters, and the desktop files that
// register the types on Linux.
#include "engine/core/errors.h"
#include "engine/project/filetypes.h"
#include "support/fixtures.h"

#include <QFile>
#include <QtTest>
#include <pugixml.hpp>

namespace {
// Reads a file from the source tree through Fixtures::sourcePath. It returns an empty array when
// the file cannot be opened, so the later parse or comparison fails instead of this helper.
QByteArray sourceFile(const QString& relative)
{
    QFile f(Fixtures::sourcePath(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
} // namespace

class TestFileTypes : public QObject {
    Q_OBJECT
private slots:
    // Runs first: before _Initialize there is no type.
    void noTypeBeforeInitialize();
    void typesCarryTheirAttributes_data();
    void typesCarryTheirAttributes();
    void initializingTwiceKeepsTheTypes();
    void openFilterListsAllThree();
    void dialogFilterOffersEveryTypeAtOnce_data();
    void dialogFilterOffersEveryTypeAtOnce();
    void desktopFilesRegisterTheThreeTypes();
};

// Qt Test runs slots in the order they are declared, which makes this the first one to touch the
// types. The _Initialize call at its end is what every later slot relies on.
void TestFileTypes::noTypeBeforeInitialize()
{
    QVERIFY_THROWS_EXCEPTION(NilObjectException, FileTypes::TarvoselP());
    FileTypes::_Initialize();
}

void TestFileTypes::typesCarryTheirAttributes_data()
{
    // which picks the accessor: 0 for TarvoselP, 1 for PumpDataFile, any other value for
    // TarvoselNPold.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("code");
    // clang-format off
    QTest::newRow("TarvoselP") << 0 << "Tarvosel Pressurized File" << ".qzi" << "qzi";
    QTest::newRow("PumpDataFile") << 1 << "Tarvosel PumpData File" << ".qzp" << "qzp";
    QTest::newRow("TarvoselNPold") << 2 << "Tarvosel Old NonPressurized File" << ".qzn" << "qzn";
    // clang-format on
}

void TestFileTypes::typesCarryTheirAttributes()
{
    QFETCH(int, which);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, code);
    const DocumentType& t = which == 0   ? FileTypes::TarvoselP()
                            : which == 1 ? FileTypes::PumpDataFile()
                                         : FileTypes::TarvoselNPold();
    QCOMPARE(t.name, name);
    QCOMPARE(t.extension, extension);
    QCOMPARE(t.typeCode, code);
    // All three types share this creator code and carry no MIME type. Each is marked imported and
    // conforms to nothing.
    QCOMPARE(t.creatorCode, QStringLiteral("QTZs"));
    QVERIFY(t.mimeType.isEmpty());
    QVERIFY(t.imported);
    QVERIFY(t.conformsTo.isEmpty());
}

void TestFileTypes::initializingTwiceKeepsTheTypes()
{
    // The address is compared, not the contents, so a second _Initialize must keep the same object
    // rather than build a new one.
    const DocumentType* before = &FileTypes::TarvoselP();
    FileTypes::_Initialize();
    QCOMPARE(&FileTypes::TarvoselP(), before);
}

void TestFileTypes::openFilterListsAllThree()
{
    // Each name is followed by ';', including the last one, so the list ends in a semicolon.
    QCOMPARE(FileTypes::All(),
             QStringLiteral("Tarvosel Pressurized File;Tarvosel PumpData File;Tarvosel Old NonPressurized File;"));
}

void TestFileTypes::dialogFilterOffersEveryTypeAtOnce_data()
{
    // filterText is a list of type names like the one All() returns. expected is the Qt
    // file-dialog filter, with entries split by ";;". With several names, a combined entry for all
    // their extensions comes first, followed by one entry per type.
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("open: all three, then each")
        << FileTypes::All()
        << "Tarvosel Pressurized File, Tarvosel PumpData File, Tarvosel Old NonPressurized File (*.qzi *.qzp *.qzn);;"
           "Tarvosel Pressurized File (*.qzi);;Tarvosel PumpData File (*.qzp);;"
           "Tarvosel Old NonPressurized File (*.qzn)";
    // A single known name with no trailing ';' gives only its own entry and no combined one.
    QTest::newRow("save: the project type only") << "Tarvosel Pressurized File" << "Tarvosel Pressurized File (*.qzi)";
    // An unknown name gives an empty filter rather than any fallback entry.
    QTest::newRow("unknown name") << "Something Else;" << "";
    // clang-format on
}

void TestFileTypes::dialogFilterOffersEveryTypeAtOnce()
{
    QFETCH(QString, filterText);
    QFETCH(QString, expected);
    QCOMPARE(FileTypes::dialogFilter(filterText), expected);
}

void TestFileTypes::desktopFilesRegisterTheThreeTypes()
{
    const QByteArray xml = sourceFile(QStringLiteral("engine/project/tarvosel-mime.xml"));
    pugi::xml_document doc;
    // The buffer length is passed explicitly. An empty array from a missing file fails the load at
    // this point.
    QVERIFY(doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
    const pugi::xml_node info = doc.child("mime-info");
    QCOMPARE(QString::fromUtf8(info.attribute("xmlns").value()),
             QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));

    QStringList mimeTypes;
    QStringList described;
    // Each mime-type element adds its type to mimeTypes and adds comment|glob to described, kept
    // in file order so the comparison below also checks the order.
    for (const pugi::xml_node& type : info.children("mime-type")) {
        mimeTypes << QString::fromUtf8(type.attribute("type").value());
        described << QString::fromUtf8(type.child("comment").text().get()) + u'|' +
                         QString::fromUtf8(type.child("glob").attribute("pattern").value());
    }
    QStringList expected;
    // The expected entries come from the types themselves, so ".qzi" must appear in the XML as the
    // glob "*.qzi" beside the type's name.
    for (const DocumentType* t : {&FileTypes::TarvoselP(), &FileTypes::PumpDataFile(), &FileTypes::TarvoselNPold()})
        expected << t->name + QStringLiteral("|*") + t->extension;
    QCOMPARE(described, expected);

    const QString desktop = QString::fromUtf8(sourceFile(QStringLiteral("engine/project/tarvosel.desktop")));
    const QStringList lines = desktop.split(u'\n');
    // The group header must be the very first line; lines.value(0) gives an empty string for an
    // empty file, so that case fails here too.
    QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
    QVERIFY(lines.contains(QStringLiteral("Type=Application")));
    QVERIFY(lines.contains(QStringLiteral("Exec=tarvosel %f")));
    // The MimeType line must list the XML's types in the same order, joined by ';' with a trailing
    // ';'. Adding a type to only one of the two files breaks this check.
    QVERIFY(lines.contains(QStringLiteral("MimeType=") + mimeTypes.join(u';') + u';'));
}

QTEST_GUILESS_MAIN(TestFileTypes)
#include "tst_filetypes.moc"
