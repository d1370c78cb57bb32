// The export commands of the main window, through scripted dialogs: the
// picture is written in the chosen format, a cancel writes nothing, a failed
// write says so and keeps the old file, and the Chart tab is left alone.
#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/installedfiles.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/filesizelimit.h"
#include "support/fixtures.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"
#include "support/scriptedwindowservices.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowstate.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <pugixml.hpp>
#include <cerrno>
#include <cstring>

namespace {
// This is the same catalogue file the chart-picture tests load.
const QString kCatalogue = QStringLiteral(TARVOSEL_TEST_DATA "/charttab.xml");
} // namespace

class TestExportCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pictureIsWrittenInTheChosenFormat_data();
    void pictureIsWrittenInTheChosenFormat();
    void cancelWritesNothingAndSaysNothing();
    void typedExtensionIsTheFileWritten_data();
    void typedExtensionIsTheFileWritten();
    void fileWrittenIsAskedAbout_data();
    void fileWrittenIsAskedAbout();
    void dialogOpensInTheProjectsFolder_data();
    void dialogOpensInTheProjectsFolder();
    void failedWriteNamesTheSectionAndKeepsTheOldFile_data();
    void failedWriteNamesTheSectionAndKeepsTheOldFile();
    void exportingLeavesTheChartTabAlone();
    void menuCommandsExportAndPumpCurveNeedAPump();

private:
    std::unique_ptr<wMain> m_w;
    ScriptedServices m_services;
    std::unique_ptr<ScriptedWindowServices> m_dialogs;
    QTemporaryDir m_dir;
};

void TestExportCommands::initTestCase()
{
    InstalledFiles::setFolder(Fixtures::sourcePath(QStringLiteral("resources")));
    Pictures::resetForTests();
}

void TestExportCommands::init()
{
    ErrorReportingProperties::ResetForTests();
    m_services.messages.clear();
    m_services.errorReports.clear();
    Globals::resetWindowStateForTests();
    // The window reads the catalogue and project from globals, so both are filled before it is
    // built.
    PumpChart::File_LoadPumpData(kCatalogue, Globals::PumpData, Globals::PumpDataXML);
    auto sys = std::make_shared<SystemType>(Samples::usPressurized());
    // Calculated with coefficient 150, the same as CurrentCoeff below, so the window and the
    // project agree.
    Hydraulics::Calc_OperatingPoint(*sys, Units::US, true, 150, PipeClassType());
    Globals::SysVal = sys;
    Globals::OpenSaveFileName = QStringLiteral("Lakeside.qzi");
    m_dialogs = std::make_unique<ScriptedWindowServices>();
    m_w = std::make_unique<wMain>(nullptr, wMain::Opening::FormOnly);
    m_w->CurrentCoeff = 150;
    m_w->ChartingOK = true;
    // Loads the chart list, picks E-10 and refreshes, so the Chart tab shows a drawn pump chart
    // before any export runs.
    m_w->Chart_LoadChartList();
    m_w->CurveList = QStringLiteral("E-10");
    m_w->Chart_PumpCheckList();
    m_w->Chart_Refresh();
    m_dialogs->timers.clear();
}

void TestExportCommands::cleanup()
{
    // The window is destroyed before the scripted dialogs, the reverse of the order they were
    // created in.
    m_w.reset();
    m_dialogs.reset();
    Globals::resetWindowStateForTests();
}

void TestExportCommands::pictureIsWrittenInTheChosenFormat_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("withValues");
    QTest::addColumn<QSize>("size");
    QTest::newRow("chart, PNG") << QByteArray("png") << false << QSize(800, 1000);
    QTest::newRow("chart, JPEG") << QByteArray("jpg") << false << QSize(800, 1000);
    QTest::newRow("chart, BMP") << QByteArray("bmp") << false << QSize(800, 1000);
    // The picture with values is 600 wider than the chart alone.
    QTest::newRow("chart with values, PNG") << QByteArray("png") << true << QSize(1400, 1000);
    QTest::newRow("chart with values, JPEG") << QByteArray("jpg") << true << QSize(1400, 1000);
}

void TestExportCommands::pictureIsWrittenInTheChosenFormat()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, withValues);
    QFETCH(QSize, size);
    // The dialog answers without an extension; the format's is added.
    m_dialogs->pictureAnswers = {PictureSaveChoice{m_dir.filePath(QStringLiteral("lakeside")), format}};
    if (withValues)
        m_w->Export_ChartAndValues(0);
    else
        m_w->Export_Chart(0);
    QCOMPARE(m_dialogs->pictureRequests.size(), 1);
    // The suggested name is the project file name without its ".qzi".
    QCOMPARE(m_dialogs->pictureRequests[0].suggestedName, QStringLiteral("Lakeside"));
    QCOMPARE(m_dialogs->pictureRequests[0].parent, static_cast<QWidget*>(m_w.get()));
    // The answer's lower-case "lakeside" plus the format's extension.
    const QString path = m_dir.filePath(QStringLiteral("lakeside.") + QString::fromLatin1(format));
    QImageReader reader(path);
    const QImage back = reader.read();
    QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(back.size(), size);
    if (format == "png")
        QCOMPARE(qRound(back.dotsPerMeterX() * 0.0254), 72);
    QVERIFY(m_services.messages.isEmpty());
    QVERIFY(m_services.errorReports.isEmpty());
    QFile::remove(path);
}

namespace {

// Runs one of the three exports: 0 Chart Only, 1 Pump Curve, 2 Chart w/Values.
void exportPicture(wMain& w, int which)
{
    if (which == 2)
        w.Export_ChartAndValues(0);
    else
        w.Export_Chart(which);
}

// Returns an empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when every byte was written.
bool putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Adds three rows per case, one for each export, with which as the first column and the rest from
// more.
void addExportRows(const char* tail, const std::function<void(QTestData&)>& more)
{
    for (int which : {0, 1, 2}) {
        const char* name = which == 0 ? "Chart Only" : which == 1 ? "Pump Curve" : "Chart w/Values";
        QTestData& row = QTest::addRow("%s, %s", name, tail) << which;
        more(row);
    }
}

} // namespace

void TestExportCommands::typedExtensionIsTheFileWritten_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("bystander"); // a file beside it, neither replaced nor asked about
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    // What the old export replaced without a word.
    addExportRows("PNG chosen, co.jpg typed", [](QTestData& row) {
        // The typed ".jpg" wins over the chosen PNG: co.jpg is written as JPEG and co.jpg.png
        // stays untouched.
        row << QStringLiteral("co.jpg") << QStringLiteral("co.jpg.png") << QStringLiteral("co.jpg")
            << QByteArray("jpeg");
    });
    // Qt's dialog asked about the file beside it, then wrote another.
    addExportRows("PNG chosen, note.v3 typed beside note.v3", [](QTestData& row) {
        // ".v3" is no picture extension, so note.v3.png is written and the existing note.v3 is
        // neither replaced nor asked about.
        row << QStringLiteral("note.v3") << QStringLiteral("note.v3") << QStringLiteral("note.v3.png")
            << QByteArray("png");
    });
}

void TestExportCommands::typedExtensionIsTheFileWritten()
{
    QFETCH(int, which);
    QFETCH(QString, typed);
    QFETCH(QString, bystander);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    QVERIFY(putFile(dir.filePath(bystander), "not to be replaced"));
    m_dialogs->pictureAnswers = {PictureSaveChoice{dir.filePath(typed), "png"}};
    exportPicture(*m_w, which);
    // imageFormat reads the file's contents, so this checks the real format, not just the name.
    QCOMPARE(QImageReader::imageFormat(dir.filePath(written)), format);
    QVERIFY(!QImage(dir.filePath(written)).isNull());
    QCOMPARE(fileBytes(dir.filePath(bystander)), QByteArray("not to be replaced"));
    // Exactly two files: the one left beside it and the new picture.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    QVERIFY(m_services.messages.isEmpty());
}

void TestExportCommands::fileWrittenIsAskedAbout_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    // The dialog asks nothing, whether the name was typed whole or not.
    addExportRows("lakeside, Cancel", [](QTestData& row) { row << QStringLiteral("lakeside") << 0; });
    addExportRows("lakeside, Replace", [](QTestData& row) { row << QStringLiteral("lakeside") << 1; });
    addExportRows("lakeside.png, Cancel", [](QTestData& row) { row << QStringLiteral("lakeside.png") << 0; });
    addExportRows("lakeside.png, Replace", [](QTestData& row) { row << QStringLiteral("lakeside.png") << 1; });
}

void TestExportCommands::fileWrittenIsAskedAbout()
{
    QFETCH(int, which);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QTemporaryDir dir;
    // Typing "lakeside" or "lakeside.png" must both land on this existing file, so the question is
    // asked either way.
    const QString older = dir.filePath(QStringLiteral("lakeside.png"));
    QVERIFY(putFile(older, "older"));
    m_dialogs->pictureAnswers = {PictureSaveChoice{dir.filePath(typed), "png"}};
    // Answer 0 cancels and 1 replaces.
    m_services.messageAnswers = {answer};
    exportPicture(*m_w, which);
    QCOMPARE(m_services.messages.size(), 1);
    const MessageBoxRequest& box = m_services.messages[0];
    QCOMPARE(box.message, QStringLiteral("\"lakeside.png\" already exists. Do you want to replace it?"));
    QCOMPARE(box.actionCaption, QStringLiteral("Replace"));
    QVERIFY(box.cancelIsDefault);
    if (answer == 1)
        QVERIFY(QImage(older).size().width() > 700);
    else
        QCOMPARE(fileBytes(older), QByteArray("older"));
    // Either way, no second file is created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lakeside.png")});
}

void TestExportCommands::cancelWritesNothingAndSaysNothing()
{
    // A nullopt answer is a cancelled dialog.
    m_dialogs->pictureAnswers = {std::nullopt, std::nullopt};
    m_w->Export_Chart(0);
    m_w->Export_ChartAndValues(0);
    QCOMPARE(m_dialogs->pictureRequests.size(), 2);
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(m_services.messages.isEmpty());
    QVERIFY(m_services.errorReports.isEmpty());
}

void TestExportCommands::dialogOpensInTheProjectsFolder_data()
{
    QTest::addColumn<bool>("titled");
    QTest::addColumn<bool>("documents"); // whether the home holds a documents folder
    QTest::newRow("a project with a file: its folder") << true << false;
    QTest::newRow("untitled: the documents folder") << false << true;
    QTest::newRow("untitled, no documents folder: the home folder") << false << false;
}

void TestExportCommands::dialogOpensInTheProjectsFolder()
{
    QFETCH(bool, titled);
    QFETCH(bool, documents);
    // A home of the test's own, whose documents folder the platform names.
    const Fixtures::TemporaryHome home;
    if (documents)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    if (titled) {
        Globals::OpenSaveFilePath = m_dir.filePath(QStringLiteral("Lakeside.qzi"));
    } else {
        Globals::OpenSaveFileName = QStringLiteral("Untitled.qzi");
        // A path with no folder counts as untitled.
        Globals::OpenSaveFilePath = QStringLiteral("Untitled.qzi");
    }
    m_dialogs->pictureAnswers = {std::nullopt, std::nullopt, std::nullopt};
    m_w->Export_Chart(0);
    m_w->Export_Chart(1);
    m_w->Export_ChartAndValues(0);
    QCOMPARE(m_dialogs->pictureRequests.size(), 3);
    // A titled project opens its own folder. An untitled one opens Documents if the home holds
    // one, and the home folder otherwise.
    const QString expected = titled      ? m_dir.path()
                             : documents ? QDir(home.path()).filePath(QStringLiteral("Documents"))
                                         : home.path();
    for (const PictureSaveRequest& request : m_dialogs->pictureRequests)
        QCOMPARE(request.folder, expected);
    QVERIFY(m_services.messages.isEmpty());
}

void TestExportCommands::failedWriteNamesTheSectionAndKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("withValues");
    QTest::addColumn<bool>("diskFills");
    QTest::addColumn<QString>("name");
    QTest::newRow("chart: the disk fills part-way") << false << true << "old.png";
    QTest::newRow("chart: a folder that isn't there") << false << false << "gone/old.png";
    QTest::newRow("chart with values: the disk fills part-way") << true << true << "old.png";
}

void TestExportCommands::failedWriteNamesTheSectionAndKeepsTheOldFile()
{
    QFETCH(bool, withValues);
    QFETCH(bool, diskFills);
    QFETCH(QString, name);
    const QString oldPath = m_dir.filePath(QStringLiteral("old.png"));
    QFile old(oldPath);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old picture");
    old.close();
    m_dialogs->pictureAnswers = {PictureSaveChoice{m_dir.filePath(name), "png"}};
    // Replace the old file, if asked; then OK.
    const bool asked = QFileInfo::exists(m_dir.filePath(name));
    m_services.messageAnswers = asked ? QList<int>{1, 1} : QList<int>{1};
    {
        // With no size limit, the missing folder alone makes the write fail.
        FileSizeLimit limit(diskFills ? 2000 : RLIM_INFINITY);
        if (withValues)
            m_w->Export_ChartAndValues(0);
        else
            m_w->Export_Chart(1);
    }
    QCOMPARE(m_services.messages.size(), asked ? 2 : 1);
    const MessageBoxRequest& m = m_services.messages.last();
    QCOMPARE(m.message, withValues ? QStringLiteral("An error occurred in section Export_ChartAndValues")
                                   : QStringLiteral("An error occurred in section Export_Chart"));
    QVERIFY(!m.explanation.isEmpty());
    if (diskFills)
        QVERIFY2(m.explanation.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(m.explanation));
    QCOMPARE(m.actionCaption, QStringLiteral("OK"));
    QVERIFY(m.cancelCaption.isEmpty());
    QCOMPARE(m.icon, 2);
    // The failure shows up as a message box, not as an error report.
    QVERIFY(m_services.errorReports.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old picture"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"old.png"});
    old.close();
    QFile::remove(oldPath);
}

void TestExportCommands::exportingLeavesTheChartTabAlone()
{
    // Records the Chart tab's curve, descriptions and an x number, which the export must not
    // alter.
    const PumpChart::Curve curve = m_w->SystemCurve;
    const QString descriptions = m_w->efPumpDesc->toPlainText();
    const QString xLabel = m_w->stXaxis.at(8).text();
    const QPoint xLabelAt = m_w->stXaxis.at(8).pos();
    // A changed project the Chart tab hasn't been refreshed for yet.
    Globals::SysVal->ManifoldLift = 40;
    m_dialogs->pictureAnswers = {std::nullopt};
    m_w->Export_Chart(0);
    QCOMPARE(m_w->SystemCurve, curve);
    QCOMPARE(m_w->efPumpDesc->toPlainText(), descriptions);
    QCOMPARE(m_w->stXaxis.at(8).text(), xLabel);
    QCOMPARE(m_w->stXaxis.at(8).pos(), xLabelAt);
}

void TestExportCommands::menuCommandsExportAndPumpCurveNeedAPump()
{
    MB_Main* bar = MB_Main::instance();
    bar->updateEnabling();
    // With E-10 chosen, both commands are enabled and each opens the dialog when triggered.
    QVERIFY(bar->item(QStringLiteral("ExportPumpCurve"))->isEnabled());
    QVERIFY(bar->item(QStringLiteral("ExportChart"))->isEnabled());
    m_dialogs->pictureAnswers = {std::nullopt, std::nullopt};
    bar->item(QStringLiteral("ExportChart"))->trigger();
    bar->item(QStringLiteral("ExportPumpCurve"))->trigger();
    QCOMPARE(m_dialogs->pictureRequests.size(), 2);
    // With no pump chosen, only the pump curve export is disabled.
    m_w->CurveList.clear();
    bar->updateEnabling();
    QVERIFY(!bar->item(QStringLiteral("ExportPumpCurve"))->isEnabled());
    QVERIFY(bar->item(QStringLiteral("ExportChart"))->isEnabled());
}

QTEST_MAIN(TestExportCommands)
#include "tst_exportcommands.moc"
