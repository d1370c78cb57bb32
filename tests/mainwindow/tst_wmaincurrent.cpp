// What the main window shows belongs to the project in it: the chart after
// every kind of project change, whichever tab is in front; results of other
// inputs greyed and never printed or exported; no results of the project
// before after Open and New; popup texts their lists lack; project files
// that are damaged or hold a name of megabytes.
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/warnings.h"
#include "engine/project/projectfields.h"
#include "engine/project/projectfile.h"
#include "shellfixture.h"
#include "support/sampleprojects.h"
#include "ui/mainwindow/recentmenu.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowstate.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

using namespace ShellFixture;

namespace {

// The chart as painted, with what surrounds the canvas.
struct ChartShot {
    // The canvas as painted, compared whole.
    QImage image;
    // The axis number texts, in label order.
    QStringList xNumbers;
    QStringList yNumbers;
    // Names the flow unit, for example "Net Discharge (L/s)" or "Net Discharge (gpm)".
    QString flowCaption;

    // Grabs what is painted now without refreshing, so a chart left from the project before shows
    // up when compared with a shot taken after Chart_Refresh.
    static ChartShot of(wMain& w)
    {
        ChartShot shot;
        shot.image = w.cvChart->grab().toImage();
        for (qint64 i = 0; i < w.stXaxis.count(); ++i)
            shot.xNumbers << w.stXaxis.at(i).text();
        for (qint64 i = 0; i < w.stYAxis.count(); ++i)
            shot.yNumbers << w.stYAxis.at(i).text();
        shot.flowCaption = w.stNetDisch->text();
        return shot;
    }
};

// A failed open or a short write stops the whole run with qFatal, because the tests go on to read
// these bytes.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("could not write %s", qPrintable(path));
}

// The main menu bar's action with this name.
QAction* menuItem(const QString& name) { return MB_Main::instance()->item(name); }

// Finds the Open Recent action whose data is the file's absolute path, so a relative path still
// matches. Returns null when no entry matches.
QAction* recentItemFor(const QString& path)
{
    for (QAction* a : MB_Main::instance()->menu(QStringLiteral("FileOpenRecent"))->actions())
        if (a->data().toString() == QFileInfo(path).absoluteFilePath())
            return a;
    return nullptr;
}

// The texts of the result controls, in resultControls order. Any control that is not a QLineEdit
// is read as a QLabel.
QStringList resultTexts(wMain& w)
{
    QStringList texts;
    for (QWidget* c : w.resultControls()) {
        if (auto* field = qobject_cast<QLineEdit*>(c))
            texts << field->text();
        else
            texts << qobject_cast<QLabel*>(c)->text();
    }
    return texts;
}

// A line edit draws its text in the Text role and a label in WindowText, so each is checked in its
// own role.
QPalette::ColorRole textRole(QWidget* c) { return qobject_cast<QLineEdit*>(c) ? QPalette::Text : QPalette::WindowText; }

// An enabled control counts as greyed when its active text colour equals its disabled text colour
// for that role.
bool drawnGreyed(QWidget* c)
{
    const QPalette p = c->palette();
    return p.color(QPalette::Active, textRole(c)) == p.color(QPalette::Disabled, textRole(c));
}

// The tooltip that each result carries while it belongs to other inputs.
const QString kStale = QStringLiteral("Results of the last inputs without errors");

} // namespace

// Each test builds its own Shell, so nothing is shared between test functions except the globals
// and the menu bar.
class TestWMainCurrent : public QObject {
    Q_OBJECT
private slots:
    void chartFollowsEveryProjectChange_data();
    void chartFollowsEveryProjectChange();
    void resultsOfOtherInputsAreGreyed_data();
    void resultsOfOtherInputsAreGreyed();
    void openAndNewShowNoResultsOfTheProjectBefore();
    void printAndExportRefusedWhileAnInputErrorStands_data();
    void printAndExportRefusedWhileAnInputErrorStands();
    void unknownPopupTextSelectsTheFirstRow_data();
    void unknownPopupTextSelectsTheFirstRow();
    void damagedFileOpensAsFarAsItGoesAndIsTold_data();
    void damagedFileOpensAsFarAsItGoesAndIsTold();
};

void TestWMainCurrent::chartFollowsEveryProjectChange_data()
{
    // Names how the project is changed; "tab" is the tab in front while that happens.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("tab");
    // clang-format off
    QTest::newRow("File > Open, Chart tab in front")         << "open"        << 2;
    QTest::newRow("File > Open, Start tab in front")         << "open"        << 0;
    QTest::newRow("Open Recent")                             << "recent"      << 2;
    QTest::newRow("Start tab's list")                        << "list"        << 0;
    QTest::newRow("File > New")                              << "new"         << 2;
    // "switch" clicks the second pressurized button. "units" does the same after the stored
    // defaults are set to US units.
    QTest::newRow("system-type switch, stored defaults")     << "switch"      << 0;
    QTest::newRow("stored defaults of other units")          << "units"       << 0;
    QTest::newRow("a typed Parameters value")                << "typed"       << 1;
    // clang-format on
}

// Tried as a new user: a metric project with one pump, then a change of
// project. The chart painted next is the one a fresh refresh draws, and no
// longer the one before.
void TestWMainCurrent::chartFollowsEveryProjectChange()
{
    QFETCH(QString, change);
    QFETCH(int, tab);
    // The first value asks for metric defaults, as the greyed-results test's fetched "metric"
    // shows.
    Shell s(PrefsState::Stored, {true, true, {}});
    wMain& w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The US project's path is kept for reopening it by menu, Open Recent or the Start tab's list.
    const QString usPath =
        s.writeProject(QStringLiteral("us.qzi"), Samples::usPressurized(), true, Units::US, QStringLiteral("EC20-21"));
    w.File_Open(usPath);
    // Opened second, so the metric project is in front and the US one sits among the recents.
    w.File_Open(s.writeProject(QStringLiteral("metric.qzi"), Samples::metricPressurized(), true, Units::Metric,
                               QStringLiteral("EC20-28")));
    // Runs the timers the window started, so anything it defers is done before the first shot.
    s.windows.fireTimers();
    w.tabMain->setValue(tab);
    QCoreApplication::processEvents();
    const ChartShot before = ChartShot::of(w);
    QCOMPARE(before.flowCaption, QStringLiteral("Net Discharge (L/s)"));

    if (change == QLatin1String("open")) {
        // The scripted answer to the Open dialog.
        s.ui.openAnswers = {usPath};
        menuItem(QStringLiteral("FileOpen"))->trigger();
    } else if (change == QLatin1String("recent")) {
        QAction* item = recentItemFor(usPath);
        QVERIFY(item);
        item->trigger();
    } else if (change == QLatin1String("list")) {
        QTreeWidgetItem* row = rowShowing(w.lbRecents, QStringLiteral("us.qzi"));
        QVERIFY(row);
        w.lbRecents->setCurrentItem(row);
        row->setSelected(true);
        // Goes through the Start tab's Open button with the US row chosen.
        QTest::mouseClick(w.pbOpen, Qt::LeftButton);
    } else if (change == QLatin1String("new")) {
        menuItem(QStringLiteral("FileNew"))->trigger();
    } else if (change == QLatin1String("switch")) {
        w.rbPressurized.at(1).click();
        QVERIFY(!w.PressurizedFlag);
    } else if (change == QLatin1String("units")) {
        // As the Preferences window leaves them after a change of units.
        Globals::PrefValues[0]->MetricFlag = QStringLiteral("0");
        w.rbPressurized.at(1).click();
        QCOMPARE(Globals::MetricFlag, 0);
    } else if (change == QLatin1String("typed")) {
        typeInto(w.efManifoldLift, QStringLiteral("7"));
        QCOMPARE(Globals::SysVal->ManifoldLift, 7.0f);
    }
    QVERIFY(s.ui.errorReports.isEmpty());
    // New brings the Start tab to the front; every other change leaves the tab as it was.
    QCOMPARE(w.tabMain->value(), change == QLatin1String("new") ? 0 : tab);

    // Looked at as the user does: the Chart tab brought to the front.
    w.tabMain->setValue(2);
    QCoreApplication::processEvents();
    // What is on screen after the change, before any refresh.
    const ChartShot painted = ChartShot::of(w);
    w.Chart_Refresh();
    const ChartShot fresh = ChartShot::of(w);
    QCOMPARE(painted.flowCaption, fresh.flowCaption);
    QCOMPARE(painted.xNumbers, fresh.xNumbers);
    QCOMPARE(painted.yNumbers, fresh.yNumbers);
    // Equal images mean the chart on screen was already the one a fresh refresh draws.
    QVERIFY(painted.image == fresh.image);
    QVERIFY(before.image != fresh.image);
    // These changes make the US project, or US defaults, current.
    if (change == QLatin1String("open") || change == QLatin1String("recent") || change == QLatin1String("list") ||
        change == QLatin1String("units")) {
        // The US project's axes: gallons and feet.
        QCOMPARE(painted.flowCaption, QStringLiteral("Net Discharge (gpm)"));
        // At least one axis must show new numbers.
        QVERIFY(painted.xNumbers != before.xNumbers || painted.yNumbers != before.yNumbers);
    }
}

void TestWMainCurrent::resultsOfOtherInputsAreGreyed_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("length");
    // A lateral length that gives a valid project in each unit system.
    QTest::newRow("US") << false << "500";
    QTest::newRow("metric") << true << "150";
}

// Spacing 0.01 on the longest laterals gives more than 10,000 orifices: an
// input error. The results keep their texts, greyed, and say whose they are.
void TestWMainCurrent::resultsOfOtherInputsAreGreyed()
{
    QFETCH(bool, metric);
    QFETCH(QString, length);
    Shell s(PrefsState::Stored, {metric, true, {}});
    wMain& w = *s.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.tabMain->setValue(1);
    // Starts from a valid project so that there are current results to keep.
    typeInto(w.efLateralLength, length);
    QVERIFY(w.CalculatingOK);
    const QStringList current = resultTexts(w);
    QVERIFY(!w.efTDH->text().isEmpty());
    // Kept to check that mending the input restores the tooltip.
    const QString tdhHelp = w.efTDH->toolTip();
    QVERIFY(!tdhHelp.isEmpty());
    for (QWidget* c : w.resultControls())
        QVERIFY2(!drawnGreyed(c), qPrintable(c->objectName()));

    // Spacing 0.01 makes the input error.
    typeInto(w.cboOrificeSpacing->lineEdit(), QStringLiteral("0.01"));
    QVERIFY(!w.CalculatingOK);
    QVERIFY(w.efMsgBox->toPlainText().contains(
        QStringLiteral("The orifice spacing gives more than 10,000 orifices on a lateral.")));
    // The texts stay exactly as before the error.
    QCOMPARE(resultTexts(w), current);
    for (QWidget* c : w.resultControls()) {
        QVERIFY2(drawnGreyed(c), qPrintable(c->objectName()));
        QCOMPARE(c->toolTip(), kStale);
    }
    // The greyed colour is one the eye tells apart.
    QVERIFY(w.efTDH->palette().color(QPalette::Text) !=
            QApplication::palette().color(QPalette::Active, QPalette::Text));

    // Mended: the results are current again, in their own colour and help.
    typeInto(w.cboOrificeSpacing->lineEdit(), metric ? QStringLiteral("1.5") : QStringLiteral("5"));
    QVERIFY(w.CalculatingOK);
    for (QWidget* c : w.resultControls())
        QVERIFY2(!drawnGreyed(c), qPrintable(c->objectName()));
    QCOMPARE(w.efTDH->toolTip(), tdhHelp);
    // The chart's flow label shows the same text as the total flow field.
    QCOMPARE(w.stGPMChart->text(), w.efTotalFlowRate->text());
}

void TestWMainCurrent::openAndNewShowNoResultsOfTheProjectBefore()
{
    Shell s(PrefsState::Stored, {false, true, {}});
    wMain& w = *s.w;
    // A valid project, so results are shown before the faulty one opens.
    w.File_Open(s.writeProject(QStringLiteral("good.qzi"), Samples::usPressurized(), true, Units::US));
    QVERIFY(w.CalculatingOK);
    QVERIFY(!w.efTDH->text().isEmpty());
    QVERIFY(!w.stGPMChart->text().isEmpty());

    SystemType faulty = Samples::usPressurized();
    // Zero laterals per cell makes the inputs invalid.
    faulty.LateralsPerCell = 0;
    w.File_Open(s.writeProject(QStringLiteral("faulty.qzi"), faulty, true, Units::US));
    // The faulty file still becomes the open project.
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("faulty.qzi"));
    QVERIFY(!w.CalculatingOK);
    // Every result is empty rather than left over from good.qzi.
    for (const QString& text : resultTexts(w))
        QCOMPARE(text, QString());

    // New computes its own results at once.
    menuItem(QStringLiteral("FileNew"))->trigger();
    QVERIFY(w.CalculatingOK);
    // TDH is shown masked and formatted to one decimal.
    QCOMPARE(w.efTDH->text(), Globals::FormatDecimal(Num::maskText(Globals::SysVal->TDH), 1));
    QCOMPARE(w.stTDHChart->text(), w.efTDH->text());
}

void TestWMainCurrent::printAndExportRefusedWhileAnInputErrorStands_data()
{
    QTest::addColumn<QString>("command");
    // Each command must be refused the same way.
    QTest::newRow("Print Chart") << "FilePrint";
    QTest::newRow("Print Pump Curve") << "FilePrintPumpCurve";
    QTest::newRow("Export Chart w/Values") << "ExportChartValues";
    QTest::newRow("Export Chart Only") << "ExportChart";
    QTest::newRow("Export Pump Curve") << "ExportPumpCurve";
}

void TestWMainCurrent::printAndExportRefusedWhileAnInputErrorStands()
{
    QFETCH(QString, command);
    Shell s(PrefsState::Stored, {false, true, {}});
    wMain& w = *s.w;
    w.show();
    w.File_Open(s.writeProject(QStringLiteral("job.qzi"), Samples::usPressurized(), true, Units::US,
                               QStringLiteral("EC20-21")));
    // Updates the menu items for the opened project.
    MB_Main::instance()->updateEnabling();
    w.tabMain->setValue(1);
    // Two invalid inputs, so two numbered warnings appear.
    typeInto(w.efLateralsPerCell, QStringLiteral("0"));
    typeInto(w.efLateralLength, QStringLiteral("0"));
    QVERIFY(!w.CalculatingOK);

    s.ui.messageAnswers = {1};
    QAction* item = menuItem(command);
    // The command stays enabled; the refusal comes from the message box.
    QVERIFY(item && item->isEnabled());
    item->trigger();
    QCOMPARE(s.ui.messages.size(), 1);
    const MessageBoxRequest& m = s.ui.messages.first();
    QCOMPARE(m.message, QStringLiteral("The project can't be printed or exported while its inputs have errors."));
    // The errors with the numbers the Parameters tab gives them.
    const QString list = w.efMsgBox->toPlainText();
    const QString laterals = Hydraulics::warningText(2, Units::US);
    const QString lateralLength = Hydraulics::warningText(22, Units::US);
    for (const QString& error : {laterals, lateralLength}) {
        // Matches "N. " followed by the warning text, so the explanation must carry the same
        // number the Parameters tab shows.
        const QRegularExpressionMatch numbered =
            QRegularExpression(QStringLiteral("\\d+\\. ") + QRegularExpression::escape(error)).match(list);
        QVERIFY(numbered.hasMatch());
        QVERIFY2(m.explanation.contains(numbered.captured()), qPrintable(m.explanation));
    }
    // Nothing was printed, set up for a page or exported as a picture.
    QCOMPARE(s.windows.printCalls, 0);
    QCOMPARE(s.windows.pageSetupCalls, 0);
    QVERIFY(s.windows.pictureRequests.isEmpty());
}

void TestWMainCurrent::unknownPopupTextSelectsTheFirstRow_data()
{
    QTest::addColumn<QString>("popupName");
    QTest::addColumn<QString>("stored");
    // clang-format off
    QTest::newRow("valve")          << "pmValveModel"    << "VZ-9";
    QTest::newRow("pipe class")     << "pmTransPCPreV"   << "Clay tile";
    QTest::newRow("pipe size")      << "pmTransSizePreV" << "99";
    QTest::newRow("discharge size") << "pmDischSize"     << "7.25";
    QTest::newRow("flow meter")     << "pmFlowmeter"     << "9.5";
    // clang-format on
}

// A text its list lacks (a model withdrawn since) shows the first row, and
// the project is computed with what is shown.
void TestWMainCurrent::unknownPopupTextSelectsTheFirstRow()
{
    QFETCH(QString, popupName);
    QFETCH(QString, stored);
    Shell s(PrefsState::Stored, {false, true, {}});
    wMain& w = *s.w;
    SystemType values = Samples::usPressurized();
    // Picks the SystemType field behind the popup. Any name not listed falls through to Flowmeter.
    QString SystemType::*field = popupName == QLatin1String("pmValveModel")      ? &SystemType::ValveModel
                                 : popupName == QLatin1String("pmTransPCPreV")   ? &SystemType::TransPCPreV
                                 : popupName == QLatin1String("pmTransSizePreV") ? &SystemType::TransSizePreV
                                 : popupName == QLatin1String("pmDischSize")     ? &SystemType::DischSize
                                                                                 : &SystemType::Flowmeter;
    // The project is written with the unknown text in that field.
    values.*field = stored;
    w.File_Open(s.writeProject(QStringLiteral("job.qzi"), values, true, Units::US));
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("job.qzi"));
    auto* popup = w.findChild<QComboBox*>(popupName);
    QVERIFY(popup);
    QVERIFY(popup->count() > 0);
    QCOMPARE(popup->currentIndex(), 0);
    QCOMPARE(popup->currentText(), popup->itemText(0));
    // The project now holds the first row's text, so it is computed with what is shown.
    QCOMPARE((*Globals::SysVal).*field, popup->itemText(0));
    if (popupName == QLatin1String("pmValveModel")) {
        // For the valve popup the first row is "None", which disables the post-valve length field.
        QCOMPARE(popup->currentText(), QStringLiteral("None"));
        QVERIFY(!w.efTransLenPostV->isEnabled());
    }
    // Replacing the unknown text on open does not count as an edit to save.
    QVERIFY(!Globals::WeNeedToSaveFlag);
}

void TestWMainCurrent::damagedFileOpensAsFarAsItGoesAndIsTold_data()
{
    QTest::addColumn<QString>("damage");
    // "cut" ends the file just before its closing tag; "long name" gives the project name 15 MiB.
    QTest::newRow("cut before its closing tag") << "cut";
    QTest::newRow("a name of 15 MB") << "long name";
}

void TestWMainCurrent::damagedFileOpensAsFarAsItGoesAndIsTold()
{
    QFETCH(QString, damage);
    Shell s(PrefsState::Stored, {false, true, {}});
    wMain& w = *s.w;
    SystemType values = Samples::metricPressurized();
    values.ProjectName = QStringLiteral("Job");
    values.TransLengthPreV = 123.5f;
    // The file text of a metric project with a known name and a known pre-valve length.
    QByteArray bytes =
        Project::projectFileText(values, Project::ProjectSettings{Units::Metric, true, 140, QStringLiteral("EC20-28")},
                                 PipeClassType())
            .toUtf8();
    if (damage == QLatin1String("cut")) {
        bytes.truncate(bytes.indexOf("</Tarvosel>"));
    } else {
        // "<projectname1>" is 14 bytes long, so "from" is the first byte of the name. The 3
        // replaced bytes are "Job", and 15 × 1024 × 1024 copies of 'A' take their place.
        const qsizetype from = bytes.indexOf("<projectname1>") + 14;
        bytes.replace(from, 3, QByteArray(15 * 1024 * 1024, 'A'));
    }
    const QString path = s.filePath(QStringLiteral("damaged.qzi"));
    writeBytes(path, bytes);

    s.ui.messageAnswers = {1};
    // The time to open is only logged, not checked.
    QElapsedTimer clock;
    clock.start();
    w.File_Open(path);
    qInfo("opened in %lld ms", static_cast<long long>(clock.elapsed()));
    // One message reports the damage, and its scripted answer is 1.
    QCOMPARE(s.ui.messages.size(), 1);
    QCOMPARE(s.ui.messages.first().message,
             QStringLiteral("The project file \"damaged.qzi\" is incomplete or damaged."));
    QVERIFY(s.ui.messages.first().explanation.contains(QStringLiteral("Check the values before saving")));
    // Opened as far as it was read, and not taken for saved work.
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("damaged.qzi"));
    // Values that come before the damage are read back: metric units, the pre-valve length of
    // 123.5 and the pump curve list.
    QCOMPARE(Globals::MetricFlag, 1);
    QCOMPARE(Globals::SysVal->TransLengthPreV, 123.5f);
    QCOMPARE(w.CurveList, QStringLiteral("EC20-28"));
    // The file is marked as needing a save.
    QVERIFY(Globals::WeNeedToSaveFlag);
    if (damage == QLatin1String("long name")) {
        // The name is cut to MaxTextFieldLength, both in the project and in the field.
        QCOMPARE(Globals::SysVal->ProjectName.size(), Project::MaxTextFieldLength);
        QCOMPARE(w.efProjectName1->text().size(), Project::MaxTextFieldLength);
    }
}

// Creates the application and runs each test function in turn.
QTEST_MAIN(TestWMainCurrent)
#include "tst_wmaincurrent.moc"
